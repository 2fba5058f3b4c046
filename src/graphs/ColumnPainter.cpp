#include "graphs/ColumnPainter.h"

#include <algorithm>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/PixelMath.h"
#include "settings/ColumnOptions.h"

int CColumnPainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();

    m_series = SeriesTable(Table(), m_frame, (flags & kColumnSeriesInColumns) != 0);

    const ValueRange data = ComputeCategoryValueExtent(m_series, (flags & kColumnStacked) != 0, (flags & kColumnAutoRange) != 0,
                                                       m_pOptions->RangeMin, m_pOptions->RangeMax);
    const ValueRange categories = ValueRange{0.0, double(m_series.CategoryCount())}.Widened();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    m_layout = ComputeVerticalAxisLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(dc), titles,
                                         (flags & kColumnLegend) != 0, data.min, data.max, categories.min, categories.max);
    m_frame.rcInset = m_layout.rcInset;

    DrawVerticalAxisLines(dc, m_layout);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawCategoryAxis(dc, m_layout, (flags & kColumnXGrid) != 0, titles.xLabel);
    DrawValueAxis(dc, m_layout, (flags & kColumnYGrid) != 0, titles.yLabel);
    std::optional<ScopedClip> insideBorder;
    if (flags & kColumnBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kColumnLegend)
        DrawSwatchLegend(dc, m_layout.rcLegend, m_series.SeriesCount(), true);

    if (m_series.SeriesCount() > 0 && m_series.CategoryCount() > 0) {
        std::optional<ScopedClip> clip;
        if (!(flags & kColumnAutoRange))
            clip.emplace(dc, m_layout.rcPlot);
        if (flags & kColumnStacked)
            DrawStackedColumns();
        else
            DrawGroupedColumns();
    }
    return 1;
}

void CColumnPainter::DrawGroupedColumns()
{
    Canvas& dc = Dc();
    const int P = m_layout.nPixelsPerCategory;
    const int n = m_series.SeriesCount();
    const int gap = TruncPixel(P * 0.08);
    const int inner = P - 2 * gap;
    const int b = (inner + n - 1) / n;
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    const int y0 = MapValueY(m_layout, 0.0);

    for (int s = 0; s < n; ++s) {
        for (int c = 0; c < m_series.CategoryCount(); ++c) {
            const double v = m_series.Value(s, c);
            const int x = MapCategoryX(m_layout, c) + gap + s * (b - 1);
            const Rect bar = Rect{x, MapValueY(m_layout, v), x + b - 1, y0}.Normalized();
            FillSeriesRect(dc, bar, s + 1);
            FrameBlack(dc, bar.Closed());
            if (labels)
                DrawDataLabel(bar, m_pOptions->Label == 1 ? c + 1 : v, v < 0);
        }
    }
}

void CColumnPainter::DrawStackedColumns()
{
    Canvas& dc = Dc();
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    for (int c = 0; c < m_series.CategoryCount(); ++c) {
        const int x1 = MapCategoryX(m_layout, c + 0.2);
        const int x2 = MapCategoryX(m_layout, c + 0.8);
        double positive = 0.0, negative = 0.0;
        for (int s = 0; s < m_series.SeriesCount(); ++s) {
            const double v = m_series.Value(s, c);
            const bool below = v < 0;
            double& base = below ? negative : positive;
            const double end = Saturated(base + v);
            const Rect seg = Rect{x1, MapValueY(m_layout, base), x2, MapValueY(m_layout, end)}.Normalized();
            FillSeriesRect(dc, seg, s + 1);
            FrameBlack(dc, seg.Closed());
            base = end;
            if (!labels)
                continue;
            if (m_series.IsOutermost(s, c))
                DrawDataLabel(seg, m_pOptions->Label == 1 ? c + 1 : base, below);
        }
    }
}

// The label sits above a bar of non-negative value and below a negative one. Its height comes
// from the current font's extent, measured before the data-label font is selected.
void CColumnPainter::DrawDataLabel(const Rect& bar, double number, bool below)
{
    Canvas& dc = Dc();
    const std::string text = FormatNumber(number);
    const Extent ext = dc.GetTextExtent(text);
    const CFont* old = dc.SelectFont(&TheGraphFonts().dataLabel);
    const int top = below ? bar.bottom + 1 : bar.top - ext.cy;
    const Rect rc = Rect::FromCorner(bar.left, top, bar.Closed().Width(), ext.cy + 1);
    dc.DrawText(text, rc, kDtCenter | kDtTop | kDtNoClip);
    dc.SelectFont(old);
}
