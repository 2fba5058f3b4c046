/*
 * Draws axes and marks for column, bar, line, descriptive-bar and stock graphs directly onto a
 * Canvas, reading layout rectangles, series values and option flags from the painter's members.
 * Two free functions draw category axes, one along the bottom and one up the side. Each painter's
 * DrawCategories passes its layout and category names to one of them. Positions come from
 * MapValueX/Y and MapCategoryX/Y. Bars are filled with FillSeriesRect by 1-based series colour and
 * framed in black, and NaN values are skipped.
 */
#include "support/LiteralPainters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Font.h"
#include "engine/GraphFonts.h"
#include "engine/Markers.h"
#include "engine/NumberFormat.h"
#include "engine/PixelMath.h"

void DrawCategoryAxisLiteral(Canvas& dc, const VerticalAxisLayout& lo, bool gridlines, std::string_view xLabel,
                             const CategoryNameFn& names)
{
    const Rect& plot = lo.rcPlot;
    // p is the category width as a fraction: 400 pixels over 8 categories gives 50, so boundary j
    // = 3 sits at plot.left + 150 and category 3's label centre at plot.left + 125.
    const double p = double(lo.nPlotWidth) / lo.nCategories;
    const CFont& font = dc.CurrentFont();
    // Labels appear on every stride-th category starting with the first; named categories use a
    // stride that fits the name text, numbered ones a stride from the width alone.
    const int stride = names ? CategoryNameStride(font, p, lo.nCategories, names) : CategoryLabelStride(p);
    for (int j = 0; j <= lo.nCategories; ++j) {
        const int x = plot.left + TruncPixel(j * p);
        dc.MoveTo(x, plot.bottom - 3);
        dc.LineTo(x, plot.bottom + 3);
        // j = 0 is the plot's left edge, so no grid line is drawn there; grid lines start 4 pixels
        // above the bottom, inside the tick.
        if (gridlines && j != 0)
            DrawGridLine(dc, x, plot.bottom - 4, x, plot.top);
        if (names && j > 0 && (j - 1) % stride == 0) {
            const int c = plot.left + TruncPixel((j - 0.5) * p);
            // A name gets a slot as wide as the stride's categories together and is cut to
            // CategoryNameWidth; a width of 0 or less draws no name.
            const int slot = TruncPixel(stride * p);
            const int width = CategoryNameWidth(font, p, stride);
            if (width > 0)
                dc.DrawText(CutToWidth(font, CategoryLabelText(names, j), width),
                            Rect::FromCorner(c - slot / 2 + 1, plot.bottom + 2, slot, 18),
                            kDtCenter | kDtVCenter | kDtNoClip);
        } else if (j > 0 && (j - 1) % stride == 0) {
            const int c = plot.left + TruncPixel((j - 0.5) * p);
            const Rect rc =
                Rect::FromCorner(c - lo.nPixelsPerCategory / 2 + 1, plot.bottom + 2, lo.nPixelsPerCategory, 18);
            // Without names the label is the 1-based category number.
            dc.DrawText(std::to_string(j), rc, kDtCenter | kDtVCenter | kDtNoClip);
        }
    }
    DrawHorizontalAxisTitle(dc, lo.rcCategoryTitle, xLabel, false, 0, false);
}

void DrawSideCategoryAxisLiteral(Canvas& dc, const HorizontalAxisLayout& lo, bool gridlines, std::string_view yLabel,
                                 const CategoryNameFn& names)
{
    const Rect& plot = lo.rcPlot;
    // Categories count upward from the bottom: boundary i sits band * i pixels above plot.bottom,
    // and category i is centred half a band below that.
    const double band = double(lo.nPlotHeight) / lo.nCategories;
    const bool right = lo.bCategoriesRight;
    const int nameStride = SideCategoryNameStride(dc.CurrentFont(), band);
    for (int i = 0; i <= lo.nCategories; ++i) {
        const int y = TruncPixel(plot.bottom - band * i);
        // Ticks sit on whichever side holds the category labels, crossing that edge of the plot.
        if (right) {
            dc.MoveTo(plot.right - 3, y);
            dc.LineTo(plot.right + 2, y);
        } else {
            dc.MoveTo(plot.left - 2, y);
            dc.LineTo(plot.left + 3, y);
        }
        if (i >= 1) {
            const int top = TruncPixel(plot.bottom - band * (i - 0.5)) - 10;
            // Labels go in an 18 by 20 box centred on the band, either 7 pixels right of the plot
            // or ending 4 pixels left of it.
            const Rect rc = Rect::FromCorner(right ? plot.right + 7 : plot.left - 22, top, 18, 20);
            const std::string label =
                names ? ((i - 1) % nameStride == 0 ? CutToWidth(dc.CurrentFont(), CategoryLabelText(names, i), 18) : "")
                      : FitNumberText(FormatNumber(i), dc, 18);
            dc.DrawText(label, rc, (right ? kDtLeft : kDtRight) | kDtVCenter);
        }
        if (gridlines && i != 0)
            DrawGridLine(dc, right ? plot.left : plot.left + 5, y, plot.right, y);
    }
    DrawVerticalAxisTitle(dc, lo.rcCategoryTitle, yLabel, false, 0, false);
}

