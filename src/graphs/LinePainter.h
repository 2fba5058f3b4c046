#pragma once
// Graph type 6: every series as a polyline over numbered category bands, with an optional
// marker on each point.
#include "engine/GraphPainter.h"
#include "engine/VerticalAxis.h"

class CLineOptions;

class CLinePainter : public CGraphPainter {
public:
    int Paint(const CGraphOptions& options) override;
    // The layout of the last paint.
    const VerticalAxisLayout& Layout() const { return m_layout; }

private:
    struct Shape {
        int nSeries = 0;
        int nCategories = 0;
        bool bSeriesInColumns = false;
    };

    double Value(int series, int category) const;
    void ComputeExtent(double& dataMin, double& dataMax) const;
    void DrawSeries();

    const CLineOptions* m_pOptions = nullptr;
    Shape m_shape;
    VerticalAxisLayout m_layout;
};
