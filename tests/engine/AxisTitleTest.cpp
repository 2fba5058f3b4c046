/*
 * Checks how axis titles are drawn. Each test writes scalingFlags into the shared settings mirrors
 * and draws a title with DrawHorizontalAxisTitle or DrawVerticalAxisTitle. It then compares the
 * result pixel for pixel with a canvas on which the expected text was drawn directly with the
 * lower-level text helpers. ScaleSuffixWord is also checked on its own for the word that goes
 * inside the parentheses. The scientific-form tests also find where the exponent's ink lands, to
 * show that it sits above the title's baseline. The fixture restores default mirrors after every
 * test, so flags set in one test never reach the next.
 */
#include "engine/AxisTitle.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/DrawingToolkit.h"
#include "engine/GraphFonts.h"
#include "engine/SettingsMirrors.h"

namespace {

class AxisTitleTest : public ::testing::Test {
protected:
    // Mirrors() hands out one shared, writable settings object. Assigning a default-constructed
    // one here undoes every scalingFlags value the test body wrote.
    void TearDown() override { Mirrors() = SettingsMirrors{}; }
};

// FromCorner takes a corner and a size. This band is 300 x 17 starting at (10, 5), so it spans x
// 10..309 inside the 320 x 30 canvases and its middle column is (10 + 310) / 2 = 160.
const Rect kHorizontal = Rect::FromCorner(10, 5, 300, 17);
// A 20 x 161 column starting at (4, 10), so bottom is 171 and the middle row is (10 + 171) / 2 =
// 90, inside the 30 x 200 canvases.
const Rect kVertical = Rect::FromCorner(4, 10, 20, 161);

::testing::AssertionResult SameBitmap(const Bitmap& actual, const Bitmap& expected)
{
    // Only the actual bitmap's size is walked, so both bitmaps must share it. Every caller builds
    // the pair of canvases with identical dimensions. The scan goes row by row and reports the
    // first mismatch it meets.
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.At(x, y) != expected.At(x, y))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

void DrawTextIn(Canvas& canvas, const CFont& font, std::string_view text, const Rect& rc, unsigned format)
{
    // The previously selected font is put back afterwards, so the canvas's font state is the same
    // after the call as before it.
    const CFont* previous = canvas.SelectFont(&font);
    canvas.DrawText(text, rc, format);
    canvas.SelectFont(previous);
}

// Lowest ink row (horizontal) or rightmost ink column (vertical) within a band of the canvas.
int InkExtremeInColumns(const Bitmap& bmp, int x0, int x1)
{
    // Stays -1 when no pixel in the band is non-white. Columns stop at the bitmap's width even if
    // x1 is larger.
    int bottom = -1;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = x0; x < x1 && x < bmp.width; ++x)
            if (bmp.At(x, y) != kWhite)
                bottom = std::max(bottom, y);
    return bottom;
}

int InkExtremeInRows(const Bitmap& bmp, int y0, int y1)
{
    // Rows are limited to max(0, y0) up to y1 or the height, whichever is smaller. The result is
    // -1 if that band has no ink.
    int right = -1;
    for (int y = std::max(0, y0); y < y1 && y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x)
            if (bmp.At(x, y) != kWhite)
                right = std::max(right, x);
    return right;
}

}   // namespace

