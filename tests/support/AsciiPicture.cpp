/*
 * Renders a rectangle of a Bitmap as text rows of '#', '.' and '?', and compares such rows with a
 * picture written in a test. MatchesPicture takes the region's size from the picture, calls
 * AsciiRows, then scans row by row and reports the first differing pixel with both pictures side
 * by side.
 */
#include "support/AsciiPicture.h"

#include <algorithm>
#include <sstream>

std::vector<std::string> AsciiRows(const Bitmap& bmp, const Rect& region, std::optional<Color> ink)
{
    std::vector<std::string> rows;
    for (int y = region.top; y < region.bottom; ++y) {
        std::string row;
        for (int x = region.left; x < region.right; ++x) {
            // Coordinates off the bitmap are tested before At is called and become '?'.
            if (x < 0 || y < 0 || x >= bmp.width || y >= bmp.height)
                row += '?';
            else if (ink ? bmp.At(x, y) == *ink : bmp.At(x, y) != kWhite)
                row += '#';
            else
                row += '.';
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

::testing::AssertionResult MatchesPicture(const Bitmap& bmp, Point origin, const std::vector<std::string>& expected,
                                          std::optional<Color> ink)
{
    size_t width = 0;
    for (const std::string& row : expected)
        width = std::max(width, row.size());
    Rect region = Rect::FromCorner(origin.x, origin.y, int(width), int(expected.size()));
    std::vector<std::string> actual = AsciiRows(bmp, region, ink);
    for (size_t y = 0; y < expected.size(); ++y) {
        for (size_t x = 0; x < width; ++x) {
            // Rows shorter than the widest are padded with '.', so a row "#" above a row "#..#"
            // also expects its last three pixels to be paper.
            char want = x < expected[y].size() ? expected[y][x] : '.';
            if (actual[y][x] == want)
                continue;
            std::ostringstream out;
            out << "pixel (" << origin.x + int(x) << ", " << origin.y + int(y) << ") is '" << actual[y][x]
                << "', expected '" << want << "'\n actual:   expected:\n";
            for (size_t r = 0; r < expected.size(); ++r)
                out << "  " << actual[r] << "   " << expected[r] << "\n";
            return ::testing::AssertionFailure() << out.str();
        }
    }
    return ::testing::AssertionSuccess();
}
