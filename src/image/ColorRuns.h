#pragma once
// Graphs are flat colours: long runs along a row, and rows that repeat the row above or the
// row a dash or pattern period (6) above. The image writers find those with these instead of
// looking at every pixel's colour.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/Bitmap.h"

// The end of the run of pixels equal to row[x] (same ref) that starts at x; x < width.
inline int ColorRunEnd(const Color* row, int x, int width)
{
    const uint32_t value = row[x].ref;
    const uint64_t pair = uint64_t(value) | uint64_t(value) << 32;
    int end = x + 1;
    // Four pixels a step while they match, as two 64-bit words.
    for (; end + 4 <= width; end += 4) {
        uint64_t a, b;
        std::memcpy(&a, row + end, 8);
        std::memcpy(&b, row + end + 2, 8);
        if (((a ^ pair) | (b ^ pair)) != 0)
            break;
    }
    while (end < width && row[end].ref == value)
        ++end;
    return end;
}

// The earlier row that row y of image repeats exactly, looked for 1 and 6 rows back in the
// direction of step (-1: rows above, as written top-down; +1: rows below, bottom-up); -1 for none.
inline int RepeatedRow(const Bitmap& image, int y, int step)
{
    if (image.width <= 0)
        return -1;   // no pixels, and no row to compare (memcmp takes no null row)
    const size_t bytes = size_t(image.width) * sizeof(Color);
    for (int distance : {1, 6}) {
        const int other = y + step * distance;
        if (other < 0 || other >= image.height)
            continue;
        if (std::memcmp(image.Row(y), image.Row(other), bytes) == 0)
            return other;
    }
    return -1;
}
