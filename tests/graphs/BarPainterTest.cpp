/*
 * Checks the horizontal bar graph, first by calling ComputeHorizontalAxisLayout directly and then
 * by rendering tables through the BarGraphTest fixture and reading single pixels. Each pixel test
 * sets Opt() before Render and reads Layout() afterwards. It then finds the pixels to inspect with
 * MapValueX, MapCategoryY and the plot rectangle, so the expected positions follow the layout and
 * are not hard-coded. Labels are checked by drawing the same text on a blank canvas and comparing
 * black ink row by row. Golden images cover whole pictures.
 */
#include "graphs/BarPainter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/GraphFonts.h"
#include "engine/HorizontalAxis.h"
#include "engine/Palette.h"
#include "engine/PixelMath.h"
#include "engine/RenderFrame.h"
#include "engine/SettingsMirrors.h"
#include "graphs/BarGraph.h"
#include "graphs/GraphImage.h"
#include "settings/BarOptions.h"
#include "settings/ProfileStore.h"
#include "support/AsciiPicture.h"
#include "support/GoldenImage.h"
#include "support/GraphFixture.h"

namespace {

// Renders into an image target, and Layout hands back the painter's layout, which the tests read
// only after a Render.
class BarGraphTest : public GraphFixture<CBarGraph, CBarPainter, CBarOptions> {
protected:
    BarGraphTest() { bTargetIsImage = true; }

    const HorizontalAxisLayout& Layout() const { return Painter().Layout(); }

    // Counts pixels of colour c in column x over the half-open rows y1 to y2, so y2 itself is not
    // counted.
    int CountColumn(int x, int y1, int y2, Color c) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            n += canvas->GetPixel(x, y) == c;
        return n;
    }
    // The row counterpart of CountColumn, over the half-open columns x1 to x2.
    int CountRow(int y, int x1, int x2, Color c) const
    {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            n += canvas->GetPixel(x, y) == c;
        return n;
    }
};

// The ink a data label leaves inside rc when drawn as the painter draws it.
std::vector<std::string> ExpectedLabel(const Bitmap& like, const std::string& text, const Rect& rc, unsigned format)
{
    // A blank canvas the size of the rendered bitmap keeps rc's position and clipping the same, so
    // the ink can be compared row for row with AsciiRows of the real image.
    Canvas c(like.width, like.height);
    c.SelectFont(&TheGraphFonts().dataLabel);
    c.DrawText(text, rc, format);
    return AsciiRows(c.GetBitmap(), rc, kBlack);
}

int DataLabelHeight()
{
    Canvas c(1, 1);
    // The default font's height for "0" stands in when the data-label font reports no metrics.
    const int measured = c.GetTextExtent("0").cy;
    c.SelectFont(&TheGraphFonts().dataLabel);
    return c.GetTextMetrics().value_or(measured);
}

