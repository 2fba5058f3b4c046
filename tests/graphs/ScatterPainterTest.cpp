/*
 * Tests the scatter graph and its painter by rendering tab- and newline-separated cell text
 * through the fixture, then checking the painter's shape, series count, extents and mappings, the
 * layout's rectangles and scales, and the pixels of the bitmap. Each test sets option bits,
 * titles, marker size, range and number rule on the fixture before each Render. It reads
 * Painter(), Layout() and the bitmap only after that call. Settings carry over between renders
 * within a test, so a loop case inherits whatever the case before it left set. TearDown resets
 * only the settings mirrors.
 */
#include "graphs/ScatterPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/NumberFormat.h"
#include "engine/Palette.h"
#include "engine/SettingsMirrors.h"
#include "graphs/GraphImage.h"
#include "graphs/PlotEngine.h"
#include "graphs/ScatterGraph.h"
#include "settings/ProfileStore.h"
#include "settings/ScatterOptions.h"
#include "support/GoldenImage.h"
#include "support/GraphFixture.h"

namespace {

// The colour the second series is expected to take in colour mode, in the test of line colours.
constexpr Color kBlue{0xFF0000};   // colour slot 0 in the default colour order

// Only the data drawing: no gridlines, border or legend.
constexpr uint32_t kPlain = kScatterAutoRange | kScatterSeriesInColumns;

// Fixture over the scatter graph, painter and options types, with shortcuts to the latest render's
// layout and a pixel counter used to look for ink in label bands and rows.
class ScatterGraphTest : public GraphFixture<CScatterGraph, CScatterPainter, CScatterOptions> {
protected:
    // The fill type is set through the mirrors in several tests; resetting them here stops a
    // grey-mode setting from reaching the next test.
    void TearDown() override { Mirrors() = SettingsMirrors{}; }

    const ScatterLayout& Layout() const { return Painter().Layout(); }
    const Rect& Plot() const { return Layout().rcPlot; }

    // With all three titles empty, the layout gives up the title row above, the X title row below
    // and the Y title column on the left (see the plot rectangles in the layout test).
    void NoTitles()
    {
        Opt().SetTitle("");
        Opt().SetXaxisLabel("");
        Opt().SetYaxisLabel("");
    }

