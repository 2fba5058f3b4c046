#include "graphs/DescBarPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <string>
#include <system_error>

#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GlyphPlacings.h"
#include "engine/PixelMath.h"
#include "engine/PixelRuns.h"
#include "engine/TextUnion.h"
#include "resources/StringTable.h"
#include "settings/DescBarOptions.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kValueLabelHeight = 20;
constexpr int kItemTitleWidth = 20;
constexpr int kDescriptionGap = 5;
// Items whose values' extremes ComputeDescBarExtent keeps together.
constexpr int kValueBlock = 64;
// Tables of this many items and more take their extent on a second thread.
constexpr int kItemsForTwoThreads = 1 << 15;

}   // namespace

DescBarLayout ComputeDescBarLayout(const Rect& rcImage, int imageWidth, const AxisTitles& titles, int descriptionWidth,
                                   double dataMin, double dataMax, double itemMin, double itemMax)
{
    DescBarLayout lo;
    const int L = rcImage.left + 5, T = rcImage.top + 3, R = rcImage.right - 5, B = rcImage.bottom - 3;
    lo.rcInset = {L, T, R, B};

    const int top = titles.title.empty() ? T + 3 : T + 19;
    lo.rcTitle = Rect::FromCorner(L + 1, T - 1, imageWidth - 2, kTitleHeight);
    int bottom = B - kValueLabelHeight;
    const int right = R - 25;
    const bool yLabel = !titles.yLabel.empty();
    int left = yLabel ? L + kItemTitleWidth : L;

    // Without a cap one long description could leave the plot no width at all.
    const int widest = right - left - 2 * kDescriptionGap - (R - L) / 4;
    lo.nDescriptionWidth = std::clamp(descriptionWidth, 0, std::max(0, widest));
    left += lo.nDescriptionWidth + 2 * kDescriptionGap;

    const int w = right - left + 1 - (yLabel ? kItemTitleWidth : 0);
    const HorizontalValueAxis value = ComputeHorizontalValueAxis(w, dataMin, dataMax);
    if (!titles.xLabel.empty() || value.scale.scaled)
        bottom -= kTitleHeight;

    lo.rcXTitle = Rect::FromCorner(left, B - kTitleHeight, right - left + 1, kTitleHeight);
    lo.rcYTitle = Rect::FromCorner(L + 1, top, kItemTitleWidth, bottom - top + 1);
    lo.axes = PlaceHorizontalPlot({left, top, right, bottom}, value.axis, value.scale, itemMin, itemMax);
    lo.nBandHeight = lo.axes.nPixelsPerCategory;
    return lo;
}

std::string CDescBarPainter::Description(int item) const
{
    return m_bSeriesInColumns ? Table().GetText(0, item) : Table().GetText(item, 0);
}

std::u16string_view CDescBarPainter::DescriptionText(int item) const
{
    return m_bSeriesInColumns ? Table().GetTextView(0, item) : Table().GetTextView(item, 0);
}

double CDescBarPainter::Value(int item) const
{
    return m_bSeriesInColumns ? Table().GetValue(1, item) : Table().GetValue(item, 1);
}

// Written at fixed rows of the canvas, across the whole target, whatever the image size.
void CDescBarPainter::DrawMinimumDataMessage()
{
    Canvas& dc = Dc();
    const std::optional<Rect> imageClip = dc.GetClipRgn();
    dc.SelectClipRgn(m_rcTarget);   // the message belongs to the target, not to the image
    dc.DrawText(LoadText(1013), {0, 80, m_rcTarget.right, 100}, kDtCenter | kDtTop | kDtNoClip);
    dc.DrawText(LoadText(1014), {0, 100, m_rcTarget.right, 120}, kDtCenter | kDtTop | kDtNoClip);
    dc.SelectClipRgn(imageClip);
}

