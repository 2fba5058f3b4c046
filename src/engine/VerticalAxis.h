#pragma once
// The layout, value-to-pixel mapping and axes of graphs with a vertical value axis and a
// numbered category axis along the bottom (Column and Line).
#include <functional>
#include <string>
#include <string_view>

#include "base/Geometry.h"
#include "engine/AxisRanging.h"
#include "engine/DrawingToolkit.h"
#include "engine/NumberFormat.h"

class Canvas;
class CFont;

struct AxisTitles {
    std::string_view title;
    std::string_view xLabel;
    std::string_view yLabel;
};

struct VerticalAxisLayout {
    Rect rcInset;   // the image shrunk by the margins
    Rect rcTitle;
    Rect rcCategoryTitle;
    Rect rcValueTitle;
    Rect rcLegend;
    Rect rcPlot;
    int nPlotWidth = 0;
    int nPlotHeight = 0;
    ValueAxis axis;   // with the data extent it was computed from
    ScaleDecision scale;
    int nValueLabelWidth = 0;
    int nCategories = 0;
    double categoryStep = 1.0;
    int nPixelsPerCategory = 0;
    int nPixelsPerInterval = 0;
    double xMin = 0.0;   // category extent
    double xSpan = 0.0;
    Point origin;   // where the two axis lines meet
};

// rcImage is the graph image, imageWidth the whole W. The value extent and the category
// extent must already be widened (minimum < maximum). A legend wider than the numbered one
// narrows the plot by as much.
VerticalAxisLayout ComputeVerticalAxisLayout(const Rect& rcImage, int imageWidth, int valueLabelWidth,
                                             const AxisTitles& titles, bool legend, double dataMin, double dataMax,
                                             double categoryMin, double categoryMax, int legendWidth = kLegendWidth);

// Pixel column of category position x (category i spans i .. i + 1) and row of value y.
int MapCategoryX(const VerticalAxisLayout& layout, double x);
int MapValueY(const VerticalAxisLayout& layout, double y);

void DrawVerticalAxisLines(Canvas& dc, const VerticalAxisLayout& layout);
// The name of category j (from 1) of a named category axis; an empty function numbers them.
using CategoryNameFn = std::function<std::string(long long j)>;

// With names, category j shows its name in place of its number, centred where the number is,
// every k-th (CategoryNameStride) and cut with "…" to its slot less a gap.
void DrawCategoryAxis(Canvas& dc, const VerticalAxisLayout& layout, bool gridlines, std::string_view xLabel,
                      const CategoryNameFn& names = {});
void DrawValueAxis(Canvas& dc, const VerticalAxisLayout& layout, bool gridlines, std::string_view yLabel);

// Whether the gridlines of a plot (from 4 rows above its bottom to its top) can reach the rows of
// labels whose boxes span labelTop .. labelBottom - 1: only a squeezed plot lets them.
bool GridlinesReachLabels(const Rect& plot, int labelTop, int labelBottom);
// The first category from `from` on (at least 1) that a stride numbers: 1, 1 + stride, ...
long long FirstLabelled(long long from, int stride);

// Label stride of a category axis with p pixels per category: categories 1, 1 + k, ... are numbered.
int CategoryLabelStride(double pixelsPerCategory);

// Pixels kept free between two neighbouring names.
constexpr int kCategoryNameGap = 4;
// The stride of count named categories p pixels apart: the smallest k of 1 .. 10 whose slot,
// k x p pixels, holds the widest of the names it shows (1, 1 + k, ...) plus the gap; 10 when none
// does. Only names of strides whose slot can hold more than the gap are read, so a huge axis
// reads at most a few names per pixel column.
int CategoryNameStride(const CFont& font, double pixelsPerCategory, long long count, const CategoryNameFn& names);
// What category j shows on a named axis: its name, or its number when the name is blank.
std::string CategoryLabelText(const CategoryNameFn& names, long long j);
// The width names are cut to on an axis of the stride: its slot less the gap; 0 (nothing is
// drawn) when that cannot hold even "…".
int CategoryNameWidth(const CFont& font, double pixelsPerCategory, int stride);
