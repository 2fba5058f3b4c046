#pragma once
// Pixel pictures for drawing tests: a region of a Bitmap as rows of '#' and '.', so an
// expected image can be written in the test as text and a mismatch reads well in a diff.
//   '#'  the pixel is ink: equal to the given colour, or (without one) anything but white
//   '.'  any other pixel
//   '?'  outside the bitmap (never matches a picture)
// Example:
//   EXPECT_TRUE(MatchesPicture(canvas.GetBitmap(), {2, 3}, {
//       "#..#",
//       ".##.",
//   }));
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Bitmap.h"
#include "base/Geometry.h"

std::vector<std::string> AsciiRows(const Bitmap& bmp, const Rect& region, std::optional<Color> ink = std::nullopt);

// Compares the region whose top-left is origin (and whose size is the picture's) with the
// picture; on a mismatch names the first differing pixel in bitmap coordinates and prints both.
::testing::AssertionResult MatchesPicture(const Bitmap& bmp, Point origin, const std::vector<std::string>& expected,
                                          std::optional<Color> ink = std::nullopt);
