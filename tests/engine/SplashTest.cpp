/*
 * Checks the picture that SplashBitmap returns: a fixed 369 by 182 size, more than half but less
 * than nine tenths of its pixels white, and, when the axis title font exists, black ink in the
 * boxes for the name, the version and the hint. HasInk scans a half-open box for one exact colour.
 */
#include "engine/Splash.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/GraphFonts.h"
#include "support/GoldenImage.h"

namespace {

bool HasInk(const Bitmap& bmp, int left, int top, int right, int bottom, Color ink)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (bmp.At(x, y) == ink)
                return true;
    return false;
}

}   // namespace

TEST(Splash, FillsItsFixedSizeWithAPicture)
{
    Bitmap splash = SplashBitmap();
    WriteTestPng(TestOutputPath("splash.png"), splash);

    ASSERT_EQ(splash.width, 369);
    ASSERT_EQ(splash.height, 182);
    ASSERT_EQ(splash.pixels.size(), size_t(369 * 182));
    size_t white = size_t(std::count(splash.pixels.begin(), splash.pixels.end(), kWhite));
    EXPECT_LT(white, splash.pixels.size() * 9 / 10);
    EXPECT_GT(white, splash.pixels.size() / 2);
}

TEST(Splash, WritesTheNameAndTheHintWhenFontsExist)
{
    // A zero font height is taken to mean no font file, so the text checks are skipped rather than
    // failed.
    if (TheGraphFonts().axisTitle.Height() == 0)
        GTEST_SKIP() << "no Tahoma font file";
    Bitmap splash = SplashBitmap();
    EXPECT_TRUE(HasInk(splash, 166, 28, 358, 72, kBlack)) << "name";
    EXPECT_TRUE(HasInk(splash, 166, 74, 358, 94, kBlack)) << "version";
    EXPECT_TRUE(HasInk(splash, 11, 149, 358, 171, kBlack)) << "hint";
}