// Reading every cell costs more than anything else here, so while the extent is taken, the
// extremes of each block of items' values are kept for DrawBars, which then need not read the
// table again.
DescBarExtent ComputeDescBarExtent(const CDataTable& table, const CDescBarOptions& options)
{
    if (!(options.Options & kDescBarAutoRange)) {
        // A hand-edited store may hold the pair the wrong way round.
        return {ValueRange{options.RangeMin, options.RangeMax}.Ordered().Widened(), {}};
    }
    if (!(options.Options & kDescBarSeriesInColumns) || table.Values() == nullptr || table.GetColumnCount() < 2)
        return {ScanColumnsMinMax(table, 0, -1).value_or(ValueRange{}).ToZero().Widened(), {}};
    // Every cell in the table's order, as ScanColumnsMinMax takes them.
    const long long K = table.GetColumnCount(), rows = table.GetRowCount();
    // Missing values (NaN) fail every comparison, so the extremes start from an empty range.
    const double* values = table.Values();
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    DescBarExtent extent;
    extent.valueBlocks.reserve(size_t((rows + kValueBlock - 1) / kValueBlock));
    for (long long r0 = 0; r0 < rows; r0 += kValueBlock) {
        const long long r1 = std::min(rows, r0 + kValueBlock);
        double blockLo = HUGE_VAL, blockHi = -HUGE_VAL;
        for (const double* row = values + r0 * K; row < values + r1 * K; row += K) {
            for (long long c = 0; c < K; ++c) {
                lo = row[c] < lo ? row[c] : lo;
                hi = row[c] > hi ? row[c] : hi;
            }
            blockLo = row[1] < blockLo ? row[1] : blockLo;
            blockHi = row[1] > blockHi ? row[1] : blockHi;
        }
        extent.valueBlocks.push_back({blockLo, blockHi});
    }
    extent.range = (lo <= hi ? ValueRange{lo, hi} : ValueRange{}).ToZero().Widened();
    return extent;
}

int CDescBarPainter::PaintGraph()
{
    const uint32_t flags = m_pOptions->Options;
    m_layout = {};
    m_nItems = 0;
    m_placingBlockEnds.clear();
    if (m_frame.nColumns < 2 || m_frame.nRows < 2) {
        DrawMinimumDataMessage();
        return 0;
    }
    m_bSeriesInColumns = (flags & kDescBarSeriesInColumns) != 0;
    m_nItems = m_bSeriesInColumns ? m_frame.nRows : m_frame.nColumns;

    // A large table's two passes, over the values and over the descriptions, read apart from
    // each other, so the values are read on a second thread meanwhile; it reads the table and
    // the options only, never the painter.
    const CDataTable& table = Table();
    const CDescBarOptions& options = *m_pOptions;
    std::future<DescBarExtent> extent;
    if (m_nItems >= kItemsForTwoThreads) {
        try {
            extent =
                std::async(std::launch::async, [&table, &options] { return ComputeDescBarExtent(table, options); });
        } catch (const std::system_error&) {
        }
    }
    Canvas& dc = Dc();
    const int descriptionWidth = DescriptionWidth();
    DescBarExtent found = extent.valid() ? extent.get() : ComputeDescBarExtent(table, options);
    m_valueBlocks = std::move(found.valueBlocks);
    const ValueRange data = found.range;
    const ValueRange items = ValueRange{0.0, double(m_nItems)}.Widened();
    const AxisTitles titles{CGraphOptions::Title(), CGraphOptions::XaxisLabel(), CGraphOptions::YaxisLabel()};
    m_layout = ComputeDescBarLayout(m_frame.rcImage, m_frame.nWidth, titles, descriptionWidth, data.min, data.max,
                                    items.min, items.max);
    m_frame.rcInset = m_layout.rcInset;
    const HorizontalAxisLayout& axes = m_layout.axes;

    DrawHorizontalAxisLines(dc, axes);
    DrawTitle(dc, m_layout.rcTitle, titles.title);
    DrawHorizontalValueAxis(dc, axes, (flags & kDescBarXGrid) != 0);
    DrawHorizontalAxisTitle(dc, m_layout.rcXTitle, titles.xLabel, axes.scale.scaled, axes.scale.exponent, true);
    DrawDescriptions();
    DrawVerticalAxisTitle(dc, m_layout.rcYTitle, titles.yLabel, false, 0, true);
    std::optional<ScopedClip> insideBorder;
    if (flags & kDescBarBorder) {
        DrawImageBorder(dc, m_frame.rcImage);
        insideBorder.emplace(dc, InsideBorder(m_frame.rcImage));
    }
    DrawBars();
    DrawPlotFrames();
    return 1;
}

namespace {

// Placings are tabled this far from the right edge of a description's box; a description that
// reaches further is drawn as it is.
constexpr int kWidest = 2048;
// Items whose placings DescriptionWidth keeps together.
constexpr int kPairBlock = 256;

// Marks the placings of a right-aligned ASCII text's glyphs by their distance from the right
// edge; returns the text's width, or -1 when the text is not ASCII or reaches beyond the table
// (the placings found so far are marked all the same).
int MarkPlacings(std::u16string_view text, CGlyphPlacings& placings)
{
    const std::array<int, 128>& advance = placings.Advances();
    int distance = 0;   // a local, which the marks cannot alias
    bool whole = true;
    for (size_t k = text.size(); k-- > 0;) {
        const char16_t c = text[k];
        if (c >= 128 || advance[c] < 0 || distance + advance[c] > kWidest) {
            whole = false;
            break;
        }
        distance += advance[c];
        placings.Mark(distance, c);
    }
    placings.Reach(0, distance);
    return whole ? distance : -1;
}

}   // namespace