TEST(HorizontalAxisLayout, MarginsTitlesLegendAndTheSideOfTheCategoryNumbers)
{
    const Rect image = ImageRectInTarget(480, 180, 480, 180);
    // L, T, R and B are the layout's margins, 5 pixels in from each side and 3 from the top and
    // bottom, and the case offsets are measured from them.
    const int L = image.left + 5, T = image.top + 3, R = image.right - 5, B = image.bottom - 3;
    struct Case {
        bool legend;
        const char* xLabel;
        const char* yLabel;
        double dataMin, dataMax;
        int left, right, bottom;   // offsets from L, R and B
        const char* what;
    } cases[] = {
        {true, "X", "Y", 0, 100, 40, -30, -37, "numbers and title left, legend right"},
        {false, "", "", 0, 100, 20, -16, -20, "no legend: 16 pixels kept on the right"},
        {false, "", "", -40, 0, 0, -20, -20, "all negative: numbers right of the plot"},
        {true, "", "Y", -40, 0, 20, -50, -20, "all negative with legend and Y label"},
        {false, "", "", 0, 5e6, 20, -16, -37, "scaled labels need the title row"},
    };
    for (const Case& c : cases) {
        const AxisTitles titles{"T", c.xLabel, c.yLabel};
        const HorizontalAxisLayout lo =
            ComputeHorizontalAxisLayout(image, 480, titles, c.legend, c.dataMin, c.dataMax, 0, 3);
        EXPECT_EQ(lo.rcPlot, (Rect{L + c.left, T + 17, R + c.right, B + c.bottom})) << c.what;
        EXPECT_EQ(lo.bCategoriesRight, c.dataMax <= 0) << c.what;
        // The interval target is computed from the plot width less the 20 pixels a Y label takes,
        // so w reproduces that width before asking ComputeNiceAxis.
        const int w = lo.rcPlot.right - lo.rcPlot.left + 1 - (*c.yLabel ? 20 : 0);
        EXPECT_EQ(lo.axis.nIntervals, ComputeNiceAxis(c.dataMin, c.dataMax, HorizontalTargetIntervals(w)).nIntervals)
            << c.what;
        // Every case puts the value title in the bottom 17 rows, 478 pixels wide, whatever the
        // legend or data.
        EXPECT_EQ(lo.rcValueTitle, Rect::FromCorner(L + 1, B - 17, 478, 17)) << c.what;
        EXPECT_EQ(lo.rcLegend, Rect::FromCorner(R - 25, T + 17, 25, lo.rcPlot.bottom - T - 17 + 1)) << c.what;
        EXPECT_EQ(lo.rcCategoryTitle, Rect::FromCorner(L + 1, T + 17, 20, lo.rcPlot.bottom - T - 17 + 1)) << c.what;
        EXPECT_EQ(lo.nPixelsPerInterval, lo.nPlotWidth / lo.axis.nIntervals) << c.what;
        EXPECT_EQ(lo.nPixelsPerCategory, lo.nPlotHeight / 3) << c.what;
    }
    // Even with no titles at all, a 5e6 maximum gives a scaled axis.
    EXPECT_TRUE(ComputeHorizontalAxisLayout(image, 480, {"", "", ""}, false, 0, 5e6, 0, 1).scale.scaled);
}

// A 450-pixel axis asks for 6 intervals; the Y label takes 20 pixels and 20 more from the
// width the target is computed from, which then asks for 5.
TEST(HorizontalAxisLayout, YLabelShortensTheWidthTheTargetIsComputedFrom)
{
    const Rect image = ImageRectInTarget(496, 180, 496, 180);
    const auto without = ComputeHorizontalAxisLayout(image, 496, {"", "", ""}, false, 0, 87, 0, 1);
    const auto with = ComputeHorizontalAxisLayout(image, 496, {"", "", "Y"}, false, 0, 87, 0, 1);
    ASSERT_EQ(without.rcPlot.right - without.rcPlot.left + 1, 450);
    EXPECT_EQ(without.axis.step, ComputeNiceAxis(0, 87, 6).step);
    EXPECT_EQ(with.axis.step, ComputeNiceAxis(0, 87, 5).step);
    // Guards the test itself: if targets 5 and 6 gave the same step for 0 to 87, the two checks
    // above would prove nothing.
    EXPECT_NE(with.axis.step, without.axis.step);
}

