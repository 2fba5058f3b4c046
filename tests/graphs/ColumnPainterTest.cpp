#include "graphs/ColumnPainter.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GraphFonts.h"
#include "engine/NumberFormat.h"
#include "engine/Palette.h"
#include "engine/PixelMath.h"
#include "engine/SettingsMirrors.h"
#include "graphs/ColumnGraph.h"
#include "graphs/GraphImage.h"
#include "settings/ColumnOptions.h"
#include "settings/ProfileStore.h"
#include "support/AsciiPicture.h"
#include "support/GoldenImage.h"
#include "support/GraphFixture.h"

namespace {

constexpr Color kBlue{0xFF0000};   // the first fill in the default colour order

class ColumnGraphTest : public GraphFixture<CColumnGraph, CColumnPainter, CColumnOptions> {
protected:
    const VerticalAxisLayout& Layout() const { return Painter().Layout(); }

    // Pixels that differ between two renders, as rectangles of one pixel.
    static std::vector<Point> Differences(const Bitmap& a, const Bitmap& b)
    {
        std::vector<Point> out;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (!(a.At(x, y) == b.At(x, y)))
                    out.push_back({x, y});
        return out;
    }
};

TEST_F(ColumnGraphTest, ImageIsCentredInTheTargetAndClearedWhite)
{
    const Bitmap& bmp = Render("10", 480, 180, 640, 200);
    EXPECT_EQ(graph.GetImageRect(), (Rect{80, 10, 559, 188}));
    EXPECT_EQ(bmp.At(80, 10), kBlack);    // the border's corner
    EXPECT_EQ(bmp.At(79, 10), kGrey);     // left of the image: untouched
    EXPECT_EQ(bmp.At(559, 100), kGrey);   // right edge is exclusive
    EXPECT_EQ(bmp.At(300, 188), kGrey);   // bottom edge is exclusive
    EXPECT_EQ(bmp.At(100, 15), kWhite);   // inside, cleared
}

TEST_F(ColumnGraphTest, ImageLargerThanTheTargetGetsNegativeOffsets)
{
    Render("1\t2\n3\t4", 800, 400, 300, 100);
    EXPECT_EQ(graph.GetImageRect(), (Rect{-250, -150, 549, 248}));
}

TEST_F(ColumnGraphTest, EmptyTitleStartsThePlotThreePixelsBelowTheInset)
{
    const Rect image = ImageRectInTarget(480, 180, 480, 180);
    AxisTitles titled{"Sales", "", ""}, untitled{"", "", ""};
    const auto with = ComputeVerticalAxisLayout(image, 480, 37, titled, false, 0, 10, 0, 1);
    const auto without = ComputeVerticalAxisLayout(image, 480, 37, untitled, false, 0, 10, 0, 1);
    EXPECT_EQ(with.rcPlot.top, with.rcInset.top + 17);
    EXPECT_EQ(without.rcPlot.top, without.rcInset.top + 3);
    EXPECT_EQ(with.rcInset, (Rect{image.left + 5, image.top + 3, image.right - 5, image.bottom - 3}));
}

TEST_F(ColumnGraphTest, CategoryNumbersThinOutBelowTwentyPixels)
{
    EXPECT_EQ(CategoryLabelStride(5.0), 5);   // 40 categories on 200 pixels: 1, 6, 11 ... 36
    EXPECT_EQ(CategoryLabelStride(3.75), 6);
    EXPECT_EQ(CategoryLabelStride(20.0), 1);
    EXPECT_EQ(CategoryLabelStride(19.0), 2);
    EXPECT_EQ(CategoryLabelStride(1.0), 10);   // no k up to 9 reaches 20 pixels
}

TEST_F(ColumnGraphTest, OneValueOfTenGivesAnAxisToTwelveAndOneBarFromTheZeroLine)
{
    const Bitmap& bmp = Render("10");
    const VerticalAxisLayout& lo = Layout();
    EXPECT_EQ(lo.axis.axisMin, 0);
    EXPECT_EQ(lo.axis.axisMax, 12);
    EXPECT_EQ(lo.axis.step, 2);
    EXPECT_EQ(lo.origin.y, lo.rcPlot.bottom);
    const int top = MapValueY(lo, 10);
    const int x = MapCategoryX(lo, 0) + TruncPixel(lo.nPixelsPerCategory * 0.08) + 1;
    EXPECT_EQ(bmp.At(x, top), kBlack);   // the frame's top row
    EXPECT_EQ(bmp.At(x, top + 1), kBlue);
    EXPECT_EQ(bmp.At(x, lo.origin.y - 1), kBlue);
    EXPECT_EQ(bmp.At(x, lo.origin.y), kBlack);   // the frame's bottom row lies on the axis line
    EXPECT_NE(bmp.At(x, top - 1), kBlue);
}

TEST_F(ColumnGraphTest, HorizontalAxisLineLiesOnTheRowOfZero)
{
    struct Case {
        const char* cells;
        const char* what;
    } cases[] = {
        {"-10\t90", "mixed: the row of 0 inside the plot"},
        {"-10\t-90", "all negative: the plot's top edge"},
        {"10\t90", "all positive: the plot's bottom edge"},
    };
    for (const Case& c : cases) {
        Opt().Options = kColumnAutoRange | kColumnSeriesInColumns;   // no gridlines, border or legend
        const Bitmap& bmp = Render(c.cells);
        const VerticalAxisLayout& lo = Layout();
        int expected = lo.rcPlot.bottom;
        if (lo.axis.dataMax <= 0)
            expected = lo.rcPlot.top;
        else if (lo.axis.dataMin < 0)
            expected = TruncPixel(lo.rcPlot.top + double(lo.axis.nAbove) * lo.nPlotHeight / lo.axis.nIntervals);
        EXPECT_EQ(lo.origin.y, expected) << c.what;
        EXPECT_EQ(bmp.At(lo.rcPlot.right - 1, expected), kBlack) << c.what;
        // Bars start at the mapping of 0, which can fall one row below the line: the two
        // formulas truncate from opposite ends of the plot.
        EXPECT_LE(std::abs(MapValueY(lo, 0) - expected), 1) << c.what;
    }
}

TEST_F(ColumnGraphTest, NoGridlineOnTheZeroRowOrAtTheFirstCategoryBoundary)
{
    const Bitmap& bmp = Render("-10\t90\n20\t30");   // defaults: both gridlines on
    const VerticalAxisLayout& lo = Layout();
    int greyOnZeroRow = 0, greyOnAxisColumn = 0, greyOnOtherTickRow = 0;
    const int otherTick = TruncPixel(lo.rcPlot.bottom - double(lo.nPlotHeight) / lo.axis.nIntervals * 0);
    for (int x = lo.rcPlot.left; x < lo.rcPlot.right; ++x) {
        greyOnZeroRow += bmp.At(x, lo.origin.y) == kGrey;
        greyOnOtherTickRow += bmp.At(x, otherTick) == kGrey;
    }
    for (int y = lo.rcPlot.top; y < lo.rcPlot.bottom; ++y)
        greyOnAxisColumn += bmp.At(lo.rcPlot.left, y) == kGrey;
    EXPECT_EQ(greyOnZeroRow, 0);
    EXPECT_EQ(greyOnAxisColumn, 0);
    EXPECT_GT(greyOnOtherTickRow, 0);   // the bottom tick (value -20) has its gridline
}

TEST_F(ColumnGraphTest, SpecifiedRangeCutsBarsAtThePlotAndAutoRangingNever)
{
    Opt().Options = kColumnSeriesInColumns;   // specified range, nothing else
    Opt().RangeMin = 50;
    Opt().RangeMax = 100;
    const Bitmap& cut = Render("200\t60");
    const VerticalAxisLayout& lo = Layout();
    EXPECT_LE(lo.axis.axisMin, 50);
    EXPECT_GE(lo.axis.axisMax, 100);
    int blueAbove = 0, blueInside = 0;
    for (int x = lo.rcPlot.left; x < lo.rcPlot.right; ++x) {
        for (int y = graph.GetImageRect().top; y < lo.rcPlot.top; ++y)
            blueAbove += cut.At(x, y) == kBlue;
        blueInside += cut.At(x, lo.rcPlot.top) == kBlue;
    }
    EXPECT_EQ(blueAbove, 0);
    EXPECT_GT(blueInside, 0);
}

TEST_F(ColumnGraphTest, AutoRangingAlwaysIncludesZero)
{
    Render("50\t80\n60\t70");
    EXPECT_EQ(Layout().axis.axisMin, 0);
    Render("-50\t-80");
    EXPECT_EQ(Layout().axis.axisMax, 0);
}

// With no legend and a Y label, the plot is W - 47 - value label width pixels wide: choosing W
// gives the category width P wanted for one category.
TEST_F(ColumnGraphTest, GroupedBarsShareTheirOutlineColumns)
{
    Opt().Options = kColumnAutoRange | kColumnSeriesInColumns;
    const Bitmap& bmp = Render("10\t20\t30", 50 + 47 + ValueLabelWidthNow());
    const VerticalAxisLayout& lo = Layout();
    ASSERT_EQ(lo.nPixelsPerCategory, 50);   // gap 4, inner 42, bar width 14
    const int xc = MapCategoryX(lo, 0);
    const int y = lo.origin.y - 2;
    for (int s = 0; s < 3; ++s) {
        const int left = xc + 4 + s * 13;
        EXPECT_EQ(bmp.At(left, y), kBlack) << "series " << s + 1 << " starts at x_c + " << 4 + s * 13;
        EXPECT_EQ(bmp.At(left + 1, y), SeriesColor(s));
        EXPECT_EQ(bmp.At(left + 13, y), kBlack);
    }
    EXPECT_EQ(bmp.At(xc + 3, y), kWhite);        // the gap before the first bar
    EXPECT_EQ(bmp.At(xc + 4 + 39, y), kBlack);   // the last bar's right outline
    EXPECT_EQ(bmp.At(xc + 4 + 40, y), kWhite);
}

TEST_F(ColumnGraphTest, NarrowCategoriesStackBarsOnOneColumn)
{
    Opt().Options = kColumnAutoRange | kColumnSeriesInColumns;
    const Bitmap& bmp = Render("40\t30\t20\t10", 3 + 47 + ValueLabelWidthNow());
    const VerticalAxisLayout& lo = Layout();
    ASSERT_EQ(lo.nPixelsPerCategory, 3);   // gap 0, inner 3, bar width 1
    const int xc = MapCategoryX(lo, 0);
    for (int v : {40, 30, 20, 10})
        EXPECT_EQ(bmp.At(xc, MapValueY(lo, v)), kBlack) << v;   // every bar's outline is the one column
    EXPECT_EQ(bmp.At(xc + 1, MapValueY(lo, 25)), kWhite);
}

TEST_F(ColumnGraphTest, StackedSegmentsAndLabelsOnTheOutermostOfEachSide)
{
    Opt().Options = kColumnAutoRange | kColumnSeriesInColumns | kColumnStacked;
    const Bitmap plain = Render("5\t-3\t4");
    const VerticalAxisLayout lo = Layout();
    EXPECT_EQ(lo.axis.dataMin, -3);
    EXPECT_EQ(lo.axis.dataMax, 9);
    const int x1 = MapCategoryX(lo, 0.2), x2 = MapCategoryX(lo, 0.8), xm = (x1 + x2) / 2;
    EXPECT_EQ(plain.At(xm, MapValueY(lo, 2.5)), SeriesColor(0));    // 0 .. 5
    EXPECT_EQ(plain.At(xm, MapValueY(lo, 7)), SeriesColor(2));      // 5 .. 9
    EXPECT_EQ(plain.At(xm, MapValueY(lo, -1.5)), SeriesColor(1));   // 0 .. -3
    EXPECT_EQ(plain.At(xm, MapValueY(lo, 9) - 1), kWhite);

    Opt().Options |= kColumnDataLabels;
    const Bitmap labelled = Render("5\t-3\t4");
    const int cy = Canvas(1, 1).GetTextExtent("9").cy;   // measured in the initial font
    const Rect above = Rect::FromCorner(x1, MapValueY(lo, 9) - cy, x2 - x1 + 1, cy + 1);
    const Rect below = Rect::FromCorner(x1, MapValueY(lo, -3) + 1, x2 - x1 + 1, cy + 1);
    int inAbove = 0, inBelow = 0;
    for (Point p : Differences(plain, labelled)) {
        ASSERT_TRUE(above.Contains(p.x, p.y) || below.Contains(p.x, p.y)) << "label ink at " << p.x << "," << p.y;
        (above.Contains(p.x, p.y) ? inAbove : inBelow)++;
    }
    EXPECT_GT(inAbove, 0);
    EXPECT_GT(inBelow, 0);
}

// A missing value draws no bar and no label; in a stack it adds nothing and has no side. A
// gap draws what a 0 draws less the 0's ink (its label, its flat bar on the zero line), and
// exactly what a 0 draws where the 0 adds nothing: inside a stack, or as a bar too thin to
// have a label. Thin bars are many categories to a pixel line, series in columns and rows.
TEST_F(ColumnGraphTest, MissingValuesDrawNoBarNoLabelAndAddNothingToAStack)
{
    std::string manyRows, manyColumns[3];
    for (int i = 0; i < 3000; ++i) {
        manyRows += std::string(i > 0 ? "\n" : "") + (i % 2 ? "5\t\t4" : "-2\t3\t");
        for (int s = 0; s < 3; ++s)
            manyColumns[s] += (i + s) % 3 == 0 ? "\t" : std::to_string(i % 7 - 2) + "\t";
    }
    const std::string wide = manyColumns[0] + "\n" + manyColumns[1] + "\n" + manyColumns[2];
    const unsigned base = kColumnAutoRange | kColumnSeriesInColumns;
    struct Case {
        const char* what;
        unsigned options;
        std::string cells;
        bool same;
    } cases[] = {
        {"grouped, labels", base | kColumnDataLabels, "5\t\t4\n-2\t3\t", false},
        {"stacked, labels: gaps inside and last", base | kColumnStacked | kColumnDataLabels, "5\t\t4\n-2\t3\t", true},
        {"stacked, labels: a side of gaps has no label", base | kColumnStacked | kColumnDataLabels, "-3\t\n2\t", false},
        {"stacked, labels: a category of gaps", base | kColumnStacked | kColumnDataLabels, "\t\n2\t1", false},
        {"thin grouped", base, manyRows, true},
        {"thin grouped, series in rows", kColumnAutoRange, wide, true},
        {"thin stacked, labels", base | kColumnStacked | kColumnDataLabels, manyRows, true},
        {"thin stacked, series in rows", kColumnAutoRange | kColumnStacked, wide, true},
    };
    for (const Case& c : cases) {
        Opt().Options = c.options;
        EXPECT_EQ(GapsAgainstZeros(c.cells, c.same), "") << c.what;
    }
}

TEST_F(ColumnGraphTest, StackedZeroAsLastSeriesCarriesTheTotal)
{
    Opt().Options = kColumnAutoRange | kColumnSeriesInColumns | kColumnStacked | kColumnDataLabels;
    const Bitmap& bmp = Render("5\t-2\t0");
    const VerticalAxisLayout& lo = Layout();
    const int x1 = MapCategoryX(lo, 0.2), x2 = MapCategoryX(lo, 0.8);
    Canvas expected(x2 - x1 + 1, 20);
    expected.SelectFont(&TheGraphFonts().dataLabel);
    expected.DrawText("5", {0, 0, x2 - x1 + 1, 20}, kDtCenter | kDtTop);
    const int cy = Canvas(1, 1).GetTextExtent("5").cy;
    const Rect rc = Rect::FromCorner(x1, MapValueY(lo, 5) - cy, x2 - x1 + 1, cy - 1);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            ASSERT_EQ(bmp.At(x, y) == kBlack, expected.GetPixel(x - x1, y - rc.top) == kBlack) << x << "," << y;
}

TEST_F(ColumnGraphTest, LabelKindOneShowsCategoryNumbers)
{
    Opt().Options = kColumnAutoRange | kColumnSeriesInColumns | kColumnDataLabels;
    Opt().Label = kColumnLabelCategory;
    const Bitmap& bmp = Render("70\n20\n45");
    const VerticalAxisLayout& lo = Layout();
    const int gap = TruncPixel(lo.nPixelsPerCategory * 0.08);
    const int b = lo.nPixelsPerCategory - 2 * gap;   // one series: the grown bar is b wide
    const int cy = Canvas(1, 1).GetTextExtent("1").cy;
    const double values[] = {70, 20, 45};
    for (int c = 0; c < 3; ++c) {
        Canvas expected(b, cy + 1);
        expected.SelectFont(&TheGraphFonts().dataLabel);
        expected.DrawText(std::to_string(c + 1), {0, 0, b, cy + 1}, kDtCenter | kDtTop);
        const Point at{MapCategoryX(lo, c) + gap, MapValueY(lo, values[c]) - cy};
        EXPECT_EQ(AsciiRows(bmp, Rect::FromCorner(at.x, at.y, b, cy - 1), kBlack),
                  AsciiRows(expected.GetBitmap(), {0, 0, b, cy - 1}, kBlack))
            << "category " << c + 1;
    }
}

TEST_F(ColumnGraphTest, SeriesInRowsMakesTwoSeriesOfThreeCategories)
{
    Opt().Options = kColumnAutoRange | kColumnLegend;   // series in rows
    const Bitmap& bmp = Render("1\t2\t3\n4\t5\t6");
    const VerticalAxisLayout& lo = Layout();
    EXPECT_EQ(lo.nCategories, 3);
    const Rect& legend = lo.rcLegend;
    EXPECT_EQ(bmp.At(legend.left, legend.top), kBlack);        // swatch 1
    EXPECT_EQ(bmp.At(legend.left, legend.top + 12), kBlack);   // swatch 2
    EXPECT_EQ(bmp.At(legend.left, legend.top + 24), kWhite);   // no third entry
    EXPECT_EQ(bmp.At(legend.left + 3, legend.top + 3), SeriesColor(0));
    EXPECT_EQ(bmp.At(legend.left + 3, legend.top + 15), SeriesColor(1));
}

// Words in the header read as labels, and numbers at or beyond the double limit (saturated)
// still lie inside an axis whose labels agree with its scale and whose bars stay in the plot.
TEST_F(ColumnGraphTest, WordsAndHugeNumbersKeepTheAxisOfTheData)
{
    const struct {
        const char* cells;
        double dataMin, dataMax;
        int exponent;   // of the scale the labels are divided by
    } kCases[] = {
        {"Year\tInflation\n2021\t4.7\n2022\t8", 0, 2022, 3},   // "Inflation" is not infinity
        {"Nancy\tInfo\n3\t8", 0, 8, 0},                        // nor "Nancy" and "Info" NaN
        {"1.7e308\n-1.7e308", -1.7e308, 1.7e308, 306},
        {"1e400\n5", 0, DBL_MAX, 306},                              // saturates to the largest double
        {"1e400\t1e400\n-1e400\t-1e400", -DBL_MAX, DBL_MAX, 306},   // stacked sums saturate too
    };
    for (unsigned options : {CColumnOptions::kDefaultOptions, CColumnOptions::kDefaultOptions | kColumnStacked}) {
        Opt().Options = options;
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.cells << ", options " << options);
            Render(c.cells);
            const VerticalAxisLayout& lo = Layout();
            if (!(options & kColumnStacked)) {
                EXPECT_EQ(lo.axis.dataMin, c.dataMin);
                EXPECT_EQ(lo.axis.dataMax, c.dataMax);
            }
            EXPECT_EQ(lo.scale.exponent, c.exponent);
            EXPECT_GE(MapValueY(lo, lo.axis.dataMax), lo.rcPlot.top) << "the highest bar ends inside the plot";
            EXPECT_LE(MapValueY(lo, lo.axis.dataMin), lo.rcPlot.bottom);
            for (int i = 0; i <= lo.axis.nIntervals; ++i) {
                const double label = AxisTickValue(lo.axis, i, lo.scale.exponent);
                EXPECT_TRUE(std::isfinite(label) && std::fabs(label) < 1000) << label;
            }
        }
    }
}

