/*
 * Tests the line painter by rendering small tab-separated tables through GraphFixture and probing
 * the resulting pixels. Each test sets line options through Opt() and the fill mirror through
 * Mirrors(), calls Render, and then reads the painter's VerticalAxisLayout. Expected positions
 * come from PointAt, which maps a category and a value through that same layout, so the checks do
 * not depend on the plot's exact size in pixels. Count tallies pixels of one colour in a
 * rectangle, so a region can be asserted blank or inked.
 */
#include "graphs/LinePainter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/Markers.h"
#include "engine/Palette.h"
#include "engine/SettingsMirrors.h"
#include "graphs/GraphImage.h"
#include "graphs/LineGraph.h"
#include "settings/LineOptions.h"
#include "settings/ProfileStore.h"
#include "support/AsciiPicture.h"
#include "support/GoldenImage.h"
#include "support/GraphFixture.h"

namespace {

constexpr unsigned kPlain = kLineAutoRange | kLineSeriesInColumns;   // no grid, border, legend or markers

class LineGraphTest : public GraphFixture<CLineGraph, CLinePainter, CLineOptions> {
protected:
    LineGraphTest() { bTargetIsImage = true; }

    const VerticalAxisLayout& Layout() const { return Painter().Layout(); }

    Point PointAt(double category, double value) const
    {
        // Adds 0.5 so the point sits at the centre of the category's slot rather than its left
        // edge: category 2 maps to position 2.5.
        return {MapCategoryX(Layout(), category + 0.5), MapValueY(Layout(), value)};
    }

    // Counts pixels equal to c over the half-open rectangle [left, right) by [top, bottom) of the
    // fixture's canvas, so an empty or inverted rectangle gives 0.
    int Count(const Rect& rc, Color c) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += canvas->GetPixel(x, y) == c;
        return n;
    }
};

TEST_F(LineGraphTest, SeriesAndCategoriesFollowTheOrientation)
{
    struct Case {
        unsigned options;
        int categories;
        int series;
    } cases[] = {
        {kLineAutoRange | kLineLegend | kLineSeriesInColumns, 3, 4},
        {kLineAutoRange | kLineLegend, 4, 3},
    };
    // The same 3 x 4 table gives 3 categories of 4 series with series in columns, and 4 categories
    // of 3 series without that flag.
    for (const Case& c : cases) {
        Opt().Options = c.options;
        Render("1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12");
        const VerticalAxisLayout& lo = Layout();
        EXPECT_EQ(lo.nCategories, c.categories);
        const Rect& legend = lo.rcLegend;
        // Legend swatches are 7 x 7 and 12 pixels apart. The loop also probes one slot past the
        // last series, which must stay blank, so an extra legend entry fails the test.
        for (int i = 1; i <= c.series + 1; ++i) {
            const int y = legend.top + (i - 1) * 12;
            const int ink = Count(Rect::FromCorner(legend.left + 1, y, 7, 7), kBlack);
            EXPECT_EQ(ink > 0, i <= c.series) << "legend entry " << i;
        }
        // the last series (line colour slot series - 2) reaches the last category's centre
        const Point end = PointAt(c.categories - 1, 12);
        // The value 12 is the table's last cell in either orientation, so it is the last series at
        // the last category. Ink just left of that centre but none just right shows the line ends
        // at the point.
        EXPECT_GT(Count(Rect::FromCorner(end.x - 3, end.y - 1, 3, 3), SeriesColor(c.series - 2)), 0);
        EXPECT_EQ(Count(Rect::FromCorner(end.x + 1, end.y - 1, 3, 3), SeriesColor(c.series - 2)), 0);
    }
}

// Three flat series at 1, 5 and 9: line colours follow the 0-based series index.
TEST_F(LineGraphTest, LineColoursStartOneStepLate)
{
    struct Case {
        int fillType;
        Color colours[3];
        const char* what;
    } cases[] = {
        {1, {SeriesColor(15), SeriesColor(0), SeriesColor(1)}, "colour: black, blue, yellow"},
        {0, {kLightGrey, kBlack, kGrey}, "grey: light grey, black, grey"},
    };
    for (const Case& c : cases) {
        // fillType 1 selects colour fills and 0 grey ones. Each series is flat at a different
        // height, so the pixel halfway between the first two category centres lies on one series'
        // line only.
        Mirrors().fillType = c.fillType;
        Opt().Options = kPlain;
        const Bitmap& bmp = Render("1\t5\t9\n1\t5\t9\n1\t5\t9");
        const double values[] = {1, 5, 9};
        for (int s = 0; s < 3; ++s) {
            const Point a = PointAt(0, values[s]), b = PointAt(1, values[s]);
            EXPECT_EQ(bmp.At((a.x + b.x) / 2, a.y), c.colours[s]) << c.what << ", series " << s + 1;
        }
    }
}

