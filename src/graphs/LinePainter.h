#pragma once
// Graph type 6: every series as a polyline over numbered category bands, with an optional
// marker on each point.
#include "engine/GraphPainter.h"
#include "graphs/SeriesTable.h"
#include "engine/VerticalAxis.h"

class CLineOptions;

class CLinePainter : public CGraphPainter {
public:
    int Paint(const CGraphOptions& options) override;
    // The layout of the last paint.
    const VerticalAxisLayout& Layout() const { return m_layout; }

private:
    ValueRange ComputeExtent() const;
    void DrawSeries();

    const CLineOptions* m_pOptions = nullptr;
    SeriesTable m_series;
    VerticalAxisLayout m_layout;
};
