#pragma once
// Graph type 6: every series as a polyline over numbered category bands, with an optional
// marker on each point.
#include "graphs/TypedPainter.h"
#include "settings/LineOptions.h"
#include "graphs/SeriesTable.h"
#include "engine/VerticalAxis.h"

class CLinePainter : public CTypedPainter<CLineOptions> {
public:
    // The layout of the last paint.
    const VerticalAxisLayout& Layout() const { return m_layout; }

protected:
    int PaintGraph() override;

private:
    ValueRange ComputeExtent() const;
    void DrawSeries();

    SeriesTable m_series;
    VerticalAxisLayout m_layout;
};
