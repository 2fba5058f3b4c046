/*
 * Checks how cell text shown by spreadsheets becomes a number under each decimal convention, and
 * how a whole table settles on one convention. ReadShownNumber is run over a hand-made table of
 * cell texts, each with the value the point and the comma reading must give, compared bit for bit.
 * Two seeded random runs back this up: one against ReadCellNumber's plain decimal reading, one
 * showing that any mix of number characters stays finite. DecideDecimalMark is then checked on
 * small tables for each fallback, and on tables of a million cells.
 */
#include "data/ShownNumber.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/NumberParse.h"

namespace {

// EXPECT_EQ would accept 0.0 for -0.0, so the "(0)" case could not fail; comparing the bytes makes
// the sign count.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }   // tells -0 from 0

// gtest traces take narrow strings, so the UTF-16 cell text is shown as UTF-8.
std::string Printable(std::u16string_view text) { return Utf16ToUtf8(std::u16string(text)); }

// Every cell as both conventions read it: the English one (point) and the German one (comma).
TEST(ReadShownNumber, CellTexts)
{
    // One cell text with its value under each convention; what is only the trace label.
    struct Case {
        std::u16string text;
        double point, comma;
        const char* what;
    };
    // Each value must match bit for bit, so 0.0 here also asserts a positive zero, unlike the (0)
    // case's -0.0.
    const Case cases[] = {
        // As spreadsheets copy them, in the locale that wrote them; the other column is what
        // the other convention makes of the same text.
        {u"1,200", 1200.0, 1.2, "English thousands; a German decimal"},
        {u"1,234.50", 1234.5, 1.0, "English grouping and decimals; not a German number"},
        {u"12,500", 12500.0, 12.5, "a quoted CSV cell once its quotes are gone"},
        {u"1234,5", 1234.0, 1234.5, "German decimal comma"},
        {u"1.200", 1.2, 1200.0, "German thousands; an English decimal"},
        {u"1.234,56", 1.234, 1234.56, "German grouping and decimals"},
        {u"3,20E+05", 3.0, 320000.0, "German scientific format"},
        {u"1\u00a0234,5", 1.0, 1234.5, "French, no-break space between groups"},
        {u"1\u202f234,5", 1.0, 1234.5, "French, narrow no-break space between groups"},
        {u"1 234,5", 1.0, 1234.5, "ASCII space between groups"},
        {u"1'234.5", 1234.5, 1.0, "Swiss apostrophe between groups"},
        {u"$5.00", 5.0, 0.0, "dollars; no German reading (.00 is no group)"},
        {u"5,00 \u20ac", 5.0, 5.0, "euros after the number, German"},
        {u"\u20ac12", 12.0, 12.0, "euro sign first"},
        {u"\u00a33", 3.0, 3.0, "pound sign"},
        {u"\u00a51,000", 1000.0, 1.0, "yen with grouping"},
        {u"-$5", -5.0, -5.0, "sign before the currency"},
        {u"($1,234.00)", -1234.0, 0.0, "accounting negative"},
        {u"1,5", 1.0, 1.5, "the cells of a semicolon CSV"},
        {u"12%", 12.0, 12.0, "percent points kept"},

        // Signs, parentheses and currencies.
        {u"(5)", -5.0, -5.0, "parentheses alone"},
        {u"( 5 )", -5.0, -5.0, "spaces inside parentheses"},
        {u"(0)", -0.0, -0.0, "a negative zero, as the sign of -0 is kept"},
        {u"(-5)", 0.0, 0.0, "a sign inside parentheses is not a number: 0 as today"},
        {u"((5))", 0.0, 0.0, "parentheses twice"},
        {u"(5", 0.0, 0.0, "an unclosed parenthesis"},
        {u"5)", 5.0, 5.0, "a closing one only: its leading number"},
        {u"5-", 5.0, 5.0, "a trailing minus is not a sign: its leading number"},
        {u"+5", 5.0, 5.0, "plus sign"},
        {u"\u22125", -5.0, -5.0, "the minus sign character"},
        {u"- 5", -5.0, -5.0, "a space after the sign"},
        {u"--5", 0.0, 0.0, "two signs"},
        {u"\u20ac-5", -5.0, -5.0, "sign after the currency"},
        {u"$ -", 0.0, 0.0, "the accounting zero dash"},
        {u"$5\u20ac", 0.0, 0.0, "two currencies"},
        {u"USD 1,234.50", 1234.5, 0.0, "an ISO code first"},
        {u"1.234,50 EUR", 1.234, 1234.5, "an ISO code after"},
        {u"5EUR", 5.0, 5.0, "a code right after the digits is not an exponent"},
        {u"R$ 1.234,56", 0.0, 1234.56, "Brazilian real"},
        {u"5 kr", 5.0, 5.0, "a currency word after"},
        {u"JAN 5", 0.0, 0.0, "a word that is no currency"},

        // Groups and decimal marks.
        {u"-", 0.0, 0.0, "a sign alone"},
        {u".", 0.0, 0.0, "a point alone"},
        {u",", 0.0, 0.0, "a comma alone"},
        {u"1,23", 1.0, 1.23, "two digits after a comma: no group"},
        {u"1,2345", 1.0, 1.2345, "four digits after a comma: no group"},
        {u"1234,567", 1234.0, 1234.567, "a first group of four: no grouping"},
        {u"1.234.567,8", 1.234, 1234567.8, "German millions"},
        {u"1,234,567", 1234567.0, 1.0, "English millions"},
        {u"1.234.567", 1.234, 1234567.0, "German millions without decimals"},
        {u"1'234'567", 1234567.0, 1234567.0, "apostrophes in either convention"},
        {u"1,234 567", 1.0, 1.0, "two kinds of group separator"},
        {u"12,34,567", 12.0, 12.0, "lakh grouping is not groups of three"},
        {u"5 000", 5000.0, 5000.0, "space groups in either convention"},
        {u"5 00", 5.0, 5.0, "a space before two digits"},
        {u"1 234 \u20ac", 1234.0, 1234.0, "a space group, then a space and the currency"},
        {u",5", 0.0, 0.5, "a decimal comma without integer digits"},
        {u".5", 0.5, 0.5, "a decimal point without integer digits"},
        {u"5.", 5.0, 5.0, "a trailing point"},
        {u"1e5%", 100000.0, 100000.0, "an exponent and a percent"},
        {u"12 %", 12.0, 12.0, "a space before the percent"},
        {u"1e", 1.0, 1.0, "an exponent mark without digits: its leading number"},
        {u"\u00a0 3", 3.0, 3.0, "a no-break space before the number"},

        // Not numbers: today's reading.
        {u"12abc", 12.0, 12.0, "a number and letters"},
        {u"Total", 0.0, 0.0, "a label"},
        {u"inf", 0.0, 0.0, "a word the C library would read"},
        {u"0x1A", 0.0, 0.0, "hexadecimal"},
        {u"", 0.0, 0.0, "an empty cell"},
        {u"   ", 0.0, 0.0, "spaces"},
        {u" 7 ", 7.0, 7.0, "spaces around a number"},
        {u"1.5.2020", 1.5, 1.5, "a date"},
        {u"1e999", 1.7976931348623157e308, 1.7976931348623157e308, "overflow saturates"},
    };
    for (const Case& c : cases) {
        // Every failure in this loop is labelled with the cell text and its description, so the
        // 70-odd cases need no separate tests.
        SCOPED_TRACE(Printable(c.text) + ": " + c.what);
        EXPECT_TRUE(SameDouble(ReadShownNumber(c.text, DecimalMark::Point), c.point))
            << "point: " << ReadShownNumber(c.text, DecimalMark::Point);
        EXPECT_TRUE(SameDouble(ReadShownNumber(c.text, DecimalMark::Comma), c.comma))
            << "comma: " << ReadShownNumber(c.text, DecimalMark::Comma);
        // An undecided mark is checked against the point column in every case, so no row needs a
        // third expected value.
        EXPECT_TRUE(SameDouble(ReadShownNumber(c.text, DecimalMark::Undecided), c.point)) << "undecided reads as point";
    }
}

// The view "1,234" reads 1234 under the point; reading on into ",567" would give 1234567, so the
// reader must stop at the span's end. text outlives the view it is sliced from.
TEST(ReadShownNumber, OnlyTheSpanIsRead)
{
    const std::u16string text = u"1,234,567";
    EXPECT_EQ(ReadShownNumber(std::u16string_view(text).substr(0, 5), DecimalMark::Point), 1234.0);
}

// Plain C decimals, as programs write them, read exactly as the old rule reads them under the
// point, and under the comma too unless the point is followed by exactly three digits.
TEST(ReadShownNumber, PlainDecimalsReadAsBefore)
{
    // A fixed seed makes each run draw the same 200,000 texts, so a failure repeats.
    std::mt19937 random(20261217);
    // Returns between 0 and most random decimal digits; zero digits gives texts such as "-" or
    // ".5".
    const auto digits = [&](int most) {
        std::u16string s;
        for (int k = int(random() % unsigned(most + 1)); k > 0; --k)
            s += char16_t(u'0' + random() % 10);
        return s;
    };
    // Each text is an optional leading space, an optional sign, integer digits, optionally a point
    // and fraction digits, an optional exponent and an optional trailing TAB.
    for (int i = 0; i < 200000; ++i) {
        std::u16string text = random() % 8 == 0 ? u" " : u"";
        text += random() % 3 == 0 ? u"-" : random() % 5 == 0 ? u"+" : u"";
        // Runs of up to 22 digits go past the 17 significant digits a double keeps, so rounding is
        // compared too.
        const std::u16string integer = digits(random() % 2 ? 4 : 22);
        text += integer;
        std::u16string fraction;
        const bool point = random() % 2;
        if (point) {
            fraction = digits(random() % 2 ? 4 : 22);
            text += u"." + fraction;
        }
        // Exponents of one to four digits, e.g. "E-5123", reach values beyond a double's range, so
        // saturation and underflow must match as well.
        if (random() % 4 == 0)
            text += (random() % 2 ? u"e" : u"E-") + std::u16string(1, char16_t(u'1' + random() % 9)) + digits(3);
        if (random() % 8 == 0)
            text += u"\t";
        // ReadCellNumber gives the reference value; the point reading must equal it exactly.
        const double old = ReadCellNumber(text);
        ASSERT_TRUE(SameDouble(ReadShownNumber(text, DecimalMark::Point), old)) << Printable(text);
        // One to three integer digits, a point and exactly three fraction digits, e.g. "12.345",
        // is German grouping to the comma reading (12345), so only those texts skip the comma
        // check.
        const bool grouping = point && integer.size() >= 1 && integer.size() <= 3 && fraction.size() == 3;
        if (!grouping) {
            ASSERT_TRUE(SameDouble(ReadShownNumber(text, DecimalMark::Comma), old)) << Printable(text);
        }
    }
}

// Any text of the characters shown numbers are made of reads as a finite number, and one with
// neither point nor comma reads the same in both conventions (the table's decision relies on it).
TEST(ReadShownNumber, AnyTextReadsFinite)
{
    // Digits, marks, signs, parentheses, spaces, currencies and a letter, plus a 21-digit run and
    // "e999" so that overflow is reached.
    const std::u16string pieces[] = {u"0",
                                     u"1",
                                     u"234",
                                     u"5678",
                                     u".",
                                     u",",
                                     u"e",
                                     u"E+",
                                     u"-",
                                     u"+",
                                     u"(",
                                     u")",
                                     u" ",
                                     u"\u00a0",
                                     u"'",
                                     u"%",
                                     u"$",
                                     u"\u20ac",
                                     u"EUR",
                                     u"kr",
                                     u"x",
                                     u"\u2212",
                                     u"999999999999999999999",
                                     u"e999"};
    // Fixed seed, so every run tries the same texts.
    std::mt19937 random(17);
    for (int i = 0; i < 200000; ++i) {
        std::u16string text;
        // Zero to eight pieces, so the empty text and long jumbles are both drawn.
        for (int k = int(random() % 9); k > 0; --k)
            text += pieces[random() % std::size(pieces)];
        const double point = ReadShownNumber(text, DecimalMark::Point);
        const double comma = ReadShownNumber(text, DecimalMark::Comma);
        ASSERT_TRUE(std::isfinite(point) && std::isfinite(comma)) << Printable(text);
        // Only texts free of both marks are compared across conventions; any point or comma may
        // rightly read differently.
        if (text.find_first_of(u".,") == std::u16string::npos) {
            ASSERT_TRUE(SameDouble(point, comma)) << Printable(text);
        }
    }
}

// Each table is decided under all three fallbacks: the fallback matters only when no cell reads
// differently under the two marks.
TEST(DecideDecimalMark, Tables)
{
    using enum DecimalMark;
    struct Case {
        std::u16string table;
        // Indexed by fallback in the order the loop passes them: Undecided, Point, Comma.
        DecimalMark expected[3];   // with the fallback Undecided, Point, Comma
        const char* what;
    };
    const Case cases[] = {
        {u"1.234,56", {Comma, Comma, Comma}, "German grouping and decimals"},
        {u"1234,5", {Comma, Comma, Comma}, "a decimal comma"},
        {u"Jan\t1,5\r\nFeb\t2,25", {Comma, Comma, Comma}, "a semicolon CSV's cells"},
        {u"1,234.5", {Point, Point, Point}, "English grouping and decimals"},
        {u"2.5\t7", {Point, Point, Point}, "a decimal point"},
        {u"1,200", {Undecided, Point, Comma}, "only an ambiguous cell: the locale decides"},
        {u"1,200\r\n3,400\r\n$1,000", {Undecided, Point, Comma}, "ambiguous cells only"},
        {u"\u20ac1.000", {Undecided, Point, Comma}, "an ambiguous shown number with a point"},
        {u"1.200", {Point, Point, Point}, "a plain C decimal keeps its value"},
        {u"1234.5\t-7\r\n3.2e5\t1.200\r\n12\t0.125", {Point, Point, Point}, "plain C decimals whatever the locale"},
        {u"1,200\r\n2,5", {Comma, Comma, Comma}, "a cell only the comma reads settles it"},
        {u"1,200\r\n2.5", {Point, Point, Point}, "a cell only the point reads settles it"},
        {u"1,5\t2.5", {Undecided, Point, Comma}, "a tie"},
        {u"1,5\t2,5\t3.5", {Comma, Comma, Comma}, "the majority"},
        {u"Month\tSales\r\nJan\t1.200\r\nFeb\t1.234,5", {Comma, Comma, Comma}, "a German copy with a header"},
        {u"a\n1,5\n", {Comma, Comma, Comma}, "LF line breaks"},
        {u"Total\tinf\r\n12abc\t1.5.2020", {Point, Point, Point}, "labels and dates say nothing"},
        {u"12\t-7\r\n\u20ac5\t1 234", {Point, Point, Point}, "cells that read alike both ways"},
        {u"", {Point, Point, Point}, "an empty table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Printable(c.table) + ": " + c.what);
        // With an Undecided fallback an undecidable table stays Undecided, as the "1,200" rows
        // expect.
        EXPECT_EQ(DecideDecimalMark(c.table, Undecided), c.expected[0]);
        EXPECT_EQ(DecideDecimalMark(c.table, Point), c.expected[1]);
        EXPECT_EQ(DecideDecimalMark(c.table, Comma), c.expected[2]);
    }
}

// A large table is sampled: cells spread through it are still seen, and a table far beyond the
// sample whose cells all say the same settles.
TEST(DecideDecimalMark, LargeTables)
{
    // A million rows of "7", which reads alike both ways, with "2,5" at every 5000th row: 200
    // cells spread evenly.
    std::u16string sparse;
    for (int row = 0; row < 1'000'000; ++row)
        sparse += row % 5000 == 4999 ? u"2,5\r\n" : u"7\r\n";
    // Comma against a Point fallback shows that the sample reaches those scattered cells.
    EXPECT_EQ(DecideDecimalMark(sparse, DecimalMark::Point), DecimalMark::Comma);

    // A million cells of "1,200", each of which both conventions read, so nothing in the table can
    // settle it.
    std::u16string ambiguous;
    for (int row = 0; row < 1'000'000; ++row)
        ambiguous += u"1,200\t";
    // However large the table, an undecidable one follows the fallback, whichever it is.
    EXPECT_EQ(DecideDecimalMark(ambiguous, DecimalMark::Comma), DecimalMark::Comma);
    EXPECT_EQ(DecideDecimalMark(ambiguous, DecimalMark::Point), DecimalMark::Point);
}

}   // namespace
