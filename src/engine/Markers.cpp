#include "engine/Markers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

namespace {

constexpr int kMarkerCount = 16;
constexpr std::array<int, 3> kMarkerSizes{5, 7, 9};

// Each marker in its three sizes side by side: 5, 7 and 9 pixels. '#' is black, '.' transparent.
struct MarkerDrawing {
    const char* name;
    std::array<const char*, 9> rows;
};

constexpr std::array<MarkerDrawing, kMarkerCount> kMarkerDrawings{{
    {"filled diamond",
     {"..#..   ...#...   ....#....",
      ".###.   ..###..   ...###...",
      "#####   .#####.   ..#####..",
      ".###.   #######   .#######.",
      "..#..   .#####.   #########",
      "        ..###..   .#######.",
      "        ...#...   ..#####..",
      "                  ...###...",
      "                  ....#...."}},
    {"filled square",
     {"#####   #######   #########",
      "#####   #######   #########",
      "#####   #######   #########",
      "#####   #######   #########",
      "#####   #######   #########",
      "        #######   #########",
      "        #######   #########",
      "                  #########",
      "                  #########"}},
    {"diagonal cross",
     {"#...#   #.....#   #.......#",
      ".#.#.   .#...#.   .#.....#.",
      "..#..   ..#.#..   ..#...#..",
      ".#.#.   ...#...   ...#.#...",
      "#...#   ..#.#..   ....#....",
      "        .#...#.   ...#.#...",
      "        #.....#   ..#...#..",
      "                  .#.....#.",
      "                  #.......#"}},
    {"triangle up",
     {"..#..   ...#...   ....#....",
      "..#..   ...#...   ....#....",
      ".###.   ..###..   ...###...",
      ".###.   ..###..   ...###...",
      "#####   .#####.   ..#####..",
      "        .#####.   ..#####..",
      "        #######   .#######.",
      "                  .#######.",
      "                  #########"}},
    {"star",
     {"#.#.#   #..#..#   #...#...#",
      ".###.   .#.#.#.   .#..#..#.",
      "#####   ..###..   ..#.#.#..",
      ".###.   #######   ...###...",
      "#.#.#   ..###..   #########",
      "        .#.#.#.   ...###...",
      "        #..#..#   ..#.#.#..",
      "                  .#..#..#.",
      "                  #...#...#"}},
    {"plus",
     {"..#..   ...#...   ....#....",
      "..#..   ...#...   ....#....",
      "#####   ...#...   ....#....",
      "..#..   #######   ....#....",
      "..#..   ...#...   #########",
      "        ...#...   ....#....",
      "        ...#...   ....#....",
      "                  ....#....",
      "                  ....#...."}},
    {"filled circle",
     {".###.   ..###..   ..#####..",
      "#####   .#####.   .#######.",
      "#####   #######   #########",
      "#####   #######   #########",
      ".###.   #######   #########",
      "        .#####.   #########",
      "        ..###..   #########",
      "                  .#######.",
      "                  ..#####.."}},
    {"vertical bar",
     {"..#..   ..###..   ...###...",
      "..#..   ..###..   ...###...",
      "..#..   ..###..   ...###...",
      "..#..   ..###..   ...###...",
      "..#..   ..###..   ...###...",
      "        ..###..   ...###...",
      "        ..###..   ...###...",
      "                  ...###...",
      "                  ...###..."}},
    {"horizontal bar",
     {".....   .......   .........",
      ".....   .......   .........",
      "#####   #######   .........",
      ".....   #######   #########",
      ".....   #######   #########",
      "        .......   #########",
      "        .......   .........",
      "                  .........",
      "                  ........."}},
    {"ring",
     {".###.   ..###..   ..#####..",
      "#...#   .#...#.   .#.....#.",
      "#...#   #.....#   #.......#",
      "#...#   #.....#   #.......#",
      ".###.   #.....#   #.......#",
      "        .#...#.   #.......#",
      "        ..###..   #.......#",
      "                  .#.....#.",
      "                  ..#####.."}},
    {"backslash",
     {"#....   ##.....   ##.......",
      ".#...   ###....   ###......",
      "..#..   .###...   .###.....",
      "...#.   ..###..   ..###....",
      "....#   ...###.   ...###...",
      "        ....###   ....###..",
      "        .....##   .....###.",
      "                  ......###",
      "                  .......##"}},
    {"slash",
     {"....#   .....##   .......##",
      "...#.   ....###   ......###",
      "..#..   ...###.   .....###.",
      ".#...   ..###..   ....###..",
      "#....   .###...   ...###...",
      "        ###....   ..###....",
      "        ##.....   .###.....",
      "                  ###......",
      "                  ##......."}},
    {"triangle down",
     {"#####   #######   #########",
      ".###.   .#####.   .#######.",
      ".###.   .#####.   .#######.",
      "..#..   ..###..   ..#####..",
      "..#..   ..###..   ..#####..",
      "        ...#...   ...###...",
      "        ...#...   ...###...",
      "                  ....#....",
      "                  ....#...."}},
    {"right triangle, right angle bottom-left",
     {"#....   #......   #........",
      "##...   ##.....   ##.......",
      "###..   ###....   ###......",
      "####.   ####...   ####.....",
      "#####   #####..   #####....",
      "        ######.   ######...",
      "        #######   #######..",
      "                  ########.",
      "                  #########"}},
    {"right triangle, right angle bottom-right",
     {"....#   ......#   ........#",
      "...##   .....##   .......##",
      "..###   ....###   ......###",
      ".####   ...####   .....####",
      "#####   ..#####   ....#####",
      "        .######   ...######",
      "        #######   ..#######",
      "                  .########",
      "                  #########"}},
    {"hollow square",
     {"#####   #######   #########",
      "#...#   #######   #########",
      "#...#   ##...##   ##.....##",
      "#...#   ##...##   ##.....##",
      "#####   ##...##   ##.....##",
      "        #######   ##.....##",
      "        #######   ##.....##",
      "                  #########",
      "                  #########"}},
}};

int SizeIndex(int size)
{
    for (size_t i = 0; i < kMarkerSizes.size(); ++i)
        if (kMarkerSizes[i] == size)
            return int(i);
    return -1;
}

using MarkerArtTable = std::array<std::array<std::vector<std::string>, kMarkerSizes.size()>, kMarkerCount>;

// Splits each drawing row into its pieces; the rightmost piece belongs to the 9-pixel marker,
// the one before it to the 7-pixel marker, the first to the 5-pixel marker.
MarkerArtTable ParseMarkerDrawings()
{
    MarkerArtTable table;
    for (int cell = 0; cell < kMarkerCount; ++cell) {
        for (const char* row : kMarkerDrawings[size_t(cell)].rows) {
            std::istringstream pieces(row);
            std::vector<std::string> tokens;
            for (std::string token; pieces >> token;)
                tokens.push_back(token);
            for (size_t k = 0; k < tokens.size() && k < kMarkerSizes.size(); ++k)
                table[size_t(cell)][kMarkerSizes.size() - 1 - k].push_back(tokens[tokens.size() - 1 - k]);
        }
    }
    return table;
}

const MarkerArtTable& TheMarkerArt()
{
    static const MarkerArtTable table = ParseMarkerDrawings();
    return table;
}

// A strip of the 16 cells side by side, white where the marker is transparent.
Canvas MakeStrip(int sizeIndex)
{
    const int size = kMarkerSizes[size_t(sizeIndex)];
    Bitmap strip(size * kMarkerCount, size, kWhite);
    for (int cell = 0; cell < kMarkerCount; ++cell) {
        const std::vector<std::string>& rows = TheMarkerArt()[size_t(cell)][size_t(sizeIndex)];
        for (int y = 0; y < size && y < int(rows.size()); ++y)
            for (int x = 0; x < size && x < int(rows[size_t(y)].size()); ++x)
                if (rows[size_t(y)][size_t(x)] == '#')
                    strip.Set(cell * size + x, y, kBlack);
    }
    return Canvas(std::move(strip));
}

struct MarkerStrips {
    int nLivePainters = 0;
    std::array<std::unique_ptr<Canvas>, kMarkerSizes.size()> strips;
};

MarkerStrips& TheMarkerStrips()
{
    static MarkerStrips strips;
    return strips;
}

// Keeps marker placement arithmetic defined for any caller coordinates.
int ClampCoord(int v) { return std::clamp(v, -(1 << 28), 1 << 28); }

}   // namespace

