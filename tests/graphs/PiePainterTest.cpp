/*
 * Tests the pie painter against several checks: a literal drawing rendered beside it and compared
 * pixel for pixel, fixed layout rectangles, colours sampled at chosen clock directions inside the
 * pie, the label text and alignment functions, and stored golden images. Each test sets Opt() and
 * Mirrors() before calling Render or Paste, then reads the bitmap, the canvas or Layout(). A
 * setting therefore has to be in place before the render it is meant to affect. Helpers build
 * tab-separated rows, a repeatable 1,000-cell row, a list of differing pixels, and a point a given
 * direction out from the pie's centre.
 */
#include "graphs/PiePainter.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphType.h"
#include "engine/Palette.h"
#include "engine/RenderFrame.h"
#include "engine/SettingsMirrors.h"
#include "graphs/GraphImage.h"
#include "graphs/PieGraph.h"
#include "graphs/PieSlice.h"
#include "graphs/PlotEngine.h"
#include "settings/PieOptions.h"
#include "settings/ProfileStore.h"
#include "support/GoldenImage.h"
#include "support/GraphFixture.h"
#include "support/PieSliceLiteral.h"

namespace {

// Options without border, legend, labels or fill choices, to add to.
constexpr unsigned kPlain = 0;

// One cell value per slice, in a row.
std::string RowOf(const std::vector<double>& values)
{
    // Cells are joined by tabs with none before the first; std::to_string prints six decimals, so
    // {1, 2} becomes "1.000000\t2.000000".
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? "\t" : "") + std::to_string(values[i]);
    return text;
}

// 1,000 cells of uneven sizes, some of them zero.
std::string ThousandCells()
{
    std::vector<double> values;
    // A fixed seed makes the row the same on every run, and the unsigned multiply wraps in a
    // well-defined way.
    unsigned seed = 7;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Indices 5, 102, 199, … give eleven zero cells; every other cell is 1 plus bits 16 and up
        // of the seed modulo 50, so it lies in 1..50.
        values.push_back(i % 97 == 5 ? 0.0 : double(1 + (seed >> 16) % 50));
    }
    return RowOf(values);
}

// Scans row by row over a's size, so the first point is the topmost, leftmost difference; b must
// be at least as large as a.
std::vector<Point> Differences(const Bitmap& a, const Bitmap& b)
{
    std::vector<Point> out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y))
                out.push_back({x, y});
    return out;
}

// Binds the pie graph, its painter and its options into the shared fixture; Layout() reads the
// layout the fixture's painter kept from its latest render.
class PieGraphTest : public GraphFixture<CPieGraph, CPiePainter, CPieOptions> {
protected:
    const PieLayout& Layout() const { return Painter().Layout(); }

    // The same pie through a painter of its own (the shipped one, or the literal drawing), on a
    // canvas that may be larger than the target.
    Bitmap RenderWith(CPiePainter&& painter, Extent image, Extent tgt, Extent canvasSize)
    {
        // A fresh canvas filled grey for each call, so pixels the painter leaves alone stay grey
        // in both renders being compared.
        Canvas dc(canvasSize.cx, canvasSize.cy);
        dc.FillSolidRect({0, 0, canvasSize.cx, canvasSize.cy}, kGrey);
        // The target sits at the origin with the target size, and the image size is passed on its
        // own, so the image may be larger than the target or the canvas.
        painter.Begin(Opt(), &table, {0, 0, tgt.cx, tgt.cy}, dc, image.cx, image.cy);
        return dc.GetBitmap();
    }
};