TEST_F(LineGraphTest, MarkersFollowTheSeriesNumberAndTheirSize)
{
    struct Case {
        int size;
        int art;      // the pictures drawn
        int offset;   // top-left, left of and above the point
    } cases[] = {{5, 5, 2}, {7, 7, 3}, {9, 9, 4}, {6, 5, 3}};
    // The expected offset is size / 2 rounded down (5 gives 2, 6 gives 3), while an even size
    // draws the picture of the next smaller odd size.
    for (const Case& c : cases) {
        Opt().Options = kPlain | kLineMarkers;
        Opt().Marker = c.size;
        const Bitmap& bmp = Render("1\t5\t7");   // three series, one category: lone points
        // Series 1, at value 1, is not checked. Series 2 and 3 sit at 5 and 7, and MarkerArt takes
        // the 0-based series index.
        for (int s = 1; s < 3; ++s) {
            const Point p = PointAt(0, s == 1 ? 5 : 7);
            EXPECT_TRUE(MatchesPicture(bmp, {p.x - c.offset, p.y - c.offset}, MarkerArt(s, c.art), kBlack))
                << "series " << s + 1 << " size " << c.size;
        }
    }
    Opt().Options = kPlain;
    Render("1\t5\t7");
    const Rect& plot = Layout().rcPlot;
    const Rect inside{plot.left + 4, plot.top, plot.right, plot.bottom - 3};   // off the axis lines and ticks
    EXPECT_EQ(Count(inside, kBlack), 0);                                       // no markers: a lone point draws nothing
    EXPECT_EQ(Count(inside, SeriesColor(0)), 0);
}

// Series 2 (a filled square marker, blue line) flat at 5: the marker covers the segment that
// ends at its point, and the next segment covers the marker.
TEST_F(LineGraphTest, EachMarkerLiesBetweenItsTwoSegments)
{
    // Three rows of 1 and 5 put series 2 at 5 across three categories, so the middle point has a
    // segment on each side.
    Opt().Options = kPlain | kLineMarkers;
    const Bitmap& bmp = Render("1\t5\n1\t5\n1\t5");
    const Point p = PointAt(1, 5);
    // Left of the point, the marker's black covers the incoming segment. The point and its right
    // side carry the outgoing segment's colour, drawn afterwards. One pixel above the line is
    // still marker.
    EXPECT_EQ(bmp.At(p.x - 1, p.y), kBlack);
    EXPECT_EQ(bmp.At(p.x - 2, p.y), kBlack);
    EXPECT_EQ(bmp.At(p.x, p.y), SeriesColor(0));
    EXPECT_EQ(bmp.At(p.x + 2, p.y), SeriesColor(0));
    EXPECT_EQ(bmp.At(p.x, p.y - 1), kBlack);
    const Point first = PointAt(0, 5);
    EXPECT_EQ(bmp.At(first.x, first.y), SeriesColor(0));   // the first point has no segment before it
    EXPECT_EQ(bmp.At(first.x - 1, first.y), kBlack);
}

TEST_F(LineGraphTest, SpecifiedRangeClipsLinesToThePlotAndMarkersTwoPixelsOutside)
{
    Mirrors().fillType = 0;   // series 1 draws light grey, which nothing else uses
    Opt().SetTitle("");
    Opt().Options = kLineSeriesInColumns | kLineMarkers;
    Opt().Marker = 9;
    Opt().YMin = 0;
    Opt().YMax = 9;
    // The axis top under the range 0 .. 9 is read from a first render because it need not equal
    // YMax. The second table puts its third value exactly on that top.
    Render("1");
    const double top = Layout().axis.axisMax;
    // One series of four categories. The value 25 lies far above the range, so its line must be
    // cut off at the plot's top edge.
    Render("2\n25\n" + std::to_string(top) + "\n3");
    const VerticalAxisLayout& lo = Layout();
    const Rect& plot = lo.rcPlot;
    const Rect image = graph.GetImageRect();
    const Rect above{plot.left, image.top + 1, plot.right, plot.top};
    EXPECT_EQ(Count(above, kLightGrey), 0);
    EXPECT_GT(Count({plot.left, plot.top, plot.right, plot.top + 1}, kLightGrey), 0);   // the line leaves here
    const Point p = PointAt(2, top);
    // ASSERT because the marker checks below rely on this point lying on the plot's top row.
    ASSERT_EQ(p.y, plot.top);
    // A 9-pixel marker on the top row would reach four rows above it. Black must stop at plot.top
    // - 2, and that row must still hold some.
    EXPECT_EQ(Count({plot.left, image.top + 1, plot.right, plot.top - 2}, kBlack), 0);
    EXPECT_GT(Count(Rect::FromCorner(p.x - 4, plot.top - 2, 9, 1), kBlack), 0);

    // With auto-ranging on, the axis must take in 25 even though YMin and YMax are still set.
    Opt().Options |= kLineAutoRange;
    Render("2\n25\n" + std::to_string(top) + "\n3");
    EXPECT_GE(Layout().axis.axisMax, 25);
}

