#include "graphs/BarPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/PixelMath.h"
#include "engine/PixelRuns.h"
#include "engine/TextUnion.h"
#include "graphs/CategoryLines.h"
#include "settings/BarOptions.h"

int CBarPainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();

    m_series = SeriesTable(Table(), m_frame, (flags & kBarSeriesInColumns) != 0);

    const ValueRange data = ComputeCategoryValueExtent(
        m_series, (flags & kBarStacked) != 0, (flags & kBarAutoRange) != 0, m_pOptions->RangeMin, m_pOptions->RangeMax);
    const ValueRange categories = ValueRange{0.0, double(m_series.CategoryCount())}.Widened();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    const bool legend = (flags & kBarLegend) != 0;
    m_layout = ComputeHorizontalAxisLayout(m_frame.rcImage, m_frame.nWidth, titles, legend, data.min, data.max,
                                           categories.min, categories.max);
    NamedLegend named;
    if (legend && HasSeriesNames(m_series.SeriesInColumns())) {
        named = MakeNamedLegend(m_layout.rcLegend.Height(), m_series.SeriesCount(), kSwatchLegendTextOffset,
                                m_frame.nWidth, [&](int i) { return SeriesName(i - 1, m_series.SeriesInColumns()); });
        if (named.nWidth != kLegendWidth)
            m_layout = ComputeHorizontalAxisLayout(m_frame.rcImage, m_frame.nWidth, titles, legend, data.min, data.max,
                                                   categories.min, categories.max, named.nWidth);
    }
    m_frame.rcInset = m_layout.rcInset;

    DrawHorizontalAxisLines(dc, m_layout);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawCategories((flags & kBarYGrid) != 0, titles.yLabel);
    DrawHorizontalValueAxis(dc, m_layout, (flags & kBarXGrid) != 0);
    DrawHorizontalAxisTitle(dc, m_layout.rcValueTitle, titles.xLabel, m_layout.scale.scaled, m_layout.scale.exponent,
                            false);
    std::optional<ScopedClip> insideBorder;
    if (flags & kBarBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kBarLegend)
        DrawSwatchLegend(dc, m_layout.rcLegend, m_series.SeriesCount(), true, named.labels);

    if (m_series.SeriesCount() > 0 && m_series.CategoryCount() > 0) {
        std::optional<ScopedClip> clip;
        if (!(flags & kBarAutoRange))
            clip.emplace(dc, m_layout.rcPlot);
        if (flags & kBarStacked)
            DrawStackedBars();
        else
            DrawGroupedBars();
    }
    return 1;
}

void CBarPainter::DrawCategories(bool gridlines, std::string_view yLabel)
{
    DrawSideCategoryAxis(Dc(), m_layout, gridlines, yLabel, CategoryNames(m_series.SeriesInColumns()));
}

// Series 0 is the lowest bar of its group; neighbours share their outline row.
void CBarPainter::DrawGroupedBars()
{
    Canvas& dc = Dc();
    const int P = m_layout.nPixelsPerCategory;
    const int n = m_series.SeriesCount();
    const int gap = TruncPixel(P * 0.08);
    const int inner = P - 2 * gap;
    const int t = (inner + n - 1) / n;
    if (t == 0 || t == 1) {
        DrawGroupedUnion(gap, t);
        return;
    }
    // Bars two or more pixels thick: fewer bars than the plot has rows (or a plot of no height).
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    const int x0 = MapValueX(m_layout, 0.0);
    for (int s = 0; s < n; ++s) {
        for (int c = 0; c < m_series.CategoryCount(); ++c) {
            const double v = m_series.Value(s, c);
            if (std::isnan(v))
                continue;   // missing: no bar, no label
            const int top = MapCategoryY(m_layout, c) - gap - ((s + 1) * t - s);
            const Rect bar = Rect{x0, top, MapValueX(m_layout, v), top + t - 1}.Normalized();
            const Rect grown = bar.Closed();
            FillSeriesRect(dc, bar, s + 1);
            FrameBlack(dc, grown);
            if (labels)
                DrawDataLabel(grown, m_pOptions->Label == kBarLabelCategory ? c + 1 : v, v, false);
        }
    }
}