TEST_F(PieGraphTest, DirectSlicesMatchTheLiteralDrawingPixelForPixel)
{
    // Built once and reused by two cases.
    const std::string thousand = ThousandCells();
    // labels goes to Opt().Labels and fillType to the settings mirrors; image, target and canvas
    // are the three sizes handed to RenderWith.
    struct Case {
        std::string cells;
        unsigned options;
        int labels;
        int fillType;
        Extent image, target, canvas;
        const char* what;
    } cases[] = {
        {"7", kPieDataLabels | kPieCircular, 0, 1, {480, 180}, {480, 180}, {480, 180}, "one cell"},
        {"1\t1\t1\t1",
         kPieDataLabels | kPieLegend | kPieCircular,
         0,
         1,
         {480, 180},
         {480, 180},
         {480, 180},
         "four equal cells"},
        {"1\t2",
         kPieDataLabels | kPieCircular | kPieBorder,
         0,
         1,
         {480, 180},
         {480, 180},
         {480, 180},
         "1 and 2 with percent labels"},
        {"3\t0\t-5\t2",
         kPieDataLabels | kPieLegend,
         1,
         1,
         {480, 180},
         {480, 180},
         {480, 180},
         "a zero and a negative cell, an ellipse, value labels"},
        {thousand, kPieCircular, 0, 1, {480, 180}, {480, 180}, {480, 180}, "1,000 slices"},
        {thousand,
         kPieNoFill | kPieLegend | kPieBorder | kPieCircular,
         0,
         1,
         {480, 180},
         {480, 180},
         {480, 180},
         "1,000 slices without fill"},
        {"5\t3\t2\t1", kPieNoFill | kPieDataLabels, 2, 1, {480, 180}, {480, 180}, {480, 180}, "no fill"},
        {RowOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
         kPieDataLabels,
         2,
         0,
         {480, 180},
         {480, 180},
         {480, 180},
         "grey mode: greys, white and every hatch"},
        {"1000\t1\t1\t1\t1000\t1\t2",
         kPieDataLabels,
         0,
         0,
         {300, 300},
         {300, 300},
         {300, 300},
         "thin slices between wide ones, a tall image"},
        {"4\t3\t2\t1",
         kPieCircular,
         0,
         0,
         {480, 180},
         {300, 120},
         {480, 180},
         "image larger than the target in a larger canvas: cut at the target"},
        {"4\t3\t2\t1", kPieLegend, 0, 1, {900, 400}, {480, 180}, {480, 180}, "pie larger than the canvas"},
        {"1e308\t1e308\t5\t1e999\tabc\t7",
         kPieDataLabels | kPieLegend,
         0,
         1,
         {480, 180},
         {480, 180},
         {480, 180},
         "magnitudes near and past the largest double, a label cell"},
        {"1e308\t1e308\t5\t2",
         kPieDataLabels | kPieCircular,
         1,
         0,
         {480, 180},
         {480, 180},
         {480, 180},
         "a total that overflows, value labels"},
    };
    // Every case sets options, labels and fill type before pasting, so no case inherits the
    // previous case's settings.
    for (const Case& c : cases) {
        Opt().Options = c.options;
        Opt().Labels = c.labels;
        Mirrors().fillType = c.fillType;
        Paste(c.cells);
        const Bitmap literal = RenderWith(CLiteralPiePainter(), c.image, c.target, c.canvas);
        const Bitmap direct = RenderWith(CPiePainter(), c.image, c.target, c.canvas);
        const std::vector<Point> diff = Differences(literal, direct);
        // Both bitmaps are written out only on a mismatch, for inspection.
        if (!diff.empty()) {
            WriteTestPng(TestOutputPath(std::string("pie-literal-") + c.what + ".png"), literal);
            WriteTestPng(TestOutputPath(std::string("pie-direct-") + c.what + ".png"), direct);
        }
        // The streamed message is built only when the assertion fails, so diff[0] is read only
        // when diff has an element; ASSERT stops at the first failing case.
        ASSERT_TRUE(diff.empty()) << c.what << ": " << diff.size() << " pixels differ, the first at " << diff[0].x
                                  << "," << diff[0].y;
    }
}