TEST_F(AxisTitleTest, CentredTitlesAndTheirScaleWords)
{
    struct Case {
        unsigned flags;
        bool scaled;
        int exponent;
        const char* expected;   // the one centred text drawn
    };
    // As these cases expect, 0x01 writes the factor as a number, and 0x08, 0x10 and 0x20 swap in a
    // word only for exponents 3, 6 and 9 respectively. A zero exponent, mode 0x04 or no mode at
    // all leave the bare title.
    const Case cases[] = {
        {0x01, true, 3, "Sales (x 1,000)"},              // 0 ... 5000: thousands as a number
        {0x01 | 0x08, true, 3, "Sales (thousands)"},     // ... or as a word
        {0x01 | 0x20, true, 6, "Sales (x 1,000,000)"},   // the billions word decides only for 9
        {0x01 | 0x10, true, 6, "Sales (millions)"},
        {0x01, true, 9, "Sales (x 1,000,000,000)"},
        {0x01 | 0x20, true, 9, "Sales (billions)"},
        {0x01 | 0x08, false, 3, "Sales"},   // no scale: the title alone
        {0x01, true, 0, "Sales"},           // a scale of 10^0 says nothing
        {0x04, true, 3, "Sales"},           // no-scaling mode
        {0x00, true, 5, "Sales"},           // no mode at all: the title stays readable
        {0x01 | 0x08, true, 3, ""},         // an empty title still gets its suffix
    };
    for (const Case& c : cases) {
        Mirrors().scalingFlags = c.flags;
        const std::string what = std::string("flags ") + std::to_string(c.flags) + " exponent " +
                                 std::to_string(c.exponent) + " -> " + c.expected;
        // An empty expected string marks the empty-title case. The title is then empty and the
        // expected text is the suffix alone, leading space included.
        const std::string title = c.expected[0] ? "Sales" : "";
        std::string expected = c.expected;
        if (title.empty())
            expected = " (thousands)";
        // Each case is drawn twice because the title switches between a regular and a bold font.
        for (bool bold : {false, true}) {
            Canvas horizontal(320, 30), expectedHorizontal(320, 30);
            DrawHorizontalAxisTitle(horizontal, kHorizontal, title, c.scaled, c.exponent, bold);
            // The expected horizontal text is centred both ways in the same band, with the font
            // matching the weight.
            DrawHorizontalText(expectedHorizontal, expected, kHorizontal, bold ? kFontAxisTitleBold : kFontAxisTitle,
                               kDtCenter | kDtVCenter, false);
            EXPECT_TRUE(SameBitmap(horizontal.GetBitmap(), expectedHorizontal.GetBitmap())) << what << " bold " << bold;

            Canvas vertical(30, 200), expectedVertical(30, 200);
            DrawVerticalAxisTitle(vertical, kVertical, title, c.scaled, c.exponent, bold);
            // The expected vertical text starts at the band's left edge and at row 171 - 161 / 2 =
            // 91, with the vertical-title font of the same weight.
            DrawVerticalText(expectedVertical, expected, kVertical.left, kVertical.bottom - kVertical.Height() / 2,
                             bold ? kFontVerticalTitleBold : kFontVerticalTitle, true, false);
            EXPECT_TRUE(SameBitmap(vertical.GetBitmap(), expectedVertical.GetBitmap())) << what << " bold " << bold;
        }
    }
}

TEST_F(AxisTitleTest, ScaleSuffixWord)
{
    struct Case {
        unsigned flags;
        int exponent;
        const char* word;
    };
    const Case cases[] = {
        {0x01, 3, "x 1,000"},     {0x01 | 0x08, 3, "thousands"}, {0x01 | 0x10 | 0x20, 3, "x 1,000"},
        {0x01, 6, "x 1,000,000"}, {0x01 | 0x10, 6, "millions"},  {0x01 | 0x20, 9, "billions"},
        {0x01, 12, ""},           {0x02 | 0x08, 3, ""},          {0x04 | 0x08, 3, ""},
    };
    for (const Case& c : cases) {
        Mirrors().scalingFlags = c.flags;
        EXPECT_EQ(ScaleSuffixWord(true, c.exponent), c.word) << "flags " << c.flags << " exponent " << c.exponent;
    }
}