// Bars at most one pixel thick (t is 1 or 0): the frame of each covers its fill, so each bar is
// a black box from the zero column to its value's column, one row high (t = 1, every series on
// row y_c - gap - 1) or two (t = 0, series s on rows y_c - gap + s - 1 and the next), and the
// labels are black text. Whatever the order, what shows is their union; columns are mapped from
// the extreme values of a row alone, as the mapping is monotonic.
void CBarPainter::DrawGroupedUnion(int gap, int t)
{
    Canvas& dc = Dc();
    const Rect bounds = dc.VisibleBounds();
    if (bounds.IsEmpty())
        return;
    const int n = m_series.SeriesCount();
    const int C = m_series.CategoryCount();
    const double* data = m_series.Data();
    const long long ss = m_series.SeriesStride(), cs = m_series.CategoryStride();
    const std::vector<CategoryRun> runs = CategoryRuns(C, [this](int c) { return MapCategoryY(m_layout, c); });
    // Per the first row of a bar.
    CLineExtremes tops(bounds.top - 1, bounds.bottom);
    auto topOf = [&](int y, int s) { return t == 1 ? (long long)y - gap - 1 : (long long)y - gap + s - 1; };
    GatherGroupedExtremes(m_series, runs, t == 1, topOf, tops);

    const int x0 = MapValueX(m_layout, 0.0);
    ForEachCoveredLine(tops, bounds.top, bounds.bottom, t == 1, [&](int k, const ValueRange& covered) {
        const int xHi = MapValueX(m_layout, covered.max), xLo = MapValueX(m_layout, covered.min);
        dc.FillSolidRect({std::min({x0, xHi, xLo}), k, std::max({x0, xHi, xLo}) + 1, k + 1}, kBlack);
    });

    if (!(m_pOptions->Options & kBarDataLabels))
        return;
    CTextUnion union_(dc, TheGraphFonts().dataLabel);
    for (const CategoryRun& run : runs) {
        for (int c = run.first; c < run.end; ++c) {
            for (int s = 0; s < n; ++s) {
                const double v = data[s * ss + c * cs];
                if (std::isnan(v))
                    continue;
                const int top = int(topOf(run.line, s)) + (t == 0 ? 1 : 0);
                const Rect grown = Rect{x0, top, MapValueX(m_layout, v), top + t - 1}.Normalized().Closed();
                Rect rc;
                unsigned format = 0;
                const std::string text = FormatNumber(m_pOptions->Label == kBarLabelCategory ? c + 1 : v);
                PlaceDataLabel(grown, text, v, false, rc, format);
                union_.Add(text, rc, format);
            }
        }
    }
}

void CBarPainter::DrawStackedBars()
{
    if (!ForEachFilledStack(
            m_series.CategoryCount(), [this](int c) { return MapCategoryY(m_layout, c + 0.8); },
            [this](int c) { return MapCategoryY(m_layout, c + 0.2); },
            [this](int c, int a, int b) { DrawStack(c, a, b); }))
        DrawStackedUnion();
}

// One category's stack, each segment drawn only on the columns where it shows, in the order of
// the series, each label right after its segment, as a label may reach over later segments.
void CBarPainter::DrawStack(int c, int y1, int y2)
{
    Canvas& dc = Dc();
    const VisibleStack stack = VisibleStackTiles(m_series, c, [this](double v) { return MapValueX(m_layout, v); });
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (const StackTile& tile : stack.tiles) {
        const StackSegment& g = tile.segment;
        const Rect seg = Rect{g.base, y1, g.end, y2}.Normalized();
        {
            ScopedClip columns(dc, {tile.first, top, tile.last + 1, bottom + 1});
            FillSeriesRect(dc, seg, g.s + 1);
            FrameBlack(dc, seg.Closed());
        }
        // The outermost segments end their sides: theirs are the only tiles of their segments.
        if (labels && (g.s == stack.outerPositive || g.s == stack.outerNegative))
            DrawDataLabel(seg.Closed(), m_pOptions->Label == kBarLabelCategory ? c + 1 : g.total, g.value, true);
    }
}