    // Pixels of colour c in row y from x1 to x2 (exclusive), within the bitmap.
    static int CountInRow(const Bitmap& bmp, int y, int x1, int x2, Color c)
    {
        int n = 0;
        // Only x is clamped to the bitmap's width; y is used as given, so callers pass a row
        // inside the bitmap.
        for (int x = std::max(x1, 0); x < std::min(x2, bmp.width); ++x)
            n += bmp.At(x, y) == c;
        return n;
    }
};

// One column of cell text with values r % 7 and no newline after the last cell, e.g. 3 rows give
// "0\n1\n2".
std::string Column(int rows)
{
    std::string cells;
    for (int r = 0; r < rows; ++r)
        cells += std::to_string(r % 7) + (r + 1 < rows ? "\n" : "");
    return cells;
}

TEST_F(ScatterGraphTest, TheEngineCreatesTheScatterGraph)
{
    CPlotEngine engine(store);
    // The engine must know the scatter type, report it back, and hand out an object that really is
    // a CScatterGraph.
    ASSERT_NE(engine.Lookup(kGraphScatter), nullptr);
    EXPECT_EQ(engine.Lookup(kGraphScatter)->GraphType(), kGraphScatter);
    EXPECT_NE(dynamic_cast<CScatterGraph*>(engine.Lookup(kGraphScatter)), nullptr);
}

TEST_F(ScatterGraphTest, TableShapesMakeSeriesExtentsAndLegendEntries)
{
    // One table and orientation with the shape, series count and X extent the painter must derive
    // from it; OneLine and EachCell cases expect an X extent that starts at 0 although their
    // implied X runs from 1.
    struct Case {
        const char* cells;
        bool inColumns;
        ScatterShape shape;
        int nSeries;
        double xMin, xMax;
        const char* what;
    } cases[] = {
        {"1\t10\t20\n2\t11\t21\n3\t12\t22\n4\t13\t23\n5\t14\t24", true, ScatterShape::General, 2, 1, 5,
         "X, Y1, Y2 over 5 rows: two series of five points"},
        {"1\t10\t20\n2\t11\t21\n3\t12\t22\n4\t13\t23\n5\t14\t24", false, ScatterShape::General, 4, 1, 20,
         "the same in rows: rows 1 to 4 over the X values of row 0"},
        {"3\n8\n1\n9\n4\n6", true, ScatterShape::OneLine, 1, 0, 6, "one column: one series at X = 1 .. 6"},
        {"3\t8\t1\t9\t4\t6", false, ScatterShape::OneLine, 1, 0, 6, "one row in rows: one series at X = 1 .. 6"},
        {"3\t8\t1\t9\t4\t6", true, ScatterShape::EachCell, 6, 0, 1, "one row in columns: six series at X = 1"},
        {"3\n8\n1", false, ScatterShape::EachCell, 3, 0, 1, "one column in rows: three series at X = 1"},
        {"7", true, ScatterShape::OneLine, 1, 0, 1, "one cell"},
        {"7", false, ScatterShape::OneLine, 1, 0, 1, "one cell in rows"},
    };
    for (const Case& c : cases) {
        Opt().Options = kScatterAutoRange | kScatterMarkers | kScatterLegend |
                        (c.inColumns ? unsigned(kScatterSeriesInColumns) : 0u);
        const Bitmap& bmp = Render(c.cells);
        EXPECT_EQ(Painter().Shape(), c.shape) << c.what;
        EXPECT_EQ(Painter().SeriesCount(), c.nSeries) << c.what;
        EXPECT_EQ(Painter().Extent().xMin, c.xMin) << c.what;
        EXPECT_EQ(Painter().Extent().xMax, c.xMax) << c.what;
        // Legend entry i is a 7-pixel marker centred at (left + 4, top + (i - 1) * 12 + 3).
        const Rect& legend = Layout().rcLegend;
        // The last legend entry must be drawn and the slot 12 pixels below it left white, which
        // pins the entry count. With 2 series, the last marker centre sits at top + 15 and the
        // empty slot at top + 27.
        const int lastY = legend.top + (c.nSeries - 1) * 12 + 3;
        EXPECT_EQ(bmp.At(legend.left + 4, lastY), kBlack) << c.what;
        EXPECT_EQ(bmp.At(legend.left + 4, lastY + 12), kWhite) << c.what;
    }
}

TEST_F(ScatterGraphTest, PointsOfEachShapeLandOnTheirMappedPixels)
{
    struct Case {
        const char* cells;
        bool inColumns;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        {"3\n8\n1", true, {{1, 3}, {2, 8}, {3, 1}}},
        {"3\t8\t1", true, {{1, 3}, {1, 8}, {1, 1}}},
        {"2\t5\t9\n4\t1\t6", false, {{2, 4}, {5, 1}, {9, 6}}},
        {"-2\t5\n3\t-1\n4\t6", true, {{-2, 5}, {3, -1}, {4, 6}}},
    };
    for (const Case& c : cases) {
        Opt().Options = kScatterAutoRange | kScatterMarkers | (c.inColumns ? unsigned(kScatterSeriesInColumns) : 0u);
        // A 9-pixel marker has its centre on the mapped pixel, so a black centre shows the point
        // was drawn there.
        Opt().Marker = 9;
        const Bitmap& bmp = Render(c.cells);
        const ScatterLayout& lo = Layout();
        for (auto [x, y] : c.points) {
            // The expected mapping truncates with int(). For example, x = 2 on an axis 0 .. 10
            // over 400 pixels gives left + 80. MapX and MapY must agree exactly with this.
            const int px = Plot().left + int((x - lo.xAxis.axisMin) / lo.xAxis.span * lo.nPlotWidth);
            const int py = Plot().bottom - int((y - lo.yAxis.axisMin) / lo.yAxis.span * lo.nPlotHeight);
            EXPECT_EQ(Painter().MapX(x), px);
            EXPECT_EQ(Painter().MapY(y), py);
            EXPECT_EQ(bmp.At(px, py), kBlack) << c.cells << " point " << x << "," << y;   // the marker's centre
        }
    }
}

TEST_F(ScatterGraphTest, AxesCrossAtTheDataOrigin)
{
    struct Case {
        const char* cells;
        uint32_t flags;
        double xMin, xMax;
        const char* what;
    } cases[] = {
        {"-10\t-5\n30\t20", kPlain, -10, 30, "mixed signs: inside the plot, on the ticks of 0"},
        {"5\t-5\n9\t20", kPlain, 5, 9, "X from 5 to 9: the extent is not stretched"},
        {"5\t-5\n9\t20", kPlain | kScatterOriginX, 0, 9, "X = 0 set: the extent starts at 0"},
        {"-9\t5\n-5\t20", kPlain | kScatterOriginX, -9, 0, "all X negative: the extent ends at 0"},
        {"5\t5\n9\t20", kPlain | kScatterOriginY, 5, 9, "Y = 0 set: Y starts at 0"},
    };
    for (const Case& c : cases) {
        Opt().Options = c.flags;
        const Bitmap& bmp = Render(c.cells);
        const ScatterLayout& lo = Layout();
        const ScatterExtent& e = Painter().Extent();
        EXPECT_EQ(e.xMin, c.xMin) << c.what;
        EXPECT_EQ(e.xMax, c.xMax) << c.what;
        int x0 = Plot().left, y0 = Plot().bottom;
        // Expected crossing: the left or bottom edge by default, the far edge when every value is
        // at most 0, and otherwise nAbove intervals in from the right or top. For example, 4
        // intervals, nAbove 3 and 400 pixels give x0 = right - 300.
        if (e.xMax <= 0)
            x0 = Plot().right;
        else if (e.xMin < 0)
            x0 = int(Plot().right - lo.xAxis.nAbove * double(lo.nPlotWidth) / lo.xAxis.nIntervals);
        if (e.yMax <= 0)
            y0 = Plot().top;
        else if (e.yMin < 0)
            y0 = Plot().top + int(lo.yAxis.nAbove * double(lo.nPlotHeight) / lo.yAxis.nIntervals);
        EXPECT_EQ(lo.crossing, (Point{x0, y0})) << c.what;
        // The crossing is computed from interval counts and MapX from the value, so only a
        // one-pixel difference from truncation is allowed.
        if (e.xMin < 0 && e.xMax > 0) {
            EXPECT_LE(std::abs(x0 - Painter().MapX(0)), 1) << c.what;
        }
        if (c.flags & kScatterOriginY) {
            EXPECT_EQ(Painter().Extent().yMin, 0) << c.what;
        }
        // The axis lines must run the full height and width of the plot at the crossing, unbroken
        // by markers or gridlines.
        for (int y = Plot().top; y < Plot().bottom; ++y)
            ASSERT_EQ(bmp.At(x0, y), kBlack) << c.what << ": vertical axis line at row " << y;
        for (int x = Plot().left; x < Plot().right; ++x)
            ASSERT_EQ(bmp.At(x, y0), kBlack) << c.what << ": horizontal axis line at column " << x;
    }
}

TEST_F(ScatterGraphTest, AllNegativeXMovesTheYAxisLabelsToTheRightEdge)
{
    Opt().Options = kScatterAutoRange | kScatterSeriesInColumns | kScatterYGrid;
    NoTitles();
    const int vlw = ValueLabelWidthNow();
    for (bool negative : {true, false}) {
        const Bitmap& bmp = Render(negative ? "-9\t1\n-2\t9" : "2\t1\n9\t9");
        const ScatterLayout& lo = Layout();
        const Rect& inset = lo.rcInset;
        EXPECT_EQ(lo.bYAxisAtRight, negative);
        // With all X negative, the Y labels move right: the plot's left margin shrinks to 3 and
        // the right margin grows from 16 to the label width.
        EXPECT_EQ(Plot().left, negative ? inset.left + 3 : inset.left + vlw);
        EXPECT_EQ(Plot().right, negative ? inset.right - vlw : inset.right - 16);
        // The row of the second tick (not 0, so it has a gridline).
        const int y = int(Plot().bottom - double(lo.nPlotHeight) / lo.yAxis.nIntervals);
        // Ink is counted on rows y and y + 1 in the label band, which starts 7 pixels right of the
        // plot or ends 3 pixels left of it. Exactly one side may hold labels.
        const int labelsRight = CountInRow(bmp, y, Plot().right + 7, Plot().right + 7 + vlw, kBlack) +
                                CountInRow(bmp, y + 1, Plot().right + 7, Plot().right + 7 + vlw, kBlack);
        const int labelsLeft = CountInRow(bmp, y, Plot().left - vlw - 3, Plot().left - 3, kBlack) +
                               CountInRow(bmp, y + 1, Plot().left - vlw - 3, Plot().left - 3, kBlack);
        EXPECT_EQ(labelsRight > 0, negative);
        EXPECT_EQ(labelsLeft > 0, !negative);
        // The tick's outer end, which no gridline covers, and where the dashed gridline starts.
        const int tickStart = negative ? Plot().right - 3 : Plot().left - 2;
        const int outer = negative ? tickStart + 4 : tickStart, beyond = negative ? outer + 1 : outer - 1;
        EXPECT_EQ(bmp.At(outer, y), kBlack);
        EXPECT_EQ(bmp.At(beyond, y), kWhite);
        // The dashed grey gridline starts at the plot's left edge when the axis is at the right,
        // and 5 pixels in when the axis is on the left; the pixel before it is not grey.
        const int gridStart = negative ? Plot().left : Plot().left + 5;
        EXPECT_EQ(bmp.At(gridStart, y), kGrey);
        EXPECT_NE(bmp.At(gridStart - 1, y), kGrey);
    }
}

TEST_F(ScatterGraphTest, LayoutFollowsTitlesLegendAndScale)
{
    const int vlw = ValueLabelWidthNow();
    // 480 x 180 in a target of the same size: inset (5, 3, 474, 175).
    constexpr int L = 5, T = 3, R = 474, B = 175;
    std::string longColumn = Column(2000);
    struct Case {
        std::string cells;
        bool titles;
        bool legend;
        Rect plot;
        bool xScaled, yScaled;
        const char* what;
    } cases[] = {
        {"1\t2\n3\t4", true, false, {L + vlw + 20, T + 17, R - 16, B - 20 - 17}, false, false, "all titles, no legend"},
        {"1\t2\n3\t4", true, true, {L + vlw + 20, T + 17, R - 30, B - 20 - 17}, false, false, "with the legend"},
        {"1\t2\n3\t4", false, false, {L + vlw, T + 3, R - 16, B - 20}, false, false, "no titles"},
        {"1000\t2\n5000\t4",
         false,
         false,
         {L + vlw, T + 3, R - 16, B - 20 - 17},
         true,
         false,
         "X labels in thousands take the X title row"},
        {"1\t2000\n3\t4000",
         false,
         false,
         {L + vlw + 20, T + 3, R - 16, B - 20},
         false,
         true,
         "Y labels in thousands take the Y title column"},
        {longColumn,
         false,
         false,
         {L + vlw, T + 3, R - 16, B - 20},
         false,
         false,
         "one column of 2000 rows: X runs to 2000 but is never scaled"},
    };
    for (const Case& c : cases) {
        Opt().Options = kScatterAutoRange | kScatterSeriesInColumns | (c.legend ? unsigned(kScatterLegend) : 0u);
        if (!c.titles)
            NoTitles();
        Render(c.cells);
        EXPECT_EQ(Plot(), c.plot) << c.what;
        EXPECT_EQ(Layout().xScale.scaled, c.xScaled) << c.what;
        EXPECT_EQ(Layout().yScale.scaled, c.yScaled) << c.what;
        // The X label width is the plot width divided by the interval count, in integer division.
        EXPECT_EQ(Layout().nXLabelWidth, Layout().nPlotWidth / Layout().xAxis.nIntervals) << c.what;
        if (c.legend) {
            // The legend is 25 pixels wide at the right of the inset, running from the plot's top
            // to B - 37 inclusive.
            EXPECT_EQ(Layout().rcLegend, Rect::FromCorner(R - 25, T + 17, 25, B - 20 - (T + 17) + 1)) << c.what;
        }
        // NoTitles persists across renders, so the titles are restored after each case. The next
        // case then starts with titles unless it clears them again.
        Opt().SetTitle("<Graph Title>");
        Opt().SetXaxisLabel("<X axis label>");
        Opt().SetYaxisLabel("<Y axis label>");
    }
}

TEST_F(ScatterGraphTest, TickLabelsAreDividedByTheScaleFactor)
{
    Opt().Options = kPlain;
    NoTitles();
    const Bitmap& bmp = Render("1000\t2\n5000\t4");
    const ScatterLayout& lo = Layout();
    ASSERT_TRUE(lo.xScale.scaled);
    ASSERT_EQ(lo.xScale.exponent, 3);
    // The label of the last X tick, drawn as its own canvas would draw it.
    const int n = lo.xAxis.nIntervals;
    // The last tick's x, n intervals of width / n each, truncated as the painter truncates.
    const int x = Plot().left + int(n * (double(lo.nPlotWidth) / n));
    // The label box is centred on the tick, 2 pixels below the plot and 18 high. The same text,
    // divided by 10^3, is drawn on a separate canvas of the image's size so the two can be
    // compared pixel by pixel, ink or no ink. For example, a tick value of 6000 would be drawn as
    // 6.
    const Rect rc = Rect::FromCorner(x - lo.nXLabelWidth / 2 + 1, Plot().bottom + 2, lo.nXLabelWidth, 18);
    Canvas expected(480, 180);
    expected.DrawText(FormatNumber(AxisTickValue(lo.xAxis, n) / 1000), rc, kDtCenter | kDtVCenter);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int px = rc.left; px < std::min(rc.right, bmp.width); ++px)
            if (px != x) {   // the tick
                ASSERT_EQ(bmp.At(px, y) == kBlack, expected.GetPixel(px, y) == kBlack) << px << "," << y;
            }
}

