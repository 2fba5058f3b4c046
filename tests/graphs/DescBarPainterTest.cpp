/*
 * Tests the descriptive bar graph, where each item is a horizontal bar with its description text
 * drawn left of the plot. The DescBarGraphTest fixture pastes a tab-separated text table, renders
 * it into a bitmap, and lets each test read the layout the painter used. Tests then check single
 * pixels, ASCII strips or golden images against that layout. Other tests call the pure functions
 * ComputeDescBarExtent and ComputeDescBarLayout directly, checking the value range, per-block
 * extremes and rectangles they return.
 */
#include "graphs/DescBarPainter.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/AxisTitle.h"
#include "engine/Canvas.h"
#include "engine/GlyphFaces.h"
#include "engine/Palette.h"
#include "engine/PixelMath.h"
#include "engine/SettingsMirrors.h"
#include "graphs/DescBarGraph.h"
#include "graphs/GraphImage.h"
#include "resources/StringTable.h"
#include "settings/DescBarOptions.h"
#include "settings/ProfileStore.h"
#include "support/AsciiPicture.h"
#include "support/GoldenImage.h"
#include "support/GraphFixture.h"

namespace {

// With auto range and series in columns, each row is one item: its first cell is the description
// and its second the value, as ItemsFollowTheSeriesOrientation shows.
constexpr uint32_t kPlain = kDescBarAutoRange | kDescBarSeriesInColumns;   // no gridlines, border or colours

// Render, Opt, Paste, Painter and Mirrors come from GraphFixture. The geometry helpers below read
// Painter().Layout(), so tests call them only after a Render.
class DescBarGraphTest : public GraphFixture<CDescBarGraph, CDescBarPainter, CDescBarOptions> {
protected:
    // The value axis runs across and the items stack upward, with item 0 in the lowest band.
    const HorizontalAxisLayout& Axes() const { return Painter().Layout().axes; }

