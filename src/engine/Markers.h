#pragma once
// The 16 series markers in 5, 7 and 9 pixels: black shapes whose other pixels are transparent.
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Canvas.h"

// Series n's marker centred on (x, y): cell (n + 15) mod 16 of the 7-pixel strip for size 7,
// the 9-pixel strip for 9, the 5-pixel strip otherwise, top-left at (x - size/2, y - size/2).
// While no strips exist a diagonal line with the current pen stands in for it.
void DrawMarker(Canvas& canvas, int x, int y, int n, int size);

// The cell of series n's marker, (n + 15) mod 16; series cell + 1 draws cell.
constexpr int kMarkerCells = 16;
constexpr int MarkerCell(int n) { return (n % kMarkerCells + kMarkerCells + kMarkerCells - 1) % kMarkerCells; }

// The black pixels DrawMarker(canvas, x, y, n, size) draws, from (x, y): the cell's top-left
// offset, its size and, per cell column, a bit per cell row (bit r: row top + r is black).
struct MarkerPixels {
    int left = 0;
    int top = 0;
    int size = 0;
    std::array<uint32_t, 9> columns{};

    // f(px, py) for each black pixel of the marker drawn at (x, y).
    template <class F>
    void ForEachPixel(int x, int y, F f) const
    {
        for (int c = 0; c < size; ++c)
            for (uint32_t bits = columns[size_t(c)]; bits != 0; bits &= bits - 1)
                f(x + left + c, y + top + std::countr_zero(bits));
    }
};
MarkerPixels MarkerPixelsOf(int n, int size);

// The strips exist while the count of live painters is above 0.
void AcquireMarkerStrips();
void ReleaseMarkerStrips();
bool MarkerStripsExist();

// The pixel art of marker cell 0..15 at size 5, 7 or 9: rows of '#' (black) and '.'
// (transparent); empty for any other cell or size.
std::vector<std::string> MarkerArt(int cell, int size);