// Stacks at most one pixel thick: each segment's frame covers its fill, and a stack's segments
// meet end to end, so a stack is one black box from the column of its negative total to the
// column of its positive total (both sides reach the zero column). What shows is the union of
// the boxes and the labels.
void CBarPainter::DrawStackedUnion()
{
    Canvas& dc = Dc();
    const Rect bounds = dc.VisibleBounds();
    if (bounds.IsEmpty())
        return;
    CLineExtremes rows(bounds.top, bounds.bottom);
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    CTextUnion union_(dc, TheGraphFonts().dataLabel);
    GatherStackedExtremes(
        m_series, [this](int c) { return MapCategoryY(m_layout, c + 0.8); },
        [this](int c) { return MapCategoryY(m_layout, c + 0.2); }, rows,
        [&](int c, int y1, int y2, const StackTotals& t) {
            if (!labels)
                return;
            // The outermost segment of a side runs from the total before it to the side's total;
            // only the sign of its own value matters for the label, which the side gives.
            auto label = [&](double base, double total, double sign) {
                const Rect grown =
                    Rect{MapValueX(m_layout, base), y1, MapValueX(m_layout, total), y2}.Normalized().Closed();
                std::string text = FormatNumber(m_pOptions->Label == kBarLabelCategory ? c + 1 : total);
                text = sign < 0 ? text + " " : " " + text;
                Rect rc;
                unsigned format = 0;
                PlaceDataLabel(grown, text, sign, true, rc, format);
                union_.Add(text, rc, format);
            };
            if (t.hasPositive)
                label(t.positiveBase, t.positive, 1.0);
            if (t.hasNegative)
                label(t.negativeBase, t.negative, -1.0);
        });
    for (int k = bounds.top; k < bounds.bottom; ++k) {
        if (!rows.Touched(k))
            continue;
        const int xHi = MapValueX(m_layout, rows.Max(k)), xLo = MapValueX(m_layout, rows.Min(k));
        dc.FillSolidRect({std::min(xHi, xLo), k, std::max(xHi, xLo) + 1, k + 1}, kBlack);
    }
}

// A label stands right of a bar of non-negative value and left of a negative one, centred on
// the bar when the bar is thick enough. Its width is measured in the font current before the
// data-label font is selected; a stacked label is kept off the next segment by a space.
void CBarPainter::PlaceDataLabel(const Rect& r, const std::string& text, double value, bool stacked, Rect& rc,
                                 unsigned& format)
{
    Canvas& dc = Dc();
    const bool negative = value < 0;
    const Extent ext = dc.GetTextExtent(text);
    const int h = TheGraphFonts().dataLabel.Height() > 0 ? TheGraphFonts().dataLabel.Height() : ext.cy;
    const int y = h < r.Height() - 1 ? r.top + (r.Height() - h) / 2 - 1 : r.top - 2;
    const int w = ext.cx;
    format = negative ? kDtRight : kDtLeft;
    if (stacked) {
        rc = Rect::FromCorner(negative ? r.left - w : r.right, y, w, h);
    } else {
        rc = Rect::FromCorner(negative ? r.left - w - 1 : r.right + 3, y, w, h);
        format |= kDtNoClip;
    }
}

void CBarPainter::DrawDataLabel(const Rect& r, double number, double value, bool stacked)
{
    Canvas& dc = Dc();
    std::string text = FormatNumber(number);
    if (stacked)
        text = value < 0 ? text + " " : " " + text;
    Rect rc;
    unsigned format = 0;
    PlaceDataLabel(r, text, value, stacked, rc, format);
    const CFont* old = dc.SelectFont(&TheGraphFonts().dataLabel);
    dc.DrawText(text, rc, format);
    dc.SelectFont(old);
}
