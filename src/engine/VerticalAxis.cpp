/*
 * Lays out and draws the axes of graphs with a vertical value axis and categories along the
 * bottom. ComputeVerticalAxisLayout splits the image into title, legend and plot boxes and fits a
 * nice value axis to the plot height. MapCategoryX, MapValueY and the Draw functions all read that
 * layout, so it must be computed first. The stride helpers choose which categories get a label so
 * that each fits its slot. DrawCategoryAxis gathers labels that fall on the same place into a text
 * union before drawing them.
 */
#include "engine/VerticalAxis.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Font.h"
#include "engine/GlyphPlacings.h"
#include "engine/PixelMath.h"
#include "engine/PixelRuns.h"
#include "engine/TextUnion.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kCategoryNumberHeight = 20;
constexpr int kValueTitleWidth = 20;
// How far a label's glyphs may reach beyond its box: text is drawn unclipped.
constexpr int kLabelInkReach = 16;

}   // namespace

// Treats the gridlines as rows from the smaller to the larger of plot.top and plot.bottom - 4,
// widens the label rows by kLabelInkReach on each side, and tests whether the two spans overlap,
// with labelBottom exclusive.
bool GridlinesReachLabels(const Rect& plot, int labelTop, int labelBottom)
{
    return std::max(plot.top, plot.bottom - 4) >= labelTop - kLabelInkReach &&
           std::min(plot.top, plot.bottom - 4) < labelBottom + kLabelInkReach;
}

long long FirstLabelled(long long from, int stride)
{
    // Rounds from - 1 up to a multiple of stride: from 5 with stride 3 gives 1 + (5 - 2 + 3) / 3 *
    // 3 = 7, the first of 1, 4, 7 that is not below 5.
    return from <= 1 ? 1 : 1 + (from - 2 + stride) / stride * stride;
}

int CategoryLabelStride(double pixelsPerCategory)
{
    // Exactly 20 pixels returns 1 here, but the loop asks for strictly more than 20: p = 7 gives 3
    // (21 pixels), and any p of 20/9 or less falls through to 10.
    if (pixelsPerCategory >= 20)
        return 1;
    for (int k = 1; k <= 9; ++k)
        if (k * pixelsPerCategory > 20)
            return k;
    return 10;
}

std::string CategoryLabelText(const CategoryNameFn& names, long long j)
{
    std::string name = names(j);
    if (IsBlankName(name))
        return std::to_string(j);
    return name;
}

int CategoryNameStride(const CFont& font, double p, long long count, const CategoryNameFn& names)
{
    constexpr int kMaxStride = 10;
    // Only strides 1 to 9 are tested, and 10 is returned without a test. The inner loop stops at
    // the first name that overflows the slot, so a failing stride reads few names.
    for (int k = 1; k < kMaxStride; ++k) {
        const int slot = TruncPixel(k * p);
        if (slot <= kCategoryNameGap)
            continue;
        int widest = 0;
        for (long long j = 1; j <= count && widest + kCategoryNameGap <= slot; j += k)
            widest = std::max(widest, font.Measure(CategoryLabelText(names, j)).cx);
        if (widest + kCategoryNameGap <= slot)
            return k;
    }
    return kMaxStride;
}

int CategoryNameWidth(const CFont& font, double p, int stride)
{
    const int width = TruncPixel(stride * p) - kCategoryNameGap;
    // Returns 0 when the width cannot hold the measured cut mark; DrawCategoryAxis then draws no
    // names at all.
    return width >= font.Measure("\xE2\x80\xA6").cx ? width : 0;
}