TEST_F(PieGraphTest, LayoutGivesTheRoomLeftToThePie)
{
    // A 480 x 180 image at the origin: image (0, 0, 479, 178), inset (5, 3, 474, 175).
    const Rect image = ImageRectInTarget(480, 180, 480, 180);
    // Worked numbers: labels move the inset (5, 3, 474, 175) in by 55 and 20, giving (60, 23, 419,
    // 155). The legend then takes 30 more off the right (389), the title 20 off the top (43), and
    // the subtitle 17 off the bottom (138).
    struct Case {
        unsigned flags;
        bool title, subTitle;
        Rect plot, pie, legend;
        const char* what;
    } cases[] = {
        {kPlain, false, false, {5, 3, 474, 175}, {5, 3, 474, 175}, {449, 3, 474, 176}, "the inset"},
        {kPieDataLabels,
         false,
         false,
         {60, 23, 419, 155},
         {60, 23, 419, 155},
         {449, 3, 474, 176},
         "labels: 55 off each side, 20 off top and bottom"},
        {kPieDataLabels | kPieLegend,
         true,
         true,
         {60, 43, 389, 138},
         {60, 43, 389, 138},
         {449, 23, 474, 176},
         "legend 30 off the right, title 20 off the top, subtitle 17 off the bottom"},
        {kPieCircular | kPieLegend,
         true,
         true,
         {5, 23, 444, 158},
         {157, 23, 292, 158},
         {449, 23, 474, 176},
         "always circular: a square of the plot height, centred"},
    };
    // In the circular case the plot is 135 high and centred at x = 224, so the pie runs from 224 -
    // 67 = 157 to 157 + 135 = 292.
    for (const Case& c : cases) {
        const PieLayout lo = ComputePieLayout(image, 480, c.flags, c.title, c.subTitle);
        EXPECT_EQ(lo.rcPlot, c.plot) << c.what;
        EXPECT_EQ(lo.rcPie, c.pie) << c.what;
        EXPECT_EQ(lo.rcLegend, c.legend) << c.what;
        // Title and subtitle are 478 wide, centred on the plot: for the inset, cx = 239, so they
        // start at x = 0.
        const int cx = (c.plot.left + c.plot.right) / 2;
        EXPECT_EQ(lo.rcTitle, Rect::FromCorner(cx - 239, 2, 478, 17)) << c.what;
        EXPECT_EQ(lo.rcSubTitle, Rect::FromCorner(cx - 239, 158, 478, 17)) << c.what;
    }
    // A tall image: the plot loses ceil((height - width) / 2) at the top and at the bottom.
    const PieLayout tall = ComputePieLayout(ImageRectInTarget(100, 300, 100, 300), 100, kPlain, false, false);
    EXPECT_EQ(tall.rcPlot, (Rect{5, 105, 94, 193}));   // inset 89 x 292: d = 102, leaving 89 x 88
}

// Pixels of the pie at a direction phi (degrees clockwise from 12 o'clock), halfway out.
Point HalfwayOut(const Rect& pie, double phi)
{
    // A quarter of the width is half the radius. x uses sin and y subtracts cos because screen y
    // grows downward, so 90 degrees lands at 3 o'clock; int() cuts toward zero.
    const Point c = pie.CenterPoint();
    const double rad = phi * 3.14159265358979 / 180;
    return {c.x + int(pie.Width() / 4.0 * std::sin(rad)), c.y - int(pie.Height() / 4.0 * std::cos(rad))};
}

TEST_F(PieGraphTest, OneCellIsAWholeEllipseWithOneRadiusUpToTwelve)
{
    Opt().Options = kPieCircular;
    const Bitmap& bmp = Render("7");
    const Rect pie = Layout().rcPie;
    const Point c = pie.CenterPoint();
    const Color blue = SeriesColor(0);
    // Twelve o'clock is left out because the slice's radius is drawn there.
    for (double phi : {45.0, 135.0, 180.0, 225.0, 315.0})
        EXPECT_EQ(bmp.At(HalfwayOut(pie, phi).x, HalfwayOut(pie, phi).y), blue) << phi;
    // The single slice starts and ends at 12 o'clock, so its radius crosses this row at the centre
    // column.
    const int y = HalfwayOut(pie, 0).y;
    EXPECT_EQ(bmp.At(c.x, y), kBlack);   // the radius, 3 pixels wide
    EXPECT_EQ(bmp.At(c.x - 1, y), kBlack);
    EXPECT_EQ(bmp.At(c.x + 1, y), kBlack);
    EXPECT_EQ(bmp.At(c.x - 2, y), blue);
    EXPECT_EQ(bmp.At(c.x + 2, y), blue);
    EXPECT_EQ(bmp.At(pie.left + 1, c.y), kBlack);   // the outline: 3 pixels about the ellipse's edge
    EXPECT_EQ(bmp.At(pie.left - 1, c.y), kBlack);
    EXPECT_EQ(bmp.At(pie.left - 2, c.y), kWhite);
    EXPECT_EQ(bmp.At(pie.left + 2, c.y), blue);
}