TEST_F(LineGraphTest, ValueExtent)
{
    struct Case {
        unsigned options;
        double yMin, yMax;
        const char* cells;
        double dataMin, dataMax;
        const char* what;
    } cases[] = {
        {kPlain, 0, 0, "50\t80", 50, 80, "auto-ranging alone keeps the extent"},
        {kPlain | kLineOriginY, 0, 0, "50\t80", 0, 80, "Y = 0: an extent above 0 starts at 0"},
        {kPlain | kLineOriginY, 0, 0, "-50\t-80", -80, 0, "Y = 0: an extent below 0 ends at 0"},
        {kPlain | kLineOriginY, 0, 0, "-5\t5", -5, 5, "Y = 0: a mixed extent is kept"},
        {kPlain, 0, 0, "-50\t-80", -80, -50, "negative without Y = 0"},
        {kLineSeriesInColumns | kLineOriginY, 50, 80, "1\t2", 50, 80, "a specified range ignores Y = 0"},
        {kLineSeriesInColumns, 0, 0, "1\t2", 0, 1, "the range after a restart widens to 0 .. 1"},
        {kLineSeriesInColumns, 7, 7, "1\t2", 0, 7, "a range of one value widens to 0"},
        {kPlain, 0, 0, "Total\tx\n50\t80", 0, 80, "a header row of text counts as 0"},
        {kPlain, 0, 0, "5\t5\n5\t5", 0, 5, "all equal: widened to 0"},
    };
    for (const Case& c : cases) {
        Opt().Options = c.options;
        Opt().YMin = c.yMin;
        Opt().YMax = c.yMax;
        Render(c.cells);
        EXPECT_EQ(Layout().axis.dataMin, c.dataMin) << c.what;
        EXPECT_EQ(Layout().axis.dataMax, c.dataMax) << c.what;
    }
    Opt().Options = kPlain;
    // One series of two equal values. The extent widens to 0 .. 5, yet the line must stay
    // horizontal at 5 from the first centre to the second, in series 1's colour fill.
    const Bitmap& bmp = Render("5\n5");
    const Point a = PointAt(0, 5), b = PointAt(1, 5);
    for (int x = a.x; x < b.x; ++x)
        ASSERT_EQ(bmp.At(x, a.y), SeriesColor(15)) << x;   // a horizontal line at 5
}

TEST_F(LineGraphTest, BadShapesDrawWithoutFailing)
{
    const char* tables[] = {"",
                            "0",
                            "7",
                            "0\t0\n0\t0",
                            "Total\tx",
                            "5\t5\t5",
                            "-3\t-3",
                            "1e308\t-1e308",
                            "nan\tinf\n1\t2",
                            "inf\t-inf\nnan\t3",
                            "1.7e308\t1.7e308\n-1.7e308\t-1.7e308",
                            "1e400\t-1e400"};
    targetFill = kUntouchedGrey;
    for (unsigned options : {CLineOptions::kDefaultOptions, 0x60Fu, 0x2CFu}) {
        for (const char* cells : tables) {
            Opt().Options = options;
            Opt().YMin = 1;
            Opt().YMax = 1e300;
            // Each table is drawn at the default size, at 16 x 16 and at 800 x 400 placed at 300,
            // 100. An empty string from RenderFault is the passing result each time.
            Render(cells);
            EXPECT_EQ(RenderFault(options & kLineBorder), "") << cells << " options " << options;
            Render(cells, 16, 16);
            EXPECT_EQ(RenderFault(options & kLineBorder), "") << cells << " 16 x 16, options " << options;
            Render(cells, 800, 400, 300, 100);   // negative offsets
            EXPECT_EQ(RenderFault(options & kLineBorder), "") << cells << " 800 x 400, options " << options;
        }
    }
}

