/*
 * Holds 16 marker shapes as character drawings in three sizes and turns them into pixels three
 * ways. MarkerArt returns the rows as text. MarkerPixelsOf packs them into per-column bit masks.
 * DrawMarker copies a cell from a strip bitmap built on first use, with white as transparent. The
 * strips are shared state governed by a painter count: AcquireMarkerStrips raises it and
 * ReleaseMarkerStrips lowers it, freeing every strip when it reaches zero. While no painter is
 * live, DrawMarker draws only a diagonal line. Sizes other than 5, 7 and 9 are drawn as 5, but
 * MarkerArt gives them no rows.
 */
#include "engine/Markers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace {

// A size's position here is the size index used throughout: it picks the strip, and it counts the
// pieces of a drawing row from the left.
constexpr std::array<int, 3> kMarkerSizes{5, 7, 9};

// Each marker in its three sizes side by side: 5, 7 and 9 pixels. '#' is black, '.' transparent.
struct MarkerDrawing {
    const char* name;
    std::array<const char*, 9> rows;
};

constexpr std::array<MarkerDrawing, kMarkerCells> kMarkerDrawings{{
    {"filled diamond",
     {"..#..   ...#...   ....#....", ".###.   ..###..   ...###...", "#####   .#####.   ..#####..",
      ".###.   #######   .#######.", "..#..   .#####.   #########", "        ..###..   .#######.",
      "        ...#...   ..#####..", "                  ...###...", "                  ....#...."}},
    {"filled square",
     {"#####   #######   #########", "#####   #######   #########", "#####   #######   #########",
      "#####   #######   #########", "#####   #######   #########", "        #######   #########",
      "        #######   #########", "                  #########", "                  #########"}},
    {"diagonal cross",
     {"#...#   #.....#   #.......#", ".#.#.   .#...#.   .#.....#.", "..#..   ..#.#..   ..#...#..",
      ".#.#.   ...#...   ...#.#...", "#...#   ..#.#..   ....#....", "        .#...#.   ...#.#...",
      "        #.....#   ..#...#..", "                  .#.....#.", "                  #.......#"}},
    {"triangle up",
     {"..#..   ...#...   ....#....", "..#..   ...#...   ....#....", ".###.   ..###..   ...###...",
      ".###.   ..###..   ...###...", "#####   .#####.   ..#####..", "        .#####.   ..#####..",
      "        #######   .#######.", "                  .#######.", "                  #########"}},
    {"star",
     {"#.#.#   #..#..#   #...#...#", ".###.   .#.#.#.   .#..#..#.", "#####   ..###..   ..#.#.#..",
      ".###.   #######   ...###...", "#.#.#   ..###..   #########", "        .#.#.#.   ...###...",
      "        #..#..#   ..#.#.#..", "                  .#..#..#.", "                  #...#...#"}},
    {"plus",
     {"..#..   ...#...   ....#....", "..#..   ...#...   ....#....", "#####   ...#...   ....#....",
      "..#..   #######   ....#....", "..#..   ...#...   #########", "        ...#...   ....#....",
      "        ...#...   ....#....", "                  ....#....", "                  ....#...."}},
    {"filled circle",
     {".###.   ..###..   ..#####..", "#####   .#####.   .#######.", "#####   #######   #########",
      "#####   #######   #########", ".###.   #######   #########", "        .#####.   #########",
      "        ..###..   #########", "                  .#######.", "                  ..#####.."}},
    {"vertical bar",
     {"..#..   ..###..   ...###...", "..#..   ..###..   ...###...", "..#..   ..###..   ...###...",
      "..#..   ..###..   ...###...", "..#..   ..###..   ...###...", "        ..###..   ...###...",
      "        ..###..   ...###...", "                  ...###...", "                  ...###..."}},
    {"horizontal bar",
     {".....   .......   .........", ".....   .......   .........", "#####   #######   .........",
      ".....   #######   #########", ".....   #######   #########", "        .......   #########",
      "        .......   .........", "                  .........", "                  ........."}},
    {"ring",
     {".###.   ..###..   ..#####..", "#...#   .#...#.   .#.....#.", "#...#   #.....#   #.......#",
      "#...#   #.....#   #.......#", ".###.   #.....#   #.......#", "        .#...#.   #.......#",
      "        ..###..   #.......#", "                  .#.....#.", "                  ..#####.."}},
    {"backslash",
     {"#....   ##.....   ##.......", ".#...   ###....   ###......", "..#..   .###...   .###.....",
      "...#.   ..###..   ..###....", "....#   ...###.   ...###...", "        ....###   ....###..",
      "        .....##   .....###.", "                  ......###", "                  .......##"}},
    {"slash",
     {"....#   .....##   .......##", "...#.   ....###   ......###", "..#..   ...###.   .....###.",
      ".#...   ..###..   ....###..", "#....   .###...   ...###...", "        ###....   ..###....",
      "        ##.....   .###.....", "                  ###......", "                  ##......."}},
    {"triangle down",
     {"#####   #######   #########", ".###.   .#####.   .#######.", ".###.   .#####.   .#######.",
      "..#..   ..###..   ..#####..", "..#..   ..###..   ..#####..", "        ...#...   ...###...",
      "        ...#...   ...###...", "                  ....#....", "                  ....#...."}},
    {"right triangle, right angle bottom-left",
     {"#....   #......   #........", "##...   ##.....   ##.......", "###..   ###....   ###......",
      "####.   ####...   ####.....", "#####   #####..   #####....", "        ######.   ######...",
      "        #######   #######..", "                  ########.", "                  #########"}},
    {"right triangle, right angle bottom-right",
     {"....#   ......#   ........#", "...##   .....##   .......##", "..###   ....###   ......###",
      ".####   ...####   .....####", "#####   ..#####   ....#####", "        .######   ...######",
      "        #######   ..#######", "                  .########", "                  #########"}},
    {"hollow square",
     {"#####   #######   #########", "#...#   #######   #########", "#...#   ##...##   ##.....##",
      "#...#   ##...##   ##.....##", "#####   ##...##   ##.....##", "        #######   ##.....##",
      "        #######   ##.....##", "                  #########", "                  #########"}},
}};