TEST_F(BarGraphTest, TheVerticalAxisLineStandsOnTheColumnOfZero)
{
    struct Case {
        const char* cells;
        const char* what;
    } cases[] = {
        {"10\t90", "all positive: the plot's left edge"},
        {"-40\t-5", "all negative: the plot's right edge"},
        {"-10\t90", "mixed: the column of 0"},
    };
    for (const Case& c : cases) {
        Opt().Options = kBarAutoRange | kBarSeriesInColumns;
        Render(c.cells);
        const HorizontalAxisLayout& lo = Layout();
        const Rect& plot = lo.rcPlot;
        // All positive puts zero at the left edge and all negative at the right. Mixed data counts
        // nAbove intervals back from the right edge, so with 6 intervals and 5 above zero, zero is
        // one sixth of the width in from the left.
        int expected = plot.left;
        if (lo.axis.dataMax <= 0)
            expected = plot.right;
        else if (lo.axis.dataMin < 0)
            expected = TruncPixel(plot.right - double(lo.axis.nAbove) * lo.nPlotWidth / lo.axis.nIntervals);
        EXPECT_EQ(lo.origin.x, expected) << c.what;
        // The value-zero line covers every row from plot.top up to plot.bottom, and the category
        // axis covers the bottom row from left to right.
        EXPECT_EQ(CountColumn(expected, plot.top, plot.bottom, kBlack), plot.bottom - plot.top) << c.what;
        EXPECT_EQ(CountRow(plot.bottom, plot.left, plot.right, kBlack), plot.right - plot.left) << c.what;
        // Bars start within a pixel of the axis line, allowing MapValueX to round differently from
        // the truncation above.
        EXPECT_LE(std::abs(MapValueX(lo, 0) - expected), 1) << c.what;   // where the bars start
    }
}

TEST_F(BarGraphTest, AllNegativeValuesPutTheCategoryAxisOnTheRightAndGrowBarsLeft)
{
    struct Case {
        const char* cells;
        bool right;
    } cases[] = {{"-40\n-5\n-20", true}, {"40\n5\n20", false}};
    for (const Case& c : cases) {
        Opt().Options = kBarAutoRange | kBarSeriesInColumns | kBarYGrid;
        const Bitmap& bmp = Render(c.cells);
        const HorizontalAxisLayout& lo = Layout();
        const Rect& plot = lo.rcPlot;
        // The axis ends at 0 on the side the bars grow from.
        EXPECT_EQ(c.right ? lo.axis.axisMax : lo.axis.axisMin, 0);
        // Three categories give three equal bands, with ticks on the four boundaries from the
        // bottom edge (i = 0) to the top (i = 3).
        const double band = double(lo.nPlotHeight) / 3;
        for (int i = 0; i <= 3; ++i) {
            const int y = TruncPixel(plot.bottom - band * i);
            // Ticks sit just outside the plot on the category side only, at plot.right + 1 or
            // plot.left - 2, and never on the other side.
            EXPECT_EQ(bmp.At(c.right ? plot.right + 1 : plot.left - 2, y), kBlack) << "tick " << i;
            EXPECT_NE(bmp.At(c.right ? plot.left - 2 : plot.right + 1, y), kBlack) << "tick " << i;
            if (i == 0)
                continue;
            // gridlines start at the plot's left edge, or 5 pixels in when the ticks are there
            EXPECT_EQ(bmp.At(c.right ? plot.left : plot.left + 5, y), kGrey) << "gridline " << i;
            EXPECT_NE(bmp.At(c.right ? plot.left - 1 : plot.left + 4, y), kGrey) << "gridline " << i;
            // A category number is looked for on the middle row of band i, in an 18 by 20 box
            // beside the ticks.
            const int mid = TruncPixel(plot.bottom - band * (i - 0.5));
            const Rect box = Rect::FromCorner(c.right ? plot.right + 7 : plot.left - 22, mid - 10, 18, 20);
            EXPECT_GT(CountRow(mid, box.left, box.right, kBlack), 0) << "number " << i;
        }
        // the bar of -40 / 40 grows from the zero column toward its value
        const int y = MapCategoryY(lo, 0.5);
        const int x40 = MapValueX(lo, c.right ? -40 : 40);
        // Halfway between the zero column and the bar's end is fill, the end pixel is outline, and
        // one pixel beyond is background.
        const int inside = (x40 + lo.origin.x) / 2;
        EXPECT_EQ(bmp.At(inside, y), SeriesColor(0));
        EXPECT_EQ(bmp.At(x40, y), kBlack);
        EXPECT_EQ(bmp.At(c.right ? x40 - 1 : x40 + 1, y), kWhite);
    }
}

