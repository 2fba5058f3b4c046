/*
 * Tests the marker shapes. It covers MarkerArt's sixteen cells as square pictures of '#' and '.'
 * at sizes 5, 7 and 9, with their symmetries, ink counts and mirror or transpose pairings. It then
 * checks DrawMarker's placement around the point, its mapping of series numbers onto cells, and
 * that only black pixels are painted. The MarkersTest fixture holds the marker strips through each
 * test with AcquireMarkerStrips and ReleaseMarkerStrips. The MarkerStrips tests run without it, so
 * they see the count start at zero and the diagonal drawn when no strips exist.
 */
#include "engine/Markers.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "support/AsciiPicture.h"
#include "support/GoldenImage.h"

namespace {

using Art = std::vector<std::string>;

// The sizes MarkerArt has cells for; any other size, such as 6, gives empty art.
constexpr int kSizes[] = {5, 7, 9};

// Takes the art by value, so the caller's picture is left unchanged.
Art MirrorLeftRight(Art art)
{
    for (std::string& row : art)
        std::reverse(row.begin(), row.end());
    return art;
}

Art FlipTopBottom(Art art)
{
    std::reverse(art.begin(), art.end());
    return art;
}

// Assumes square art, using the row count for both sides.
Art Transposed(const Art& art)
{
    Art out(art.size(), std::string(art.size(), '.'));
    for (size_t y = 0; y < art.size(); ++y)
        for (size_t x = 0; x < art.size(); ++x)
            out[x][y] = art[y][x];
    return out;
}

int InkCount(const Art& art)
{
    int n = 0;
    for (const std::string& row : art)
        n += int(std::count(row.begin(), row.end(), '#'));
    return n;
}

// The bounding box of the non-white pixels.
Rect InkBounds(const Bitmap& bmp)
{
    // Counts any non-white pixel and starts inverted; a blank bitmap returns {width, height, 0, 0}
    // as it is.
    Rect box{bmp.width, bmp.height, 0, 0};
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x)
            if (bmp.At(x, y) != kWhite)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box;
}

class MarkersTest : public ::testing::Test {
protected:
    void SetUp() override { AcquireMarkerStrips(); }
    void TearDown() override { ReleaseMarkerStrips(); }
};

}   // namespace

TEST(MarkerArt, EveryCellIsASquareOfInkAndTransparency)
{
    for (int cell = 0; cell < 16; ++cell) {
        for (int size : kSizes) {
            const Art art = MarkerArt(cell, size);
            ASSERT_EQ(int(art.size()), size) << "cell " << cell << " size " << size;
            for (const std::string& row : art)
                EXPECT_EQ(row.find_first_not_of("#."), std::string::npos) << "cell " << cell << " row " << row;
            for (const std::string& row : art)
                EXPECT_EQ(int(row.size()), size) << "cell " << cell << " size " << size;
        }
    }
    // Cell 16 is past the last cell and size 6 is not one of the three sizes, so both give empty
    // art.
    EXPECT_TRUE(MarkerArt(16, 5).empty());
    EXPECT_TRUE(MarkerArt(0, 6).empty());
}

