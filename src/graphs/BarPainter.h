#pragma once
// Graph type 2: the column graph on its side. Groups of horizontal bars per category, or
// one stacked bar per category, growing from the column of 0; category 1 at the bottom.
#include "engine/GraphPainter.h"
#include "graphs/SeriesTable.h"
#include "engine/HorizontalAxis.h"

class CBarOptions;

class CBarPainter : public CGraphPainter {
public:
    int Paint(const CGraphOptions& options) override;
    // The layout of the last paint.
    const HorizontalAxisLayout& Layout() const { return m_layout; }

private:
    void DrawGroupedBars();
    void DrawStackedBars();
    void DrawDataLabel(const Rect& grown, double number, double value, bool stacked);

    const CBarOptions* m_pOptions = nullptr;
    SeriesTable m_series;
    HorizontalAxisLayout m_layout;
};