    // The row in the middle of item i's band.
    int BandMiddle(int item) const { return (MapCategoryY(Axes(), item) + MapCategoryY(Axes(), item + 1)) / 2; }
};

// Whatever the table's shape or the series orientation, a thin table leaves the image white and
// writes two message lines. They go at rows 80 and 100 of the 500 by 200 canvas, centred across
// its full width.
TEST_F(DescBarGraphTest, FewerThanTwoRowsOrColumnsWritesTheMessageAtFixedCanvasRows)
{
    for (uint32_t orientation : {kDescBarSeriesInColumns, kDescBarSeriesInRows}) {
        // One row of six, one column of three, a single cell and an empty table: each has fewer
        // than two rows or fewer than two columns.
        for (const char* cells : {"1\t2\t3\t4\t5\t6", "1\n2\n3", "North", ""}) {
            Opt().Options = kDescBarAutoRange | kDescBarBorder | orientation;
            const Bitmap& bmp = Render(cells, 300, 120, 500, 200);
            Canvas expected(500, 200);
            expected.FillSolidRect({0, 0, 500, 200}, kGrey);
            expected.FillSolidRect(graph.GetImageRect(), kWhite);
            expected.DrawText(LoadText(1013), {0, 80, 500, 100}, kDtCenter | kDtTop | kDtNoClip);
            expected.DrawText(LoadText(1014), {0, 100, 500, 120}, kDtCenter | kDtTop | kDtNoClip);
            EXPECT_TRUE(bmp == expected.GetBitmap()) << cells;
        }
    }

    // Paint's return value tells the two cases apart: 0 for the single row of four cells, 1 for
    // the two-by-two table it can draw.
    CDescBarPainter painter;
    CDescBarOptions options(store);
    Canvas dc(480, 180);
    for (const auto& [cells, result] : {std::pair{"a\t1\tb\t2", 0}, std::pair{"a\t1\nb\t2", 1}}) {
        table.PasteFromText(Cells(cells));
        // Begin takes the options, table, target rectangle and canvas, and must come before each
        // Paint.
        painter.Begin(options, &table, {0, 0, 480, 180}, dc, 480, 180);
        EXPECT_EQ(painter.Paint(options), result) << cells;
    }
}

// The extent read with the blocks of items' values comes out as the plain scan of every cell
// does; the blocks hold each 64 items' extremes, the last block short.
TEST_F(DescBarGraphTest, ExtentWithValueBlocksMatchesThePlainScan)
{
    // 130 rows give two full blocks of 64 items and a last block of 2. The first value column runs
    // from -50 to 50, and the second holds 3 everywhere except the 1000 in row 100.
    std::string cells;
    for (int r = 0; r < 130; ++r)
        cells += "Item " + std::to_string(r) + "\t" + std::to_string((r * 37) % 101 - 50) + "\t" +
                 (r == 100 ? "1000" : "3") + "\n";
    Paste(cells);
    CDescBarOptions options(store);
    options.Options = kDescBarAutoRange | kDescBarSeriesInColumns;
    // Series in columns builds value blocks; series in rows takes the plain scan and leaves the
    // block list empty.
    const DescBarExtent blocked = ComputeDescBarExtent(table, options);
    options.Options = kDescBarAutoRange | kDescBarSeriesInRows;
    const DescBarExtent plain = ComputeDescBarExtent(table, options);
    EXPECT_EQ(blocked.range.min, plain.range.min);
    EXPECT_EQ(blocked.range.max, plain.range.max);
    EXPECT_EQ(blocked.range.max, 1000);   // another column's value counts
    EXPECT_TRUE(plain.valueBlocks.empty());
    ASSERT_EQ(blocked.valueBlocks.size(), 3u);
    for (int b = 0; b < 3; ++b) {
        double lo = 1e9, hi = -1e9;
        // Each block's expected extremes come from column 1 alone, so the blocks track the items'
        // own values while the overall range also takes in the second column's 1000.
        for (int r = 64 * b; r < std::min(130, 64 * b + 64); ++r) {
            lo = std::min(lo, table.GetValue(1, r));
            hi = std::max(hi, table.GetValue(1, r));
        }
        EXPECT_EQ(blocked.valueBlocks[size_t(b)].min, lo) << "block " << b;
        EXPECT_EQ(blocked.valueBlocks[size_t(b)].max, hi) << "block " << b;
    }

    options.Options = kDescBarSeriesInColumns;   // a range given the wrong way round
    options.RangeMin = 5;
    options.RangeMax = -3;
    // Without auto range, the given bounds are put in order and no blocks are built.
    const DescBarExtent given = ComputeDescBarExtent(table, options);
    EXPECT_EQ(given.range.min, -3);
    EXPECT_EQ(given.range.max, 5);
    EXPECT_TRUE(given.valueBlocks.empty());
}

// A missing value draws no bar (a 0 draws a flat one, hidden on the zero line) while its
// description shows, and the extent passes over it: 10 and -5 give -5..10 whether the gaps lie among thick
// bars or among thin ones brought by the value blocks; all gaps range as an empty table.
TEST_F(DescBarGraphTest, MissingValuesDrawNoBarAndAreLeftOutOfTheExtent)
{
    // The border flag is on so gaps are also compared in the framed drawing.
    Opt().Options = kDescBarAutoRange | kDescBarSeriesInColumns | kDescBarBorder;
    std::string many;
    for (int r = 0; r < 3000; ++r)
        many += "Item\t" + std::string(r % 3 ? "" : r % 2 ? "10" : "-5") + "\n";
    struct Case {
        const char* what;
        std::string cells;
    } cases[] = {
        {"thick bars", "a\t10\n\t\nb\t\nc\t-5"},
        {"thin bars", many},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GapsAgainstZeros(c.cells, true), "") << c.what;
        // Only with emptyGaps do empty cells read as missing; it is reset after each case so the
        // next one starts from the default rule.
        table.SetNumberRule({.emptyGaps = true});
        Paste(c.cells);
        const DescBarExtent extent = ComputeDescBarExtent(table, Opt());
        // Only the filled cells count, so the range is -5..10 and no gap pulls it to 0.
        EXPECT_EQ(extent.range, (ValueRange{-5, 10})) << c.what;
        table.SetNumberRule({});
    }
    table.SetNumberRule({.emptyGaps = true});
    const Bitmap& gaps = Render("a\t10\nb\t\nc\t-5");
    int ink = 0;   // the description b, left of the plot in its band
    // Item 1's band runs from MapCategoryY(2) down to MapCategoryY(1), because rows grow downward
    // while items stack upward. The loop stops two pixels short of the plot to stay clear of its
    // frames.
    for (int y = MapCategoryY(Axes(), 2); y < MapCategoryY(Axes(), 1); ++y)
        for (int x = 0; x < Axes().rcPlot.left - 2; ++x)
            ink += gaps.At(x, y) == kBlack;
    EXPECT_GT(ink, 0);
    // The second cell is a lone space, which the gap rule also takes as missing.
    Paste("a\t\nb\t ");
    EXPECT_EQ(ComputeDescBarExtent(table, Opt()).range, (ValueRange{0, 1}));
}

