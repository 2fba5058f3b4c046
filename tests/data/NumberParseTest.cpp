#include "data/NumberParse.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <locale.h>

namespace {

double CLibrary(const std::u16string& text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::wstring wide(text.begin(), text.end());
    return wcstod_l(wide.c_str(), nullptr, cLocale);
}

bool SameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return std::memcmp(&a, &b, sizeof a) == 0;   // tells -0 from 0
}

TEST(ReadCellNumber, CellTexts)
{
    struct Case {
        std::u16string text;
        double expected;
    };
    const Case cases[] = {
        {u"1,234", 1.0},        // stops at a thousands separator
        {u"12%", 12.0},         // trailing percent ignored
        {u"Total", 0.0},        // a label
        {u" 4.5e2x", 450.0},    // leading space, exponent, trailing letter
        {u"$5", 0.0},           // currency sign first
        {u"", 0.0},             // empty cell
        {u"-0", -0.0},          // sign kept on zero
        {u"+.5", 0.5},          // sign and fraction only
        {u"5.", 5.0},           // trailing point
        {u".", 0.0},            // point alone
        {u"1e", 1.0},           // exponent mark without digits is not part of the number
        {u"1e+", 1.0},          // nor with a sign only
        {u"2E-3", 0.002},       // upper-case exponent
        {u"\n\v\f\r 3", 3.0},   // every ASCII white space is skipped
        {u"\u00a0 3", 0.0},     // no-break space is not white space in the C library
        {u"\uff15", 0.0},       // full-width digit is not a digit
        {u"0x1A", 0.0},         // hexadecimal is not a decimal number: "0" then a label
        {u"1e999", DBL_MAX},    // overflow saturates to the largest double
        {u"-1e400", -DBL_MAX},
        {u"17976931348623158e292", DBL_MAX},                          // rounds to the largest double itself
        {u"17976931348623159e292", DBL_MAX},                          // rounds to infinity
        {u"-1e-999", -0.0},                                           // underflow
        {u"4.9e-324", 4.9e-324},                                      // smallest subnormal
        {u"9007199254740993", 9007199254740992.0},                    // 2^53 + 1 rounds to even
        {u"123456789012345678901234567890", 1.2345678901234568e29},   // more than 19 digits
        {u"0.000000000000000000000000000001", 1e-30},                 // many leading zeros
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_TRUE(SameDouble(ReadCellNumber(c.text), c.expected)) << ReadCellNumber(c.text);
    }
}

// Words the C library reads as infinity or NaN are labels: a header or a name must not wreck
// the graph.
TEST(ReadCellNumber, WordsAreLabels)
{
    for (const char16_t* word : {u"inf", u"INF", u"Inf", u"infinity", u"Inflation", u"Info", u"nan", u"NaN", u"Nancy",
                                 u"nan(123)", u"-inf", u"+nan", u" \tInfinity", u"0x1p3", u"-0X10"}) {
        const std::u16string text(word);
        EXPECT_EQ(ReadCellNumber(text), 0.0) << std::string(text.begin(), text.end());
    }
}

TEST(ReadCellNumber, OnlyTheSpanIsRead)
{
    const std::u16string text = u"12345";
    EXPECT_EQ(ReadCellNumber(std::u16string_view(text).substr(1, 2)), 23.0);
}

// Random texts built from the characters numbers are made of must read as the C library reads
// them once its words and hexadecimal are taken out (the letters i, n and x spoiled), with
// infinity saturated to the largest double.
TEST(ReadCellNumber, MatchesTheCLibraryOnDecimals)
{
    const std::u16string pieces[] = {u"0", u"1",      u"5",    u"9",        u"00", u"123456789", u"9007199254740993",
                                     u".", u"e",      u"E",    u"+",        u"-",  u" ",         u"\t",
                                     u"x", u"inf",    u"nan",  u"INFINITY", u"0x", u"p",         u"%",
                                     u",", u"\u00a0", u"e308", u"e-320"};
    std::mt19937 random(20240611);
    for (int i = 0; i < 200000; ++i) {
        std::u16string text;
        const int count = int(random() % 9);
        for (int k = 0; k < count; ++k)
            text += pieces[random() % std::size(pieces)];
        std::u16string decimal = text;
        for (char16_t& c : decimal)
            if (std::u16string_view(u"iInNxX").find(c) != std::u16string_view::npos)
                c = u'#';
        double expected = CLibrary(decimal);
        if (std::isinf(expected))
            expected = std::copysign(DBL_MAX, expected);
        const double actual = ReadCellNumber(text);
        if (!SameDouble(actual, expected)) {
            ADD_FAILURE() << "\"" << std::string(text.begin(), text.end()) << "\": " << actual << " != " << expected;
            break;
        }
    }
}

}   // namespace
