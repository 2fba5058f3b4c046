#pragma once
// Graph type 1: groups of vertical bars per category, or one stacked column per category.
#include "graphs/TypedPainter.h"
#include "settings/ColumnOptions.h"
#include "graphs/SeriesTable.h"
#include "engine/VerticalAxis.h"

class CColumnPainter : public CTypedPainter<CColumnOptions> {
public:
    // The layout of the last paint.
    const VerticalAxisLayout& Layout() const { return m_layout; }

protected:
    int PaintGraph() override;

private:
    void DrawGroupedColumns();
    void DrawStackedColumns();
    void DrawDataLabel(const Rect& bar, double number, bool below);

    SeriesTable m_series;
    VerticalAxisLayout m_layout;
};
