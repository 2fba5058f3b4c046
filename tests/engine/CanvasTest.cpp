/*
 * Exercises the Canvas raster primitives against clips, pens and brushes: rectangle fills, frames,
 * lines, dashes, ellipses and bitmap copies. Most tests are tables of PictureCase. Each case draws
 * on a fresh white canvas sized from its ASCII picture, with a solid black brush already selected,
 * and MatchesPicture then compares the bitmap with the picture. Rectangles are half-open
 * throughout: left and top are included, right and bottom are not. Two tests use generated inputs
 * instead of pictures: one checks lines against a rounding rule and against clipping, the other
 * checks ellipses for symmetry, closure and holes.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/AsciiPicture.h"

namespace {

constexpr Color kRed = Color::FromRgb(255, 0, 0);
constexpr Color kBlue = Color::FromRgb(0, 0, 255);

// One drawing on a white canvas the size of the picture; '#' is any non-white pixel.
struct PictureCase {
    const char* what;
    std::function<void(Canvas&)> draw;
    // Rows run top to bottom. The canvas width is taken from the first row, so every row must be
    // that long.
    std::vector<std::string> picture;
};

void ExpectPictures(const std::vector<PictureCase>& cases)
{
    for (const PictureCase& c : cases) {
        Canvas canvas(int(c.picture[0].size()), int(c.picture.size()));
        // Cases that paint with the current brush, such as Ellipse or FillRect with CurrentBrush,
        // therefore paint black.
        canvas.SelectBrush(Brush::Solid(kBlack));
        c.draw(canvas);
        EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {0, 0}, c.picture)) << c.what;
    }
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2)
{
    // The current position ends at (x2, y2), so a case can go on from there with LineTo.
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}   // namespace

TEST(Canvas, StartsWhiteWithBlackPenAndBlackOutside)
{
    Canvas canvas(3, 2);
    EXPECT_EQ(canvas.GetPixel(2, 1), kWhite);
    // Reads outside the bitmap return black, never white, so an off-canvas read is never mistaken
    // for background.
    EXPECT_EQ(canvas.GetPixel(3, 1), kBlack);    // outside
    EXPECT_EQ(canvas.GetPixel(-1, 0), kBlack);   // outside
    EXPECT_EQ(canvas.CurrentPen(), Pen::Solid(1, kBlack));
    // The canvas starts with the very CFont::Initial object selected, compared by address.
    EXPECT_EQ(&canvas.CurrentFont(), &CFont::Initial());
}

TEST(Canvas, RectangleFills)
{
    ExpectPictures({
        {"right and bottom are exclusive",
         [](Canvas& c) {
             c.FillSolidRect({1, 1, 4, 3}, kBlack);
         },
         {"........", ".###....", ".###....", "........"}},
        {"negative and far coordinates are cut to the bitmap",
         [](Canvas& c) {
             // Only the overlap with the 8 x 4 bitmap is painted: columns 0..1 of every row.
             c.FillSolidRect({-5, -5, 2, 1000000}, kBlack);
         },
         {"##......", "##......", "##......", "##......"}},
        {"the whole int range",
         [](Canvas& c) {
             // The width INT_MAX - INT_MIN does not fit in an int, yet the fill must still cover
             // the whole canvas.
             c.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Brush::Solid(kBlack));
         },
         {"########", "########", "########", "########"}},
        {"inverted rectangle draws nothing",
         [](Canvas& c) {
             // Left is greater than right and top greater than bottom, so the rectangle holds no
             // pixel.
             c.FillSolidRect({5, 3, 1, 1}, kBlack);
         },
         {"........", "........", "........", "........"}},
        {"null brush paints nothing",
         [](Canvas& c) {
             c.FillRect({0, 0, 8, 4}, Brush::Null());
         },
         {"........", "........", "........", "........"}},
        {"clip rectangle",
         [](Canvas& c) {
             // SelectClipRgn takes an optional rectangle. Later fills paint only inside it and
             // inside the bitmap.
             c.SelectClipRgn(Rect{2, 1, 5, 3});
             c.FillSolidRect({0, 0, 8, 4}, kBlack);
         },
         {"........", "..###...", "..###...", "........"}},
        {"clip partly outside the bitmap",
         [](Canvas& c) {
             // Only the clip's part on the canvas counts: the single pixel (0, 0).
             c.SelectClipRgn(Rect{-3, -3, 1, 1});
             c.FillSolidRect({0, 0, 8, 4}, kBlack);
         },
         {"#.......", "........", "........", "........"}},
        {"empty clip allows nothing",
         [](Canvas& c) {
             // A zero-area clip is still a clip, and it blocks every pixel rather than counting as
             // no clip.
             c.SelectClipRgn(Rect{3, 3, 3, 3});
             c.FillSolidRect({0, 0, 8, 4}, kBlack);
         },
         {"........", "........", "........", "........"}},
        {"clip removed again",
         [](Canvas& c) {
             c.SelectClipRgn(Rect{0, 0, 1, 1});
             // Passing nullopt removes the clip, so this fill reaches the bitmap's bottom-right
             // corner unhindered.
             c.SelectClipRgn(std::nullopt);
             c.FillSolidRect({6, 2, 8, 4}, kBlack);
         },
         {"........", "........", "......##", "......##"}},
    });
}

// A canvas skips a fill with the colour it knows every pixel has; whatever drew since must
// make it paint again.
TEST(Canvas, FillsOverEarlierDrawingPaintEveryPixel)
{
    // Each case ends with a whole-canvas fill that must cover every earlier drawing. A case fails
    // if any pixel of the drawing remains.
    const Rect all{0, 0, 8, 4};
    const std::vector<std::string> white(4, "........"), black(4, "########");
    // The source is all black, so copying from it changes pixels on the white target.
    Canvas source(8, 4);
    source.FillSolidRect(all, kBlack);
    ExpectPictures({
        {"a line on the fresh canvas",
         [&](Canvas& c) {
             Line(c, 0, 1, 8, 1);
             c.FillSolidRect(all, kWhite);
         },
         white},
        {"a brush fill",
         [&](Canvas& c) {
             c.FillRect({1, 1, 3, 3}, c.CurrentBrush());
             c.FillSolidRect(all, kWhite);
         },
         white},
        {"a frame",
         [&](Canvas& c) {
             c.FrameRect(all, c.CurrentBrush());
             c.FillSolidRect(all, kWhite);
         },
         white},
        {"an ellipse",
         [&](Canvas& c) {
             c.Ellipse(all);
             c.FillSolidRect(all, kWhite);
         },
         white},
        {"a copy from another canvas",
         [&](Canvas& c) {
             c.BitBlt({0, 0}, source, all);
             c.FillSolidRect(all, kWhite);
         },
         white},
        {"text",
         [&](Canvas& c) {
             c.DrawText("Wg", all, kDtLeft);
             c.FillSolidRect(all, kWhite);
         },
         white},
        {"a fill cut by the clip, then a whole one",
         [&](Canvas& c) {
             // A fill cut by the clip does not make every pixel black. The following unclipped
             // black fill must therefore still paint the right half.
             c.SelectClipRgn(Rect{0, 0, 4, 4});
             c.FillSolidRect(all, kBlack);
             c.SelectClipRgn(std::nullopt);
             c.FillSolidRect(all, kBlack);
         },
         black},
        {"part of the canvas, then the whole",
         [&](Canvas& c) {
             c.FillSolidRect({0, 0, 4, 4}, kBlack);
             c.FillSolidRect(all, kBlack);
         },
         black},
        {"pixels written through the bitmap, held over a whole fill",
         [&](Canvas& c) {
             // The bitmap reference is taken before the first fill and written after it. No canvas
             // call comes between the two fills, yet the second fill must still turn (2, 1) black.
             Bitmap& bitmap = c.GetBitmap();
             c.FillSolidRect(all, kBlack);
             bitmap.Set(2, 1, kWhite);
             c.FillSolidRect(all, kBlack);
         },
         black},
    });
}

// A frame is a one-pixel border on the rectangle's first and last row and column, drawn with the
// given brush.
TEST(Canvas, FrameRect)
{
    const Brush black = Brush::Solid(kBlack);
    ExpectPictures({
        {"first and last row and column",
         [&](Canvas& c) {
             c.FrameRect({1, 1, 6, 4}, black);
         },
         {"........", ".#####..", ".#...#..", ".#####..", "........"}},
        {"one pixel",
         [&](Canvas& c) { c.FrameRect(Rect::FromCorner(2, 2, 1, 1), black); },
         {"........", "........", "..#.....", "........", "........"}},
        {"two wide has no inside",
         [&](Canvas& c) {
             // Only two columns wide, both columns are edges and nothing inside is left unpainted.
             c.FrameRect({1, 1, 3, 4}, black);
         },
         {"........", ".##.....", ".##.....", ".##.....", "........"}},
        {"empty draws nothing",
         [&](Canvas& c) {
             c.FrameRect({4, 1, 4, 4}, black);
         },
         {"........", "........", "........", "........", "........"}},
        {"negative corner: only the right and bottom edges show",
         [&](Canvas& c) {
             // The left and top edges lie at -2, off the canvas. The right edge is column 2 and
             // the bottom edge row 2, right - 1 and bottom - 1.
             c.FrameRect({-2, -2, 3, 3}, black);
         },
         {"..#.....", "..#.....", "###.....", "........", "........"}},
        {"clipped",
         [&](Canvas& c) {
             // The clip starts at row 2, so the top edge on row 1 disappears and the rest of the
             // frame stays.
             c.SelectClipRgn(Rect{0, 2, 8, 5});
             c.FrameRect({1, 1, 6, 4}, black);
         },
         {"........", "........", ".#...#..", ".#####..", "........"}},
    });
}

TEST(Canvas, PatternBrushTilesFromTheCanvasOrigin)
{
    // A 6 x 6 tile stored row by row, so tile pixel (tx, ty) sits at index ty * 6 + tx.
    PatternTile tile;
    for (int i = 0; i < 36; ++i)
        tile[size_t(i)] = Color{uint32_t(i + 1)};   // every tile pixel distinct
    Canvas canvas(20, 14);
    // Pattern pixels are chosen by canvas position, x % 6 and y % 6, not by the distance from the
    // fill's corner.
    canvas.FillRect({3, 2, 20, 14}, Brush::Pattern(tile));
    auto tileAt = [&](int tx, int ty) { return tile[size_t(ty * 6 + tx)]; };
    EXPECT_EQ(canvas.GetPixel(3, 2), tileAt(3, 2));   // the fill's corner is not the tile's corner
    EXPECT_EQ(canvas.GetPixel(6, 6), tileAt(0, 0));
    // 12 % 6 = 0 and 7 % 6 = 1 select tile (0, 1). Likewise (19, 13) gives (1, 1).
    EXPECT_EQ(canvas.GetPixel(12, 7), tileAt(0, 1));
    EXPECT_EQ(canvas.GetPixel(19, 13), tileAt(1, 1));
    EXPECT_EQ(canvas.GetPixel(2, 2), kWhite);   // left of the fill

    // A frame paints its edges with the same alignment.
    Canvas framed(12, 12);
    framed.FrameRect({0, 0, 12, 12}, Brush::Pattern(tile));
    EXPECT_EQ(framed.GetPixel(6, 0), tileAt(0, 0));
    // Frame pixel (11, 7) takes tile (11 % 6, 7 % 6) = (5, 1).
    EXPECT_EQ(framed.GetPixel(11, 7), tileAt(5, 1));
    EXPECT_EQ(framed.GetPixel(5, 5), kWhite);
}

TEST(Canvas, Lines)
{
    // For the shallow slope from (0, 0) to (7, 2), step i lands on row (4i + 7) / 14: 0 for i =
    // 0..1, 1 for i = 2..5, 2 for i = 6. That gives the 2, 4, 1 split of pixels shown.
    ExpectPictures({
        {"end pixel left out", [](Canvas& c) { Line(c, 1, 1, 5, 1); }, {"........", ".####...", "........"}},
        {"right to left: starts at the first point",
         [](Canvas& c) { Line(c, 5, 1, 1, 1); },
         {"........", "..####..", "........"}},
        {"vertical", [](Canvas& c) { Line(c, 0, 0, 0, 3); }, {"#.......", "#.......", "#.......", "........"}},
        {"shallow slope rounds to the nearest row",
         [](Canvas& c) { Line(c, 0, 0, 7, 2); },
         {"##......", "..####..", "......#.", "........"}},
        {"diagonal", [](Canvas& c) { Line(c, 0, 3, 3, 0); }, {"........", "..#.....", ".#......", "#......."}},
        {"zero length draws nothing", [](Canvas& c) { Line(c, 3, 1, 3, 1); }, {"........", "........", "........"}},
        {"from far outside across the whole int range",
         [](Canvas& c) { Line(c, INT_MIN, 1, INT_MAX, 1); },
         {"........", "########", "........"}},
        {"far diagonal keeps its course",
         [](Canvas& c) { Line(c, -1000000000, -1000000000, 1000000000, 1000000000); },
         {"#.......", ".#......", "..#....."}},
        {"diagonal across the whole int range",
         [](Canvas& c) { Line(c, INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
         {"#.......", ".#......", "..#....."}},
        {"clipped",
         [](Canvas& c) {
             // The clip spans columns 2..3, so only those pixels of the row-1 line remain.
             c.SelectClipRgn(Rect{2, 0, 4, 3});
             Line(c, 0, 1, 8, 1);
         },
         {"........", "..##....", "........"}},
        {"null pen moves without drawing",
         [](Canvas& c) {
             // With the null pen, LineTo still moves the current position to (7, 0). The solid
             // line that follows therefore runs from there and paints rows 0 and 1.
             c.SelectPen(Pen::Null());
             Line(c, 0, 0, 7, 0);
             c.SelectPen(Pen::Solid(1, kBlack));
             c.LineTo(7, 2);
         },
         {".......#", ".......#", "........"}},
        {"width 3: a 3 x 3 square on every pixel, the end pixel's left out",
         [](Canvas& c) {
             // Pixels 2..5 on row 2 each get a 3 x 3 square, covering columns 1..6 and rows 1..3.
             c.SelectPen(Pen::Solid(3, kBlack));
             Line(c, 2, 2, 6, 2);
         },
         {"........", ".######.", ".######.", ".######.", "........"}},
        {"width 3 vertical at the edge",
         [](Canvas& c) {
             c.SelectPen(Pen::Solid(3, kBlack));
             // Squares centred on column 0 reach column -1, off the canvas. The last drawn pixel,
             // (0, 2), still paints row 3.
             Line(c, 0, 0, 0, 3);
         },
         {"##......", "##......", "##......", "##......", "........"}},
    });
}

// Cutting a line to the clip keeps exactly its pixels inside: the steps follow from the
// rounding rule whatever the clip (lines near the canvas are checked against the rule step by
// step, far ones against the same line under the canvas's own bounds).
TEST(Canvas, ClippedLinesKeepTheirPixels)
{
    // A fixed seed makes every failing input reproducible.
    std::mt19937 rng(3);
    // near gives -40..99, so endpoints fall on both sides of the 60 x 60 canvas as well as on it.
    auto near = [&] { return int(rng() % 140) - 40; };
    // far gives magnitudes below 2^30 of either sign.
    auto far = [&] { return int(rng() % 2 ? rng() % (1u << 30) : -int(rng() % (1u << 30))); };
    for (int round = 0; round < 3000; ++round) {
        // Every third round uses far endpoints, and only those rounds skip the step-by-step rule
        // check.
        const bool farEnds = round % 3 == 0;
        const int x1 = near(), y1 = near(), x2 = farEnds ? far() : near(), y2 = farEnds ? far() : near();
        Canvas whole(60, 60);
        Line(whole, x1, y1, x2, y2);
        if (!farEnds) {
            // Step i of n lands at i along the major axis and i * minor / major rounded half up
            // along the other.
            const long long dx = x2 - x1, dy = y2 - y1, major = std::max(std::llabs(dx), std::llabs(dy));
            Canvas rule(60, 60);
            for (long long i = 0; i < major; ++i) {
                const bool xMajor = std::llabs(dx) >= std::llabs(dy);
                const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
                // This computes i * minor / major rounded half up in integers. For major 7 and
                // minor 2, step 2 gives (28 + 7) / 14 = 2? No: (2 * 2 * 2 + 7) / 14 = 15 / 14 = 1.
                const long long off = (2 * i * minor + major) / (2 * major);
                const long long x = x1 + (xMajor ? (dx < 0 ? -i : i) : (dx < 0 ? -off : off));
                const long long y = y1 + (xMajor ? (dy < 0 ? -off : off) : (dy < 0 ? -i : i));
                // Steps off the canvas are dropped, just as the canvas drops them.
                if (x >= 0 && x < 60 && y >= 0 && y < 60)
                    rule.GetBitmap().Set(int(x), int(y), kBlack);
            }
            ASSERT_EQ(whole.GetBitmap().pixels, rule.GetBitmap().pixels)
                << x1 << "," << y1 << " to " << x2 << "," << y2;
        }
        // The clip's corner lies on the canvas, but its size of 0..29 may push it past the edges
        // or leave it empty.
        const int l = int(rng() % 60), t = int(rng() % 60);
        const Rect clip{l, t, l + int(rng() % 30), t + int(rng() % 30)};
        Canvas cut(60, 60);
        cut.SelectClipRgn(clip);
        Line(cut, x1, y1, x2, y2);
        // Inside the clip the cut line must match the whole line pixel for pixel. Outside it the
        // canvas must stay white.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(cut.GetPixel(x, y), clip.Contains(x, y) ? whole.GetPixel(x, y) : kWhite)
                    << x1 << "," << y1 << " to " << x2 << "," << y2 << " at " << x << "," << y;
    }
}

TEST(Canvas, DashesCountFromTheStartOfEachLine)
{
    // The expected dash pictures below hold only for 4 pixels on followed by 2 off.
    static_assert(kDashOn == 4 && kDashOff == 2);
    ExpectPictures({
        {"from the left edge",
         [](Canvas& c) {
             c.SelectPen(Pen::Dashed(kGrey));
             Line(c, 0, 0, 16, 0);
         },
         {"####..####..####"}},
        {"from outside: the pattern started at x = -3",
         [](Canvas& c) {
             c.SelectPen(Pen::Dashed(kGrey));
             // Pixels -3..-1 use up three of the first dash's four on pixels. So x = 0 is on, 1..2
             // are off, and 3..6 are on.
             Line(c, -3, 0, 16, 0);
         },
         {"#..####..####..#"}},
        {"every line restarts",
         [](Canvas& c) {
             c.SelectPen(Pen::Dashed(kGrey));
             Line(c, 0, 0, 5, 0);
             // The second line starts a fresh on run at x = 5, after the first line's off pixel at
             // 4, which is its end pixel's neighbour.
             c.LineTo(11, 0);
         },
         {"####.####......."}},
        {"vertical",
         [](Canvas& c) {
             c.SelectPen(Pen::Dashed(kGrey));
             Line(c, 0, 0, 0, 7);
         },
         {"#", "#", "#", "#", ".", ".", "#", "."}},
    });
    Canvas canvas(4, 1);
    canvas.SelectPen(Pen::Dashed(kGrey));
    Line(canvas, 0, 0, 4, 0);
    // Pictures show only non-white pixels, so this read checks that dashes take the pen's colour.
    EXPECT_EQ(canvas.GetPixel(0, 0), kGrey);
}

TEST(Canvas, EllipsePictures)
{
    const Pen thick = Pen::Solid(3, kBlack);
    ExpectPictures({
        {"filled 10 x 6: touches all four sides",
         [](Canvas& c) {
             // The pen draws the outline and the selected black brush fills the inside. Together
             // they span all 10 columns and 6 rows.
             c.Ellipse({1, 1, 11, 7});
         },
         {"............", "...######...", "..########..", ".##########.", ".##########.", "..########..",
          "...######...", "............"}},
        {"outline only (null brush) is a closed ring",
         [](Canvas& c) {
             c.SelectBrush(Brush::Null());
             c.Ellipse({1, 1, 11, 7});
         },
         {"............", "...######...", "..#......#..", ".#........#.", ".#........#.", "..#......#..",
          "...######...", "............"}},
        {"3-pixel pen reaches one pixel outside the rectangle",
         [&](Canvas& c) {
             // The 7 x 7 rectangle covers 2..8, but the picture's ink spans 1..9.
             c.SelectBrush(Brush::Null());
             c.SelectPen(thick);
             c.Ellipse({2, 2, 9, 9});
         },
         {"...........", "...#####...", "..#######..", ".#########.", ".####.####.", ".###...###.", ".####.####.",
          ".#########.", "..#######..", "...#####..."}},
        {"thin: 2 x 5",
         [](Canvas& c) {
             c.Ellipse({1, 0, 3, 5});
         },
         {".##.", ".##.", ".##.", ".##.", ".##."}},
        {"flat: 9 x 2 still reaches both ends",
         [](Canvas& c) {
             c.Ellipse({0, 1, 9, 3});
         },
         {".........", "#########", "#########", "........."}},
        {"inverted rectangle draws nothing",
         [](Canvas& c) {
             c.Ellipse({6, 4, 1, 1});
         },
         {"......", "......", "......", "......"}},
        {"clipped",
         [](Canvas& c) {
             c.SelectClipRgn(Rect{0, 0, 6, 4});
             c.Ellipse({1, 1, 11, 7});
         },
         {"............", "...###......", "..####......", ".#####......", "............", "............",
          "............", "............"}},
        {"far larger than the canvas: all inside",
         [](Canvas& c) {
             c.SelectPen(Pen::Null());
             // The canvas lies deep inside the ellipse, so every pixel is filled even with the pen
             // removed.
             c.Ellipse({-1000000000, -1000000000, 1000000000, 1000000000});
         },
         {"####", "####"}},
    });
}

TEST(Canvas, EllipseIsSymmetricClosedAndWithoutHoles)
{
    struct Size {
        int cx, cy;
    };
    const Size sizes[] = {{1, 1},   {2, 2},   {3, 7},   {10, 10},   {11, 6},
                          {100, 2}, {2, 100}, {57, 31}, {170, 170}, {171, 120}};
    for (Size s : sizes) {
        SCOPED_TRACE(testing::Message() << s.cx << " x " << s.cy);
        const Rect rc = Rect::FromCorner(3, 3, s.cx, s.cy);
        const int w = s.cx + 6, h = s.cy + 6;

        // The null pen leaves only the brush, so blue marks exactly the ellipse's inside.
        Canvas region(w, h);   // the inside, painted blue
        region.SelectPen(Pen::Null());
        region.SelectBrush(Brush::Solid(kBlue));
        region.Ellipse(rc);
        Canvas ring(w, h);   // the 1-pixel outline alone
        ring.SelectBrush(Brush::Null());
        ring.Ellipse(rc);
        Canvas pie(w, h);   // as the pie draws: 3-pixel black pen, coloured brush
        pie.SelectPen(Pen::Solid(3, kBlack));
        pie.SelectBrush(Brush::Solid(kRed));
        pie.Ellipse(rc);

        bool touchesLeft = false, touchesRight = false, touchesTop = false, touchesBottom = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool in = region.GetPixel(x, y) == kBlue;
                // Mirroring column x across the rectangle gives left + right - 1 - x. The filled
                // region must look the same from both sides, and likewise for rows.
                ASSERT_EQ(in, region.GetPixel(rc.left + rc.right - 1 - x, y) == kBlue)
                    << "mirror x at " << x << "," << y;
                ASSERT_EQ(in, region.GetPixel(x, rc.top + rc.bottom - 1 - y) == kBlue)
                    << "mirror y at " << x << "," << y;
                ASSERT_TRUE(!in || rc.Contains(x, y)) << x << "," << y;
                // Every outline pixel must lie on the filled region.
                ASSERT_TRUE(ring.GetPixel(x, y) == kWhite || in) << "outline outside the ellipse at " << x << "," << y;
                // Every inside pixel must be covered when the ellipse is drawn as the pie draws
                // it, with the thick pen and red brush.
                ASSERT_TRUE(!in || pie.GetPixel(x, y) != kWhite) << "hole at " << x << "," << y;
                if (in) {
                    touchesLeft |= x == rc.left;
                    touchesRight |= x == rc.right - 1;
                    touchesTop |= y == rc.top;
                    touchesBottom |= y == rc.bottom - 1;
                }
            }
        }
        EXPECT_TRUE(touchesLeft && touchesRight && touchesTop && touchesBottom);

        // Closed: flooding the outside through 4-neighbours never enters the ellipse.
        std::vector<bool> seen(size_t(w * h));
        std::queue<Point> todo;
        todo.push({0, 0});
        seen[0] = true;
        while (!todo.empty()) {
            Point p = todo.front();
            todo.pop();
            ASSERT_NE(region.GetPixel(p.x, p.y), kBlue) << "outline leaks at " << p.x << "," << p.y;
            for (Point n : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
                if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h || seen[size_t(n.y * w + n.x)])
                    continue;
                if (ring.GetPixel(n.x, n.y) != kWhite)
                    continue;
                seen[size_t(n.y * w + n.x)] = true;
                todo.push(n);
            }
        }
    }
}

TEST(Canvas, BitBltAndTransparentImage)
{
    Canvas src(4, 3);
    // Source columns 0..1 are red and columns 2..3 stay white.
    src.FillSolidRect({0, 0, 2, 3}, kRed);   // left half red, right half white

    struct Case {
        const char* what;
        Point dst;
        Rect srcRect;
        bool transparent;
        std::vector<std::string> picture;   // '#' red
    };
    // In the second case the source rectangle is cut to 0..2 x 0..1. Source pixel (0, 0) still
    // lands at destination (1, 1) + (1, 1) = (2, 2).
    const Case cases[] = {
        {"whole source", {1, 1}, {0, 0, 4, 3}, false, {"......", ".##...", ".##...", ".##...", "......"}},
        {"source rectangle beyond the source is cut, keeping the offset",
         {1, 1},
         {-1, -1, 3, 2},
         false,
         {"......", "......", "..##..", "..##..", "......"}},
        {"destination partly off the canvas",
         {-1, 3},
         {0, 0, 4, 3},
         false,
         {"......", "......", "......", "#.....", "#....."}},
    };
    for (const Case& c : cases) {
        Canvas dst(6, 5);
        dst.FillSolidRect({0, 0, 6, 5}, kBlue);
        dst.BitBlt(c.dst, src, c.srcRect);
        // Passing kRed makes '#' match red pixels, so the blue and white pixels both read as '.'.
        EXPECT_TRUE(MatchesPicture(dst.GetBitmap(), {0, 0}, c.picture, kRed)) << c.what;
    }

    // BitBlt copies white too; TransparentImage leaves the destination under white pixels.
    Canvas opaque(6, 5), keyed(6, 5);
    opaque.FillSolidRect({0, 0, 6, 5}, kBlue);
    keyed.FillSolidRect({0, 0, 6, 5}, kBlue);
    opaque.BitBlt({1, 1}, src, {0, 0, 4, 3});
    // TransparentImage skips every source pixel whose colour equals the key, here white.
    keyed.TransparentImage({1, 1}, src, {0, 0, 4, 3}, kWhite);
    // Destination (4, 2) takes source (3, 1), which is white.
    EXPECT_EQ(opaque.GetPixel(4, 2), kWhite);
    EXPECT_EQ(keyed.GetPixel(4, 2), kBlue);
    EXPECT_EQ(keyed.GetPixel(2, 2), kRed);

    keyed.SelectClipRgn(Rect{0, 0, 6, 2});   // the clip limits copies too
    keyed.BitBlt({0, 0}, src, {0, 0, 4, 3});
    // (3, 1) lies in the clip and becomes white. (3, 2) lies outside, so it keeps the blue the
    // keyed copy left there.
    EXPECT_EQ(keyed.GetPixel(3, 1), kWhite);
    EXPECT_EQ(keyed.GetPixel(3, 2), kBlue);
}

TEST(Canvas, BitBltWithinOneCanvasOverlapping)
{
    Canvas canvas(6, 1);
    for (int x = 0; x < 6; ++x)
        canvas.GetBitmap().Set(x, 0, Color{uint32_t(x)});
    // The copy reads and writes the same row with a one-pixel shift. Each pixel must get its left
    // neighbour's old value, not a value already overwritten by the copy.
    canvas.BitBlt({1, 0}, canvas, {0, 0, 5, 1});
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(canvas.GetPixel(x, 0), Color{uint32_t(x - 1)});
}