TEST(MarkerArt, ShapesKeepTheirSymmetryAndStrokes)
{
    struct Case {
        int cell;
        const char* shape;
        bool leftRight;         // mirror image of itself across the centre column
        bool topBottom;         // across the centre row
        int ink5, ink7, ink9;   // black pixels where the description fixes them, else -1
    };
    // Worked counts: the square is 5 * 5 = 25, the X and plus are 2 * 5 - 1 = 9, a 3-pixel bar at
    // 7 is 3 * 7 = 21, the right triangle at 9 is 1 + ... + 9 = 45, and the hollow square at 9 is
    // 81 - 25 = 56.
    const Case cases[] = {
        {0, "filled diamond", true, true, -1, -1, -1},
        {1, "filled square", true, true, 25, 49, 81},
        {2, "X with 1-pixel strokes", true, true, 9, 13, 17},
        {3, "triangle up", true, false, -1, -1, -1},
        {4, "star", true, true, -1, -1, -1},
        {5, "plus with 1-pixel strokes", true, true, 9, 13, 17},
        {6, "filled circle", true, true, -1, -1, -1},
        {7, "vertical bar 1 then 3 pixels wide", true, true, 5, 21, 27},
        {8, "horizontal bar 1 then 3 pixels high", true, true, 5, 21, 27},
        {9, "ring", true, true, -1, -1, -1},
        {10, "backslash", false, false, -1, -1, -1},
        {11, "slash", false, false, -1, -1, -1},
        {12, "triangle down", true, false, -1, -1, -1},
        {13, "right triangle bottom-left", false, false, 15, 28, 45},
        {14, "right triangle bottom-right", false, false, 15, 28, 45},
        {15, "hollow square, frame 1 then 2 pixels", true, true, 16, 40, 56},
    };
    for (const Case& c : cases) {
        const int ink[] = {c.ink5, c.ink7, c.ink9};
        for (int i = 0; i < 3; ++i) {
            const Art art = MarkerArt(c.cell, kSizes[i]);
            const std::string what = std::string(c.shape) + " at " + std::to_string(kSizes[i]);
            EXPECT_EQ(MirrorLeftRight(art) == art, c.leftRight) << what;
            EXPECT_EQ(FlipTopBottom(art) == art, c.topBottom) << what;
            // -1 marks shapes whose pixel count is not fixed, so only their symmetry is checked.
            if (ink[i] >= 0) {
                EXPECT_EQ(InkCount(art), ink[i]) << what;
            }
        }
    }
}

TEST(MarkerArt, PairedShapes)
{
    for (int size : kSizes) {
        EXPECT_EQ(MarkerArt(12, size), FlipTopBottom(MarkerArt(3, size))) << "triangles down and up, " << size;
        EXPECT_EQ(MarkerArt(11, size), MirrorLeftRight(MarkerArt(10, size))) << "slash and backslash, " << size;
        EXPECT_EQ(MarkerArt(14, size), MirrorLeftRight(MarkerArt(13, size))) << "right triangles, " << size;
        EXPECT_EQ(MarkerArt(8, size), Transposed(MarkerArt(7, size))) << "bars, " << size;
        // The backslash equals its own transpose, so it lies on the main diagonal from corner to
        // corner.
        EXPECT_EQ(MarkerArt(10, size), Transposed(MarkerArt(10, size))) << "backslash on the diagonal, " << size;
        const Art backslash = MarkerArt(10, size);
        EXPECT_EQ(backslash.front().front(), '#') << "backslash starts top-left, " << size;
        EXPECT_EQ(backslash.back().back(), '#') << "backslash ends bottom-right, " << size;
        const Art corner = MarkerArt(13, size);
        EXPECT_EQ(corner.back().front(), '#') << "right angle at the bottom-left, " << size;
        EXPECT_EQ(corner.front().back(), '.') << size;
        const Art frame = MarkerArt(15, size);
        EXPECT_EQ(frame[0][0], '#') << "hollow square has its corner pixels, " << size;
        // size / 2 is the centre row and column, 2, 3 or 4, which must stay empty.
        EXPECT_EQ(frame[size_t(size / 2)][size_t(size / 2)], '.') << "hollow square is hollow, " << size;
    }
}

TEST_F(MarkersTest, CellIsCentredOnThePoint)
{
    struct Case {
        int n, size, x, y;
        Rect expected;
    };
    // The cell's corner is the point less size / 2: 10 - 2 = 8 at size 5 and 10 - 3 = 7 at size 6,
    // where the 5-pixel cell is still used. Series 2 is cell 1, the filled square, since (2 + 15)
    // mod 16 is 1. At (1, 1) with size 9 the corner is -3, so only columns and rows 0 to 5 remain.
    const Case cases[] = {
        {2, 5, 10, 10, Rect::FromCorner(8, 8, 5, 5)},    // filled square, 5 pixels
        {2, 7, 10, 10, Rect::FromCorner(7, 7, 7, 7)},    // 7 pixels
        {2, 9, 10, 10, Rect::FromCorner(6, 6, 9, 9)},    // 9 pixels
        {2, 6, 10, 10, Rect::FromCorner(7, 7, 5, 5)},    // size 6: the 5-pixel cell placed as if 6 wide
        {2, 11, 10, 10, Rect::FromCorner(5, 5, 5, 5)},   // any other size: the 5-pixel cell
        {18, 7, 3, 20, Rect::FromCorner(0, 17, 7, 7)},   // series 18 cycles back to series 2
        {2, 9, 1, 1, Rect::FromCorner(0, 0, 6, 6)},      // cut at the canvas edge
    };
    for (const Case& c : cases) {
        Canvas canvas(30, 30);
        DrawMarker(canvas, c.x, c.y, c.n, c.size);
        EXPECT_EQ(InkBounds(canvas.GetBitmap()), c.expected) << "series " << c.n << " size " << c.size;
    }
}