TEST_F(ScatterGraphTest, LineColoursFollowTheZeroBasedIndexAndMarkersTheNumber)
{
    struct Case {
        int fillType;
        Color series1, series2;
        const char* what;
    } cases[] = {
        {1, SeriesColor(15), kBlue, "colour: series 1 takes slot 15 (black), series 2 slot 0 (blue)"},
        {0, kLightGrey, kBlack, "grey: series 1 light grey, series 2 black"},
    };
    // Column 0 is X (0 and 10); columns 1 and 2 are two Y series held at 1 and at 3.
    const char* cells = "0\t1\t3\n10\t1\t3";   // two horizontal series, at y = 1 and y = 3
    for (const Case& c : cases) {
        Mirrors().fillType = c.fillType;
        // Forcing Y to start at 0 keeps y = 1 off the bottom edge, so both lines lie inside the
        // plot.
        Opt().Options = kPlain | kScatterOriginY | kScatterConnect;
        const Bitmap& bmp = Render(cells);
        // At X = 5, halfway along, each pixel belongs to a line and to no marker.
        const int xm = Painter().MapX(5);
        EXPECT_EQ(bmp.At(xm, Painter().MapY(1)), c.series1) << c.what;
        EXPECT_EQ(bmp.At(xm, Painter().MapY(3)), c.series2) << c.what;
    }
    EXPECT_EQ(SeriesColor(15), kBlack);

    // Markers: series 1 the filled diamond (its 7-pixel corners are transparent), series 2
    // the filled square.
    Opt().Options = kPlain | kScatterOriginY | kScatterMarkers;
    Opt().Marker = 7;
    const Bitmap& bmp = Render(cells);
    const int x = Painter().MapX(10);
    const int y1 = Painter().MapY(1), y3 = Painter().MapY(3);
    EXPECT_EQ(bmp.At(x, y1), kBlack);
    // A 7-pixel diamond leaves the corner at (-3, -3) white; the square fills -3 .. +3 on both
    // axes, so (+3, +3) is black and (+4, +3) is white.
    EXPECT_EQ(bmp.At(x - 3, y1 - 3), kWhite);
    EXPECT_EQ(bmp.At(x - 3, y3 - 3), kBlack);
    EXPECT_EQ(bmp.At(x + 3, y3 + 3), kBlack);
    EXPECT_EQ(bmp.At(x + 4, y3 + 3), kWhite);
}

