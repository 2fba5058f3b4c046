#include "data/NumberParse.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace {

constexpr bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal text [first, last) (ASCII digits, point, exponent; no sign) converted with
// correct rounding. Out of range it gives what the C library gives: infinity above, zero or a
// subnormal below.
double ConvertDecimal(const char16_t* first, const char16_t* last)
{
    const size_t length = size_t(last - first);
    char buffer[128];
    std::string longText;
    char* digits = buffer;
    if (length < sizeof buffer) {
        for (size_t i = 0; i < length; ++i)
            buffer[i] = char(first[i]);
        buffer[length] = '\0';
    } else {
        longText.assign(first, last);
        digits = longText.data();
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(digits, digits + length, value);
    if (ec == std::errc() && ptr == digits + length)
        return value;
    // Always in the "C" locale, so that the user's locale (which Qt installs) cannot change
    // the decimal point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(digits, nullptr, cLocale);
}

// The number text starts with; *length, when asked for, becomes where that number ends.
inline double ReadLeadingNumber(std::u16string_view text, size_t* length)
{
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end && IsSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    const char16_t* const digitsStart = p;

    // Up to 19 significant digits fit a 64-bit mantissa exactly.
    uint64_t mantissa = 0;
    int significant = 0, dropped = 0, fractionDigits = 0;
    bool anyDigit = false;
    for (; p < end && IsDigit(*p); ++p) {
        anyDigit = true;
        if (significant < 19) {
            mantissa = mantissa * 10 + uint64_t(*p - u'0');
            significant += mantissa != 0;
        } else {
            ++dropped;
        }
    }
    if (p < end && *p == u'.') {
        ++p;
        for (; p < end && IsDigit(*p); ++p) {
            anyDigit = true;
            if (significant < 19) {
                mantissa = mantissa * 10 + uint64_t(*p - u'0');
                significant += mantissa != 0;
                ++fractionDigits;
            } else if (*p != u'0') {
                dropped = 1;   // digits beyond the 19th matter only for rounding
            }
        }
    }
    if (!anyDigit) {
        if (length != nullptr)
            *length = 0;
        return 0.0;
    }

    int exponent = 0;
    if (p < end && (*p == u'e' || *p == u'E')) {
        const char16_t* q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == u'+' || *q == u'-')) {
            negativeExponent = *q == u'-';
            ++q;
        }
        if (q < end && IsDigit(*q)) {
            for (; q < end && IsDigit(*q); ++q)
                if (exponent < 100000)
                    exponent = exponent * 10 + (*q - u'0');
            if (negativeExponent)
                exponent = -exponent;
            p = q;
        }
    }

    double value;
    // Clinger's fast path: an exact mantissa times an exact power of ten rounds once.
    const int scale = exponent - fractionDigits;
    if (dropped == 0 && mantissa <= (uint64_t(1) << 53) && scale >= -22 && scale <= 22) {
        value = double(mantissa);
        value = scale < 0 ? value / kExactPowers[-scale] : value * kExactPowers[scale];
    } else {
        value = ConvertDecimal(digitsStart, p);
        // A number too large for a double is still the largest number of its sign, not infinity,
        // which no axis could hold.
        if (std::isinf(value))
            value = DBL_MAX;
    }
    if (length != nullptr)
        *length = size_t(p - text.data());
    return negative ? -value : value;
}

}   // namespace

double ReadCellNumber(std::u16string_view text) { return ReadLeadingNumber(text, nullptr); }

double ReadCellNumber(std::u16string_view text, size_t& length) { return ReadLeadingNumber(text, &length); }