TEST_F(BarGraphTest, ValueTicksAreEvenlyPlacedLabelledAndGriddedExceptAtZero)
{
    Opt().Options = kBarAutoRange | kBarSeriesInColumns | kBarXGrid;
    const Bitmap& bmp = Render("-10\n90");
    const HorizontalAxisLayout& lo = Layout();
    const Rect& plot = lo.rcPlot;
    const int n = lo.axis.nIntervals;
    const int q = lo.nPixelsPerInterval;
    for (int i = 0; i <= n; ++i) {
        // Tick i sits at plot.left plus the truncated i / n share of the plot width, and the tick
        // reaches at least from plot.bottom - 3 to plot.bottom + 2.
        const int x = plot.left + TruncPixel(i * double(lo.nPlotWidth) / n);
        EXPECT_EQ(bmp.At(x, plot.bottom + 2), kBlack) << "tick " << i;
        EXPECT_EQ(bmp.At(x, plot.bottom - 3), kBlack) << "tick " << i;
        const Rect box = Rect::FromCorner(x - q / 2 + 1, plot.bottom + 2, q, 18);
        int ink = 0;
        // Ink is counted from 3 rows below the box top, so the tick's own rows below the axis
        // don't count as label ink.
        for (int y = box.top + 3; y < box.bottom; ++y)
            ink += CountRow(y, box.left, box.right, kBlack);
        EXPECT_GT(ink, 0) << "label " << i;
        const bool zero = AxisTickValue(lo.axis, i) == 0;
        // Only the tick whose value is 0 has no grey gridline, since the axis line stands there.
        // The column is searched above plot.bottom - 3 to stay clear of the tick.
        EXPECT_EQ(CountColumn(x, plot.top, plot.bottom - 3, kGrey) == 0, zero) << "gridline " << i;
    }
}

// One category: the plot is H - 62 pixels high, so H chooses the pixels per category P.
TEST_F(BarGraphTest, GroupedBarsShareTheirOutlineRows)
{
    Opt().Options = kBarAutoRange | kBarSeriesInColumns;
    const Bitmap& bmp = Render("10\t20\t30", 480, 50 + 62);
    const HorizontalAxisLayout& lo = Layout();
    // With P = 50, the gap is trunc(0.08 * 50) = 4, and 50 - 2 * 4 = 42 rows hold three bars of 14
    // rows each.
    ASSERT_EQ(lo.nPixelsPerCategory, 50);   // gap 4, thickness 14
    const int yc = MapCategoryY(lo, 0);
    const int x = lo.origin.x + 2;
    // Each bar is 13 rows above the last, so bar 2's bottom outline is bar 1's top row: tops[1] +
    // 13 = yc - 4 - 14 = tops[0].
    const int tops[] = {yc - 4 - 14, yc - 4 - 27, yc - 4 - 40};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(bmp.At(x, tops[s]), kBlack) << "series " << s + 1;
        EXPECT_EQ(bmp.At(x, tops[s] + 1), SeriesColor(s)) << "series " << s + 1;
        EXPECT_EQ(bmp.At(x, tops[s] + 12), SeriesColor(s)) << "series " << s + 1;
        EXPECT_EQ(bmp.At(x, tops[s] + 13), kBlack) << "series " << s + 1;
    }
    EXPECT_EQ(bmp.At(x, yc - 4), kWhite);   // the gap below the first bar
    EXPECT_EQ(bmp.At(x, tops[2] - 1), kWhite);
    EXPECT_EQ(bmp.At(MapValueX(lo, 30), tops[2] + 5), kBlack);   // each bar ends at its value
    EXPECT_EQ(bmp.At(MapValueX(lo, 30) + 1, tops[2] + 5), kWhite);
}