TEST_F(ScatterGraphTest, ConnectedPointsZigZagInTableOrder)
{
    Opt().Options = kPlain | kScatterOriginY | kScatterConnect;
    // Rows (3, 2), (9, 8), (5, 2): joined in table order, the segments go up to (9, 8) and back
    // down.
    const Bitmap& bmp = Render("3\t2\n9\t8\n5\t2");
    const CScatterPainter& p = Painter();
    // In table order both segments cross the row of y = 5 (at x = 6 and x = 7); sorted by X
    // one would, and another would run along y = 2 from x = 3 to x = 5.
    const int y = p.MapY(5);
    int runs = 0;
    // Counts runs of black along the row of y = 5, one for each segment crossing it. Two runs
    // means both segments were drawn.
    for (int x = p.MapX(3) + 1; x < p.MapX(9); ++x)
        runs += bmp.At(x, y) == kBlack && bmp.At(x - 1, y) != kBlack;
    EXPECT_EQ(runs, 2);
    // Sorting by X would join (3, 2) and (5, 2) along y = 2; in table order (4, 2) stays white.
    EXPECT_EQ(bmp.At(p.MapX(4), p.MapY(2)), kWhite);
}

TEST_F(ScatterGraphTest, WithoutMarkersOrLinesTheSeriesDrawNothing)
{
    // The two tables have the same extents, so only their points differ.
    for (uint32_t series : {0u, unsigned(kScatterMarkers), unsigned(kScatterConnect)}) {
        Opt().Options =
            kScatterAutoRange | kScatterSeriesInColumns | kScatterXGrid | kScatterYGrid | kScatterLegend | series;
        // Both tables give X and Y from 0 to 10, so axes, grid and legend match. The images differ
        // only if points or lines are drawn, and the two images are kept as values to be compared
        // whole.
        const Bitmap rising = Render("0\t0\n10\t10");
        const Bitmap falling = Render("0\t10\n10\t0");
        EXPECT_EQ(rising == falling, series == 0) << "series bits " << series;
    }
}