TEST(DescBarLayoutTest, DescriptionsPushThePlotRightUntilAQuarterOfTheInsetIsLeft)
{
    // The image rectangle is fixed here, so every case below is a worked example against the same
    // inset.
    const Rect image = ImageRectInTarget(480, 180, 480, 180);   // (0, 0, 479, 178): inset (5, 3, 474, 175)
    const AxisTitles titled{"Title", "Value", "Item"}, bare{"", "", ""};
    struct Case {
        const AxisTitles* titles;
        int descriptionWidth;
        int left, drawnWidth;
        const char* what;
    } cases[] = {
        {&titled, 40, 5 + 20 + 40 + 10, 40, "the description width plus 10, after the item title"},
        {&bare, 40, 5 + 40 + 10, 40, "no item title"},
        {&bare, 0, 5 + 10, 0, "empty descriptions"},
        {&titled, 1000, 449 - 117, 449 - 117 - 5 - 20 - 10, "capped: the plot keeps (474 - 5) / 4 = 117"},
    };
    for (const Case& c : cases) {
        // 0 and 10 are the data range fed to the nice axis, and 4 is the item count that divides
        // the plot into bands.
        const DescBarLayout lo = ComputeDescBarLayout(image, 480, *c.titles, c.descriptionWidth, 0, 10, 0, 4);
        EXPECT_EQ(lo.axes.rcPlot.left, c.left) << c.what;
        // The right edge stays 25 pixels inside the inset in every case, so only the left edge
        // moves.
        EXPECT_EQ(lo.axes.rcPlot.right, 474 - 25) << c.what;
        EXPECT_EQ(lo.nDescriptionWidth, c.drawnWidth) << c.what;
        EXPECT_EQ(lo.rcInset, (Rect{5, 3, 474, 175}));
        EXPECT_EQ(lo.rcTitle, (Rect{6, 2, 484, 19}));
    }
    const DescBarLayout titledLayout = ComputeDescBarLayout(image, 480, titled, 40, 0, 10, 0, 4);
    const Rect& plot = titledLayout.axes.rcPlot;
    // The title takes 19 rows below the inset's top. The bottom loses 20 rows plus the X title's
    // 17.
    EXPECT_EQ(plot.top, 3 + 19);
    EXPECT_EQ(plot.bottom, 175 - 20 - 17);
    // Rectangles here are inclusive, hence the + 1 on the widths and heights.
    EXPECT_EQ(titledLayout.rcXTitle, Rect::FromCorner(plot.left, 175 - 17, plot.Width() + 1, 17));
    EXPECT_EQ(titledLayout.rcYTitle, Rect::FromCorner(6, 22, 20, plot.bottom - 22 + 1));
    // Integer division: any leftover rows stay outside the bands.
    EXPECT_EQ(titledLayout.nBandHeight, plot.Height() / 4);
    const DescBarLayout bareLayout = ComputeDescBarLayout(image, 480, bare, 40, 0, 10, 0, 4);
    // Without titles the plot starts 3 rows into the inset and keeps the same 20-row margin at the
    // bottom.
    EXPECT_EQ(bareLayout.axes.rcPlot.top, 3 + 3);
    EXPECT_EQ(bareLayout.axes.rcPlot.bottom, 175 - 20);
    // The target interval count is taken from the width less the item title's 20 pixels.
    EXPECT_EQ(titledLayout.axes.axis.nIntervals,
              ComputeNiceAxis(0, 10, HorizontalTargetIntervals(449 - 75 + 1 - 20)).nIntervals);
}

