#include "graphs/ColumnPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/PixelMath.h"
#include "engine/PixelRuns.h"
#include "engine/TextUnion.h"
#include "graphs/CategoryLines.h"
#include "settings/ColumnOptions.h"

int CColumnPainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();

    m_series = SeriesTable(Table(), m_frame, (flags & kColumnSeriesInColumns) != 0);

    const ValueRange data =
        ComputeCategoryValueExtent(m_series, (flags & kColumnStacked) != 0, (flags & kColumnAutoRange) != 0,
                                   m_pOptions->RangeMin, m_pOptions->RangeMax);
    const ValueRange categories = ValueRange{0.0, double(m_series.CategoryCount())}.Widened();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    const bool legend = (flags & kColumnLegend) != 0;
    m_layout = ComputeVerticalAxisLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles, legend, data.min,
                                         data.max, categories.min, categories.max);
    NamedLegend named;
    if (legend && HasSeriesNames(m_series.SeriesInColumns())) {
        named = MakeNamedLegend(m_layout.rcLegend.Height(), m_series.SeriesCount(), kSwatchLegendTextOffset,
                                m_frame.nWidth, [&](int i) { return SeriesName(i - 1, m_series.SeriesInColumns()); });
        if (named.nWidth != kLegendWidth)
            m_layout = ComputeVerticalAxisLayout(m_frame.rcImage, m_frame.nWidth, ValueLabelWidth(), titles, legend,
                                                 data.min, data.max, categories.min, categories.max, named.nWidth);
    }
    m_frame.rcInset = m_layout.rcInset;

    DrawVerticalAxisLines(dc, m_layout);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawCategories((flags & kColumnXGrid) != 0, titles.xLabel);
    DrawValueAxis(dc, m_layout, (flags & kColumnYGrid) != 0, titles.yLabel);
    std::optional<ScopedClip> insideBorder;
    if (flags & kColumnBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kColumnLegend)
        DrawSwatchLegend(dc, m_layout.rcLegend, m_series.SeriesCount(), true, named.labels);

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

void CColumnPainter::DrawCategories(bool gridlines, std::string_view xLabel)
{
    DrawCategoryAxis(Dc(), m_layout, gridlines, xLabel, CategoryNames(m_series.SeriesInColumns()));
}

void CColumnPainter::DrawGroupedColumns()
{
    Canvas& dc = Dc();
    const int P = m_layout.nPixelsPerCategory;
    const int n = m_series.SeriesCount();
    const int gap = TruncPixel(P * 0.08);
    const int inner = P - 2 * gap;
    const int b = (inner + n - 1) / n;
    if (b == 0 || b == 1) {
        DrawGroupedUnion(gap, b);
        return;
    }
    // Bars two or more pixels wide: fewer bars than the plot has columns (or a plot of no width).
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    const int y0 = MapValueY(m_layout, 0.0);
    for (int s = 0; s < n; ++s) {
        for (int c = 0; c < m_series.CategoryCount(); ++c) {
            const double v = m_series.Value(s, c);
            if (std::isnan(v))
                continue;   // missing: no bar, no label
            const int x = MapCategoryX(m_layout, c) + gap + s * (b - 1);
            const Rect bar = Rect{x, MapValueY(m_layout, v), x + b - 1, y0}.Normalized();
            FillSeriesRect(dc, bar, s + 1);
            FrameBlack(dc, bar.Closed());
            if (labels)
                DrawDataLabel(bar, m_pOptions->Label == kColumnLabelCategory ? c + 1 : v, v < 0);
        }
    }
}

