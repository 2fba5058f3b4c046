/*
 * Lays out and draws a graph whose values run across and whose categories run up the side.
 * ComputeHorizontalAxisLayout takes margins from the image and reserves strips for titles,
 * category numbers and legend. It then picks nice intervals for the width that is left, and
 * PlaceHorizontalPlot fixes the plot rectangle, the pixels per interval and per category, and the
 * origin column. MapValueX and MapCategoryY turn data into pixels through that layout. The draw
 * functions then draw the axis lines, the value ticks and labels, and the category ticks with
 * names or numbers beside the plot.
 */
#include "engine/HorizontalAxis.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/Font.h"
#include "engine/PixelMath.h"
#include "engine/PixelRuns.h"
#include "engine/TextUnion.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kValueLabelHeight = 20;
constexpr int kCategoryNumberWidth = 20;
constexpr int kCategoryTitleWidth = 20;

}   // namespace

HorizontalAxisLayout PlaceHorizontalPlot(const Rect& rcPlot, const ValueAxis& axis, const ScaleDecision& scale,
                                         double categoryMin, double categoryMax)
{
    HorizontalAxisLayout lo;
    lo.rcPlot = rcPlot;
    lo.nPlotWidth = rcPlot.right - rcPlot.left;
    lo.nPlotHeight = rcPlot.bottom - rcPlot.top;
    lo.axis = axis;
    lo.scale = scale;
    // Integer division: a plot 400 wide with 6 intervals gives 66. An interval count below 1
    // counts as 1.
    lo.nPixelsPerInterval = lo.nPlotWidth / std::max(1, axis.nIntervals);

    lo.yMin = categoryMin;
    lo.ySpan = categoryMax - categoryMin;
    // Truncated span, at least 1: a span of 0.5 still gives one category.
    lo.nCategories = std::max(1, TruncPixel(lo.ySpan));
    lo.nPixelsPerCategory = lo.nPlotHeight / lo.nCategories;

    // When every value is at or below zero, the origin is the right edge and the category labels
    // go on the right.
    lo.bCategoriesRight = axis.dataMax <= 0;
    if (axis.dataMax <= 0)
        lo.origin.x = rcPlot.right;
    else if (axis.dataMin >= 0)
        lo.origin.x = rcPlot.left;
    else
        lo.origin.x = TruncPixel(rcPlot.right - double(axis.nAbove) * lo.nPlotWidth / axis.nIntervals);
    lo.origin.y = rcPlot.bottom;
    return lo;
}

HorizontalValueAxis ComputeHorizontalValueAxis(int width, double dataMin, double dataMax)
{
    HorizontalValueAxis value;
    // Asks for at least one interval. The nice axis's range is then overwritten with the data's
    // own, whose signs PlaceHorizontalPlot tests.
    value.axis = ComputeNiceAxis(dataMin, dataMax, std::max(1, HorizontalTargetIntervals(width)));
    value.axis.dataMin = dataMin;
    value.axis.dataMax = dataMax;
    value.scale = ComputeScaleExponent(dataMin, dataMax, value.axis.step);
    return value;
}

HorizontalAxisLayout ComputeHorizontalAxisLayout(const Rect& rcImage, int imageWidth, const AxisTitles& titles,
                                                 bool legend, double dataMin, double dataMax, double categoryMin,
                                                 double categoryMax, int legendWidth)
{
    // Inset of 5 pixels at the sides and 3 at the top and bottom.
    const int L = rcImage.left + 5, T = rcImage.top + 3, R = rcImage.right - 5, B = rcImage.bottom - 3;
    // A title takes 17 rows; without one, only 3.
    const int top = titles.title.empty() ? T + 3 : T + kTitleHeight;
    int left = L, right = R, bottom = B - kValueLabelHeight;
    // The category number strip goes on the side where the categories are drawn. When it is on the
    // left and there is no legend, 16 more pixels come off the right.
    if (dataMax <= 0) {
        right -= kCategoryNumberWidth;
    } else {
        left += kCategoryNumberWidth;
        if (!legend)
            right -= 16;
    }
    // The legend takes 30 pixels plus whatever its width exceeds the standard legend width.
    if (legend)
        right -= 30 + legendWidth - kLegendWidth;
    const bool yLabel = !titles.yLabel.empty();
    if (yLabel)
        left += kCategoryTitleWidth;

    // With a category title, the interval count is chosen for a width kCategoryTitleWidth narrower
    // than the plot itself.
    const int width = right - left + 1 - (yLabel ? kCategoryTitleWidth : 0);
    const HorizontalValueAxis value = ComputeHorizontalValueAxis(width, dataMin, dataMax);
    // The strip under the value labels holds the x title or the scale exponent, so either one
    // takes it.
    if (!titles.xLabel.empty() || value.scale.scaled)
        bottom -= kTitleHeight;

    HorizontalAxisLayout lo =
        PlaceHorizontalPlot({left, top, right, bottom}, value.axis, value.scale, categoryMin, categoryMax);
    lo.rcInset = {L, T, R, B};
    // Title strips span the image width less 2, not the inset.
    lo.rcTitle = Rect::FromCorner(L + 1, T - 1, imageWidth - 2, kTitleHeight);
    lo.rcValueTitle = Rect::FromCorner(L + 1, B - kTitleHeight, imageWidth - 2, kTitleHeight);
    lo.rcLegend = Rect::FromCorner(R - legendWidth, top, legendWidth, bottom - top + 1);
    lo.rcCategoryTitle = Rect::FromCorner(L + 1, top, kCategoryTitleWidth, bottom - top + 1);
    return lo;
}