TEST_F(BarGraphTest, StackedSegmentsFillTheMiddleOfTheBandWithLabelsOutside)
{
    Opt().Options = kBarAutoRange | kBarSeriesInColumns | kBarStacked;
    // The render and its layout are kept as copies, because the second Render below redraws and
    // relays out.
    const Bitmap plain = Render("5\t-3\t4");
    const HorizontalAxisLayout lo = Layout();
    // The positive segments stack to 5 + 4 = 9, and the -3 alone goes left, so the data run from
    // -3 to 9.
    EXPECT_EQ(lo.axis.dataMin, -3);
    EXPECT_EQ(lo.axis.dataMax, 9);
    // A stacked bar covers the band from category 0.2 to 0.8, with its outline exactly on y1 and
    // y2 and background just outside.
    const int y1 = MapCategoryY(lo, 0.8), y2 = MapCategoryY(lo, 0.2), ym = (y1 + y2) / 2;
    EXPECT_EQ(plain.At(MapValueX(lo, 2.5), ym), SeriesColor(0));    // 0 .. 5
    EXPECT_EQ(plain.At(MapValueX(lo, 7), ym), SeriesColor(2));      // 5 .. 9
    EXPECT_EQ(plain.At(MapValueX(lo, -1.5), ym), SeriesColor(1));   // 0 .. -3
    EXPECT_EQ(plain.At(MapValueX(lo, 7), y1), kBlack);
    EXPECT_EQ(plain.At(MapValueX(lo, 7), y1 - 1), kWhite);
    EXPECT_EQ(plain.At(MapValueX(lo, 7), y2), kBlack);
    EXPECT_EQ(plain.At(MapValueX(lo, 7), y2 + 1), kWhite);

    Opt().Options |= kBarDataLabels;
    const Bitmap& bmp = Render("5\t-3\t4");
    const int h = DataLabelHeight();
    const int rh = y2 + 1 - y1;
    // Same rule as for grouped bars: for rh = 20 and h = 9, the label starts at y1 + (20 - 9) / 2
    // - 1 = y1 + 4, while a taller font starts 2 rows above the bar.
    const int y = h < rh - 1 ? y1 + (rh - h) / 2 - 1 : y1 - 2;
    struct Label {
        std::string text;
        Rect rc;
        unsigned format;
    } labels[] = {
        {" 9", {}, kDtLeft},   // the outermost positive segment carries the stack's total
        {"-3 ", {}, kDtRight},
    };
    // The padding space goes on the side next to the bar. " 9" starts one pixel right of the
    // stack's positive end and is left-aligned, while "-3 " is right-aligned to end at -3's
    // position.
    const int w9 = Canvas(1, 1).GetTextExtent(" 9").cx, w3 = Canvas(1, 1).GetTextExtent("-3 ").cx;
    labels[0].rc = Rect::FromCorner(MapValueX(lo, 9) + 1, y, w9, h);
    labels[1].rc = Rect::FromCorner(MapValueX(lo, -3) - w3, y, w3, h);
    for (const Label& l : labels) {
        EXPECT_EQ(AsciiRows(bmp, l.rc, kBlack), ExpectedLabel(bmp, l.text, l.rc, l.format)) << l.text;
        // Without this check, a label missing from both images would still compare equal to a
        // blank expectation.
        EXPECT_NE(AsciiRows(bmp, l.rc, kBlack), AsciiRows(plain, l.rc, kBlack)) << l.text;
    }
}