TEST_F(DescBarGraphTest, ItemsFollowTheSeriesOrientation)
{
    const char* cells = "Ann\t40\nBob\t25\nCy\t10\nDee\t35\nEd\t20";
    struct Case {
        uint32_t orientation;
        std::vector<std::string> descriptions;
        std::vector<double> values;
    } cases[] = {
        {kDescBarSeriesInColumns, {"Ann", "Bob", "Cy", "Dee", "Ed"}, {40, 25, 10, 35, 20}},
        // Items are the columns: descriptions from row 0, values from row 1.
        {0, {"Ann", "40"}, {0, 25}},
    };
    // In the row orientation the value cell for the first item is "Bob", which reads as 0.
    for (const Case& c : cases) {
        Opt().Options = kDescBarAutoRange | c.orientation;
        const Bitmap& bmp = Render(cells);
        const int n = int(c.values.size());
        ASSERT_EQ(Painter().ItemCount(), n);
        const HorizontalAxisLayout& axes = Axes();
        const int dw = Painter().Layout().nDescriptionWidth;
        Canvas expected(480, 180);
        int widest = 0;
        for (int i = 0; i < n; ++i) {
            widest = std::max(widest, expected.GetTextExtent(c.descriptions[size_t(i)]).cx);
            const int y = BandMiddle(i);
            const int x = MapValueX(axes, c.values[size_t(i)]);
            // Only positive values are probed: the fill lies just left of the bar's end, the black
            // frame on it, and background just past it. The 0 item draws no visible bar.
            if (c.values[size_t(i)] > 0) {
                EXPECT_EQ(bmp.At(x - 1, y), SeriesColor(0)) << "item " << i;   // the first item lies lowest
                EXPECT_EQ(bmp.At(x, y), kBlack) << "item " << i;
                EXPECT_EQ(bmp.At(x + 1, y), kWhite) << "item " << i;
            }
            // The band centre comes from the unrounded band height. For example, a plot 100 rows
            // high with 5 items has bands of 20, so item 0 is centred 10 rows above the bottom.
            const double band = double(axes.nPlotHeight) / n;
            const int yc = TruncPixel(axes.rcPlot.bottom - (i + 0.5) * band);
            // Each description is right-aligned in a box dw wide that ends 5 pixels left of the
            // plot, and vertically centred on its band.
            expected.DrawText(c.descriptions[size_t(i)], Rect::FromCorner(axes.rcPlot.left - dw - 5, yc - 10, dw, 20),
                              kDtRight | kDtVCenter);
        }
        // The description column is exactly as wide as the widest description's text extent.
        EXPECT_EQ(dw, widest);
        // Only this strip left of the plot is compared, so bars and axes do not disturb the match.
        const Rect column{axes.rcPlot.left - dw - 6, axes.rcPlot.top, axes.rcPlot.left - 5, axes.rcPlot.bottom};
        EXPECT_EQ(AsciiRows(bmp, column, kBlack), AsciiRows(expected.GetBitmap(), column, kBlack));
    }
}

TEST_F(DescBarGraphTest, ColouredBarsTakeTheirOwnFillOtherwiseTheFirst)
{
    struct Case {
        int fillType;
        bool coloured;
        Color fills[4];
    } cases[] = {
        {1, false, {SeriesColor(0), SeriesColor(0), SeriesColor(0), SeriesColor(0)}},
        {1, true, {SeriesColor(0), SeriesColor(1), SeriesColor(2), SeriesColor(3)}},
        {0, false, {kBlack, kBlack, kBlack, kBlack}},
        {0, true, {kBlack, kGrey, kLightGrey, kWhite}},   // the fourth is white inside its frame
    };
    for (const Case& c : cases) {
        Mirrors().fillType = c.fillType;
        Opt().Options = kPlain | (c.coloured ? unsigned(kDescBarColored) : 0u);
        const Bitmap& bmp = Render("a\t10\nb\t10\nc\t10\nd\t10");
        // Every bar reaches 10, so value 5 lies inside each fill.
        const int x = MapValueX(Axes(), 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bmp.At(x, BandMiddle(i)), c.fills[i]) << "fill type " << c.fillType << " bar " << i + 1;
        // The fourth bar's end at 10 is black in every case, so even its white fill is bounded by
        // a frame.
        EXPECT_EQ(bmp.At(MapValueX(Axes(), 10), BandMiddle(3)), kBlack);
    }
}

