#include "graphs/BarPainter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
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
#include "graphs/LineExtremes.h"
#include "settings/BarOptions.h"

namespace {

// Categories that share a pixel row: the first category of each run and the row.
struct CategoryRun {
    int first;
    int end;
    int y;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

int CBarPainter::PaintGraph()
{
    const unsigned flags = m_pOptions->Options;
    Canvas& dc = Dc();

    m_series = SeriesTable(Table(), m_frame, (flags & kBarSeriesInColumns) != 0);

    const ValueRange data = ComputeCategoryValueExtent(m_series, (flags & kBarStacked) != 0, (flags & kBarAutoRange) != 0,
                                                       m_pOptions->RangeMin, m_pOptions->RangeMax);
    const ValueRange categories = ValueRange{0.0, double(m_series.CategoryCount())}.Widened();

    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    m_layout = ComputeHorizontalAxisLayout(m_frame.rcImage, m_frame.nWidth, titles, (flags & kBarLegend) != 0,
                                           data.min, data.max, categories.min, categories.max);
    m_frame.rcInset = m_layout.rcInset;

    DrawHorizontalAxisLines(dc, m_layout);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawCategories((flags & kBarYGrid) != 0, titles.yLabel);
    DrawHorizontalValueAxis(dc, m_layout, (flags & kBarXGrid) != 0);
    DrawHorizontalAxisTitle(dc, m_layout.rcValueTitle, titles.xLabel, m_layout.scale.scaled,
                            m_layout.scale.exponent, false);
    std::optional<ScopedClip> insideBorder;
    if (flags & kBarBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    if (flags & kBarLegend)
        DrawSwatchLegend(dc, m_layout.rcLegend, m_series.SeriesCount(), true);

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
    DrawSideCategoryAxis(Dc(), m_layout, gridlines, yLabel);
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
    std::vector<CategoryRun> runs;
    ForEachPixelRun(C, [this](int c) { return MapCategoryY(m_layout, c); },
                    [&](int first, int end, int y) { runs.push_back({first, end, y}); });
    // Per the first row of a bar.
    CLineExtremes tops(bounds.top - 1, bounds.bottom);
    auto topOf = [&](int y, int s) { return t == 1 ? (long long)y - gap - 1 : (long long)y - gap + s - 1; };

    if (t == 1) {
        // Every series of a category on one row: the extremes per category first. One pixel or
        // more per category means fewer categories than the plot has rows.
        std::vector<double> hi(size_t(C), -kInfinity), lo(size_t(C), kInfinity);
        for (int s = 0; s < n; ++s)
            for (int c = 0; c < C; ++c) {
                const double v = data[s * ss + c * cs];
                hi[size_t(c)] = v > hi[size_t(c)] ? v : hi[size_t(c)];
                lo[size_t(c)] = v < lo[size_t(c)] ? v : lo[size_t(c)];
            }
        for (const CategoryRun& run : runs)
            for (int c = run.first; c < run.end; ++c)
                tops.TakeBoth(topOf(run.y, 0), hi[size_t(c)], lo[size_t(c)]);
    } else if (m_series.SeriesInColumns()) {
        std::vector<double> mx(static_cast<size_t>(n)), mn(static_cast<size_t>(n));
        for (const CategoryRun& run : runs) {
            std::fill(mx.begin(), mx.end(), -kInfinity);
            std::fill(mn.begin(), mn.end(), kInfinity);
            for (int c = run.first; c < run.end; ++c) {
                const double* row = data + c * cs;
                for (int s = 0; s < n; ++s) {
                    mx[size_t(s)] = row[s] > mx[size_t(s)] ? row[s] : mx[size_t(s)];
                    mn[size_t(s)] = row[s] < mn[size_t(s)] ? row[s] : mn[size_t(s)];
                }
            }
            for (int s = 0; s < n; ++s)
                tops.TakeBoth(topOf(run.y, s), mx[size_t(s)], mn[size_t(s)]);
        }
    } else {
        for (int s = 0; s < n; ++s) {
            const double* line = data + s * ss;
            for (const CategoryRun& run : runs) {
                double hi = line[run.first], lo = hi;
                for (int c = run.first + 1; c < run.end; ++c) {
                    hi = line[c] > hi ? line[c] : hi;
                    lo = line[c] < lo ? line[c] : lo;
                }
                tops.TakeBoth(topOf(run.y, s), hi, lo);
            }
        }
    }

    const int x0 = MapValueX(m_layout, 0.0);
    for (int k = bounds.top; k < bounds.bottom; ++k) {
        double hi = -kInfinity, lo = kInfinity;
        for (int top : {k, k - 1}) {
            if ((t == 1 && top != k) || !tops.Touched(top))
                continue;
            hi = std::max(hi, tops.Max(top));
            lo = std::min(lo, tops.Min(top));
        }
        if (hi < lo)
            continue;
        const int xHi = MapValueX(m_layout, hi), xLo = MapValueX(m_layout, lo);
        dc.FillSolidRect({std::min({x0, xHi, xLo}), k, std::max({x0, xHi, xLo}) + 1, k + 1}, kBlack);
    }

    if (!(m_pOptions->Options & kBarDataLabels))
        return;
    CTextUnion union_(dc, TheGraphFonts().dataLabel);
    for (const CategoryRun& run : runs) {
        for (int c = run.first; c < run.end; ++c) {
            for (int s = 0; s < n; ++s) {
                const double v = data[s * ss + c * cs];
                const int top = int(topOf(run.y, s)) + (t == 0 ? 1 : 0);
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
    const int C = m_series.CategoryCount();
    CPixelRunCursor y1s(C, [this](int c) { return MapCategoryY(m_layout, c + 0.8); });
    CPixelRunCursor y2s(C, [this](int c) { return MapCategoryY(m_layout, c + 0.2); });
    // A stack shows its fills only when it is two or more pixels thick.
    bool filled = false;
    for (int c = 0; c < C && !filled; ++c)
        filled = std::abs(y2s.At(c) - y1s.At(c)) >= 2;
    if (!filled) {
        DrawStackedUnion();
        return;
    }
    CPixelRunCursor y1again(C, [this](int c) { return MapCategoryY(m_layout, c + 0.8); });
    CPixelRunCursor y2again(C, [this](int c) { return MapCategoryY(m_layout, c + 0.2); });
    for (int c = 0; c < C; ++c)
        DrawStack(c, y1again.At(c), y2again.At(c));
}

// One category's stack, each segment drawn only on the columns where it is the last one drawn:
// the next segment on the same side covers the column where they meet (the first one's end
// column) with its frame, so a segment shows from its base column up to, not including, its end
// column, and a segment of no length not at all. What shows is then drawn in the order of the
// series, each label right after its segment, as a label may reach over later segments.
void CBarPainter::DrawStack(int c, int y1, int y2)
{
    Canvas& dc = Dc();
    struct Segment {
        int s = -1;
        int xBase = 0;
        int xEnd = 0;
        double value = 0.0;
        double total = 0.0;
    };
    struct Tile {
        Segment g;
        int first, last;
    };
    std::vector<Tile> tiles;
    auto keep = [&](const Segment& g, int first, int last) {
        if (g.s >= 0 && first <= last)
            tiles.push_back({g, first, last});
    };
    auto keepCovered = [&](const Segment& g) {
        if (g.xEnd < g.xBase)
            keep(g, g.xEnd + 1, g.xBase);
        else
            keep(g, g.xBase, g.xEnd - 1);
    };
    Segment right, left;   // the latest segment on each side
    double positive = 0.0, negative = 0.0;
    for (int s = 0; s < m_series.SeriesCount(); ++s) {
        const double v = m_series.Value(s, c);
        const bool below = v < 0;
        double& base = below ? negative : positive;
        const double end = Saturated(base + v);
        Segment& latest = below ? left : right;
        keepCovered(latest);
        latest = {s, MapValueX(m_layout, base), MapValueX(m_layout, end), v, end};
        base = end;
    }
    for (const Segment& g : {right, left})
        keep(g, std::min(g.xBase, g.xEnd), std::max(g.xBase, g.xEnd));
    std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.g.s < b.g.s; });

    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (const Tile& tile : tiles) {
        const Rect seg = Rect{tile.g.xBase, y1, tile.g.xEnd, y2}.Normalized();
        {
            ScopedClip columns(dc, {tile.first, top, tile.last + 1, bottom + 1});
            FillSeriesRect(dc, seg, tile.g.s + 1);
            FrameBlack(dc, seg.Closed());
        }
        // The outermost segments end their sides: theirs are the only tiles of their segments.
        if (labels && (tile.g.s == right.s || tile.g.s == left.s))
            DrawDataLabel(seg.Closed(), m_pOptions->Label == kBarLabelCategory ? c + 1 : tile.g.total, tile.g.value,
                          true);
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
    const int C = m_series.CategoryCount();
    CPixelRunCursor y1s(C, [this](int c) { return MapCategoryY(m_layout, c + 0.8); });
    CPixelRunCursor y2s(C, [this](int c) { return MapCategoryY(m_layout, c + 0.2); });
    CLineExtremes rows(bounds.top, bounds.bottom);
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    CTextUnion union_(dc, TheGraphFonts().dataLabel);
    // Categories on the same rows gather their extremes first.
    int runTop = 0, runBottom = -1;
    double runHi = -kInfinity, runLo = kInfinity;
    auto flush = [&] {
        for (int y = runTop; y <= runBottom; ++y)
            rows.TakeBoth(y, runHi, runLo);
    };
    ForEachStackTotal(m_series, [&](int c, const StackTotals& t) {
        const int y1 = y1s.At(c), y2 = y2s.At(c);
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        if (top != runTop || bottom != runBottom) {
            flush();
            runTop = top;
            runBottom = bottom;
            runHi = -kInfinity;
            runLo = kInfinity;
        }
        runHi = t.positive > runHi ? t.positive : runHi;
        runLo = t.negative < runLo ? t.negative : runLo;
        if (!labels)
            return;
        // The outermost segment of a side runs from the total before it to the side's total; only
        // the sign of its own value matters for the label, which the side gives.
        auto label = [&](double base, double total, double sign) {
            const Rect grown = Rect{MapValueX(m_layout, base), y1, MapValueX(m_layout, total), y2}.Normalized().Closed();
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
    flush();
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