TEST_F(ColumnGraphTest, BadShapesDrawWithoutFailing)
{
    targetFill = kUntouchedGrey;
    for (unsigned options : {CColumnOptions::kDefaultOptions, 0x35Fu, 0x0Cu}) {
        Opt().Options = options;
        for (const char* cells : {"", "0", "0\t0\n0\t0", "Total\tx", "5\t5\t5", "1e308\t-1e308", "nan\tinf",
                                  "1.7e308\t1.7e308\n-1.7e308\t-1.7e308", "1e400\t-1e400"}) {
            Render(cells);
            EXPECT_EQ(RenderFault(options & kColumnBorder), "") << cells << " options " << options;
            Render(cells, 16, 16, 16, 16);
            EXPECT_EQ(RenderFault(options & kColumnBorder), "") << cells << " 16 x 16, options " << options;
            Render(cells, 800, 400, 300, 100);   // negative offsets
            EXPECT_EQ(RenderFault(options & kColumnBorder), "") << cells << " 800 x 400, options " << options;
        }
    }
    Opt().Options = kColumnSeriesInColumns | kColumnStacked | kColumnDataLabels;   // range 0 .. 0
    Render("1\t2\n3\t4");
    EXPECT_EQ(Layout().axis.dataMin, 0);
    EXPECT_EQ(Layout().axis.dataMax, 1);
}

TEST_F(ColumnGraphTest, GoldenImages)
{
    Render("120\t95\t60\n135\t110\t72\n150\t98\t88\n170\t125\t95");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "column-grouped"));
    Mirrors().fillType = 0;
    Opt().Options |= kColumnStacked | kColumnDataLabels;
    Render("120\t-95\t60\t30\t20\n135\t110\t-72\t30\t20\n150\t98\t88\t30\t20");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "column-stacked-grey"));
}

// The business table with two missing values, read as gaps: no bar and no label for either.
TEST_F(ColumnGraphTest, GoldenImageWithGaps)
{
    table.SetNumberRule({.emptyGaps = true});
    Opt().Options |= kColumnDataLabels;
    Render("120\t95\t60\n135\t\t72\n150\t110\t\n128\t102\t81");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "column-gaps"));
}

}   // namespace