// Under the gap rule an empty cell is a missing value: no marker, no segment to or from it, and
// the extent leaves it out; under the zero rule it is 0 as ever.
TEST_F(LineGraphTest, EmptyCellsBreakTheLineUnderTheGapRule)
{
    Opt().Options = kPlain | kLineMarkers;
    Opt().Marker = 5;
    // emptyGaps makes an empty cell a missing value rather than 0.
    table.SetNumberRule({.emptyGaps = true});
    Mirrors().fillType = 0;                           // a light grey line, apart from the black markers and ticks
    // With series in columns the rows are categories, and only categories 1, 3 and 4 hold values:
    // 40, 60 and 50.
    const Bitmap gaps = Render("\n40\n\n60\n50\n");   // leading, inner and trailing gaps
    const Color line = kLightGrey;
    EXPECT_EQ(Layout().axis.dataMin, 40) << "missing values left out of the extent";
    EXPECT_EQ(Layout().axis.dataMax, 60);
    // A size-5 marker reaches 2 pixels on either side of its point, so the 4-pixel margins used
    // below keep markers out of the line counts.
    const Point first = PointAt(1, 40), second = PointAt(3, 60), third = PointAt(4, 50);
    // Nothing of the line between categories 1 and 3, nor before 1 or after 4.
    EXPECT_EQ(Count({Layout().rcPlot.left + 1, Layout().rcPlot.top, first.x - 4, Layout().rcPlot.bottom}, line), 0);
    EXPECT_EQ(Count({first.x + 4, Layout().rcPlot.top, second.x - 4, Layout().rcPlot.bottom}, line), 0);
    EXPECT_EQ(Count({third.x + 4, Layout().rcPlot.top, Layout().rcPlot.right, Layout().rcPlot.bottom}, line), 0);
    // The present neighbours are joined, and every present point has its marker.
    EXPECT_GT(Count({second.x + 4, Layout().rcPlot.top, third.x - 4, Layout().rcPlot.bottom}, line), 0);
    for (const Point& p : {first, second, third})
        EXPECT_GT(Count({p.x - 2, p.y - 2, p.x + 3, p.y + 3}, kBlack), 0) << p.x;
    EXPECT_EQ(Count({PointAt(0, 0).x - 4, Layout().rcPlot.top, PointAt(0, 0).x + 4, Layout().rcPlot.bottom}, kBlack), 0)
        << "no marker at a missing value";

    // An empty rule reads empty cells as 0 again, so categories 0 and 2 become points at 0 and the
    // line now crosses the former gap.
    table.SetNumberRule({});
    Render("\n40\n\n60\n50\n");
    EXPECT_EQ(Layout().axis.dataMin, 0) << "the zero rule";
    EXPECT_GT(Count({PointAt(1, 0).x + 4, Layout().rcPlot.top, PointAt(3, 0).x - 4, Layout().rcPlot.bottom}, line), 0);
}

// A series of nothing but missing values draws nothing; every series keeps its legend entry.
TEST_F(LineGraphTest, AllMissingDrawsAxesAndLegendOnly)
{
    Opt().Options = kPlain | kLineMarkers | kLineLegend;
    table.SetNumberRule({.emptyGaps = true});
    targetFill = kUntouchedGrey;
    // Two rows of two empty cells: two series with no value at all.
    Render("\t\n\t");
    EXPECT_EQ(RenderFault(false), "");
    // With no value present the extent still starts at 0.
    EXPECT_EQ(Layout().axis.dataMin, 0);
    // Right of the value ticks and above the category ticks.
    const Rect inside{Layout().rcPlot.left + 4, Layout().rcPlot.top, Layout().rcPlot.right, Layout().rcPlot.bottom - 4};
    // Every inner plot pixel must be white, so no line, no marker and none of the target's grey
    // fill may remain there.
    EXPECT_EQ(Count(inside, kWhite), inside.Width() * inside.Height());
}

TEST_F(LineGraphTest, GoldenImages)
{
    // Six categories of three series, drawn with the fixture's starting options.
    Render("12\t30\t21\n18\t26\t24\n15\t33\t29\n24\t31\t35\n21\t38\t40\n29\t35\t44");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "line-markers"));

    Mirrors().fillType = 0;
    // Auto-ranging is off with a range of 0 .. 30, so -6 and 41 fall outside it.
    Opt().Options = CLineOptions::kDefaultOptions & ~kLineAutoRange;
    Opt().Options |= kLineLegend;
    Opt().Marker = 7;
    Opt().YMin = 0;
    Opt().YMax = 30;
    Render("12\t30\t21\t5\n18\t-6\t24\t9\n15\t33\t29\t14\n24\t41\t35\t20\n21\t38\t40\t17\n29\t35\t44\t26");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "line-range-grey"));

    // Three series of four months, South missing in February and East in March.
    Mirrors().fillType = 1;
    Opt().Options = CLineOptions::kDefaultOptions | kLineLegend;
    Opt().Marker = 5;
    table.SetNumberRule({.emptyGaps = true});
    // South is empty in the second row and East in the third. Under the gap rule both break their
    // lines.
    Render("120\t95\t60\n135\t\t72\n150\t110\t\n128\t102\t81\n");
    EXPECT_TRUE(MatchesGolden(CaptureImage(), "line-gaps"));
}

}   // namespace