VerticalAxisLayout ComputeVerticalAxisLayout(const Rect& rcImage, int imageWidth, int valueLabelWidth,
                                             const AxisTitles& titles, bool legend, double dataMin, double dataMax,
                                             double categoryMin, double categoryMax, int legendWidth)
{
    VerticalAxisLayout lo;
    const int L = rcImage.left + 5, T = rcImage.top + 3, R = rcImage.right - 5, B = rcImage.bottom - 3;
    lo.rcInset = {L, T, R, B};

    // Without a title the plot starts 3 rows below the inset, and with one it starts kTitleHeight
    // rows below. The bottom loses kTitleHeight for a category title and always loses
    // kCategoryNumberHeight for the numbers.
    int top = titles.title.empty() ? T + 3 : T + kTitleHeight;
    lo.rcTitle = Rect::FromCorner(L + 1, T - 1, imageWidth - 2, kTitleHeight);
    int bottom = titles.xLabel.empty() ? B : B - kTitleHeight;
    lo.rcCategoryTitle = Rect::FromCorner(L + 1, B - kTitleHeight, imageWidth - 2, kTitleHeight);
    bottom -= kCategoryNumberHeight;
    int left = L + valueLabelWidth;
    // With a legend the plot stops 30 pixels short of the inset, plus legendWidth - kLegendWidth,
    // so a wider legend narrows the plot by that amount. Without a legend it stops 16 short.
    int right = legend ? R - 30 - (legendWidth - kLegendWidth) : R - 16;

    // The interval count follows the plot height and is at least 1. The real data extent then
    // replaces what ComputeNiceAxis stored, and the scale decision uses the step chosen here.
    lo.axis = ComputeNiceAxis(dataMin, dataMax, std::max(1, VerticalTargetIntervals(bottom - top + 1)));
    lo.axis.dataMin = dataMin;
    lo.axis.dataMax = dataMax;
    lo.scale = ComputeScaleExponent(dataMin, dataMax, lo.axis.step);
    // The value-title column is added only after the scale decision, because a scaled axis
    // reserves it even when there is no y label.
    if (!titles.yLabel.empty() || lo.scale.scaled)
        left += kValueTitleWidth;

    lo.rcValueTitle = Rect::FromCorner(L + 1, top, kValueTitleWidth, bottom - top + 1);
    lo.rcLegend = Rect::FromCorner(R - legendWidth, top, legendWidth, bottom - top + 1);
    lo.rcPlot = {left, top, right, bottom};
    lo.nPlotWidth = right - left;
    lo.nPlotHeight = bottom - top;
    lo.nPixelsPerInterval = lo.nPlotHeight / lo.axis.nIntervals;
    lo.nValueLabelWidth = valueLabelWidth;

    lo.xMin = categoryMin;
    lo.xSpan = categoryMax - categoryMin;
    lo.nCategories = std::max(1, TruncPixel(lo.xSpan));
    lo.nPixelsPerCategory = lo.nPlotWidth / lo.nCategories;

    lo.origin.x = left;
    // The horizontal axis line lies at the top when all data is at or below 0 and at the bottom
    // when all of it is at or above 0. Otherwise it lies nAbove intervals down: 1 of 4 intervals
    // on a 200-row plot from row 30 gives 30 + 200 / 4 = 80.
    if (dataMax <= 0)
        lo.origin.y = top;
    else if (dataMin >= 0)
        lo.origin.y = bottom;
    else
        lo.origin.y = TruncPixel(top + double(lo.axis.nAbove) * lo.nPlotHeight / lo.axis.nIntervals);
    return lo;
}

int MapCategoryX(const VerticalAxisLayout& lo, double x)
{
    // Linear in the category extent: with xMin 0, a span of 10 and a 300-pixel plot, x = 2.5 maps
    // to plot.left + 75.
    return lo.rcPlot.left + TruncPixel((x - lo.xMin) / lo.xSpan * lo.nPlotWidth);
}

int MapValueY(const VerticalAxisLayout& lo, double y)
{
    return lo.rcPlot.bottom - TruncPixel(AxisFraction(lo.axis, y) * lo.nPlotHeight);
}

void DrawVerticalAxisLines(Canvas& dc, const VerticalAxisLayout& lo)
{
    const Rect& plot = lo.rcPlot;
    dc.MoveTo(lo.origin.x, plot.top);
    dc.LineTo(lo.origin.x, plot.bottom);
    dc.MoveTo(plot.left, lo.origin.y);
    dc.LineTo(plot.right, lo.origin.y);
}