// A text's width is the sum of its glyphs' advances, so ASCII descriptions add up the font's
// advances instead of being converted and measured one by one; a text placed whole has it in
// the distance its placing reached. Reading every description once costs more than anything
// else here, so the glyphs' placings are gathered on the way for DrawDescriptions.
int CDescBarPainter::DescriptionWidth()
{
    Canvas& dc = Dc();
    const CDataTable& table = Table();
    CGlyphPlacings placings(dc.CurrentFont(), 0, kWidest);
    const std::array<int, 128>& advance = placings.Advances();
    long long widest = 0;
    m_placingAdvance = advance;
    m_placings.clear();
    m_placingBlockEnds.clear();
    m_unplaced.clear();
    for (int i = 0; i < m_nItems; ++i) {
        const std::u16string_view text = m_bSeriesInColumns ? table.GetTextView(0, i) : table.GetTextView(i, 0);
        long long width = MarkPlacings(text, placings);
        if (width < 0) {
            m_unplaced.push_back(i);
            width = 0;
            for (const char16_t ch : text) {
                if (ch >= 128) {
                    width = dc.GetTextExtent(Utf16ToUtf8(text)).cx;
                    break;
                }
                width += advance[size_t(ch)];
            }
        }
        widest = std::max(widest, std::min<long long>(width, 1 << 30));
        if ((i + 1) % kPairBlock == 0 || i + 1 == m_nItems) {
            placings.Take([&](int d, unsigned c) { m_placings.push_back(uint32_t(d) << 8 | c); });
            m_placingBlockEnds.push_back(m_placings.size());
        }
    }
    return int(widest);
}

// Boundaries that fall on one row share one tick and one gridline, and the descriptions, black
// glyphs left of the ticks that nothing else touches, are drawn as the union of their glyphs.
void CDescBarPainter::DrawDescriptions()
{
    Canvas& dc = Dc();
    const HorizontalAxisLayout& axes = m_layout.axes;
    const Rect& plot = axes.rcPlot;
    const bool gridlines = (m_pOptions->Options & kDescBarYGrid) != 0;
    const int dw = m_layout.nDescriptionWidth;
    const double band = double(axes.nPlotHeight) / m_nItems;
    // Rows fall as i rises (unless the plot has no height); the runs want a rising function.
    const int sign = axes.nPlotHeight >= 0 ? -1 : 1;
    ForEachPixelRun(
        m_nItems + 1, [&](int i) { return sign * TruncPixel(plot.bottom - i * band); },
        [&](int first, int end, int signedY) {
            const int y = sign * signedY;
            dc.MoveTo(plot.left - 2, y);
            dc.LineTo(plot.left + 3, y);
            if (gridlines && (first != 0 || end > 1))
                DrawGridLine(dc, axes.axis.dataMax <= 0 ? plot.left : plot.left + 5, y, plot.right, y);
        });
    CTextUnion texts(dc, dc.CurrentFont());
    auto rectOf = [&](int yc) { return Rect::FromCorner(plot.left - dw - kDescriptionGap, yc - 10, dw, 20); };
    constexpr unsigned kFormat = kDtRight | kDtVCenter;
    const size_t blocks = (size_t(m_nItems) + kPairBlock - 1) / kPairBlock;
    CGlyphPlacings placings(dc.CurrentFont(), 0, kWidest);
    if (m_placingBlockEnds.size() != blocks || m_placingAdvance != placings.Advances()) {
        for (int i = 1; i <= m_nItems; ++i) {
            const int yc = TruncPixel(plot.bottom - (i - 0.5) * band);
            texts.Add(Description(i - 1), rectOf(yc), kFormat);
        }
        return;
    }
    // The descriptions centred on one row are right-aligned in one box, so each glyph's place is
    // its distance from the box's right edge: the row's descriptions come down to the distinct
    // (distance, character) placings, each drawn once. Whole blocks of the row's items bring the
    // placings DescriptionWidth kept; the items of blocks it shares with other rows are read again.
    size_t nextUnplaced = 0;
    ForEachPixelRun(
        m_nItems, [&](int j) { return sign * TruncPixel(plot.bottom - (j + 1 - 0.5) * band); },
        [&](int first, int end, int signedY) {
            const Rect rc = rectOf(sign * signedY);
            auto readItems = [&](int from, int to) {
                for (int j = from; j < to; ++j) {
                    const std::u16string_view text = DescriptionText(j);
                    if (MarkPlacings(text, placings) < 0)
                        texts.Add(Utf16ToUtf8(text), rc, kFormat);
                }
            };
            const int firstBlock = (first + kPairBlock - 1) / kPairBlock, endBlock = end / kPairBlock;
            if (firstBlock >= endBlock) {
                readItems(first, end);
            } else {
                readItems(first, firstBlock * kPairBlock);
                readItems(endBlock * kPairBlock, end);
                for (int b = firstBlock; b < endBlock; ++b)
                    for (size_t k = b > 0 ? m_placingBlockEnds[size_t(b - 1)] : 0; k < m_placingBlockEnds[size_t(b)];
                         ++k) {
                        const uint32_t placing = m_placings[k];
                        placings.Mark(int(placing >> 8), placing & 0xFF);
                        placings.Reach(0, int(placing >> 8));
                    }
                const int from = firstBlock * kPairBlock, to = endBlock * kPairBlock;
                while (nextUnplaced < m_unplaced.size() && m_unplaced[nextUnplaced] < from)
                    ++nextUnplaced;
                for (; nextUnplaced < m_unplaced.size() && m_unplaced[nextUnplaced] < to; ++nextUnplaced)
                    texts.Add(Description(m_unplaced[nextUnplaced]), rc, kFormat);
            }
            placings.Take(
                [&](int d, unsigned c) { texts.AddGlyph(char32_t(c), (long long)rc.right - d, rc, kFormat); });
        });
}