TEST_F(DescBarGraphTest, AllNegativeValuesGrowLeftFromAZeroLineAtTheRightEdge)
{
    Opt().Options = kPlain | kDescBarYGrid;
    const Bitmap& bmp = Render("a\t-40\nb\t-5");
    const HorizontalAxisLayout& axes = Axes();
    // All-negative data puts the axis maximum at 0, so zero and the origin sit on the plot's right
    // edge.
    EXPECT_EQ(axes.axis.axisMax, 0);
    EXPECT_EQ(axes.origin.x, axes.rcPlot.right);
    EXPECT_EQ(MapValueX(axes, 0), axes.rcPlot.right);
    const int y = BandMiddle(0);
    // The bar's black frame lies at -40, its fill to the right of it, and background to the left.
    EXPECT_EQ(bmp.At(MapValueX(axes, -40), y), kBlack);
    EXPECT_EQ(bmp.At(MapValueX(axes, -40) + 1, y), SeriesColor(0));
    EXPECT_EQ(bmp.At(axes.rcPlot.right - 3, y), SeriesColor(0));
    EXPECT_EQ(bmp.At(MapValueX(axes, -40) - 1, y), kWhite);
    // The gridline between the two items starts at the plot's left edge (just inside the frames).
    const int grid = TruncPixel(axes.rcPlot.bottom - axes.nPlotHeight / 2.0);
    EXPECT_EQ(bmp.At(axes.rcPlot.left + 2, grid), kGrey);

    // With the zero line at the left edge, the gridline starts 5 pixels into the plot instead of
    // 2.
    Render("a\t40\nb\t5");
    const int grid2 = TruncPixel(Axes().rcPlot.bottom - Axes().nPlotHeight / 2.0);
    EXPECT_EQ(canvas->GetBitmap().At(Axes().rcPlot.left + 4, grid2), kWhite);
    EXPECT_EQ(canvas->GetBitmap().At(Axes().rcPlot.left + 5, grid2), kGrey);
}

TEST_F(DescBarGraphTest, BandOfTwentyGivesABarSixteenThick)
{
    Opt().Options = kPlain;
    // With the default titles the plot is H - 64 rows high: two items of 20 rows in 104.
    const Bitmap& bmp = Render("a\t3\nb\t4", 480, 104);
    // 104 - 64 = 40 rows, split over two items, gives 20 rows each.
    ASSERT_EQ(Painter().Layout().nBandHeight, 20);
    const int lower = MapCategoryY(Axes(), 0);   // the first item's band runs from lower - 20 to lower
    const int x = MapValueX(Axes(), 1.5);        // between two value ticks
    EXPECT_EQ(bmp.At(x, lower - 2), kWhite);
    // The frame spans rows lower - 3 to lower - 18, 16 rows in all, leaving 2 background rows at
    // each side of the band.
    EXPECT_EQ(bmp.At(x, lower - 3), kBlack);   // the frame's bottom row
    EXPECT_EQ(bmp.At(x, lower - 4), SeriesColor(0));
    EXPECT_EQ(bmp.At(x, lower - 17), SeriesColor(0));
    EXPECT_EQ(bmp.At(x, lower - 18), kBlack);   // the frame's top row
    EXPECT_EQ(bmp.At(x, lower - 19), kWhite);
}