// Label placement on a grouped bar of thickness t: centred on it when the font is shorter than
// t - 1, else starting 2 pixels above it; right of a positive bar, left of a negative one.
// A missing value draws no bar and no label; in a stack it adds nothing and has no side. A
// gap draws what a 0 draws less the 0's ink (its label, its flat bar on the zero line), and
// exactly what a 0 draws where the 0 adds nothing: inside a stack, or as a bar too thin to
// have a label. Thin bars are many categories to a pixel line, series in columns and rows.
TEST_F(BarGraphTest, MissingValuesDrawNoBarNoLabelAndAddNothingToAStack)
{
    std::string manyRows, manyColumns[3];
    // 3000 rows alternate "5, gap, 4" and "-2, 3, gap". The three series rows of 3000 columns put
    // a gap in every third cell and values i % 7 - 2, from -2 to 4, elsewhere.
    for (int i = 0; i < 3000; ++i) {
        manyRows += std::string(i > 0 ? "\n" : "") + (i % 2 ? "5\t\t4" : "-2\t3\t");
        for (int s = 0; s < 3; ++s)
            manyColumns[s] += (i + s) % 3 == 0 ? "\t" : std::to_string(i % 7 - 2) + "\t";
    }
    const std::string wide = manyColumns[0] + "\n" + manyColumns[1] + "\n" + manyColumns[2];
    const unsigned base = kBarAutoRange | kBarSeriesInColumns;
    struct Case {
        const char* what;
        unsigned options;
        std::string cells;
        bool same;
    } cases[] = {
        {"grouped, labels", base | kBarDataLabels, "5\t\t4\n-2\t3\t", false},
        {"stacked, labels: gaps inside and last", base | kBarStacked | kBarDataLabels, "5\t\t4\n-2\t3\t", true},
        {"stacked, labels: a side of gaps has no label", base | kBarStacked | kBarDataLabels, "-3\t\n2\t", false},
        {"stacked, labels: a category of gaps", base | kBarStacked | kBarDataLabels, "\t\n2\t1", false},
        {"thin grouped", base, manyRows, true},
        {"thin grouped, series in rows", kBarAutoRange, wide, true},
        {"thin stacked, labels", base | kBarStacked | kBarDataLabels, manyRows, true},
        {"thin stacked, series in rows", kBarAutoRange | kBarStacked, wide, true},
    };
    for (const Case& c : cases) {
        Opt().Options = c.options;
        // An empty string means GapsAgainstZeros reported no difference for the case, and c.same
        // chooses which of the two relations described above it checks.
        EXPECT_EQ(GapsAgainstZeros(c.cells, c.same), "") << c.what;
    }
}

TEST_F(BarGraphTest, GroupedLabelsSitBesideTheBar)
{
    const int h = DataLabelHeight();
    struct Case {
        int pixelsPerCategory;   // one series: thickness P - 2 * trunc(0.08 P)
        const char* cells;
        int label;   // the kind: value or category number
        const char* text;
    } cases[] = {
        {22, "70", kBarLabelValue, "70"},   // 20 pixels thick
        {8, "70", kBarLabelValue, "70"},    // 8 pixels thick
        {22, "-70", kBarLabelValue, "-70"},
        {22, "-70", kBarLabelCategory, "1"},
    };
    for (const Case& c : cases) {
        Opt().Options = kBarAutoRange | kBarSeriesInColumns | kBarDataLabels;
        Opt().Label = c.label;
        const Bitmap& bmp = Render(c.cells, 480, c.pixelsPerCategory + 62);
        const HorizontalAxisLayout& lo = Layout();
        ASSERT_EQ(lo.nPixelsPerCategory, c.pixelsPerCategory);
        // For P = 22, gap = trunc(1.76) = 1 and t = 20. For P = 8, gap = 0 and t = 8.
        const int gap = TruncPixel(c.pixelsPerCategory * 0.08);
        const int t = c.pixelsPerCategory - 2 * gap;
        const double v = std::stod(c.cells);
        const int top = MapCategoryY(lo, 0) - gap - t;
        const Rect r = Rect{lo.origin.x, top, MapValueX(lo, v), top + t - 1}.Normalized();
        const Rect grown{r.left, r.top, r.right + 1, r.bottom + 1};
        // For a 9-pixel font, t = 20 gives 9 < 19 and a start of (20 - 9) / 2 - 1 = 4 rows in,
        // while t = 8 gives 9 < 7 false and a start 2 rows above.
        const int y = h < t - 1 ? grown.top + (t - h) / 2 - 1 : grown.top - 2;
        if (h == 9) {   // the figures for a 9-pixel font
            EXPECT_EQ(y - grown.top, t == 20 ? 4 : -2);
        }
        const int w = Canvas(1, 1).GetTextExtent(c.text).cx;
        // A negative bar's label ends one pixel left of the bar and is right-aligned, and a
        // positive bar's label starts 3 pixels right of the bar and is left-aligned.
        const Rect rc =
            v < 0 ? Rect::FromCorner(grown.left - w - 1, y, w, h) : Rect::FromCorner(grown.right + 3, y, w, h);
        const unsigned format = v < 0 ? kDtRight : kDtLeft;
        const Rect above{rc.left, rc.top, rc.right, std::min(rc.bottom, lo.rcPlot.bottom)};   // off the axis line
        EXPECT_EQ(AsciiRows(bmp, above, kBlack), ExpectedLabel(bmp, c.text, above, format))
            << c.text << " P " << c.pixelsPerCategory;
        // The middle rows must hold ink, or a label missing from both images would still match.
        EXPECT_GT(CountRow(y + h / 2, rc.left, rc.right, kBlack) + CountRow(y + h / 2 + 1, rc.left, rc.right, kBlack),
                  0)
            << c.text;
    }
}