// --- Column ---------------------------------------------------------------------------------

void CLiteralColumnPainter::DrawCategories(bool gridlines, std::string_view xLabel)
{
    DrawCategoryAxisLiteral(Dc(), m_layout, gridlines, xLabel, CategoryNames(m_series.SeriesInColumns()));
}

void CLiteralColumnPainter::DrawGroupedColumns()
{
    Canvas& dc = Dc();
    // Each category keeps 8% of its width empty at both sides and splits the rest among the
    // series, rounding bar width up. Bars step by b - 1, so neighbours share one frame column.
    // With P = 50 and 3 series: gap 4, inner 42, b 14, and bars start at gap, gap + 13 and gap +
    // 26.
    const int P = m_layout.nPixelsPerCategory;
    const int n = m_series.SeriesCount();
    const int gap = TruncPixel(P * 0.08);
    const int inner = P - 2 * gap;
    const int b = (inner + n - 1) / n;
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    // Bars run from the value to the zero line; Normalized orders the corners so negative values
    // hang below it.
    const int y0 = MapValueY(m_layout, 0.0);

    for (int s = 0; s < n; ++s) {
        for (int c = 0; c < m_series.CategoryCount(); ++c) {
            const double v = m_series.Value(s, c);
            if (std::isnan(v))
                continue;
            const int x = MapCategoryX(m_layout, c) + gap + s * (b - 1);
            const Rect bar = Rect{x, MapValueY(m_layout, v), x + b - 1, y0}.Normalized();
            FillSeriesRect(dc, bar, s + 1);
            FrameBlack(dc, bar.Closed());
            if (labels)
                DrawDataLabel(bar, m_pOptions->Label == 1 ? c + 1 : v, v < 0);
        }
    }
}

void CLiteralColumnPainter::DrawStackedColumns()
{
    Canvas& dc = Dc();
    const bool labels = (m_pOptions->Options & kColumnDataLabels) != 0;
    for (int c = 0; c < m_series.CategoryCount(); ++c) {
        // A stack fills the middle 60% of its category, from 0.2 to 0.8 of its width.
        const int x1 = MapCategoryX(m_layout, c + 0.2);
        const int x2 = MapCategoryX(m_layout, c + 0.8);
        // Positive and negative values stack separately, each from zero outward: for 3, -2, 4 the
        // segments are 0 to 3, 0 to -2, and 3 to 7.
        double positive = 0.0, negative = 0.0;
        for (int s = 0; s < m_series.SeriesCount(); ++s) {
            const double v = m_series.Value(s, c);
            if (std::isnan(v))
                continue;
            const bool below = v < 0;
            double& base = below ? negative : positive;
            const double end = Saturated(base + v);
            const Rect seg = Rect{x1, MapValueY(m_layout, base), x2, MapValueY(m_layout, end)}.Normalized();
            FillSeriesRect(dc, seg, s + 1);
            FrameBlack(dc, seg.Closed());
            base = end;
            if (!labels)
                continue;
            // Only the segment that IsOutermost reports gets a label, showing the stack total
            // reached there, since base now holds end.
            if (m_series.IsOutermost(s, c))
                DrawDataLabel(seg, m_pOptions->Label == 1 ? c + 1 : base, below);
        }
    }
}

