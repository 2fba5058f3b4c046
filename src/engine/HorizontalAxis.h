#pragma once
// The layout, value-to-pixel mapping and axes of graphs with a horizontal value axis along
// the bottom and numbered categories (or items) up the side, the first at the bottom (Bar,
// and the descriptive bar graph, which lays out its own plot and reuses the rest).
#include <string_view>

#include "base/Geometry.h"
#include "engine/AxisRanging.h"
#include "engine/NumberFormat.h"
#include "engine/VerticalAxis.h"

class Canvas;

struct HorizontalAxisLayout {
    Rect rcInset;   // the image shrunk by the margins
    Rect rcTitle;
    Rect rcValueTitle;      // under the value axis
    Rect rcCategoryTitle;   // beside the category axis
    Rect rcLegend;
    Rect rcPlot;
    int nPlotWidth = 0;
    int nPlotHeight = 0;
    ValueAxis axis;   // with the value extent it was computed from
    ScaleDecision scale;
    int nPixelsPerInterval = 0;
    int nCategories = 0;
    double categoryStep = 1.0;
    int nPixelsPerCategory = 0;
    double yMin = 0.0;   // category extent
    double ySpan = 0.0;
    Point origin;                    // x: the column of the value 0; y: the plot's bottom edge
    bool bCategoriesRight = false;   // all values <= 0: category ticks and numbers right of the plot
};

// The value axis of a plot about width pixels wide (its interval count follows from the width),
// ranged over dataMin .. dataMax, and the scale of its labels.
struct HorizontalValueAxis {
    ValueAxis axis;   // with dataMin and dataMax set
    ScaleDecision scale;
};
HorizontalValueAxis ComputeHorizontalValueAxis(int width, double dataMin, double dataMax);

// The geometry that follows from a plot rectangle, a ranged value axis (axis.dataMin and
// axis.dataMax set) and a widened category extent; the title, legend and inset rectangles
// are left empty for the caller.
HorizontalAxisLayout PlaceHorizontalPlot(const Rect& rcPlot, const ValueAxis& axis, const ScaleDecision& scale,
                                         double categoryMin, double categoryMax);

// The bar graph's layout: rcImage is the graph image, imageWidth the whole W. Both extents
// must already be widened (minimum < maximum). A legend wider than the numbered one narrows
// the plot by as much.
HorizontalAxisLayout ComputeHorizontalAxisLayout(const Rect& rcImage, int imageWidth, const AxisTitles& titles,
                                                 bool legend, double dataMin, double dataMax, double categoryMin,
                                                 double categoryMax, int legendWidth = kLegendWidth);

// Pixel column of value v and row of category position c (category i spans i .. i + 1 upward).
int MapValueX(const HorizontalAxisLayout& layout, double v);
int MapCategoryY(const HorizontalAxisLayout& layout, double c);

// The line along the plot's bottom and the vertical line at the column of 0.
void DrawHorizontalAxisLines(Canvas& dc, const HorizontalAxisLayout& layout);
// Ticks, scaled labels (each cut to the pixels of one interval) and, when gridlines is set,
// the dashed gridlines of every tick whose value is not 0. The caller draws the axis title.
void DrawHorizontalValueAxis(Canvas& dc, const HorizontalAxisLayout& layout, bool gridlines);
// The bar graph's numbered category axis with its title in rcCategoryTitle. With names, category
// i shows its name where its number stands, cut with "…" to the numbers' width, every k-th
// (SideCategoryNameStride) so that no two names overlap.
void DrawSideCategoryAxis(Canvas& dc, const HorizontalAxisLayout& layout, bool gridlines, std::string_view yLabel,
                          const CategoryNameFn& names = {});
// The width a side category label is cut to.
constexpr int kSideCategoryLabelWidth = 18;
// The stride of names band pixels apart in font: the smallest k whose k bands hold a line of text.
int SideCategoryNameStride(const CFont& font, double band);
