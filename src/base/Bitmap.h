/*
 * Keeps the raster in one row-major vector, pixel (x, y) at index y * width + x. At, Set and Row
 * do no bounds checks, so callers must keep 0 <= x < width and 0 <= y < height.
 */
#pragma once
// A plain raster value: width x height pixels, rows top-down, one Color per pixel.
#include <cstddef>
#include <vector>

#include "base/Color.h"

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Bitmap() = default;
    // A negative size is clamped to zero, so Bitmap(-3, 5) is 0 x 5, holds no pixels and is empty.
    Bitmap(int w, int h, Color fill = kWhite)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(size_t(width) * size_t(height), fill)
    {}

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    Color At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    void Set(int x, int y, Color c) { pixels[size_t(y) * size_t(width) + size_t(x)] = c; }
    Color* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const Color* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }

    // Equal only when the sizes and every pixel match.
    friend bool operator==(const Bitmap&, const Bitmap&) = default;
};