TEST_F(BarGraphTest, SpecifiedRangeCutsBarsAtThePlotAndAutoRangingNever)
{
    // Without kBarAutoRange, RangeMin and RangeMax give the axis. Its top may round up past 100,
    // but the bottom stays at 50.
    Opt().Options = kBarSeriesInColumns;
    Opt().RangeMin = 50;
    Opt().RangeMax = 100;
    const Bitmap& cut = Render("200\n60");
    const HorizontalAxisLayout& lo = Layout();
    EXPECT_GE(lo.axis.axisMax, 100);
    EXPECT_EQ(lo.axis.axisMin, 50);
    const Rect& plot = lo.rcPlot;
    // The 200 bar is cut at the plot's right edge, leaving no fill to the right of the plot, and
    // the bar's start at 0 lies left of axisMin, so the plot's left border pixel stays white.
    const int fillRight = CountRow(MapCategoryY(lo, 0.5), plot.right, graph.GetImageRect().right, SeriesColor(0));
    const int fillInside = CountRow(MapCategoryY(lo, 0.5), plot.left, plot.right, SeriesColor(0));
    EXPECT_EQ(fillRight, 0);
    EXPECT_GT(fillInside, 0);
    EXPECT_EQ(cut.At(plot.left - 1, MapCategoryY(lo, 0.5)), kWhite);   // the bar's start (0) lies outside

    // Auto ranging ignores the specified 50 to 100 and spans 0 to at least 200.
    Opt().Options |= kBarAutoRange;
    Render("200\n60");
    EXPECT_EQ(Layout().axis.axisMin, 0);
    EXPECT_GE(Layout().axis.axisMax, 200);
}

TEST_F(BarGraphTest, EveryCategoryIsNumberedAndSeriesFollowTheOrientation)
{
    // Without kBarSeriesInColumns each row is a series, so 2 rows of 12 cells give 12 categories.
    Opt().Options = kBarAutoRange;   // series in rows: 2 series, 12 categories
    const Bitmap& bmp = Render("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\n2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13");
    const HorizontalAxisLayout& lo = Layout();
    ASSERT_EQ(lo.nCategories, 12);
    ASSERT_LT(lo.nPixelsPerCategory, 20);   // the column graph would thin these out
    const double band = double(lo.nPlotHeight) / 12;
    for (int i = 1; i <= 12; ++i) {
        const int mid = TruncPixel(lo.rcPlot.bottom - band * (i - 0.5));
        // Every category keeps its number in the strip 22 to 4 pixels left of the plot, even with
        // under 20 pixels per category.
        EXPECT_GT(CountRow(mid, lo.rcPlot.left - 22, lo.rcPlot.left - 4, kBlack), 0) << "category " << i;
    }
    // two series: bars of series 1 and 2 in category 12
    const int x = lo.origin.x + 2;
    int blue = 0, yellow = 0;
    // Category 12's band is the top one, running down from MapCategoryY(12) to MapCategoryY(11),
    // and both series' colours must appear in it.
    for (int y = MapCategoryY(lo, 12); y < MapCategoryY(lo, 11); ++y) {
        blue += bmp.At(x, y) == SeriesColor(0);
        yellow += bmp.At(x, y) == SeriesColor(1);
    }
    EXPECT_GT(blue, 0);
    EXPECT_GT(yellow, 0);
}