int MapValueX(const HorizontalAxisLayout& lo, double v)
{
    // Truncates, so a value at the axis maximum lands on the plot's right edge and others round
    // toward the left.
    return lo.rcPlot.left + TruncPixel(AxisFraction(lo.axis, v) * lo.nPlotWidth);
}

int MapCategoryY(const HorizontalAxisLayout& lo, double c)
{
    // c = yMin maps to the plot bottom, and yMin + ySpan maps to bottom - nPlotHeight.
    return lo.rcPlot.bottom - TruncPixel((c - lo.yMin) / lo.ySpan * lo.nPlotHeight);
}

void DrawHorizontalAxisLines(Canvas& dc, const HorizontalAxisLayout& lo)
{
    const Rect& plot = lo.rcPlot;
    dc.MoveTo(plot.left, plot.bottom);
    dc.LineTo(plot.right, plot.bottom);
    dc.MoveTo(lo.origin.x, plot.top);
    dc.LineTo(lo.origin.x, plot.bottom);
}

void DrawHorizontalValueAxis(Canvas& dc, const HorizontalAxisLayout& lo, bool gridlines)
{
    const Rect& plot = lo.rcPlot;
    const int n = std::max(1, lo.axis.nIntervals);
    // Ticks use the exact width p so they do not drift; labels use the whole-pixel q. For 400
    // pixels and 6 intervals, p is 66.67 and tick 6 lands at 400, while each label box is 66 wide.
    const int q = lo.nPixelsPerInterval;
    const double p = double(lo.nPlotWidth) / n;
    for (int i = 0; i <= n; ++i) {
        const double v = AxisTickValue(lo.axis, i, lo.scale.scaled ? lo.scale.exponent : 0);
        const int x = plot.left + TruncPixel(i * p);
        dc.MoveTo(x, plot.bottom - 3);
        dc.LineTo(x, plot.bottom + 3);
        // Each label is cut to the pixel width of one interval.
        const std::string label = FitNumberText(FormatNumber(v), dc, q);
        dc.DrawText(label, Rect::FromCorner(x - q / 2 + 1, plot.bottom + 2, q, 18), kDtCenter | kDtVCenter);
        // No gridline at the zero value, which the axis line already marks.
        if (gridlines && v != 0)
            DrawGridLine(dc, x, plot.bottom - 4, x, plot.top);
    }
}

int SideCategoryNameStride(const CFont& font, double band)
{
    // Height at least 1 keeps the division meaningful for a font with no face.
    const int height = std::max(1, font.Height());
    // A band of zero or less draws every name.
    if (band <= 0)
        return 1;
    // Bands per line of text: height 13 and band 4.5 give ceil(2.89) = 3, so every third name is
    // drawn. The cap keeps the stride within int.
    const double k = std::ceil(height / band);
    return k >= 1e9 ? 1000000000 : std::max(1, int(k));
}

