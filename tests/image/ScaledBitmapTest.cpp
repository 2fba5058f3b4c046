/*
 * Checks that scaling by 3 turns a 2x1 bitmap into a 6x3 one, with each pixel copied into a 3x3
 * block, and that a factor of 1 returns an equal bitmap.
 */
#include "image/ScaledBitmap.h"

#include <gtest/gtest.h>

TEST(ScaledBitmap, EveryPixelBecomesABlock)
{
    Bitmap image(2, 1);
    image.Set(0, 0, kBlack);
    image.Set(1, 0, kWhite);
    const Bitmap big = ScaledBitmap(image, 3);
    ASSERT_EQ(big.width, 6);
    ASSERT_EQ(big.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.At(x, y), x < 3 ? kBlack : kWhite) << x << "," << y;
    EXPECT_TRUE(ScaledBitmap(image, 1) == image);
}