TEST_F(BarGraphTest, BadShapesDrawWithoutFailing)
{
    const char* tables[] = {"",
                            "0",
                            "7",
                            "0\t0\n0\t0",
                            "Total\tx",
                            "5\t5\t5",
                            "-3\t-3",
                            "1e308\t-1e308",
                            "nan\tinf",
                            "1.7e308\t1.7e308\n-1.7e308\t-1.7e308",
                            "1e400\t-1e400",
                            "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20"};
    targetFill = kUntouchedGrey;
    for (unsigned options : {0x5Cu, 0x35Fu, 0x25Cu}) {
        for (const char* cells : tables) {
            Opt().Options = options;
            Render(cells);
            EXPECT_EQ(RenderFault(options & kBarBorder), "") << cells << " options " << options;
            Render(cells, 16, 16);
            EXPECT_EQ(RenderFault(options & kBarBorder), "") << cells << " 16 x 16, options " << options;
            Render(cells, 800, 400, 300, 100);   // negative offsets
            EXPECT_EQ(RenderFault(options & kBarBorder), "") << cells << " 800 x 400, options " << options;
        }
    }
    // With no auto range and no range set, the data range is 0 to 0, and the layout widens it to 0
    // to 1.
    Opt().Options = kBarSeriesInColumns | kBarStacked | kBarDataLabels;   // range 0 .. 0
    Render("1\t2\n3\t4");
    EXPECT_EQ(Layout().axis.dataMin, 0);
    EXPECT_EQ(Layout().axis.dataMax, 1);
    // An equal range of -5 to -5 is widened toward zero, giving -5 to 0.
    Opt().RangeMin = Opt().RangeMax = -5;
    Render("1\t2\n3\t4");
    EXPECT_EQ(Layout().axis.dataMin, -5);
    EXPECT_EQ(Layout().axis.dataMax, 0);
}

TEST_F(BarGraphTest, GoldenImages)
{
    Render("120\t95\t60\n135\t110\t72\n150\t98\t88\n170\t125\t95");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "bar-grouped"));
    // Options accumulate on the fixture's starting options here, and are reset at 709 to the
    // defaults plus data labels.
    Opt().Options |= kBarStacked | kBarDataLabels | kBarXGrid;
    Mirrors().fillType = 0;
    Render("120\t-95\t60\t30\t20\n135\t110\t-72\t30\t20\n150\t98\t88\t30\t20");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "bar-stacked-grey"));
    Opt().Options = CBarOptions::kDefaultOptions | kBarDataLabels;
    Mirrors().fillType = 1;
    Render("-40\t-12\n-25\t-5\n-33\t-18");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "bar-negative-labels"));
}

// The business table with two missing values, read as gaps, stacked with labels: each stack
// holds the values present, labelled at the last of them.
TEST_F(BarGraphTest, GoldenImageWithGaps)
{
    // Empty cells are read as gaps under this number rule, so the two missing values are left out
    // of their stacks.
    table.SetNumberRule({.emptyGaps = true});
    Opt().Options |= kBarStacked | kBarDataLabels;
    Render("120\t95\t60\n135\t\t72\n150\t110\t\n128\t102\t81");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "bar-stacked-gaps"));
}

}   // namespace