TEST_F(ScatterGraphTest, SpecifiedRangeClipsLinesToThePlotAndMarkersTwoPixelsBeyond)
{
    NoTitles();
    Opt().XMin = 0;
    Opt().XMax = 10;
    Opt().YMin = 0;
    Opt().YMax = 10;
    // A segment to a value far above the range leaves the plot at its top row. In grey mode the
    // first series is the only light grey of the image.
    Mirrors().fillType = 0;
    Opt().Options = kScatterSeriesInColumns | kScatterConnect;
    // The point (6, 25) lies far above the 0 .. 10 range, so the segment to it must stop at the
    // plot's top row, with no light grey above it.
    const Bitmap& lines = Render("5\t5\n6\t25");
    EXPECT_GT(CountInRow(lines, Plot().top, Plot().left, Plot().right, kLightGrey), 0);
    for (int y = 0; y < Plot().top; ++y)
        ASSERT_EQ(CountInRow(lines, y, 0, lines.width, kLightGrey), 0) << "line above the plot at row " << y;

    // 9-pixel diamonds on the plot's top row and on its left edge (between two tick rows, clear
    // of the labels): cut 2 pixels outside the plot under the specified range, whole with
    // auto-ranging over the same axes.
    Opt().Options = kScatterSeriesInColumns | kScatterMarkers;
    Opt().Marker = 9;
    // A first render fixes the Y axis that the next two renders must reproduce; the ASSERTs at the
    // top of the loop check they do.
    Render("0\t0\n10\t10");
    const ValueAxis y = Layout().yAxis;
    // A third point at X = 0 halfway between the axis minimum and the first tick sits on the left
    // edge, clear of tick labels.
    const std::string onTheLeftEdge = "0\t0\n10\t10\n0\t" + FormatNumber(y.axisMin + y.step / 2);
    for (bool autoRange : {false, true}) {
        Opt().Options = kScatterSeriesInColumns | kScatterMarkers | (autoRange ? unsigned(kScatterAutoRange) : 0u);
        // Under the specified range, a further point at (5, axisMax) puts a marker's centre on the
        // plot's top row.
        const Bitmap& bmp = Render(autoRange ? onTheLeftEdge : onTheLeftEdge + "\n5\t" + FormatNumber(y.axisMax));
        ASSERT_EQ(Layout().yAxis.axisMax, y.axisMax);
        ASSERT_EQ(Layout().xAxis.axisMin, 0);
        const int yLeft = Painter().MapY(y.axisMin + y.step / 2);
        // Two pixels outside the plot the marker is drawn in both modes. Four pixels outside it is
        // cut under the specified range and whole under auto-ranging.
        EXPECT_EQ(bmp.At(Plot().left - 2, yLeft), kBlack) << autoRange;
        EXPECT_EQ(bmp.At(Plot().left - 4, yLeft), autoRange ? kBlack : kWhite) << autoRange;
        if (autoRange)
            continue;
        const int xTop = Painter().MapX(5);
        ASSERT_EQ(Painter().MapY(y.axisMax), Plot().top);
        // The top marker is cut 3 pixels above the top row, yet its half of 4 pixels below is
        // whole.
        EXPECT_EQ(bmp.At(xTop, Plot().top - 2), kBlack);
        EXPECT_EQ(bmp.At(xTop, Plot().top - 3), kWhite);
        EXPECT_EQ(bmp.At(xTop, Plot().top + 4), kBlack);
    }
}

