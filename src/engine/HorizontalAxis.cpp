#include "engine/HorizontalAxis.h"

#include <algorithm>
#include <string>

#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/PixelMath.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kValueLabelHeight = 20;
constexpr int kCategoryNumberWidth = 20;
constexpr int kCategoryTitleWidth = 20;

}  // namespace

HorizontalAxisLayout PlaceHorizontalPlot(const Rect& rcPlot, const ValueAxis& axis, const ScaleDecision& scale,
                                         double categoryMin, double categoryMax)
{
    HorizontalAxisLayout lo;
    lo.rcPlot = rcPlot;
    lo.nPlotWidth = rcPlot.right - rcPlot.left;
    lo.nPlotHeight = rcPlot.bottom - rcPlot.top;
    lo.axis = axis;
    lo.scale = scale;
    lo.nPixelsPerInterval = lo.nPlotWidth / std::max(1, axis.nIntervals);

    lo.yMin = categoryMin;
    lo.ySpan = categoryMax - categoryMin;
    lo.nCategories = std::max(1, TruncPixel(lo.ySpan));
    lo.nPixelsPerCategory = lo.nPlotHeight / lo.nCategories;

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

HorizontalAxisLayout ComputeHorizontalAxisLayout(const Rect& rcImage, int imageWidth, const AxisTitles& titles,
                                                 bool legend, double dataMin, double dataMax, double categoryMin,
                                                 double categoryMax)
{
    const int L = rcImage.left + 5, T = rcImage.top + 3, R = rcImage.right - 5, B = rcImage.bottom - 3;
    const int top = titles.title.empty() ? T + 3 : T + kTitleHeight;
    int left = L, right = R, bottom = B - kValueLabelHeight;
    if (dataMax <= 0) {
        right -= kCategoryNumberWidth;
    } else {
        left += kCategoryNumberWidth;
        if (!legend)
            right -= 16;
    }
    if (legend)
        right -= 30;
    const bool yLabel = !titles.yLabel.empty();
    if (yLabel)
        left += kCategoryTitleWidth;

    const int width = right - left + 1 - (yLabel ? kCategoryTitleWidth : 0);
    ValueAxis axis = ComputeNiceAxis(dataMin, dataMax, std::max(1, HorizontalTargetIntervals(width)));
    axis.dataMin = dataMin;
    axis.dataMax = dataMax;
    const ScaleDecision scale = ComputeScaleExponent(dataMin, dataMax, axis.step);
    if (!titles.xLabel.empty() || scale.scaled)
        bottom -= kTitleHeight;

    HorizontalAxisLayout lo = PlaceHorizontalPlot({left, top, right, bottom}, axis, scale, categoryMin, categoryMax);
    lo.rcInset = {L, T, R, B};
    lo.rcTitle = Rect::FromCorner(L + 1, T - 1, imageWidth - 2, kTitleHeight);
    lo.rcValueTitle = Rect::FromCorner(L + 1, B - kTitleHeight, imageWidth - 2, kTitleHeight);
    lo.rcLegend = Rect::FromCorner(R - 25, top, 25, bottom - top + 1);
    lo.rcCategoryTitle = Rect::FromCorner(L + 1, top, kCategoryTitleWidth, bottom - top + 1);
    return lo;
}

int MapValueX(const HorizontalAxisLayout& lo, double v)
{
    return lo.rcPlot.left + TruncPixel(AxisFraction(lo.axis, v) * lo.nPlotWidth);
}

int MapCategoryY(const HorizontalAxisLayout& lo, double c)
{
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
    const int q = lo.nPixelsPerInterval;
    const double p = double(lo.nPlotWidth) / n;
    for (int i = 0; i <= n; ++i) {
        const double v = AxisTickValue(lo.axis, i, lo.scale.scaled ? lo.scale.exponent : 0);
        const int x = plot.left + TruncPixel(i * p);
        dc.MoveTo(x, plot.bottom - 3);
        dc.LineTo(x, plot.bottom + 3);
        const std::string label = FitNumberText(FormatNumber(v), dc, q);
        dc.DrawText(label, Rect::FromCorner(x - q / 2 + 1, plot.bottom + 2, q, 18), kDtCenter | kDtVCenter);
        if (gridlines && v != 0)
            DrawGridLine(dc, x, plot.bottom - 4, x, plot.top);
    }
}

void DrawSideCategoryAxis(Canvas& dc, const HorizontalAxisLayout& lo, bool gridlines, std::string_view yLabel)
{
    const Rect& plot = lo.rcPlot;
    const double band = double(lo.nPlotHeight) / lo.nCategories;
    const bool right = lo.bCategoriesRight;
    for (int i = 0; i <= lo.nCategories; ++i) {
        const int y = TruncPixel(plot.bottom - band * i);
        if (right) {
            dc.MoveTo(plot.right - 3, y);
            dc.LineTo(plot.right + 2, y);
        } else {
            dc.MoveTo(plot.left - 2, y);
            dc.LineTo(plot.left + 3, y);
        }
        if (i >= 1) {
            const int top = TruncPixel(plot.bottom - band * (i - 0.5)) - 10;
            const Rect rc = Rect::FromCorner(right ? plot.right + 7 : plot.left - 22, top, 18, 20);
            const std::string label = FitNumberText(FormatNumber(i), dc, 18);
            dc.DrawText(label, rc, (right ? kDtLeft : kDtRight) | kDtVCenter);
        }
        if (gridlines && i != 0)
            DrawGridLine(dc, right ? plot.left : plot.left + 5, y, plot.right, y);
    }
    DrawVerticalAxisTitle(dc, lo.rcCategoryTitle, yLabel, false, 0, false);
}
