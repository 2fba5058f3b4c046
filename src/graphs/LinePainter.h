#pragma once
// Graph type 6: every series as a polyline over numbered category bands, with an optional
// marker on each point.
#include <string_view>

#include "engine/VerticalAxis.h"
#include "graphs/SeriesTable.h"
#include "graphs/TypedPainter.h"
#include "settings/LineOptions.h"

class CLinePainter : public CTypedPainter<CLineOptions> {
public:
    // The layout of the last paint.
    const VerticalAxisLayout& Layout() const { return m_layout; }

protected:
    int PaintGraph() override;
    // The category axis and the series. The tests keep the literal drawing of each, point by
    // point, overriding these, to check these pixel for pixel.
    virtual void DrawCategories(bool gridlines, std::string_view xLabel);
    virtual void DrawSeries();

    SeriesTable m_series;
    VerticalAxisLayout m_layout;

private:
    ValueRange ComputeExtent() const;
};