// Boundaries that share a pixel row share their tick and gridline, drawn once (tick first, as
// each boundary draws them). The category numbers are black text clipped to boxes beside the
// plot, apart from the ticks and the gridlines: the union of their glyphs is what shows.
void DrawSideCategoryAxis(Canvas& dc, const HorizontalAxisLayout& lo, bool gridlines, std::string_view yLabel,
                          const CategoryNameFn& names)
{
    const Rect& plot = lo.rcPlot;
    const double band = double(lo.nPlotHeight) / lo.nCategories;
    const bool right = lo.bCategoriesRight;
    // Boundaries 0 to nCategories, from the bottom up. Each run of boundaries that share a row
    // gets one callback, with end one past its last boundary.
    ForEachPixelRun(
        lo.nCategories + 1, [&](int i) { return TruncPixel(plot.bottom - band * i); },
        [&](int, int end, int y) {
            if (right) {
                dc.MoveTo(plot.right - 3, y);
                dc.LineTo(plot.right + 2, y);
            } else {
                dc.MoveTo(plot.left - 2, y);
                dc.LineTo(plot.left + 3, y);
            }
            // Skips the gridline only when the run's last boundary is 0, the plot's bottom edge.
            if (gridlines && end - 1 != 0)
                DrawGridLine(dc, right ? plot.left : plot.left + 5, y, plot.right, y);
        });
    // Each number cut to the 18 pixels of its box as FitNumberText cuts it: the longest prefix
    // that fits, less its trailing zeros when cut. Numbers whose boxes share a row share their
    // clip: of those, the ones that agree in length and in the digits the cut looked at are the
    // same text, so the walk jumps to the next number that can differ.
    const CFont& font = dc.CurrentFont();
    if (names) {
        // Few enough to draw one by one: one name per line of text.
        const int stride = SideCategoryNameStride(font, band);
        // Names sit outside the plot: left-aligned to its right, or right-aligned to its left.
        const unsigned nameFormat = (right ? kDtLeft : kDtRight) | kDtVCenter;
        // Category i's middle is band * (i - 0.5) above the bottom, and its 20-row box is centred
        // there: band 10 and i = 1 give a top of bottom - 15.
        for (long long i = 1; i <= lo.nCategories; i += stride) {
            const int top = TruncPixel(plot.bottom - band * (i - 0.5)) - 10;
            const Rect rc = Rect::FromCorner(right ? plot.right + 7 : plot.left - 22, top, kSideCategoryLabelWidth, 20);
            dc.DrawText(CutToWidth(font, CategoryLabelText(names, i), kSideCategoryLabelWidth), rc, nameFormat);
        }
        DrawVerticalAxisTitle(dc, lo.rcCategoryTitle, yLabel, false, 0, false);
        return;
    }
    // Digit advances are read once; the walk below sums them instead of measuring each number.
    int advance[10];
    for (int d = 0; d < 10; ++d)
        advance[d] = font.Box(char32_t('0' + d)).advance;
    // Numbers gather in a text union and are drawn together at Flush.
    CTextUnion numbers(dc, font);
    const unsigned format = (right ? kDtLeft : kDtRight) | kDtVCenter;
    auto topOf = [&](long long i) { return TruncPixel(plot.bottom - band * (i - 0.5)) - 10; };
    ForEachPixelRun(
        lo.nCategories, [&](int k) { return topOf(k + 1); },
        [&](int first, int end, int top) {
            // Every category in the run shares this 18 by 20 box, since all of them have the same
            // top.
            const Rect rc = Rect::FromCorner(right ? plot.right + 7 : plot.left - 22, top, 18, 20);
            for (long long i = first + 1; i <= end;) {
                const DecimalText number(i);
                std::string_view text = number.View();
                int width = 0;
                size_t length = 0;
                // Longest prefix whose summed advances fit in 18 pixels.
                while (length < text.size() && width + advance[text[length] - '0'] <= 18)
                    width += advance[text[length++] - '0'];
                // The cut depends only on the length and the digits up to one past the prefix, so
                // step is 10 to the power of the digits beyond that. For 12345 with a 3-digit
                // prefix, looked is 4 and step is 10.
                const size_t looked = std::min(length + 1, text.size());
                long long step = 1;
                for (size_t k = looked; k < text.size(); ++k)
                    step *= 10;
                if (length < text.size()) {
                    // A cut number drops trailing zeros: "1200345" cut to "1200" becomes "12".
                    while (length > 0 && text[length - 1] == '0')
                        --length;
                }
                numbers.Add(text.substr(0, length), rc, format);
                // Jumps to the next multiple of step, 12345 to 12350, since 12346 to 12349 would
                // give the same text. A number that fits whole has step 1.
                i = (i / step + 1) * step;
            }
        });
    // The numbers are drawn once, before the category title.
    numbers.Flush();
    DrawVerticalAxisTitle(dc, lo.rcCategoryTitle, yLabel, false, 0, false);
}