TEST_F(PieGraphTest, EachSliceCoversItsShare)
{
    // series indexes SeriesColor after subtracting 1; 0 expects black.
    struct Sample {
        double phi;
        int series;   // 1-based; 0 for black
    };
    struct Case {
        const char* cells;
        std::vector<Sample> samples;
        const char* what;
    } cases[] = {
        {"1\t1\t1\t1",
         {{45, 1}, {135, 2}, {225, 3}, {315, 4}, {0, 0}, {90, 0}, {180, 0}, {270, 0}},
         "four quarters from 12 o'clock, radii between them"},
        {"1\t2", {{60, 1}, {100, 1}, {140, 2}, {300, 2}}, "a third and two thirds"},
        {"1\t0\t1", {{90, 1}, {270, 3}}, "a zero cell draws nothing; the next keeps its own fill"},
        {"-5\t5", {{90, 1}, {270, 2}}, "a negative cell counts by its magnitude"},
        {"1e308\t1e308", {{90, 1}, {270, 2}}, "magnitudes whose sum overflows still share the pie"},
        {"24.9\t0.3\t74.8", {{45, 1}, {200, 3}}, "a sliver ending just past 3 o'clock leaves the slice before it"},
        {"99.8\t0.2", {{315, 1}, {45, 1}}, "a sliver just before 12 o'clock leaves the slice before it"},
    };
    // Worked numbers: 24.9 % ends the first slice at 89.64 degrees and the 0.3 % sliver ends at
    // 90.72. In the last case the sliver spans 359.28 to 360, so 45 and 315 both stay in slice 1.
    for (const Case& c : cases) {
        Opt().Options = kPieCircular;
        const Bitmap& bmp = Render(c.cells);
        for (const Sample& s : c.samples) {
            const Point p = HalfwayOut(Layout().rcPie, s.phi);
            EXPECT_EQ(bmp.At(p.x, p.y), s.series ? SeriesColor(s.series - 1) : kBlack) << c.what << " at " << s.phi;
        }
    }
}

TEST_F(PieGraphTest, GreyModeFillsAreBlackGreyLightGreyWhiteThenHatches)
{
    // Fill type 0 selects the grey-mode fills.
    Mirrors().fillType = 0;
    Opt().Options = kPieCircular;
    const Bitmap& bmp = Render("1\t1\t1\t1");
    const Color expected[] = {kBlack, kGrey, kLightGrey, kWhite};
    for (int i = 0; i < 4; ++i) {
        const Point p = HalfwayOut(Layout().rcPie, 45 + 90 * i);
        EXPECT_EQ(bmp.At(p.x, p.y), expected[i]) << "slice " << i + 1;
    }
    // With five slices the fifth is centred at 36 + 72 * 4 = 324 degrees, where the first hatched
    // fill applies.
    Render(RowOf({1, 1, 1, 1, 1}));
    const Point p = HalfwayOut(Layout().rcPie, 36 + 72 * 4);
    // Reads the canvas directly and compares it with the brush's own colour at the same pixel, so
    // the hatch must be anchored at the canvas origin.
    EXPECT_EQ(canvas->GetPixel(p.x, p.y), MakeSeriesBrush(5, false).ColorAt(p.x, p.y));   // hatched from the origin
}

TEST_F(PieGraphTest, NoFillDrawsOutlinesAndAnEmptyLegend)
{
    // Without fill the slice interiors stay white, and only the radii and outlines are black.
    Opt().Options = kPieCircular | kPieNoFill | kPieLegend;
    const Bitmap& bmp = Render("1\t1\t1\t1");
    for (double phi : {45.0, 135.0, 225.0, 315.0})
        EXPECT_EQ(bmp.At(HalfwayOut(Layout().rcPie, phi).x, HalfwayOut(Layout().rcPie, phi).y), kWhite) << phi;
    EXPECT_EQ(bmp.At(HalfwayOut(Layout().rcPie, 90).x, HalfwayOut(Layout().rcPie, 90).y), kBlack);
    const Rect& legend = Layout().rcLegend;
    // Legend entries are 12 pixels apart, so the fourth entry's frame starts at top + 36.
    EXPECT_EQ(bmp.At(legend.left, legend.top + 36), kBlack);   // the fourth swatch's frame
    EXPECT_EQ(bmp.At(legend.left + 3, legend.top + 39), kWhite);
}

TEST_F(PieGraphTest, LegendListsEveryCellZerosIncluded)
{
    Opt().Options = kPieCircular | kPieLegend;
    const Bitmap& bmp = Render("1\t0\t1");
    // Entries sit at top + 3, + 15 and + 27. At top + 36 there is no fourth entry, so the pixel is
    // white.
    const Rect& legend = Layout().rcLegend;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bmp.At(legend.left + 3, legend.top + 12 * i + 3), SeriesColor(i)) << "entry " << i + 1;
    EXPECT_EQ(bmp.At(legend.left, legend.top + 36), kWhite);
}