TEST_F(ScatterGraphTest, PixelToDataInvertsTheMappingOfTheLastRender)
{
    double x = -1, y = -1;
    // Before any render there is no mapping to invert, so the call fails.
    EXPECT_FALSE(graph.PixelToData({10, 10}, x, y));

    Opt().Options = kPlain | kScatterMarkers;
    Render("-3\t120\n7\t480\n2\t-60", 480, 180, 640, 200);
    const ScatterLayout& lo = Layout();
    ASSERT_TRUE(graph.PixelToData({Plot().left, Plot().bottom}, x, y));
    // The bottom-left corner reads back exactly the axis minima; the top-right corner passes
    // through divisions that may round, so it is compared with a tolerance.
    EXPECT_EQ(x, lo.xAxis.axisMin);
    EXPECT_EQ(y, lo.yAxis.axisMin);
    ASSERT_TRUE(graph.PixelToData({Plot().right, Plot().top}, x, y));
    EXPECT_DOUBLE_EQ(x, lo.xAxis.axisMax);
    EXPECT_DOUBLE_EQ(y, lo.yAxis.axisMax);
    // A tap outside the plot reads beyond the axes, unchanged.
    ASSERT_TRUE(graph.PixelToData({Plot().left - 30, Plot().bottom + 15}, x, y));
    EXPECT_LT(x, lo.xAxis.axisMin);
    EXPECT_LT(y, lo.yAxis.axisMin);
    // A data point maps to a pixel that reads back within one pixel's worth of it.
    const double xPerPixel = lo.xAxis.span / lo.nPlotWidth, yPerPixel = lo.yAxis.span / lo.nPlotHeight;
    ASSERT_TRUE(graph.PixelToData({Painter().MapX(7), Painter().MapY(480)}, x, y));
    EXPECT_NEAR(x, 7, xPerPixel);
    EXPECT_NEAR(y, 480, yPerPixel);
}

