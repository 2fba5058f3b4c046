#pragma once
// Graph type 1: groups of vertical bars per category, or one stacked column per category.
#include "engine/GraphPainter.h"
#include "graphs/SeriesTable.h"
#include "engine/VerticalAxis.h"

class CColumnOptions;

class CColumnPainter : public CGraphPainter {
public:
    int Paint(const CGraphOptions& options) override;
    // The layout of the last paint.
    const VerticalAxisLayout& Layout() const { return m_layout; }

private:
    void DrawGroupedColumns();
    void DrawStackedColumns();
    void DrawDataLabel(const Rect& bar, double number, bool below);

    const CColumnOptions* m_pOptions = nullptr;
    SeriesTable m_series;
    VerticalAxisLayout m_layout;
};