TEST_F(AxisTitleTest, HorizontalScientificFormRaisesTheExponent)
{
    struct Case {
        unsigned flags;
        int exponent;
        bool bold;
    };
    const Case cases[] = {
        {0x01, 12, false},        // 3.2 x 10^12 under default autoscaling
        {0x01, -2, false},        // 0 ... 0.009 by 0.002
        {0x02 | 0x08, 3, true},   // scientific mode ignores the words; the descriptive bar's bold title
        {0x02, 2, false},         // scientific mode, 0 ... 500
    };
    const GraphFonts& fonts = TheGraphFonts();
    for (const Case& c : cases) {
        Mirrors().scalingFlags = c.flags;
        const CFont& titleFont = c.bold ? fonts.axisTitleBold : fonts.axisTitle;
        const std::string lead = "Sales (x 10", power = std::to_string(c.exponent);
        const Extent a = titleFont.Measure(lead), b = fonts.dataLabel.Measure(power);
        const Rect& r = kHorizontal;
        // x centres the lead, the exponent and 6 pixels of gaps on column 160. For example, lead
        // 70 wide and power 12 wide gives x = 160 - 88 / 2 = 116.
        const int x = (r.left + r.right) / 2 - (a.cx + b.cx + 6) / 2;

        Canvas canvas(320, 30), expected(320, 30);
        DrawHorizontalAxisTitle(canvas, r, "Sales", true, c.exponent, c.bold);
        // The lead is vertically centred in the band and not clipped. The power starts one pixel
        // after it, in the data-label font, pinned to the band's top. The ")" starts one pixel
        // after the power.
        DrawTextIn(expected, titleFont, lead, Rect::FromCorner(x, r.top, a.cx, r.Height()), kDtVCenter | kDtNoClip);
        DrawTextIn(expected, fonts.dataLabel, power, Rect::FromCorner(x + a.cx + 1, r.top, b.cx, b.cy), kDtTop);
        DrawTextIn(expected, titleFont, ")", Rect::FromCorner(x + a.cx + b.cx + 2, r.top, 40, r.Height()), kDtVCenter);
        const std::string what = "exponent " + power;
        EXPECT_TRUE(SameBitmap(canvas.GetBitmap(), expected.GetBitmap())) << what;

        // The lead's top sits half the spare height below r.top, and adding the font's ascent
        // gives the row the glyphs stand on.
        const int baseline = r.top + (r.Height() - a.cy) / 2 + titleFont.Ascent();
        const int exponentBottom = InkExtremeInColumns(canvas.GetBitmap(), x + a.cx + 1, x + a.cx + 1 + b.cx);
        EXPECT_GE(exponentBottom, r.top) << what;
        // The exponent's lowest ink must end more than 2 pixels above that baseline.
        EXPECT_LT(exponentBottom, baseline - 2) << what << ": the exponent stands above the title's baseline";
    }
}

TEST_F(AxisTitleTest, VerticalScientificFormRaisesTheExponent)
{
    struct Case {
        int exponent;
        bool bold;
    };
    const Case cases[] = {{12, false}, {-2, false}, {6, true}};
    const GraphFonts& fonts = TheGraphFonts();
    // Every vertical case runs in scientific mode, so the exponent is always drawn raised,
    // whatever its sign.
    Mirrors().scalingFlags = 0x02;
    for (const Case& c : cases) {
        const CFont& titleFont = c.bold ? fonts.verticalTitleBold : fonts.verticalTitle;
        const std::string lead = "Sales (x 10", power = std::to_string(c.exponent);
        const Extent a = titleFont.Measure(lead), b = fonts.verticalSmall.Measure(power);
        const Rect& r = kVertical;
        const int x = r.left;
        // Vertical text runs upward, so drawing starts at the lower end: the middle row, 90, plus
        // half the total length.
        const int y = (a.cx + b.cx + 6) / 2 + (r.top + r.bottom) / 2;

        Canvas canvas(30, 200), expected(30, 200);
        DrawVerticalAxisTitle(canvas, r, "Sales", true, c.exponent, c.bold);
        DrawTextIn(expected, titleFont, lead, Rect::FromCorner(x, y, 10, 10), kDtNoClip);
        // The power starts 2 pixels above the lead's end, and the ")" starts b.cx + 1 pixels above
        // the power.
        const int yPower = y - a.cx - 2;
        DrawTextIn(expected, fonts.verticalSmall, power, Rect::FromCorner(x, yPower, 10, 10), kDtNoClip);
        DrawTextIn(expected, titleFont, ")", Rect::FromCorner(x, yPower - b.cx - 1, 10, 10), kDtNoClip);
        const std::string what = "exponent " + power;
        EXPECT_TRUE(SameBitmap(canvas.GetBitmap(), expected.GetBitmap())) << what;

        // Text runs upward with its glyph tops toward x, so raised means closer to x.
        const int exponentRight = InkExtremeInRows(canvas.GetBitmap(), yPower - b.cx + 1, yPower + 1);
        EXPECT_GE(exponentRight, x) << what;
        EXPECT_LT(exponentRight, x + titleFont.Ascent() - 2) << what;
        // The whole title is centred on the rectangle's middle row.
        const int top = yPower - b.cx - 1 - fonts.verticalTitle.Measure(")").cx + 1;
        EXPECT_LE(std::abs((top + y) / 2 - (r.top + r.bottom) / 2), 3) << what;
    }
}
