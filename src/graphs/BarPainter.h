#pragma once
// Graph type 2: the column graph on its side. Groups of horizontal bars per category, or
// one stacked bar per category, growing from the column of 0; category 1 at the bottom.
// A table of many more categories than the plot has rows is drawn as what shows: per pixel
// row, not per cell.
#include <string_view>

#include "engine/HorizontalAxis.h"
#include "graphs/SeriesTable.h"
#include "graphs/TypedPainter.h"
#include "settings/BarOptions.h"

class CBarPainter : public CTypedPainter<CBarOptions> {
public:
    // The layout of the last paint.
    const HorizontalAxisLayout& Layout() const { return m_layout; }

protected:
    int PaintGraph() override;
    // The category axis and the bars. The tests keep the literal drawing of each, cell by cell,
    // overriding these, to check these pixel for pixel.
    virtual void DrawCategories(bool gridlines, std::string_view yLabel);
    virtual void DrawGroupedBars();
    virtual void DrawStackedBars();
    void DrawDataLabel(const Rect& grown, double number, double value, bool stacked);

    SeriesTable m_series;
    HorizontalAxisLayout m_layout;

private:
    void DrawGroupedUnion(int gap, int t);
    void DrawStackedUnion();
    void DrawStack(int c, int y1, int y2);
    // The rectangle and format of a bar's label, as DrawDataLabel places it.
    void PlaceDataLabel(const Rect& grown, const std::string& text, double value, bool stacked, Rect& rc,
                        unsigned& format);
};