// --- Bar ------------------------------------------------------------------------------------

void CLiteralBarPainter::DrawCategories(bool gridlines, std::string_view yLabel)
{
    DrawSideCategoryAxisLiteral(Dc(), m_layout, gridlines, yLabel, CategoryNames(m_series.SeriesInColumns()));
}

void CLiteralBarPainter::DrawGroupedBars()
{
    Canvas& dc = Dc();
    const int P = m_layout.nPixelsPerCategory;
    const int n = m_series.SeriesCount();
    const int gap = TruncPixel(P * 0.08);
    const int inner = P - 2 * gap;
    // As with columns, 8% of the category stays empty at each side and thickness rounds up. Bars
    // are stacked upward from MapCategoryY(c), with series 0 lowest and each next one t - 1
    // higher. With P = 50 and 2 series: gap 4 and t 21, so series 0's top is 25 above that line
    // and series 1's is 45. Series 1's bottom row is series 0's top row.
    const int t = (inner + n - 1) / n;
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    const int x0 = MapValueX(m_layout, 0.0);

    for (int s = 0; s < n; ++s) {
        for (int c = 0; c < m_series.CategoryCount(); ++c) {
            const double v = m_series.Value(s, c);
            if (std::isnan(v))
                continue;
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

void CLiteralBarPainter::DrawStackedBars()
{
    Canvas& dc = Dc();
    const bool labels = (m_pOptions->Options & kBarDataLabels) != 0;
    for (int c = 0; c < m_series.CategoryCount(); ++c) {
        // Stacks fill the band between 0.2 and 0.8 of category c; Normalized puts the corners in
        // order whichever edge maps higher.
        const int y1 = MapCategoryY(m_layout, c + 0.8);
        const int y2 = MapCategoryY(m_layout, c + 0.2);
        double positive = 0.0, negative = 0.0;
        for (int s = 0; s < m_series.SeriesCount(); ++s) {
            const double v = m_series.Value(s, c);
            if (std::isnan(v))
                continue;
            const bool below = v < 0;
            double& base = below ? negative : positive;
            const double end = Saturated(base + v);
            const Rect seg = Rect{MapValueX(m_layout, base), y1, MapValueX(m_layout, end), y2}.Normalized();
            const Rect grown = seg.Closed();
            FillSeriesRect(dc, seg, s + 1);
            FrameBlack(dc, grown);
            base = end;
            if (!labels)
                continue;
            if (m_series.IsOutermost(s, c))
                DrawDataLabel(grown, m_pOptions->Label == kBarLabelCategory ? c + 1 : base, v, true);
        }
    }
}

// --- Line -----------------------------------------------------------------------------------

void CLiteralLinePainter::DrawCategories(bool gridlines, std::string_view xLabel)
{
    DrawCategoryAxisLiteral(Dc(), m_layout, gridlines, xLabel, CategoryNames(m_series.SeriesInColumns()));
}

void CLiteralLinePainter::DrawSeries()
{
    Canvas& dc = Dc();
    const unsigned flags = m_pOptions->Options;
    const bool markers = (flags & kLineMarkers) != 0;
    // Without auto range the lines are clipped to the plot, hiding whatever falls outside it.
    const bool clip = !(flags & kLineAutoRange);
    const Rect& plot = m_layout.rcPlot;
    const Rect lineClip = plot;
    const Rect markerClip{plot.left - 2, plot.top - 2, plot.right + 2, plot.bottom + 2};
    std::optional<ScopedClip> scope;
    if (clip)
        scope.emplace(dc, lineClip);
    for (int s = 0; s < m_series.SeriesCount(); ++s) {
        Point previous;
        bool joined = false;   // whether the point before is present
        for (int j = 0; j < m_series.CategoryCount(); ++j) {
            const double v = m_series.Value(s, j);
            if (std::isnan(v)) {   // missing: the line breaks here
                joined = false;
                continue;
            }
            // Each point sits at the centre of its category, at j + 0.5.
            const Point p{MapCategoryX(m_layout, j + 0.5), MapValueY(m_layout, v)};
            if (joined)
                DrawSeriesLine(dc, previous.x, previous.y, p.x, p.y, s);
            if (markers) {
                // Markers may overhang the plot by 2 pixels, so the clip widens around each marker
                // and narrows back before the next line segment.
                if (scope)
                    scope->Narrow(markerClip);
                DrawMarker(dc, p.x, p.y, s + 1, m_pOptions->Marker);
                if (scope)
                    scope->Narrow(lineClip);
            }
            previous = p;
            joined = true;
        }
    }
}

// --- Descriptive bar ------------------------------------------------------------------------

int CLiteralDescBarPainter::DescriptionWidth()
{
    int width = 0;
    for (int i = 0; i < m_nItems; ++i)
        width = std::max(width, Dc().GetTextExtent(Description(i)).cx);
    return width;
}

void CLiteralDescBarPainter::DrawDescriptions()
{
    Canvas& dc = Dc();
    const HorizontalAxisLayout& axes = m_layout.axes;
    const Rect& plot = axes.rcPlot;
    const bool gridlines = (m_pOptions->Options & kDescBarYGrid) != 0;
    const int dw = m_layout.nDescriptionWidth;
    const double band = double(axes.nPlotHeight) / m_nItems;
    for (int i = 0; i <= m_nItems; ++i) {
        // Item boundaries count up from plot.bottom in bands of nPlotHeight / m_nItems, so item 0
        // is the lowest band.
        const int y = TruncPixel(plot.bottom - i * band);
        dc.MoveTo(plot.left - 2, y);
        dc.LineTo(plot.left + 3, y);
        if (i >= 1) {
            const int yc = TruncPixel(plot.bottom - (i - 0.5) * band);
            // Descriptions are right-aligned in a box nDescriptionWidth wide whose right edge is 5
            // pixels left of the plot, centred on the band.
            dc.DrawText(Description(i - 1), Rect::FromCorner(plot.left - dw - 5, yc - 10, dw, 20),
                        kDtRight | kDtVCenter);
        }
        if (gridlines && i != 0)
            DrawGridLine(dc, axes.axis.dataMax <= 0 ? plot.left : plot.left + 5, y, plot.right, y);
    }
}

void CLiteralDescBarPainter::DrawBars()
{
    Canvas& dc = Dc();
    const HorizontalAxisLayout& axes = m_layout.axes;
    const uint32_t flags = m_pOptions->Options;
    std::optional<ScopedClip> clip;
    if (!(flags & kDescBarAutoRange))
        clip.emplace(dc, axes.rcPlot);
    const int band = m_layout.nBandHeight;
    // Each band keeps 10% padding at both ends: a band of 30 gives pad 3 and a bar 24 thick, from
    // 27 to 4 pixels above MapCategoryY(i).
    const int pad = TruncPixel(band * 0.1);
    const int thickness = band - 2 * pad;
    const int x0 = MapValueX(axes, 0.0);
    for (int i = 0; i < m_nItems; ++i) {
        if (std::isnan(Value(i)))
            continue;
        const int xv = MapValueX(axes, Value(i));
        const int yb = MapCategoryY(axes, i) - pad;
        const Rect bar = Rect{x0, yb - thickness, xv, yb - 1}.Normalized();
        // With the coloured option each item takes its own series colour; otherwise all items use
        // colour 1.
        FillSeriesRect(dc, bar, (flags & kDescBarColored) ? i + 1 : 1);
        FrameBlack(dc, bar.Closed());
    }
}

// --- Stock ----------------------------------------------------------------------------------

namespace {

void Line(Canvas& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}   // namespace

void CLiteralStockPainter::DrawCategoryAxis()
{
    Canvas& dc = Dc();
    const Rect& price = m_layout.rcPrice;
    const Rect& volume = m_layout.rcVolume;
    const bool gridlines = (m_pOptions->Options & kStockXGrid) != 0;
    // w is the period width in pixels; ticks and grid lines repeat on the volume panel when it is
    // shown.
    const double w = double(price.Width()) / m_nPeriods;
    const int stride = StockLabelStride(w);
    int labels = 0;
    for (int k = 0; k <= m_nPeriods; ++k) {
        const int x = price.left + TruncPixel(k * w);
        Line(dc, x, price.bottom - 3, x, price.bottom + 3);
        if (m_bVolume)
            Line(dc, x, volume.bottom - 3, x, volume.bottom + 3);
        if (gridlines && k != 0) {
            DrawGridLine(dc, x, price.bottom - 4, x, price.top);
            if (m_bVolume)
                DrawGridLine(dc, x, volume.bottom - 4, x, volume.top);
        }
        // Labels go on period 1 and every stride-th period after it.
        if (k < 1 || (k - 1) % stride != 0)
            continue;
        ++labels;
        const int xc = price.left + TruncPixel((k - 0.5) * w);
        if (m_bDates) {
            // Date labels alternate rows so neighbours do not collide: the first label sits 18
            // pixels below the axis, the second 2, and so on.
            const int top = price.bottom + (labels % 2 == 0 ? 2 : 18);
            // Dates use the legend font, which is swapped back after drawing.
            const CFont* old = dc.SelectFont(&TheGraphFonts().legend);
            // The 400-pixel box with no clipping only serves to centre the text on xc.
            dc.DrawText(FormatStockDate(Table(), 0, k - 1), {xc - 200, top, xc + 200, top + 16},
                        kDtCenter | kDtTop | kDtNoClip);
            dc.SelectFont(old);
        } else {
            const int top = price.bottom + 2;
            dc.DrawText(std::to_string(k), {xc - 200, top, xc + 200, top + 16}, kDtCenter | kDtTop | kDtNoClip);
        }
    }
    DrawHorizontalAxisTitle(dc, m_layout.rcXTitle, CGraphOptions::XaxisLabel(), false, 0, false);
}

void CLiteralStockPainter::DrawMarks()
{
    Canvas& dc = Dc();
    const CDataTable& table = Table();
    const DataColumns columns = Columns();
    const int cw = m_nPixelsPerCategory;
    const int pad = TruncPixel(cw * 0.1);
    const int b = cw - 2 * pad;
    for (int i = 0; i < m_frame.nRows; ++i) {
        const int x = PeriodX(i);
        // The high-low line is two pixels wide, at xc and xc + 1, and ends one pixel below the
        // low.
        const int xc = x + cw / 2 - 2;
        const double high = table.GetValue(columns.high, i), low = table.GetValue(columns.low, i);
        const double close = table.GetValue(columns.close, i);
        // A period with an open column but no open value counts as missing a price.
        const bool openMissing = columns.open >= 0 && std::isnan(table.GetValue(columns.open, i));
        const bool volume = m_bVolume && !std::isnan(table.GetValue(columns.volume, i));
        if (std::isnan(high) || std::isnan(low) || std::isnan(close) || openMissing) {
            if (volume)   // a period missing a price gets no mark
                DrawVolumeBarLiteral(i);
            continue;
        }
        const int yHigh = PriceY(high);
        const int yLow = PriceY(low);
        const int yClose = PriceY(close);
        Line(dc, xc, yHigh, xc, yLow + 1);
        Line(dc, xc + 1, yHigh, xc + 1, yLow + 1);
        // A negative open column means the table has none; then the close is a 5-pixel tick to the
        // right of the line instead of a body.
        if (columns.open >= 0) {
            const double open = table.GetValue(columns.open, i);
            const Rect body = Rect{x + pad, yClose, x + pad + b - 1, PriceY(open)}.Normalized();
            // The body is white when close rises above open and black when it falls; equal prices
            // leave only the frame.
            if (open != close)
                dc.FillRect(body, Brush::Solid(close > open ? kWhite : kBlack));
            FrameBlack(dc, body.Closed());
        } else {
            Line(dc, xc, yClose, xc + 5, yClose);
        }
        if (volume)
            DrawVolumeBarLiteral(i);
    }
}

void CLiteralStockPainter::DrawVolumeBarLiteral(int i)
{
    Canvas& dc = Dc();
    const int cw = m_nPixelsPerCategory;
    const int pad = TruncPixel(cw * 0.1);
    const int b = cw - 2 * pad;
    const int x = PeriodX(i);
    const int yVolume = VolumeY(Table().GetValue(Columns().volume, i));
    // The bar spans from the volume value down to the volume panel's bottom, with the same 10%
    // padding as the price bodies, in series colour 1.
    const Rect bar = Rect{x + pad, yVolume, x + pad + b - 1, m_layout.rcVolume.bottom}.Normalized();
    FillSeriesRect(dc, bar, 1);
    FrameBlack(dc, bar.Closed());
}