// A missing value is left out as a zero is: no slice, no label, the next slice keeps its own
// number and fill, the legend lists it, and it adds nothing to the total.
TEST_F(PieGraphTest, MissingValuesAreLeftOutLikeZeros)
{
    // For each label kind, GapsAgainstZeros is expected to report nothing, meaning a row with gaps
    // draws like the same row with zeros.
    for (int labels : {kPieLabelPercent, kPieLabelValue, kPieLabelName}) {
        Opt().Options = kPieCircular | kPieLegend | kPieDataLabels | kPieBorder;
        Opt().Labels = labels;
        EXPECT_EQ(GapsAgainstZeros("12\t\t30\t0\t8\t", true), "") << labels;
    }
    // With empty cells read as gaps, the total is 12 + |-30| = 42: gaps add nothing and a negative
    // cell counts by its magnitude.
    table.SetNumberRule({.emptyGaps = true});
    Render("\t12\t\t-30\t");
    EXPECT_EQ(Painter().Total(), 42);
    // The test expects a total of 0 even though the second row holds 1 and 2.
    Render("\t \n1\t2");   // the first row, all gaps: nothing to draw but the frame
    EXPECT_EQ(Painter().Total(), 0);
}

TEST_F(PieGraphTest, LabelTexts)
{
    struct Case {
        int kind;
        double share, magnitude;
        int number;
        const char* text;
    } cases[] = {
        {0, 1.0 / 3, 1, 1, "33.33 %"},                                                 // cut, not rounded
        {0, 2.0 / 3, 2, 2, "66.66 %"}, {0, 0.25, 1, 3, "25 %"}, {1, 0.5, 5, 2, "5"},   // the magnitude of a cell of -5
        {1, 0.5, 2.0 / 3, 2, "0.666"}, {2, 0.5, 5, 7, "7"},     {3, 0.5, 5, 7, ""},
    };
    // Kind 0 is a percentage cut to two decimals, so 2/3 gives 66.66, not 66.67. Kind 1 is the
    // magnitude cut to three decimals, kind 2 is the cell number, and kind 3 is empty.
    for (const Case& c : cases)
        EXPECT_EQ(PieLabelText(c.kind, c.share, c.magnitude, c.number), c.text) << c.kind << " " << c.share;
}

TEST_F(PieGraphTest, LabelAlignmentFollowsTheDirectionOfTheSliceMiddle)
{
    struct Case {
        double theta;
        unsigned format;
    } cases[] = {
        {0, kDtRight | kDtVCenter},   {10, kDtRight | kDtVCenter},  {350, kDtRight | kDtVCenter},
        {10.5, kDtRight | kDtBottom}, {79.9, kDtRight | kDtBottom}, {80, kDtCenter | kDtBottom},
        {90, kDtCenter | kDtBottom},  {100, kDtCenter | kDtBottom}, {100.5, kDtLeft | kDtBottom},
        {170, kDtLeft | kDtVCenter},  {180, kDtLeft | kDtVCenter},  {190, kDtLeft | kDtVCenter},
        {191, kDtLeft | kDtTop},      {260, kDtCenter | kDtTop},    {270, kDtCenter | kDtTop},
        {280, kDtCenter | kDtTop},    {281, kDtRight | kDtTop},     {349.9, kDtRight | kDtTop},
    };
    // The table marks the band edges: 10 and 350 are still vertically centred while 10.5 is not,
    // and 80 to 100 and 260 to 280 are horizontally centred while 100.5 and 281 are not.
    for (const Case& c : cases)
        EXPECT_EQ(PieLabelFormat(c.theta), c.format) << c.theta;
}

// Labels lie on an ellipse 10 pixels wider than the pie's (a circle for a circular pie), at the
// middle of their slice, aligned away from the pie.
TEST_F(PieGraphTest, LabelsSitAtTheirAnchors)
{
    struct Label {
        const char* text;
        // dx and dy are whole multiples of the anchor radius, so only the four compass points can
        // be expressed.
        int dx, dy;   // the anchor from the centre, in units of the anchor radius
        unsigned format;
    };
    struct Case {
        const char* cells;
        std::vector<Label> labels;
    } cases[] = {
        {"1\t1", {{"1", 1, 0, kDtLeft | kDtVCenter}, {"2", -1, 0, kDtRight | kDtVCenter}}},
        {"1", {{"1", 0, 1, kDtCenter | kDtTop}}},
    };
    // Labels = 3 gives empty text with the same layout, so the only pixels that differ between the
    // bare and labelled renders are the label pixels.
    for (const Case& c : cases) {
        Opt().Options = kPieCircular | kPieDataLabels;
        Opt().Labels = 3;   // no text: the same layout without labels
        const Bitmap bare = Render(c.cells);
        Opt().Labels = kPieLabelName;
        const Bitmap& labelled = Render(c.cells);
        const Rect pie = Layout().rcPie;
        const Point ctr = pie.CenterPoint();
        // Worked number: a pie 136 wide gives (136 + 2) / 2 + 10 = 79 pixels from the centre.
        const int a = int((pie.Width() + 2) / 2.0 + 10);
        Canvas expected(480, 180);
        for (const Label& l : c.labels)
            expected.DrawText(l.text, Rect::FromCorner(ctr.x + l.dx * a, ctr.y + l.dy * a, 1, 1), l.format | kDtNoClip);
        // The changed pixels must match text drawn alone on a blank canvas at the same anchors, so
        // both placement and alignment are checked.
        EXPECT_EQ(Differences(bare, labelled), Differences(Canvas(480, 180).GetBitmap(), expected.GetBitmap()))
            << c.cells;
    }
}