// Boundaries that share a pixel column share their tick and gridline, drawn once. The category
// numbers are black text below the plot, apart from the gridlines inside it: the union of their
// glyphs is what shows, each glyph drawn once however many numbers put it in one place. Only a
// squeezed plot puts gridline rows among the numbers; there each boundary's numbers are drawn
// in turn with its tick and gridline, so a later gridline lies over an earlier number.
void DrawCategoryAxis(Canvas& dc, const VerticalAxisLayout& lo, bool gridlines, std::string_view xLabel,
                      const CategoryNameFn& names)
{
    const Rect& plot = lo.rcPlot;
    const double p = double(lo.nPlotWidth) / lo.nCategories;
    const CFont& font = dc.CurrentFont();
    const bool named = bool(names);
    const int stride = named ? CategoryNameStride(font, p, lo.nCategories, names) : CategoryLabelStride(p);
    const int nameWidth = named ? CategoryNameWidth(font, p, stride) : 0;
    const int slot = TruncPixel(stride * p);
    // Thousands of numbers share each pixel column's box: CCentredTexts draws each glyph placing once.
    CTextUnion numbers(dc, font);
    CCentredTexts centred(numbers, font, kDtCenter | kDtVCenter | kDtNoClip);
    auto addNumber = [&](long long j) {
        const int c = plot.left + TruncPixel((j - 0.5) * p);
        if (named) {
            if (nameWidth > 0)
                numbers.Add(CutToWidth(font, CategoryLabelText(names, j), nameWidth),
                            Rect::FromCorner(c - slot / 2 + 1, plot.bottom + 2, slot, 18),
                            kDtCenter | kDtVCenter | kDtNoClip);
            return;
        }
        const Rect rc = Rect::FromCorner(c - lo.nPixelsPerCategory / 2 + 1, plot.bottom + 2, lo.nPixelsPerCategory, 18);
        DecimalText text(j);
        centred.Add(text.View(), rc);
    };
    auto flush = [&] {
        centred.Flush();
        numbers.Flush();
    };
    const bool interleaved = gridlines && GridlinesReachLabels(plot, plot.bottom + 2, plot.bottom + 20);
    ForEachPixelRun(
        lo.nCategories + 1, [&](int j) { return plot.left + TruncPixel(j * p); },
        [&](int first, int end, int x) {
            auto boundary = [&] {
                dc.MoveTo(x, plot.bottom - 3);
                dc.LineTo(x, plot.bottom + 3);
                // A run made only of boundary 0, the plot's left edge, gets a tick but no
                // gridline.
                if (gridlines && end - 1 != 0)
                    DrawGridLine(dc, x, plot.bottom - 4, x, plot.top);
            };
            boundary();
            if (!interleaved)
                return;
            // Boundary j's number follows its tick and gridline: all but the run's
            // last number lie under the run's column again.
            const int last = end - 1;
            bool any = false;
            for (long long j = FirstLabelled(std::max(first, 1), stride); j < last; j += stride) {
                addNumber(j);
                any = true;
            }
            // Drawing the boundary again puts this column's gridline back over the numbers just
            // drawn.
            if (any) {
                flush();
                boundary();
            }
            // The run's last category is labelled when it falls on the stride, as last 7 does with
            // stride 3 since 6 % 3 is 0. It is drawn after the gridline, so it stays on top.
            if (last >= 1 && (last - 1) % stride == 0) {
                addNumber(last);
                flush();
            }
        });
    // When gridlines and labels are not interleaved, every labelled category is gathered and drawn
    // in one flush. A named axis whose names cannot fit draws nothing.
    if (!interleaved && (!named || nameWidth > 0)) {
        for (long long j = 1; j <= lo.nCategories; j += stride)
            addNumber(j);
        flush();
    }
    DrawHorizontalAxisTitle(dc, lo.rcCategoryTitle, xLabel, false, 0, false);
}

void DrawValueAxis(Canvas& dc, const VerticalAxisLayout& lo, bool gridlines, std::string_view yLabel)
{
    const Rect& plot = lo.rcPlot;
    const int n = lo.axis.nIntervals;
    const int vlw = lo.nValueLabelWidth;
    for (int i = 0; i <= n; ++i) {
        const double v = AxisTickValue(lo.axis, i, lo.scale.scaled ? lo.scale.exponent : 0);
        const int y = TruncPixel(plot.bottom - (double(lo.nPlotHeight) / n) * i);
        dc.MoveTo(plot.left - 2, y);
        dc.LineTo(plot.left + 3, y);
        const std::string label = FitNumberText(FormatNumber(v), dc, vlw);
        dc.DrawText(label, Rect::FromCorner(plot.left - vlw - 3, y - 12, vlw, 25), kDtRight | kDtVCenter);
        if (gridlines && v != 0)
            DrawGridLine(dc, plot.left + 5, y, plot.right, y);
    }
    DrawVerticalAxisTitle(dc, lo.rcValueTitle, yLabel, lo.scale.scaled, lo.scale.exponent, false);
}