TEST_F(ScatterGraphTest, BadShapesDrawWithoutFailing)
{
    const char* tables[] = {"",
                            "0",
                            "0\t0\n0\t0",
                            "x\ty\nz\tw",
                            "5\t5\n5\t5",
                            "-1\t-2\n-3\t-4",
                            "1e308\t-1e308\n-1e308\t1e308",
                            "nan\tinf\n-inf\t1",
                            "1e999\t3",
                            "3\t1e-300\n3\t-1e-300",
                            "1.7e308\t-1.7e308\n-1.7e308\t1.7e308"};
    // The target is filled with this grey before rendering so that RenderFault can judge what was
    // painted.
    targetFill = kUntouchedGrey;
    for (uint32_t orientation : {0u, unsigned(kScatterSeriesInColumns)}) {
        for (const char* cells : tables) {
            Opt().Options = kScatterAutoRange | kScatterConnect | kScatterMarkers | kScatterLegend | kScatterXGrid |
                            kScatterYGrid | kScatterOriginX | kScatterOriginY | kScatterBorder | orientation;
            Render(cells);
            EXPECT_EQ(RenderFault(true), "") << cells;
            Render(cells, 16, 16, 16, 16);
            EXPECT_EQ(RenderFault(true), "") << cells << " 16 x 16";
            // An 800 x 400 image in a 300 x 100 target, which puts the image at negative offsets.
            Render(cells, 800, 400, 300, 100);   // negative offsets
            EXPECT_EQ(RenderFault(true), "") << cells << " 800 x 400";
            double x, y;
            graph.PixelToData({0, 0}, x, y);
        }
    }
    // Without auto range, the specified range stays at its 0 .. 0 default, which the painter
    // widens to 0 .. 1.
    Opt().Options = kScatterSeriesInColumns | kScatterConnect | kScatterMarkers;   // specified 0 .. 0
    Render("1\t2\n3\t4");
    EXPECT_EQ(Painter().Extent().xMax, 1);
    EXPECT_EQ(Painter().Extent().yMax, 1);
    // When the minimum equals the maximum, the extent is widened to include 0: -4 gives -4 .. 0,
    // and 7 gives 0 .. 7.
    Opt().XMin = Opt().XMax = -4;   // minimum equal to maximum
    Opt().YMin = Opt().YMax = 7;
    Render("1\t2\n3\t4");
    EXPECT_EQ(Painter().Extent().xMin, -4);
    EXPECT_EQ(Painter().Extent().xMax, 0);
    EXPECT_EQ(Painter().Extent().yMin, 0);
    EXPECT_EQ(Painter().Extent().yMax, 7);
}