TEST_F(MarkersTest, SeriesCycleThroughTheSixteenCells)
{
    struct Case {
        int n, cell;
    };
    // Cell is (n + 15) mod 16: series 0 gives 15, and series -3 gives 12.
    const Case cases[] = {
        {1, 0},     // series 1: the diamond
        {16, 15},   // series 16: the hollow square
        {17, 0},    // series 17 looks like series 1
        {0, 15},    // series 0 wraps backwards
        {-3, 12},   // (n + 15) mod 16 taken in 0..15
    };
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        DrawMarker(canvas, 10, 10, c.n, 9);
        // At size 9 the cell's corner is 10 - 4 = 6, so the picture is matched at (6, 6).
        EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {6, 6}, MarkerArt(c.cell, 9), kBlack)) << "series " << c.n;
    }
}

TEST_F(MarkersTest, OnlyBlackPixelsAreDrawn)
{
    Canvas canvas(9, 9);
    canvas.FillSolidRect({0, 0, 9, 9}, kLightGrey);
    // Series 10 maps to cell 9, whose centre and corners are transparent in the art.
    DrawMarker(canvas, 4, 4, 10, 9);   // the ring
    EXPECT_EQ(canvas.GetPixel(4, 4), kLightGrey);
    EXPECT_EQ(canvas.GetPixel(0, 0), kLightGrey);
    EXPECT_EQ(canvas.GetPixel(4, 0), kBlack);
}

TEST(MarkerStrips, LiveWhilePaintersCountAboveZero)
{
    // No fixture here, so the count starts at zero and the strips are absent.
    ASSERT_FALSE(MarkerStripsExist());
    AcquireMarkerStrips();
    AcquireMarkerStrips();
    ReleaseMarkerStrips();
    EXPECT_TRUE(MarkerStripsExist());   // one painter is still alive
    ReleaseMarkerStrips();
    EXPECT_FALSE(MarkerStripsExist());
    // The extra release leaves the count at zero, so one acquire afterwards brings the strips
    // back.
    ReleaseMarkerStrips();   // an extra release must not leave the count below zero
    AcquireMarkerStrips();
    EXPECT_TRUE(MarkerStripsExist());
    ReleaseMarkerStrips();
    EXPECT_FALSE(MarkerStripsExist());
}

TEST(MarkerStrips, WithoutStripsADiagonalStandsIn)
{
    // No strips are acquired in this test, so DrawMarker falls back to the diagonal line.
    Canvas canvas(8, 8);
    DrawMarker(canvas, 4, 4, 2, 7);   // from (1, 1) toward (7, 7), the end pixel left out
    EXPECT_TRUE(MatchesPicture(
        canvas.GetBitmap(), {0, 0},
        {"........", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", "........"}));
}

TEST_F(MarkersTest, SheetOfAllMarkersMatchesTheGolden)
{
    // One row per size, one column per series, 12 pixels apart.
    Canvas canvas(16 * 12 + 4, 3 * 12 + 4);
    for (int row = 0; row < 3; ++row)
        for (int n = 1; n <= 16; ++n)
            DrawMarker(canvas, 8 + (n - 1) * 12, 8 + row * 12, n, kSizes[row]);
    EXPECT_TRUE(MatchesGolden(canvas.GetBitmap(), "markers"));
}
