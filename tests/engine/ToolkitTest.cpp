/*
 * Tests the drawing toolkit's graph routines by comparing their canvases with canvases drawn by
 * hand or with ASCII pictures. The routines covered are hatch tiles and series brushes (chosen by
 * fill type and colour order), series lines, legends, titles, borders and text writers, plus the
 * shared font set. The fixture acquires the marker strips before each test and releases them
 * after. It then resets the settings mirrors, so the fill type and colour order set by UseFill
 * never reach the next test. SameBitmap compares bitmaps, InkBounds measures drawn ink, and
 * DrawTextIn draws with a given font and then selects the previous font back.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/Markers.h"
#include "engine/Palette.h"
#include "engine/SettingsMirrors.h"
#include "support/AsciiPicture.h"

namespace {

// Letter orders for colorOrder, where each letter picks a palette entry. The default order maps
// slot i to entry i; the reversed order maps slot 0 to entry 15, which is black.
constexpr const char* kDefaultOrder = "ABCDEFGHIJKLMNOP";
constexpr const char* kReversedOrder = "PONMLKJIHGFEDCBA";

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { AcquireMarkerStrips(); }
    void TearDown() override
    {
        ReleaseMarkerStrips();
        // Assigning a default SettingsMirrors undoes UseFill and any other mirror a test changed.
        Mirrors() = SettingsMirrors{};
    }
    // Sets the two mirrors the series routines read; the cases below use fillType 0 as grey mode
    // and 1 as colour mode.
    static void UseFill(int fillType, const char* order = kDefaultOrder)
    {
        Mirrors().fillType = fillType;
        Mirrors().colorOrder = order;
    }
};

::testing::AssertionResult SameBitmap(const Bitmap& actual, const Bitmap& expected)
{
    // Sizes are compared first, so At is never called past the edge of the smaller bitmap.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "sizes differ";
    // Stops at the first differing pixel in row order and reports both colours in hex, so a
    // failure points at one place.
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.At(x, y) != expected.At(x, y))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): 0x" << std::hex
                                                     << actual.At(x, y).ref << ", expected 0x" << expected.At(x, y).ref;
    return ::testing::AssertionSuccess();
}

// The bounding box of the non-white pixels; empty when there are none.
Rect InkBounds(const Bitmap& bmp)
{
    // Starts inverted (left at the width, right at 0) so that the first ink pixel sets every edge;
    // one ink pixel at (3, 2) gives {3, 2, 4, 3}. With no ink the box stays inverted and counts as
    // empty, so a default Rect is returned.
    Rect box{bmp.width, bmp.height, 0, 0};
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x)
            if (bmp.At(x, y) != kWhite)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box.IsEmpty() ? Rect{} : box;
}

void DrawTextIn(Canvas& canvas, const CFont& font, std::string_view text, const Rect& rc, unsigned format)
{
    // SelectFont returns the font it replaced; selecting that font back leaves the canvas as the
    // routines under test must leave it.
    const CFont* previous = canvas.SelectFont(&font);
    canvas.DrawText(text, rc, format);
    canvas.SelectFont(previous);
}

}   // namespace

TEST_F(ToolkitTest, HatchTilesFollowTheirRules)
{
    struct Case {
        int slot;
        Color background;
        std::vector<std::string> picture;   // '#' black, '.' background
    };
    // Each picture is 6 by 6 with a period of 3 (diagonals) or 2 (checker, rows, columns), so
    // repeated tiles join without a break.
    const std::vector<std::string> falling = {"#..#..", ".#..#.", "..#..#", "#..#..", ".#..#.", "..#..#"};
    const std::vector<std::string> rising = {"..#..#", ".#..#.", "#..#..", "..#..#", ".#..#.", "#..#.."};
    const std::vector<std::string> checker = {"#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#"};
    const std::vector<std::string> rows = {"......", "######", "......", "######", "......", "######"};
    const std::vector<std::string> columns(6, ".#.#.#");
    // Slots 5 to 9 draw on white and slots 10 to 14 repeat the same five patterns on light grey.
    // Slots 15 and 16 add two more patterns, and slots outside 5 to 16 give an all-white tile.
    const Case cases[] = {
        {5, kWhite, falling},
        {6, kWhite, rising},
        {7, kWhite, checker},
        {8, kWhite, rows},
        {9, kWhite, columns},
        {10, kLightGrey, falling},
        {11, kLightGrey, rising},
        {12, kLightGrey, checker},
        {13, kLightGrey, rows},
        {14, kLightGrey, columns},
        {15, kWhite, {".#.#.#", "######", ".#.#.#", "######", ".#.#.#", "######"}},   // dense grid
        {16, kWhite, {"......", ".##.##", ".##.##", "......", ".##.##", ".##.##"}},   // 2 x 2 blocks
        {4, kWhite, std::vector<std::string>(6, "......")},                           // not a hatch slot
        {17, kWhite, std::vector<std::string>(6, "......")},
    };
    for (const Case& c : cases) {
        const PatternTile tile = HatchTile(c.slot);
        // The tile is row-major: pixel (x, y) is element y * 6 + x.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(tile[size_t(y * 6 + x)], c.picture[size_t(y)][size_t(x)] == '#' ? kBlack : c.background)
                    << "slot " << c.slot << " at (" << x << ", " << y << ")";
    }
}

TEST_F(ToolkitTest, SeriesBrushes)
{
    struct Case {
        int fillType;
        const char* order;
        int n;
        bool forceColor;
        Color solid;     // expected solid colour, unless hatch is set
        int hatch = 0;   // expected hatch slot
    };
    // Grey mode has 16 slots: series 1 to 4 are solid and series 5 to 16 are hatches, with n
    // wrapping so that 17 acts as 1 and 0 as 16. forceColor gives grey mode the colour a
    // colour-mode series would get, so series 2 takes palette entry 1.
    const Case cases[] = {
        {0, kDefaultOrder, 1, false, kBlack},   // grey mode: black, grey, light grey, white
        {0, kDefaultOrder, 2, false, kGrey},
        {0, kDefaultOrder, 3, false, kLightGrey},
        {0, kDefaultOrder, 4, false, kWhite},
        {0, kDefaultOrder, 5, false, {}, 5},             // then the hatches
        {0, kDefaultOrder, 16, false, {}, 16},           // the last hatch: 2 x 2 blocks
        {0, kDefaultOrder, 17, false, kBlack},           // series 17 is series 1 again
        {0, kDefaultOrder, 0, false, {}, 16},            // series 0 wraps to the last slot
        {0, kDefaultOrder, 2, true, PaletteColor(1)},    // forced colour in grey mode
        {1, kDefaultOrder, 1, false, PaletteColor(0)},   // colour mode: the colour order
        {1, kDefaultOrder, 16, false, PaletteColor(15)},
        {1, kDefaultOrder, 17, false, PaletteColor(0)},
        {1, kReversedOrder, 1, false, kBlack},            // reversed: series 1 black
        {1, kReversedOrder, 2, false, Color{0x000080}},   // series 2 dark red
    };
    for (const Case& c : cases) {
        UseFill(c.fillType, c.order);
        const Brush brush = MakeSeriesBrush(c.n, c.forceColor);
        const std::string what = "fill " + std::to_string(c.fillType) + " series " + std::to_string(c.n);
        // A hatch field of zero means a solid brush is expected; hatch slots start at 5, so 0 is
        // never a real hatch here.
        if (c.hatch) {
            EXPECT_EQ(brush.kind, Brush::Kind::Pattern) << what;
            EXPECT_EQ(brush.tile, HatchTile(c.hatch)) << what;
        } else {
            EXPECT_EQ(brush.kind, Brush::Kind::Solid) << what;
            EXPECT_EQ(brush.color, c.solid) << what;
        }
    }
}

TEST_F(ToolkitTest, HatchFillIsAlignedToTheCanvasOrigin)
{
    UseFill(0);
    Canvas canvas(14, 8);
    // Series 16 is the 2 x 2 block hatch. The tile is indexed from the canvas origin, not from the
    // corner of the rect, so canvas pixel (1, 1) shows the tile's pixel (1, 1), and column 12
    // shows the tile's blank column 0.
    FillSeriesRect(canvas, {1, 1, 13, 7}, 16);
    EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {0, 0},
                               {"..............", ".##.##.##.##..", ".##.##.##.##..", "..............",
                                ".##.##.##.##..", ".##.##.##.##..", "..............", ".............."}));
}

TEST_F(ToolkitTest, WhiteSeriesShowsOnlyItsFrame)
{
    UseFill(0);
    Canvas canvas(8, 7);
    canvas.FillSolidRect({0, 0, 8, 7}, kGrey);
    Rect bar{1, 1, 5, 4};
    // Series 4 in grey mode is solid white, so only the black frame separates the bar from the
    // area around it.
    FillSeriesRect(canvas, bar, 4);
    FrameBlack(canvas, {bar.left, bar.top, bar.right + 1, bar.bottom + 1});   // a bar's outline encloses its fill
    EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {0, 0},
                               {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........", "........"},
                               kBlack));
    // The interior is white while the grey outside the frame stays, which shows the fill was kept
    // to the bar.
    EXPECT_EQ(canvas.GetPixel(2, 2), kWhite);
    EXPECT_EQ(canvas.GetPixel(6, 2), kGrey);
}

TEST_F(ToolkitTest, SeriesLineColours)
{
    struct Case {
        int fillType;
        const char* order;
        int n;
        Color color;
    };
    // In grey mode n mod 3 picks black, grey or light grey, with negatives mapped so that -1 gives
    // grey and 0 light grey. In colour mode the slots wrap every 16, so 17 is slot 0 and 0 is slot
    // 15.
    const Case cases[] = {
        {0, kDefaultOrder, 1, kBlack},   // grey mode cycles by n mod 3
        {0, kDefaultOrder, 2, kGrey},
        {0, kDefaultOrder, 3, kLightGrey},
        {0, kDefaultOrder, 4, kBlack},
        {0, kDefaultOrder, 0, kLightGrey},
        {0, kDefaultOrder, -1, kGrey},
        {1, kDefaultOrder, 1, PaletteColor(0)},   // colour mode: the series' colour slot
        {1, kDefaultOrder, 17, PaletteColor(0)},
        {1, kReversedOrder, 0, PaletteColor(0)},   // n = 0 takes slot 15 (blue when reversed)
        {1, kReversedOrder, 2, Color{0x000080}},
    };
    for (const Case& c : cases) {
        UseFill(c.fillType, c.order);
        Canvas canvas(6, 3);
        DrawSeriesLine(canvas, 0.0, 1.0, 5.0, 1.0, c.n);
        EXPECT_EQ(canvas.GetPixel(2, 1), c.color) << "fill " << c.fillType << " series " << c.n;
        // The line routine has to select the default pen again afterwards; a pen left selected
        // would change later drawing on the canvas.
        EXPECT_EQ(canvas.CurrentPen(), Pen{}) << "the default pen is selected again";
    }
}

TEST_F(ToolkitTest, SeriesLineTruncatesToPixels)
{
    UseFill(0);
    Canvas canvas(12, 8);
    DrawSeriesLine(canvas, 2.9, 5.7, 10.99, 5.1, 1);   // (2, 5) to (10, 5), end pixel left out
    // Only rows 4 to 6 are checked. Both y values, 5.7 and 5.1, truncate to row 5, and x covers
    // columns 2 to 9 because the end pixel at 10 is left out.
    EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {0, 4}, {"............", "..########..", "............"}));
    Canvas negative(4, 4);
    DrawSeriesLine(negative, -0.9, 1.0, 3.5, 1.0, 1);   // -0.9 truncates toward zero, to 0
    // -0.9 truncates to 0 and 3.5 to 3; with the end pixel left out, columns 0 to 2 are drawn.
    EXPECT_TRUE(MatchesPicture(negative.GetBitmap(), {0, 1}, {"###."}));
}

TEST_F(ToolkitTest, SeriesLineFarOutsideStaysDefined)
{
    UseFill(0);
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        std::vector<std::string> row2;   // row y = 2 of a 6 x 4 canvas
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A far but finite end still gives the visible stretch: 1 to 1e300 covers columns 1 to 5, and
    // -1e20 to 4 covers 0 to 3 with the end pixel left out. A NaN or infinite coordinate draws
    // nothing.
    const Case cases[] = {
        {"end beyond the int range", 1.0, 2.0, 1e300, 2.0, {".#####"}},
        {"start beyond the int range", -1e20, 2.0, 4.0, 2.0, {"####.."}},
        {"both ends far, crossing the canvas", -1e15, 2.0, 1e15, 2.0, {"######"}},
        {"not a number", std::nan(""), 2.0, 4.0, 2.0, {"......"}},
        {"infinite", 0.0, 2.0, inf, 2.0, {"......"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 4);
        DrawSeriesLine(canvas, c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {0, 2}, c.row2)) << c.what;
    }
}

TEST_F(ToolkitTest, SwatchLegendStopsWithTheOverflowMark)
{
    struct Case {
        const char* what;
        int height;
        int count;
        bool filled;
        int drawn;       // swatches expected
        bool overflow;   // ". . ." at entry drawn + 1
    };
    // Entries are 12 pixels apart from rc.top and a swatch is 8 high, so entry i fits when (i - 1)
    // * 12 + 8 is at most the height. With height 32 the third swatch ends at 24 + 8 = 32, exactly
    // on the bottom, while the fourth would need 44. With height 7 not even the first fits.
    const Case cases[] = {
        {"room for three of five", 40, 5, true, 3, true},
        {"the third swatch ends exactly on the bottom", 32, 5, true, 3, true},
        {"all fit", 40, 3, true, 3, false},
        {"unfilled swatches", 40, 2, false, 2, false},
        {"room for none", 7, 2, true, 0, true},
        {"no series", 40, 0, true, 0, false},
    };
    // The zero height is a placeholder; each case sets the bottom from its own height.
    const Rect legend = Rect::FromCorner(4, 10, 25, 0);
    const CFont& font = TheGraphFonts().legend;
    UseFill(1);
    for (const Case& c : cases) {
        Rect rc = legend;
        rc.bottom = rc.top + c.height;
        Canvas canvas(40, 70);
        DrawSwatchLegend(canvas, rc, c.count, c.filled);

        Canvas expected(40, 70);
        // The expected legend is drawn by hand. Each entry has an 8 x 8 swatch in the series
        // colour, framed in black, and its number in a 10 x 10 box placed 11 pixels right and 2
        // up, without clipping.
        for (int i = 1; i <= c.drawn; ++i) {
            const int y = rc.top + (i - 1) * 12;
            if (c.filled)
                expected.FillSolidRect(Rect::FromCorner(rc.left, y, 8, 8), SeriesColor(i - 1));
            expected.FrameRect(Rect::FromCorner(rc.left, y, 8, 8), Brush::Solid(kBlack));
            DrawTextIn(expected, font, std::to_string(i), Rect::FromCorner(rc.left + 11, y - 2, 10, 10), kDtNoClip);
        }
        // The overflow mark takes the place of the first entry left out, 5 pixels in and 2 pixels
        // up like the numbers.
        if (c.overflow)
            DrawTextIn(expected, font, ". . .", Rect::FromCorner(rc.left + 5, rc.top + c.drawn * 12 - 2, 10, 10),
                       kDtNoClip);
        EXPECT_TRUE(SameBitmap(canvas.GetBitmap(), expected.GetBitmap())) << c.what;
    }
}

TEST_F(ToolkitTest, MarkerLegendPlacesSevenPixelMarkers)
{
    const Rect rc = Rect::FromCorner(4, 10, 25, 32);   // room for entries 1 to 3
    Canvas canvas(40, 60);
    DrawMarkerLegend(canvas, rc, 5);

    Canvas expected(40, 60);
    const CFont& font = TheGraphFonts().legend;
    for (int i = 1; i <= 3; ++i) {
        const int y = rc.top + (i - 1) * 12;
        // The marker is centred on (left + 4, y + 3): its 7 x 7 cell starts at (left + 1, y).
        const std::vector<std::string> art = MarkerArt(i - 1, 7);
        // Only the '#' cells are painted, so the rest of the marker cell stays white.
        for (int my = 0; my < 7; ++my)
            for (int mx = 0; mx < 7; ++mx)
                if (art[size_t(my)][size_t(mx)] == '#')
                    expected.FillSolidRect(Rect::FromCorner(rc.left + 1 + mx, y + my, 1, 1), kBlack);
        // Numbers in the marker legend sit one pixel further right and one higher than in the
        // swatch legend: at left + 12 and y - 3.
        DrawTextIn(expected, font, std::to_string(i), Rect::FromCorner(rc.left + 12, y - 3, 10, 10), kDtNoClip);
    }
    // The overflow mark goes in the fourth entry's place, at top + 36, but 5 pixels up instead of
    // the swatch legend's 2.
    DrawTextIn(expected, font, ". . .", Rect::FromCorner(rc.left + 5, rc.top + 36 - 5, 10, 10), kDtNoClip);
    EXPECT_TRUE(SameBitmap(canvas.GetBitmap(), expected.GetBitmap()));
}

TEST_F(ToolkitTest, TitleIsCentredAndClipped)
{
    const Rect rc = Rect::FromCorner(10, 5, 200, 17);
    Canvas canvas(220, 30);
    DrawTitle(canvas, rc, "<Graph Title>");
    const Rect ink = InkBounds(canvas.GetBitmap());
    ASSERT_FALSE(ink.IsEmpty());
    const Extent extent = TheGraphFonts().title.Measure("<Graph Title>");
    // Centring uses integer division: left = rc.left + (width - text width) / 2. The ink may reach
    // one pixel past the measured width, but it may not start left of this point.
    const int left = rc.left + (rc.Width() - extent.cx) / 2;
    EXPECT_GE(ink.left, left);
    EXPECT_LE(ink.right, left + extent.cx + 1);
    EXPECT_GE(ink.top, rc.top);

    Canvas narrow(60, 30);
    const Rect small = Rect::FromCorner(20, 5, 20, 17);
    DrawTitle(narrow, small, "A title much wider than its rectangle");
    const Rect cut = InkBounds(narrow.GetBitmap());
    EXPECT_FALSE(cut.IsEmpty());
    // Intersecting the ink box with the rect leaves it unchanged only when no ink falls outside
    // the rect.
    EXPECT_EQ(cut.Intersected(small), cut) << "nothing outside the title rectangle";

    Canvas empty(60, 30);
    DrawTitle(empty, small, "");
    // An empty title must draw nothing at all.
    EXPECT_TRUE(InkBounds(empty.GetBitmap()).IsEmpty());
}

TEST_F(ToolkitTest, ImageBorderFramesTheImageRectangle)
{
    Canvas canvas(7, 6);
    // The frame covers the rect's outer pixels; right and bottom are exclusive, so it spans
    // columns 1 to 5 and rows 1 to 4.
    DrawImageBorder(canvas, {1, 1, 6, 5});
    EXPECT_TRUE(
        MatchesPicture(canvas.GetBitmap(), {0, 0}, {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
}

TEST_F(ToolkitTest, TextWritersChooseTheirFonts)
{
    const GraphFonts& fonts = TheGraphFonts();
    struct Case {
        bool vertical;
        int kind;
        const CFont* font;
    };
    // Any horizontal kind other than the three listed, including a vertical kind or 0, falls back
    // to the axis title font. The vertical kinds map to the three vertical fonts.
    const Case cases[] = {
        {false, kFontAxisTitle, &fonts.axisTitle},
        {false, kFontAxisTitleBold, &fonts.axisTitleBold},
        {false, kFontDataLabel, &fonts.dataLabel},
        {false, kFontVerticalTitle, &fonts.axisTitle},   // any other kind: the axis title font
        {false, 0, &fonts.axisTitle},
        {true, kFontVerticalTitle, &fonts.verticalTitle},
        {true, kFontVerticalSmall, &fonts.verticalSmall},
        {true, kFontVerticalTitleBold, &fonts.verticalTitleBold},
    };
    const std::string text = "Sales 1999";
    for (const Case& c : cases) {
        const std::string what = (c.vertical ? "vertical kind " : "horizontal kind ") + std::to_string(c.kind);
        Canvas canvas(120, 120);
        Canvas expected(120, 120);
        Canvas untouched(120, 120);
        Extent extent;
        if (c.vertical) {
            // The last flag asks only for the size: on the untouched canvas the same call must
            // return the same extent and draw nothing.
            extent = DrawVerticalText(canvas, text, 10, 100, c.kind, false, false);
            DrawTextIn(expected, *c.font, text, Rect::FromCorner(10, 100, 10, 10), kDtNoClip);
            EXPECT_EQ(DrawVerticalText(untouched, text, 10, 100, c.kind, false, true), extent) << what;
        } else {
            const Rect rc = Rect::FromCorner(5, 40, 110, 20);
            extent = DrawHorizontalText(canvas, text, rc, c.kind, kDtCenter | kDtVCenter, false);
            DrawTextIn(expected, *c.font, text, rc, kDtCenter | kDtVCenter);
            // The measuring call passes a different format, without vertical centring, yet must
            // still report the extent of the drawn text.
            EXPECT_EQ(DrawHorizontalText(untouched, text, rc, c.kind, kDtCenter, true), extent) << what;
        }
        EXPECT_EQ(extent, c.font->Measure(text)) << what;
        EXPECT_TRUE(SameBitmap(canvas.GetBitmap(), expected.GetBitmap())) << what;
        EXPECT_TRUE(InkBounds(untouched.GetBitmap()).IsEmpty()) << what << ": measuring draws nothing";
    }
}

TEST_F(ToolkitTest, CentredVerticalTextStartsHalfItsLengthLower)
{
    const std::string text = "Revenue";
    const Extent extent = TheGraphFonts().verticalTitle.Measure(text);
    ASSERT_GT(extent.cx, 0);
    Canvas centred(40, 200);
    DrawVerticalText(centred, text, 10, 100, kFontVerticalTitle, true, false);
    Canvas placed(40, 200);
    const int start = 100 + extent.cx / 2;   // a 40-pixel text centred at 100 starts at 120
    DrawVerticalText(placed, text, 10, start, kFontVerticalTitle, false, false);
    EXPECT_TRUE(SameBitmap(centred.GetBitmap(), placed.GetBitmap()));
    const Rect ink = InkBounds(centred.GetBitmap());
    // Vertical text runs upward from its start, so its ink lies between start - length + 1 and
    // start + 1.
    EXPECT_LE(ink.bottom, start + 1);
    EXPECT_GE(ink.top, start - extent.cx + 1);
    EXPECT_GE(ink.left, 10);
}

TEST_F(ToolkitTest, RoutinesLeaveThePenBrushAndFontAsTheyFoundThem)
{
    UseFill(0);
    const std::vector<std::pair<const char*, std::function<void(Canvas&)>>> routines = {
        {"FillSeriesRect",
         [](Canvas& c) {
             FillSeriesRect(c, {0, 0, 5, 5}, 7);
         }},
        {"FrameBlack",
         [](Canvas& c) {
             FrameBlack(c, {0, 0, 5, 5});
         }},
        {"DrawSeriesLine", [](Canvas& c) { DrawSeriesLine(c, 0, 0, 9, 9, 2); }},
        {"DrawSwatchLegend",
         [](Canvas& c) {
             DrawSwatchLegend(c, {0, 0, 25, 30}, 4, true);
         }},
        {"DrawMarkerLegend",
         [](Canvas& c) {
             DrawMarkerLegend(c, {0, 0, 25, 30}, 4);
         }},
        {"DrawTitle",
         [](Canvas& c) {
             DrawTitle(c, {0, 0, 40, 17}, "Title");
         }},
        {"DrawImageBorder",
         [](Canvas& c) {
             DrawImageBorder(c, {0, 0, 40, 40});
         }},
        {"DrawHorizontalText",
         [](Canvas& c) {
             DrawHorizontalText(c, "x", {0, 0, 40, 17}, 6, 0, false);
         }},
        {"DrawVerticalText", [](Canvas& c) { DrawVerticalText(c, "x", 0, 30, 5, true, false); }},
        {"DrawMarker", [](Canvas& c) { DrawMarker(c, 5, 5, 3, 9); }},
    };
    // A dashed pen, a hatch brush and the spare font are none of what the routines select for
    // themselves, so a routine that leaves its own choice selected fails the checks.
    const Pen pen = Pen::Dashed(kGrey);
    const Brush brush = Brush::Pattern(HatchTile(9));
    const CFont& font = TheGraphFonts().spare;
    for (const auto& [name, draw] : routines) {
        Canvas canvas(40, 40);
        canvas.SelectPen(pen);
        canvas.SelectBrush(brush);
        canvas.SelectFont(&font);
        draw(canvas);
        EXPECT_EQ(canvas.CurrentPen(), pen) << name;
        // Brushes are compared by their tile only.
        EXPECT_EQ(canvas.CurrentBrush().tile, brush.tile) << name;
        EXPECT_EQ(&canvas.CurrentFont(), &font) << name;
    }
}

TEST(GraphFonts, NineTahomaFontsMadeOncePerRun)
{
    const GraphFonts& fonts = TheGraphFonts();
    struct Case {
        const char* name;
        const CFont* font;
        int pointTenths, weight;
        bool vertical;
    };
    // Sizes are in tenths of a point, so 110 is 11 points and 70 is 7 points; weight 700 is bold
    // and 400 is normal.
    const Case cases[] = {
        {"title", &fonts.title, 110, 700, false},
        {"data label", &fonts.dataLabel, 70, 400, false},
        {"legend", &fonts.legend, 80, 400, false},
        {"vertical title", &fonts.verticalTitle, 100, 400, true},
        {"vertical title bold", &fonts.verticalTitleBold, 100, 700, true},
        {"vertical small", &fonts.verticalSmall, 70, 400, true},
        {"axis title", &fonts.axisTitle, 100, 400, false},
        {"axis title bold", &fonts.axisTitleBold, 100, 700, false},
        {"spare", &fonts.spare, 90, 400, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.font->Spec().face, "Tahoma") << c.name;
        EXPECT_EQ(c.font->Spec().pointTenths, c.pointTenths) << c.name;
        EXPECT_EQ(c.font->Spec().weight, c.weight) << c.name;
        EXPECT_EQ(c.font->Spec().vertical, c.vertical) << c.name;
    }
    // Calling CreateGraphFonts again keeps the same object. After DeleteGraphFonts, TheGraphFonts
    // builds the set again on first use, with the title back at 11 points.
    CreateGraphFonts();
    EXPECT_EQ(&TheGraphFonts(), &fonts) << "creating again keeps the fonts of the run";
    DeleteGraphFonts();
    EXPECT_EQ(TheGraphFonts().title.Spec().pointTenths, 110) << "made again on first use after deletion";
}