void CDescBarPainter::DrawBars()
{
    Canvas& dc = Dc();
    const HorizontalAxisLayout& axes = m_layout.axes;
    const uint32_t flags = m_pOptions->Options;
    std::optional<ScopedClip> clip;
    if (!(flags & kDescBarAutoRange))
        clip.emplace(dc, axes.rcPlot);
    const int band = m_layout.nBandHeight;
    const int pad = TruncPixel(band * 0.1);
    const int thickness = band - 2 * pad;
    const int x0 = MapValueX(axes, 0.0);
    if (thickness < 0 || thickness > 2) {
        for (int i = 0; i < m_nItems; ++i) {
            const double v = Value(i);
            if (std::isnan(v))
                continue;   // missing: no bar, though its description shows
            const int xv = MapValueX(axes, v);
            const int yb = MapCategoryY(axes, i) - pad;
            const Rect bar = Rect{x0, yb - thickness, xv, yb - 1}.Normalized();
            FillSeriesRect(dc, bar, (flags & kDescBarColored) ? i + 1 : 1);
            FrameBlack(dc, bar.Closed());
        }
        return;
    }
    // Two rows or fewer: the frame covers the whole bar, a black box from the column of 0 to the
    // value's. Bars on the same rows leave one box, out to the farthest value on either side.
    const double* values = Table().Values();
    const long long K = Table().GetColumnCount();
    const long long step = m_bSeriesInColumns ? K : 1, at = m_bSeriesInColumns ? 1 : K;
    const int sign = axes.nPlotHeight >= 0 ? -1 : 1;
    // Whole blocks of items bring the extremes ComputeDescBarExtent kept; which of two zeros of opposite
    // sign is kept makes no pixel of difference.
    const bool blocks = m_valueBlocks.size() == size_t((m_nItems + kValueBlock - 1) / kValueBlock);
    ForEachPixelRun(
        m_nItems, [&](int i) { return sign * MapCategoryY(axes, i); },
        [&](int first, int end, int signedY) {
            double hi = -HUGE_VAL, lo = HUGE_VAL;
            for (long long i = first; i < end;) {
                if (blocks && i % kValueBlock == 0 && i + kValueBlock <= end) {
                    const ValueRange& block = m_valueBlocks[size_t(i / kValueBlock)];
                    hi = block.max > hi ? block.max : hi;
                    lo = block.min < lo ? block.min : lo;
                    i += kValueBlock;
                    continue;
                }
                const double v = values[at + i * step];
                hi = v > hi ? v : hi;
                lo = v < lo ? v : lo;
                ++i;
            }
            if (hi < lo)
                return;   // the run's values are all missing
            const int yb = sign * signedY - pad;
            const Rect rows = Rect{0, yb - thickness, 0, yb - 1}.Normalized().Closed();
            const int xHi = MapValueX(axes, hi), xLo = MapValueX(axes, lo);
            dc.FillSolidRect({std::min({x0, xHi, xLo}), rows.top, std::max({x0, xHi, xLo}) + 1, rows.bottom}, kBlack);
        });
}

// A second frame one pixel right and down makes the right and bottom sides heavier.
void CDescBarPainter::DrawPlotFrames()
{
    const Rect& plot = m_layout.axes.rcPlot;
    FrameBlack(Dc(), plot);
    FrameBlack(Dc(), plot.Offsetted(1, 1));
}
