#pragma once
// Graph type 1: groups of vertical bars per category, or one stacked column per category.
// A table of many more categories than the plot has columns is drawn as what shows: per pixel
// column, not per cell.
#include <string_view>

#include "engine/VerticalAxis.h"
#include "graphs/SeriesTable.h"
#include "graphs/TypedPainter.h"
#include "settings/ColumnOptions.h"

class CColumnPainter : public CTypedPainter<CColumnOptions> {
public:
    // The layout of the last paint.
    const VerticalAxisLayout& Layout() const { return m_layout; }

protected:
    int PaintGraph() override;
    // The category axis and the columns. The tests keep the literal drawing of each, cell by
    // cell, overriding these, to check these pixel for pixel.
    virtual void DrawCategories(bool gridlines, std::string_view xLabel);
    virtual void DrawGroupedColumns();
    virtual void DrawStackedColumns();
    // The label of a bar or of the outermost segment of a stack.
    void DrawDataLabel(const Rect& bar, double number, bool below);

    SeriesTable m_series;
    VerticalAxisLayout m_layout;

private:
    void DrawGroupedUnion(int gap, int width);
    void DrawStackedUnion();
    void DrawStack(int c, int x1, int x2);
};
