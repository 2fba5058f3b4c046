#include "engine/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GraphFonts.h"
#include "engine/SettingsMirrors.h"

namespace {

TEST(FormatNumber, GeneralFormatWith15Digits)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {5, "5"},
        {0.25, "0.25"},
        {1234567.5, "1234567.5"},
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},   // 15 digits hide the binary error
        {-0.0, "0"},          // never "-0"
        {-20 + 20.0, "0"},
        {-12.5, "-12.5"},
        {123456789012345, "123456789012345"},
        {1e15, "1e+15"},   // the general format switches to exponents
        {2.5e-5, "2.5e-05"},
        {-1.23456789012345e-300, "-1.23456789012345e-3"},   // 22 characters cut to 20
        {HUGE_VAL, "inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

// The text is C's "%.15g" with trailing zeros after a point cut: any double, by its bits, and
// the two-decimal numbers that tables hold.
TEST(FormatNumber, MatchesPrintfGeneral15)
{
    std::mt19937_64 rng(15);
    std::uniform_int_distribution<long long> cents(-100'000'000'000, 100'000'000'000);
    for (int i = 0; i < 200'000; ++i) {
        const uint64_t bits = rng();
        double values[2];
        std::memcpy(&values[0], &bits, sizeof bits);
        values[1] = double(cents(rng)) / 100;
        for (double v : values) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.15g", v == 0 ? 0.0 : v);
            std::string expected(buffer);
            if (expected.find('.') != std::string::npos && expected.find('e') == std::string::npos) {
                expected.erase(expected.find_last_not_of('0') + 1);
                if (expected.back() == '.')
                    expected.pop_back();
            }
            ASSERT_EQ(FormatNumber(v), expected.substr(0, 20)) << bits;
        }
    }
}

TEST(FormatNumber, Decimals)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {66.6666, 1, "66.6"},                        // cut, not rounded
        {25, 1, "25"},                               // no point to cut at
        {0.5, 0, "0"},                               // a point left at the end goes
        {-3.14159, 2, "-3.14"}, {12.3, 5, "12.3"},   // fewer digits than allowed
        {1.5e-7, 1, "1.5e-07"},                      // the exponent stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumberDecimals(c.value, c.decimals), c.text) << c.value;
}

TEST(FitNumberText, CutsToTheWidth)
{
    Canvas canvas(10, 10);
    ASSERT_EQ(&canvas.CurrentFont(), &CFont::Initial());
    const int fiveDigits = canvas.GetTextExtent("00000").cx;
    ASSERT_GT(fiveDigits, 0) << "no font";
    struct Case {
        const char* text;
        const char* fitted;
    };
    const Case cases[] = {
        {"0.000125", "0"},   // "0.000" loses its zeros and then its point
        {"123.4567", "123.4"},
        {"1200000", "12"},      // trailing zeros go even before the point
        {"12345", "12345"},     // fits whole
        {"100", "100"},         // fits whole: zeros stay
        {"0000000", "00000"},   // only zeros: the prefix stays whole
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitNumberText(c.text, canvas, fiveDigits), c.fitted) << c.text;
    EXPECT_EQ(FitNumberText("123", canvas, 0), "");   // not even one character fits
}

class ScalingMirrors : public testing::Test {
protected:
    void TearDown() override { Mirrors() = saved; }
    SettingsMirrors saved = Mirrors();
};

TEST_F(ScalingMirrors, ValueLabelWidth)
{
    const CFont& font = TheGraphFonts().axisTitle;
    struct Case {
        unsigned flags;
        int digits;
        const char* zeros;
    };
    const Case cases[] = {
        {kScaleDefault, 9, "00000"},   // digits matter only without scaling
        {kScaleScientific, 9, "00000"},
        {kScaleNone, 3, "0000"},
        {kScaleNone, 20, "00000000000000000000"},   // 21 kept to 20
        {kScaleNone, 1, "000"},                     // 2 kept to 3
    };
    for (const Case& c : cases) {
        Mirrors().scalingFlags = c.flags;
        Mirrors().scaleDigits = c.digits;
        EXPECT_EQ(ValueLabelWidth(), font.Measure(c.zeros).cx + 2) << c.zeros;
    }
    EXPECT_GT(font.Measure("00000").cx, 0) << "no font";
}

TEST_F(ScalingMirrors, ComputeScaleExponent)
{
    struct Case {
        unsigned flags;
        double dmin, dmax, step;
        bool scaled;
        int exponent;
    };
    const Case cases[] = {
        {kScaleDefault, 0, 5000, 1000, true, 3},
        {kScaleDefault, 0, 2.5e6, 5e5, true, 6},
        {kScaleDefault, 0, 1000, 200, true, 0},   // exactly 10^3: lowered to 0, still "scaled"
        {kScaleDefault, 0, 1e6, 2e5, true, 3},
        {kScaleDefault, -3.2e12, 1e9, 1e12, true, 12},
        {kScaleDefault, 0, 0.009, 0.002, true, -2},   // small step: trunc of log10 step
        {kScaleDefault, 0, 0.2, 0.05, true, -1},
        {kScaleDefault, 0, 0.05, 0.2, true, -2},   // coarse step, small values
        {kScaleDefault, 0, 0.5, 0.1, true, -1},    // between 0.1 and 1
        {kScaleDefault, 0, 500, 100, false, 0},    // 1 to 1000 is never scaled
        {kScaleDefault, 0, 5, 1, false, 0},
        {kScaleDefault | kScaleWordThousands, 0, 5000, 1000, true, 3},
        {kScaleScientific, 0, 500, 100, true, 2},
        {kScaleScientific, 0, 5000, 1000, true, 3},
        {kScaleScientific, 0, 5, 1, false, 0},
        {kScaleScientific, 0, 0.009, 0.002, true, -3},
        {kScaleNone, 0, 5e6, 1e6, false, 0},
        {kScaleDefault, 0, 0, 1, false, 0},      // no values
        {kScaleDefault, 0, 5000, 0, false, 0},   // no step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", " << c.dmin << " .. " << c.dmax);
        Mirrors().scalingFlags = c.flags;
        const ScaleDecision d = ComputeScaleExponent(c.dmin, c.dmax, c.step);
        EXPECT_EQ(d.scaled, c.scaled);
        EXPECT_EQ(d.exponent, c.exponent);
        EXPECT_EQ(d.factor, std::pow(10.0, c.exponent));
    }
}

}   // namespace
