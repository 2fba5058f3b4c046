/*
 * Enlarges an image by writing each source row once, with every pixel repeated factor times, then
 * copying that widened row into the factor-1 rows below it. Factor 1 returns the image unchanged.
 */
#include "image/ScaledBitmap.h"

#include <algorithm>
#include <cassert>

Bitmap ScaledBitmap(const Bitmap& image, int factor)
{
    assert(factor >= 1);
    if (factor == 1)
        return image;
    Bitmap out(image.width * factor, image.height * factor);
    for (int y = 0; y < image.height; ++y) {
        const Color* src = image.Row(y);
        Color* first = out.Row(y * factor);
        for (int x = 0; x < image.width; ++x)
            std::fill_n(first + size_t(x) * size_t(factor), factor, src[x]);
        for (int k = 1; k < factor; ++k)
            std::copy_n(first, out.width, out.Row(y * factor + k));
    }
    return out;
}