// Gives the position of an exact size or -1 for any other: 7 gives 1, 6 gives -1.
int SizeIndex(int size)
{
    for (size_t i = 0; i < kMarkerSizes.size(); ++i)
        if (kMarkerSizes[i] == size)
            return int(i);
    return -1;
}

// The piece of a drawing row that belongs to one size: the rightmost piece is the 9-pixel
// marker, the one before it the 7-pixel marker, the first the 5-pixel marker. Rows below a
// smaller marker's last row hold fewer pieces.
std::string_view ArtRow(int cell, int sizeIndex, int y)
{
    std::string_view row = kMarkerDrawings[size_t(cell)].rows[size_t(y)];
    size_t end = row.size();
    // Walks the pieces from the right, with k counting down from the largest size. In "..#..
    // ...#...   ....#....", k = 2 takes columns 18..26, k = 1 takes 8..14 and k = 0 takes 0..4.
    for (int k = int(kMarkerSizes.size()) - 1;; --k) {
        const size_t last = row.find_last_not_of(' ', end - 1);
        // A row that holds only the larger pieces, behind leading spaces, runs out of characters
        // here and yields an empty view.
        if (last == std::string_view::npos)
            return {};
        const size_t space = row.find_last_of(' ', last);
        const size_t start = space == std::string_view::npos ? 0 : space + 1;
        if (k == sizeIndex)
            return row.substr(start, last + 1 - start);
        // A piece starting at column 0 is the leftmost, so no smaller size remains in this row.
        if (start == 0)
            return {};
        end = start;
    }
}

// A strip of the 16 cells side by side, white where the marker is transparent.
Canvas MakeStrip(int sizeIndex)
{
    const int size = kMarkerSizes[size_t(sizeIndex)];
    // The background is white because DrawMarker treats white as transparent, so the '.' pixels
    // never reach the target.
    Bitmap strip(size * kMarkerCells, size, kWhite);
    for (int cell = 0; cell < kMarkerCells; ++cell) {
        for (int y = 0; y < size; ++y) {
            const std::string_view row = ArtRow(cell, sizeIndex, y);
            // Cell c occupies strip columns c * size to c * size + size - 1. The row-length bound
            // keeps an empty or short piece from being read past its end.
            for (int x = 0; x < size && x < int(row.size()); ++x)
                if (row[size_t(x)] == '#')
                    strip.Set(cell * size + x, y, kBlack);
        }
    }
    return Canvas(std::move(strip));
}

// nLivePainters counts acquisitions not yet released. strips is indexed by size index, and each
// entry stays null until a marker of that size is drawn while a painter is live.
struct MarkerStrips {
    int nLivePainters = 0;
    std::array<std::unique_ptr<Canvas>, kMarkerSizes.size()> strips;
};