// Bars at most one pixel wide (b is 1 or 0): the frame of each covers its fill, so each bar is
// a black box from its value's row to the zero row, one column wide (b = 1, every series at
// x_c + gap) or two (b = 0, series s at x_c + gap - s - 1 and the next column), and the labels
// are black text. Whatever the order, what shows is their union; rows are mapped from the
// extreme values of a column alone, as the mapping is monotonic.
void CColumnPainter::DrawGroupedUnion(int gap, int b)
{
    Canvas& dc = Dc();
    const Rect bounds = dc.VisibleBounds();
    if (bounds.IsEmpty())
        return;
    const int n = m_series.SeriesCount();
    const int C = m_series.CategoryCount();
    const double* data = m_series.Data();
    const long long ss = m_series.SeriesStride(), cs = m_series.CategoryStride();
    const std::vector<CategoryRun> runs = CategoryRuns(C, [this](int c) { return MapCategoryX(m_layout, c); });
    // Per the left column of a bar.
    CLineExtremes lefts(bounds.left - 1, bounds.right);
    auto leftOf = [&](int x, int s) { return b == 1 ? (long long)x + gap : (long long)x + gap - s - 1; };
    GatherGroupedExtremes(m_series, runs, b == 1, leftOf, lefts);

    const int y0 = MapValueY(m_layout, 0.0);
    ForEachCoveredLine(lefts, bounds.left, bounds.right, b == 1, [&](int k, const ValueRange& covered) {
        const int yHi = MapValueY(m_layout, covered.max), yLo = MapValueY(m_layout, covered.min);
        dc.FillSolidRect(Rect{k, std::min({y0, yHi, yLo}), k, std::max({y0, yHi, yLo})}.Closed(), kBlack);
    });

    if (!(m_pOptions->Options & kColumnDataLabels))
        return;
    const int textHeight = dc.GetTextExtent("").cy;
    CTextUnion union_(dc, TheGraphFonts().dataLabel);
    for (const CategoryRun& run : runs) {
        for (int c = run.first; c < run.end; ++c) {
            for (int s = 0; s < n; ++s) {
                const double v = data[s * ss + c * cs];
                if (std::isnan(v))
                    continue;
                const int x = int(leftOf(run.line, s)) + (b == 0 ? 1 : 0);
                const Rect bar = Rect{x, MapValueY(m_layout, v), x + b - 1, y0}.Normalized();
                const bool below = v < 0;
                const int top = below ? bar.bottom + 1 : bar.top - textHeight;
                union_.Add(FormatNumber(m_pOptions->Label == kColumnLabelCategory ? c + 1 : v),
                           Rect::FromCorner(bar.left, top, bar.Closed().Width(), textHeight + 1),
                           kDtCenter | kDtTop | kDtNoClip);
            }
        }
    }
}

void CColumnPainter::DrawStackedColumns()
{
    if (!ForEachFilledStack(
            m_series.CategoryCount(), [this](int c) { return MapCategoryX(m_layout, c + 0.2); },
            [this](int c) { return MapCategoryX(m_layout, c + 0.8); },
            [this](int c, int a, int b) { DrawStack(c, a, b); }))
        DrawStackedUnion();
}

// One category's stack, each segment drawn only on the rows where it shows, in the order of
// the series, each label right after its segment, as a label may reach over later segments.
void CColumnPainter::DrawStack(int c, int x1, int x2)
{
    Canvas& dc = Dc();
    const VisibleStack stack = VisibleStackTiles(m_series, c, [this](double v) { return MapValueY(m_layout, v); });
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    for (const StackTile& tile : stack.tiles) {
        const StackSegment& g = tile.segment;
        const Rect seg = Rect{x1, g.base, x2, g.end}.Normalized();
        {
            ScopedClip rows(dc, {left, tile.first, right + 1, tile.last + 1});
            FillSeriesRect(dc, seg, g.s + 1);
            FrameBlack(dc, seg.Closed());
        }
        // The outermost segments end their sides: theirs are the only tiles of their segments.
        if (labels && (g.s == stack.outerPositive || g.s == stack.outerNegative))
            DrawDataLabel(seg, m_pOptions->Label == kColumnLabelCategory ? c + 1 : g.total, g.s == stack.outerNegative);
    }
}

// Stacks at most one pixel wide: each segment's frame covers its fill, and a stack's segments
// meet end to end, so a stack is one black box from the row of its positive total to the row of
// its negative total (both sides reach the zero row). What shows is the union of the boxes and
// the labels.
void CColumnPainter::DrawStackedUnion()
{
    Canvas& dc = Dc();
    const Rect bounds = dc.VisibleBounds();
    if (bounds.IsEmpty())
        return;
    CLineExtremes columns(bounds.left, bounds.right);
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    const int textHeight = dc.GetTextExtent("").cy;
    CTextUnion union_(dc, TheGraphFonts().dataLabel);
    GatherStackedExtremes(
        m_series, [this](int c) { return MapCategoryX(m_layout, c + 0.2); },
        [this](int c) { return MapCategoryX(m_layout, c + 0.8); }, columns,
        [&](int c, int x1, int x2, const StackTotals& t) {
            if (!labels)
                return;
            // The outermost segment of a side runs from the total before it to the side's total.
            auto label = [&](double base, double total, bool below) {
                const Rect seg = Rect{x1, MapValueY(m_layout, base), x2, MapValueY(m_layout, total)}.Normalized();
                const int top = below ? seg.bottom + 1 : seg.top - textHeight;
                union_.Add(FormatNumber(m_pOptions->Label == kColumnLabelCategory ? c + 1 : total),
                           Rect::FromCorner(seg.left, top, seg.Closed().Width(), textHeight + 1),
                           kDtCenter | kDtTop | kDtNoClip);
            };
            if (t.hasPositive)
                label(t.positiveBase, t.positive, false);
            if (t.hasNegative)
                label(t.negativeBase, t.negative, true);
        });
    for (int k = bounds.left; k < bounds.right; ++k) {
        if (!columns.Touched(k))
            continue;
        const int yHi = MapValueY(m_layout, columns.Max(k)), yLo = MapValueY(m_layout, columns.Min(k));
        dc.FillSolidRect(Rect{k, yHi, k, yLo}.Normalized().Closed(), kBlack);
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