void AcquireMarkerStrips()
{
    MarkerStrips& state = TheMarkerStrips();
    if (state.nLivePainters++ == 0)
        for (size_t i = 0; i < kMarkerSizes.size(); ++i)
            state.strips[i] = std::make_unique<Canvas>(MakeStrip(int(i)));
}

void ReleaseMarkerStrips()
{
    MarkerStrips& state = TheMarkerStrips();
    if (state.nLivePainters == 0)
        return;
    if (--state.nLivePainters == 0)
        for (auto& strip : state.strips)
            strip.reset();
}

bool MarkerStripsExist() { return TheMarkerStrips().strips[0] != nullptr; }

std::vector<std::string> MarkerArt(int cell, int size)
{
    const int sizeIndex = SizeIndex(size);
    if (cell < 0 || cell >= kMarkerCount || sizeIndex < 0)
        return {};
    return TheMarkerArt()[size_t(cell)][size_t(sizeIndex)];
}

void DrawMarker(Canvas& canvas, int x, int y, int n, int size)
{
    x = ClampCoord(x);
    y = ClampCoord(y);
    size = ClampCoord(size);
    const int half = size / 2;
    const int cell = (n % kMarkerCount + kMarkerCount + kMarkerCount - 1) % kMarkerCount;
    int sizeIndex = SizeIndex(size);
    if (sizeIndex < 0)
        sizeIndex = 0;
    const Canvas* pStrip = TheMarkerStrips().strips[size_t(sizeIndex)].get();
    if (!pStrip) {
        canvas.MoveTo(x - half, y - half);
        canvas.LineTo(x + half, y + half);
        return;
    }
    const int cellSize = kMarkerSizes[size_t(sizeIndex)];
    canvas.TransparentImage({x - half, y - half}, *pStrip, Rect::FromCorner(cell * cellSize, 0, cellSize, cellSize),
                            kWhite);
}
