/*
 * Checks the colour swatch strip: one 16 x 16 cell per palette entry, side by side. Each cell has
 * a white one-pixel margin, a one-pixel black frame and a 12 x 12 inside filled with that entry's
 * colour. Cell 3's frame is compared with an ASCII picture, and a loop spot-checks margin, frame
 * and inside corners for every entry.
 */
#include "engine/ColorSwatch.h"

#include <gtest/gtest.h>

#include "engine/Palette.h"
#include "support/AsciiPicture.h"

TEST(ColorSwatch, EachCellIsItsColourFramedInBlackOnWhite)
{
    const Bitmap strip = SwatchStripBitmap();
    // The expected width of 16 cells of 16 pixels each holds the strip to 16 cells.
    ASSERT_EQ(strip.width, 16 * 16);
    ASSERT_EQ(strip.height, 16);
    // The frame of cell 3 (red), from (1, 1) to (14, 14).
    EXPECT_TRUE(MatchesPicture(strip, {48, 0},
                               {
                                   "................",
                                   ".##############.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".#............#.",
                                   ".##############.",
                                   "................",
                               },
                               kBlack));
    for (int i = 0; i < kPaletteSize; ++i) {
        // For entry i, the outer corners (left, 0) and (left + 15, 15) are margin, (left + 1, 1)
        // and (left + 14, 14) are frame, and (left + 2, 2) and (left + 13, 13) are inside.
        const int left = i * 16;
        EXPECT_EQ(strip.At(left, 0), kWhite) << i;
        EXPECT_EQ(strip.At(left + 15, 15), kWhite) << i;
        EXPECT_EQ(strip.At(left + 1, 1), kBlack) << i;
        EXPECT_EQ(strip.At(left + 14, 14), kBlack) << i;
        // The 12 x 12 inside.
        EXPECT_EQ(strip.At(left + 2, 2), PaletteColor(i)) << i;
        EXPECT_EQ(strip.At(left + 13, 13), PaletteColor(i)) << i;
    }
}