TEST_F(DescBarGraphTest, SpecifiedRangeClipsBarsToThePlot)
{
    // Auto range is off, so RangeMin and RangeMax set the axis.
    Opt().Options = kDescBarSeriesInColumns;
    Opt().RangeMin = 50;
    Opt().RangeMax = 100;
    const Bitmap& bmp = Render("a\t0\nb\t30\nc\t75\nd\t120");
    const HorizontalAxisLayout& axes = Axes();
    EXPECT_EQ(axes.axis.axisMin, 50);
    EXPECT_GE(axes.axis.axisMax, 100);
    const int left = axes.rcPlot.left, right = axes.rcPlot.right;
    // 0 and 30 lie below the axis minimum of 50, so their bars fall wholly outside and nothing
    // shows.
    EXPECT_EQ(bmp.At(left + 2, BandMiddle(0)), kWhite);           // 0: starts and ends outside
    EXPECT_EQ(bmp.At(left + 2, BandMiddle(1)), kWhite);           // 30: below the first tick, no bar
    EXPECT_EQ(bmp.At(left + 2, BandMiddle(2)), SeriesColor(0));   // 75: cut at the left edge
    EXPECT_EQ(bmp.At(MapValueX(axes, 75), BandMiddle(2)), kBlack);
    // The nice axis may round its maximum up to 120 or beyond; the cut at the right edge is
    // checked only when it does not.
    if (axes.axis.axisMax < 120) {
        EXPECT_EQ(bmp.At(right - 2, BandMiddle(3)), SeriesColor(0));   // 120: cut at the right edge
        EXPECT_EQ(bmp.At(right + 1, BandMiddle(3)), kWhite);
    }
    // The bar cut at the left edge must not spill into the description area.
    for (int x = axes.rcPlot.left - 30; x < left; ++x)
        ASSERT_NE(bmp.At(x, BandMiddle(2)), SeriesColor(0)) << x;

    Opt().RangeMin = 0;
    Opt().RangeMax = 200;
    // 300 lies beyond the axis, so the bar stops at the plot's right edge.
    Render("a\t0\nb\t30\nc\t75\nd\t300");
    EXPECT_LT(Axes().axis.axisMax, 300);
    EXPECT_EQ(canvas->GetBitmap().At(Axes().rcPlot.right - 2, BandMiddle(3)), SeriesColor(0));
    EXPECT_EQ(canvas->GetBitmap().At(Axes().rcPlot.right + 1, BandMiddle(3)), kWhite);
}

TEST_F(DescBarGraphTest, PlotFramedTwiceTheSecondOnePixelRightAndDown)
{
    Opt().Options = kPlain;
    const Bitmap& bmp = Render("a\t3\nb\t4");
    const Rect& plot = Axes().rcPlot;
    // At the top-right corner the first frame's top row and the second frame one pixel lower
    // overlap. This leaves a two-pixel right edge whose outermost top corner stays empty.
    EXPECT_TRUE(MatchesPicture(bmp, {plot.right - 3, plot.top},
                               {
                                   "###.",
                                   "####",
                                   "..##",
                                   "..##",
                               },
                               kBlack));
    // At the bottom-left the two frames give a two-pixel left edge over two full bottom rows.
    EXPECT_TRUE(MatchesPicture(bmp, {plot.left, plot.bottom - 2},
                               {
                                   "##..",
                                   "####",
                                   "####",
                               },
                               kBlack));
}

TEST_F(DescBarGraphTest, AxisTitlesAreBold)
{
    Opt().Options = kPlain;
    const Bitmap& bmp = Render("a\t3\nb\t4");
    const DescBarLayout& lo = Painter().Layout();
    Canvas expected(480, 180);
    // The expected image draws the default axis labels into the painter's own title rectangles, so
    // the strips match only if the painter draws its titles the same way.
    DrawHorizontalAxisTitle(expected, lo.rcXTitle, CGraphOptions::XaxisLabel(), false, 0, true);
    DrawVerticalAxisTitle(expected, lo.rcYTitle, CGraphOptions::YaxisLabel(), false, 0, true);
    EXPECT_EQ(AsciiRows(bmp, lo.rcXTitle, kBlack), AsciiRows(expected.GetBitmap(), lo.rcXTitle, kBlack));
    EXPECT_EQ(AsciiRows(bmp, lo.rcYTitle, kBlack), AsciiRows(expected.GetBitmap(), lo.rcYTitle, kBlack));
}