// Under the gap rule a point missing its X or its Y is not drawn, the joining line breaks there,
// and the ranging leaves the missing values out; whichever way the series are drawn (rising X
// column by column, wandering X backward, markers alone).
TEST_F(ScatterGraphTest, PointsMissingACoordinateAreGapsUnderTheGapRule)
{
    struct Case {
        uint32_t options;
        const char* cells;
        const char* what;
    } cases[] = {
        {kScatterConnect | kScatterMarkers, "1\t10\n2\t\n3\t30\n\t40\n5\t50", "rising X, markers"},
        {kScatterConnect, "1\t10\n2\t\n3\t30\n\t40\n5\t50", "rising X, no markers"},
        {kScatterConnect | kScatterMarkers, "5\t50\n2\t\n3\t30\n\t40\n1\t10", "wandering X"},
        {kScatterMarkers, "1\t10\n2\t\n3\t30\n\t40\n5\t50", "markers alone"},
    };
    // Under the gap rule an empty cell is missing, not zero. Row 2 lacks its Y and row 4 its X.
    table.SetNumberRule({.emptyGaps = true});
    Mirrors().fillType = 0;   // a light grey line, apart from the black markers
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opt().Options = kPlain | c.options;
        const Bitmap& bmp = Render(c.cells);
        const CScatterPainter& p = Painter();
        // With the missing Y left out, the smallest Y is 10, not 0. With the missing X left out,
        // the largest X is 5.
        EXPECT_EQ(p.Extent().yMin, 10) << "the missing Y left out";
        EXPECT_EQ(p.Extent().xMax, 5) << "the missing X left out";
        // Only the points at X = 3 and X = 5 (or 1) are present around the gaps: no ink at the
        // missing ones, no segment across them.
        const int x3 = p.MapX(3), x5 = p.MapX(5), x1 = p.MapX(1);
        // Tables starting at X = 1 run in rising X; the other runs from 5 back to 1.
        const bool rising = c.cells[0] == '1';
        const int yOf3 = p.MapY(30), yLast = p.MapY(rising ? 50 : 10), yFirst = p.MapY(rising ? 10 : 50);
        const int xFirst = rising ? x1 : x5, xLast = rising ? x5 : x1;
        // No black may appear on the row of y = 40, where the point with no X would be.
        EXPECT_EQ(CountInRow(bmp, p.MapY(40), Plot().left + 1, Plot().right, kBlack), 0) << "point (?, 40)";
        if (c.options & kScatterMarkers) {
            EXPECT_EQ(bmp.At(x3, yOf3), kBlack);
            EXPECT_EQ(bmp.At(xFirst, yFirst), kBlack);
            EXPECT_EQ(bmp.At(xLast, yLast), kBlack);
        }
        // No segment from the first point to the point at X = 3, nor from 3 to the last.
        const int midX = (xFirst + x3) / 2, midY = (yFirst + yOf3) / 2;
        EXPECT_NE(bmp.At(midX, midY), kLightGrey);
        EXPECT_NE(bmp.At((x3 + xLast) / 2, (yOf3 + yLast) / 2), kLightGrey);
        if (rising && (c.options & kScatterMarkers)) {   // the line itself: between X = 5 and nothing else
            // On the row of y = 20, a line from (1, 10) to (3, 30) would cross; with the break
            // there, it holds no light grey.
            EXPECT_EQ(CountInRow(bmp, p.MapY(20), Plot().left + 1, Plot().right, kLightGrey), 0);
        }
    }
    // The same table under the zero rule joins every point.
    table.SetNumberRule({});
    Opt().Options = kPlain | kScatterConnect;
    const Bitmap& zero = Render("1\t10\n2\t\n3\t30\n\t40\n5\t50");
    EXPECT_EQ(Painter().Extent().yMin, 0);
    EXPECT_GT(CountInRow(zero, Painter().MapY(40), Plot().left + 1, Plot().right, kLightGrey), 0);
}

// Every point missing: the axes and the popup stay as for an empty table.
TEST_F(ScatterGraphTest, AllPointsMissingDrawNothingAndThePopupStillReads)
{
    table.SetNumberRule({.emptyGaps = true});
    targetFill = kUntouchedGrey;
    Opt().Options = kPlain | kScatterConnect | kScatterMarkers | kScatterLegend;
    Render("\t\t\n\t\t");
    EXPECT_EQ(RenderFault(false), "");
    double x = 0, y = 0;
    // With every point missing, the popup mapping still works and gives finite values.
    ASSERT_TRUE(graph.PixelToData({Plot().left, Plot().bottom}, x, y));
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST_F(ScatterGraphTest, GoldenImages)
{
    Opt().Options = kScatterAutoRange | kScatterSeriesInColumns | kScatterXGrid | kScatterYGrid | kScatterBorder |
                    kScatterLegend | kScatterConnect | kScatterMarkers;
    Render("-4\t9.5\t-6\n-3\t6.1\t-4.2\n-2\t3.8\t-1.9\n-1\t1.2\t0.4\n0\t0.3\t2.1\n1\t1.1\t3.9\n2\t3.6\t5.2\n"
           "3\t6.4\t7.5\n4\t10.2\t8.8");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "scatter-connected"));

    Mirrors().fillType = 0;
    Opt().Marker = 7;
    Render("-9\t1200\t300\t2600\n-7\t2500\t900\t2000\n-6\t2100\t1500\t1700\n-3\t3400\t2100\t900\n"
           "-1\t3900\t2800\t400");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "scatter-negative-grey"));

    // X then the Y of two series; the second series is missing its third point.
    Mirrors().fillType = 1;
    Opt().Marker = 5;
    table.SetNumberRule({.emptyGaps = true});
    // The third row leaves the second series' Y empty, which the gap rule turns into a break in
    // its line.
    Render("1\t120\t95\n2\t135\t102\n3\t150\t\n4\t128\t110\n5\t141\t98\n");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "scatter-gaps"));
}

}   // namespace