TEST_F(PieGraphTest, BadShapesDrawWithoutFailing)
{
    // Each pair is image size then target size; the third pair has an image larger than its
    // target.
    const Extent sizes[][2] = {{{480, 180}, {480, 180}}, {{16, 16}, {16, 16}}, {{2000, 300}, {300, 100}}};
    for (unsigned options : {CPieOptions::kDefaultOptions, unsigned(kPieDataLabels | kPieLegend | kPieBorder)})
        for (const char* cells :
             {"", "0", "0\t0\n0\t0", "Total\tx", "-1\t-2", "1e308\t-1e308\t5", "5\t5\t5", "1.7e308\t1.7e308\t1e400"})
            for (const auto& size : sizes) {
                Opt().Options = options;
                // The target is prefilled with a known grey so RenderFault can check the painted
                // result, told whether a border was requested.
                targetFill = kUntouchedGrey;
                Render(cells, size[0].cx, size[0].cy, size[1].cx, size[1].cy);
                EXPECT_EQ(RenderFault(options & kPieBorder), "") << cells << " " << size[0].cx << " x " << size[0].cy;
            }
}

// With data labels and a legend the plot is W - 151 pixels wide: no room, no slices.
TEST_F(PieGraphTest, APieRectangleWithoutAreaSkipsTheSlices)
{
    // 150 pixels wide leaves 150 - 151 = -1 for the plot, so the pie rectangle is empty.
    Opt().Options = kPieDataLabels | kPieLegend;
    const Bitmap withSlices = Render("1\t2", 150, 180, 150, 180);
    EXPECT_TRUE(Layout().rcPie.IsEmpty());
    const Bitmap allZero = Render("0\t0", 150, 180, 150, 180);
    // Equal to an all-zero render, which shows that no slice was drawn even with non-zero cells.
    EXPECT_EQ(withSlices, allZero);
}

TEST_F(PieGraphTest, TheEngineMakesThePieGraph)
{
    CPlotEngine engine(store);
    // Lookup must return a graph for the pie type, and that graph must report the same type.
    ASSERT_NE(engine.Lookup(kGraphPie), nullptr);
    EXPECT_EQ(engine.Lookup(kGraphPie)->GraphType(), kGraphPie);
}

TEST_F(PieGraphTest, GoldenImages)
{
    // Five cells on separate lines, read with series in columns, give five slices in colour with
    // percent labels.
    Opt().Options = kPieBorder | kPieLegend | kPieCircular | kPieDataLabels | kPieSeriesInColumns;
    Opt().Labels = kPieLabelPercent;
    Render("35\n25\n20\n12\n8");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "pie-colour-percent"));
    // The second image uses grey fills, an ellipse, a negative cell, a zero cell and value labels.
    Mirrors().fillType = 0;
    Opt().Options = kPieBorder | kPieLegend | kPieDataLabels;
    Opt().Labels = kPieLabelValue;
    Render("14\t-9\t0\t7.25\t6\t5\t4\t3");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "pie-grey-values"));
}

// One row with a missing value, read as a gap: three slices, the fourth keeping its colour,
// four legend entries.
TEST_F(PieGraphTest, GoldenImageWithAGap)
{
    // Empty cells read as gaps, so the missing third value draws no slice.
    table.SetNumberRule({.emptyGaps = true});
    Opt().Options = kPieBorder | kPieLegend | kPieCircular | kPieDataLabels;
    Opt().Labels = kPieLabelValue;
    Render("120\t95\t\t128");
    EXPECT_TRUE(MatchesGolden(CaptureRect(*canvas, graph.GetImageRect()), "pie-gap"));
}

}   // namespace