MarkerStrips& TheMarkerStrips()
{
    // A function-local static, so one set is shared by every caller and created on first use.
    static MarkerStrips strips;
    return strips;
}

// Keeps marker placement arithmetic defined for any caller coordinates.
int ClampCoord(int v) { return std::clamp(v, -(1 << 28), 1 << 28); }

}   // namespace

// Each strip is made when a marker of its size is first drawn: every graph type holds a
// painter, and most graphs draw no markers, or markers of one size.
void AcquireMarkerStrips() { ++TheMarkerStrips().nLivePainters; }

void ReleaseMarkerStrips()
{
    MarkerStrips& state = TheMarkerStrips();
    // A release without a matching acquire is ignored, so the count never goes below zero.
    if (state.nLivePainters == 0)
        return;
    // Only the last release frees the strips; a later acquire lets DrawMarker build them again on
    // demand.
    if (--state.nLivePainters == 0)
        for (auto& strip : state.strips)
            strip.reset();
}

// This reports whether any painter is live, not whether any strip has been built yet.
bool MarkerStripsExist() { return TheMarkerStrips().nLivePainters > 0; }

// Returns '#' and '.' rows for one size, e.g. MarkerArt(0, 5) starts with "..#..". It returns
// nothing for a cell outside 0 .. kMarkerCells - 1 or a size not in the table.
std::vector<std::string> MarkerArt(int cell, int size)
{
    const int sizeIndex = SizeIndex(size);
    if (cell < 0 || cell >= kMarkerCells || sizeIndex < 0)
        return {};
    std::vector<std::string> rows;
    for (int y = 0; y < size; ++y)
        rows.emplace_back(ArtRow(cell, sizeIndex, y));
    return rows;
}

void DrawMarker(Canvas& canvas, int x, int y, int n, int size)
{
    // Clamping to ±2^28 keeps x - half and x + half from overflowing int for any input.
    x = ClampCoord(x);
    y = ClampCoord(y);
    size = ClampCoord(size);
    const int half = size / 2;
    const int cell = MarkerCell(n);
    int sizeIndex = SizeIndex(size);
    // An unknown size is drawn with the 5-pixel cell.
    if (sizeIndex < 0)
        sizeIndex = 0;
    MarkerStrips& state = TheMarkerStrips();
    std::unique_ptr<Canvas>& strip = state.strips[size_t(sizeIndex)];
    // A strip is built at most once per size while painters are live. With no live painter none is
    // built, and the branch below is taken instead.
    if (!strip && state.nLivePainters > 0)
        strip = std::make_unique<Canvas>(MakeStrip(sizeIndex));
    const Canvas* pStrip = strip.get();
    // Without a strip, only a diagonal from the top-left to the bottom-right corner is drawn, in
    // whatever pen the canvas holds.
    if (!pStrip) {
        canvas.MoveTo(x - half, y - half);
        canvas.LineTo(x + half, y + half);
        return;
    }
    const int cellSize = kMarkerSizes[size_t(sizeIndex)];
    // Copies the cell's square from the strip to the marker's top-left corner, leaving out white,
    // so only the black pixels land on the canvas.
    canvas.TransparentImage({x - half, y - half}, *pStrip, Rect::FromCorner(cell * cellSize, 0, cellSize, cellSize),
                            kWhite);
}

// Gives the same shape as the strips without needing them or a live painter. Bit y of columns[x]
// marks a black pixel at (left + x, top + y) from the marker's centre. For the 9-pixel filled
// diamond, column 4 is 0x1FF.
MarkerPixels MarkerPixelsOf(int n, int size)
{
    size = ClampCoord(size);
    const int half = size / 2;
    int sizeIndex = SizeIndex(size);
    if (sizeIndex < 0)
        sizeIndex = 0;
    MarkerPixels pixels;
    pixels.left = -half;
    pixels.top = -half;
    pixels.size = kMarkerSizes[size_t(sizeIndex)];
    // Rows are read from the same drawings as the strips, so these masks match what DrawMarker
    // paints for the same n and size.
    const int cell = MarkerCell(n);
    for (int y = 0; y < pixels.size; ++y) {
        const std::string_view row = ArtRow(cell, sizeIndex, y);
        for (int x = 0; x < pixels.size && x < int(row.size()); ++x)
            if (row[size_t(x)] == '#')
                pixels.columns[size_t(x)] |= uint32_t(1) << y;
    }
    return pixels;
}