TEST_F(DescBarGraphTest, BadShapesDrawWithoutFailing)
{
    // The tables cover equal values, text with no numbers, nan and inf, values at and past the
    // double range, and a table of numbers only.
    const char* tables[] = {"a\t0\nb\t0",
                            "a\t5\nb\t5",
                            "a\tb\nc\td",
                            "a\tnan\nb\tinf",
                            "a\t1e308\nb\t-1e308",
                            "1\t2\t3\n4\t5\t6",
                            "a\t1.7e308\nb\t-1.7e308",
                            "a\t1e400\nb\t3"};
    targetFill = kUntouchedGrey;
    // Every table is drawn with each flag set at the default size, at 16 by 16, and with the image
    // larger than its target. RenderFault must report nothing each time.
    for (uint32_t flags : {0x457u, 0x417u, 0x447u, 0x007u}) {
        Opt().Options = flags;
        for (const char* cells : tables) {
            Render(cells);
            EXPECT_EQ(RenderFault(flags & kDescBarBorder), "") << cells << " options " << flags;
            Render(cells, 16, 16, 16, 16);
            EXPECT_EQ(RenderFault(flags & kDescBarBorder), "") << cells << " 16 x 16, options " << flags;
            Render(cells, 800, 400, 300, 100);   // negative offsets
            EXPECT_EQ(RenderFault(flags & kDescBarBorder), "") << cells << " 800 x 400, options " << flags;
        }
    }
    // A specified range whose minimum equals its maximum, and one stored the wrong way round.
    Opt().Options = kDescBarSeriesInColumns;
    // A range of 7..7 widens to start at 0, giving data 0..7.
    Opt().RangeMin = Opt().RangeMax = 7;
    Render("a\t3\nb\t9");
    EXPECT_EQ(Axes().axis.dataMin, 0);
    EXPECT_EQ(Axes().axis.dataMax, 7);
    // A reversed range is read in order, as 50..100.
    Opt().RangeMin = 100;
    Opt().RangeMax = 50;
    Render("a\t3\nb\t9");
    EXPECT_EQ(Axes().axis.dataMin, 50);
    EXPECT_EQ(Axes().axis.dataMax, 100);
}

TEST_F(DescBarGraphTest, GoldenImages)
{
    Render("North\t1240\nSouth\t985\nEast\t1410\nWest\t760\nCentral\t1125");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "descbar-regions"));
    // Fill type 0 selects the grey fills, so the negative set is also checked in grey.
    Mirrors().fillType = 0;
    Render("Rent\t-1200\nFood\t-450\nTravel\t-300\nPhone\t-95\nBooks\t-140\nSundries\t-60");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "descbar-negative-grey"));
}

TEST_F(DescBarGraphTest, PastedLabelsInAnyScriptDrawTheirOwnGlyphs)
{
    // Tahoma draws the Latin and Cyrillic; the Greek comes from DejaVu Sans, the CJK from Droid
    // Sans Fallback, on Tahoma's baseline, in the title's bold and the turned axis label too.
    if (FindFontFile(false, DefaultFontSearchPaths()).isFallback ||
        GlyphFallbackFiles(false, FindFontFile(false, DefaultFontSearchPaths()), DefaultFontSearchPaths()).size() < 2)
        GTEST_SKIP() << "Tahoma, DejaVu Sans or Droid Sans Fallback is missing";
    Opt().SetTitle("Ωmega Ελλάδα Россия 東京");
    Opt().SetYaxisLabel("Περιοχή 地域");
    Render("Ωmega\t1240\nΕλλάδα\t985\nРоссия\t1410\n東京\t760\nΣύνολο 合計\t1125");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "descbar-glyph-fallback"));
}

// Regions with a missing value, read as a gap: South keeps its description and has no bar.
TEST_F(DescBarGraphTest, GoldenImageWithAGap)
{
    // Without emptyGaps, South's empty cell would read as 0 rather than as a gap.
    table.SetNumberRule({.emptyGaps = true});
    Render("North\t120\nSouth\t\nEast\t60\nWest\t128");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "descbar-gap"));
}

}   // namespace
