/*
 * Scans the target bitmap row by row and returns the first pixel that breaks a render rule,
 * judging each pixel by whether it lies inside the image rectangle.
 */
#include "support/RenderCheck.h"

#include <cstdio>

namespace {

std::string Describe(const char* what, int x, int y, Color c)
{
    char text[128];
    std::snprintf(text, sizeof text, "%s at (%d, %d): colour 0x%06X", what, x, y, unsigned(c.ref));
    return text;
}

}   // namespace

std::string CheckRender(const Bitmap& target, const Rect& rcImage, Color targetFill, bool border, bool graphDrawn)
{
    // Without a graph no border is expected, whatever was asked.
    border = border && graphDrawn;
    for (int y = 0; y < target.height; ++y) {
        for (int x = 0; x < target.width; ++x) {
            const Color c = target.At(x, y);
            // The right and bottom of rcImage are exclusive, so the edge below is the one-pixel
            // ring just inside them.
            const bool inside = x >= rcImage.left && x < rcImage.right && y >= rcImage.top && y < rcImage.bottom;
            // Outside pixels go unchecked when no graph was drawn, since the message may reach
            // past the image.
            if (!inside && c != targetFill && graphDrawn)
                return Describe("drawn outside the image", x, y, c);
            if (inside && c == targetFill)
                return Describe("left untouched inside the image", x, y, c);
            const bool edge =
                x == rcImage.left || x == rcImage.right - 1 || y == rcImage.top || y == rcImage.bottom - 1;
            if (inside && border && edge && c != kBlack)
                return Describe("missing from the border", x, y, c);
        }
    }
    return {};
}
