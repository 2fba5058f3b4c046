#pragma once
// Graph type 2: the column graph on its side. Groups of horizontal bars per category, or
// one stacked bar per category, growing from the column of 0; category 1 at the bottom.
#include "graphs/TypedPainter.h"
#include "settings/BarOptions.h"
#include "graphs/SeriesTable.h"
#include "engine/HorizontalAxis.h"

class CBarPainter : public CTypedPainter<CBarOptions> {
public:
    // The layout of the last paint.
    const HorizontalAxisLayout& Layout() const { return m_layout; }

protected:
    int PaintGraph() override;

private:
    void DrawGroupedBars();
    void DrawStackedBars();
    void DrawDataLabel(const Rect& grown, double number, double value, bool stacked);

    SeriesTable m_series;
    HorizontalAxisLayout m_layout;
};
