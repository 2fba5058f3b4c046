#include "data/NumberParse.h"

#include <charconv>
#include <cstdint>
#include <cwchar>
#include <locale.h>
#include <string>

namespace {

// Anything outside the plain decimal form (hex, inf, nan, out of range, non-ASCII where the
// number would start) goes to the C library itself, always in the "C" locale so that the
// user's locale (which Qt installs) cannot change the decimal point.
double ReadWithCLibrary(std::u16string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    std::wstring wide(text.begin(), text.end());
    return wcstod_l(wide.c_str(), nullptr, cLocale);
}

constexpr bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

double ReadCellNumber(std::u16string_view text)
{
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end && IsSpace(*p))
        ++p;
    if (p == end)
        return 0.0;
    if (*p >= 0x80)
        return ReadWithCLibrary(text);

    const char16_t* const numberStart = p;
    bool negative = false;
    if (*p == u'+' || *p == u'-') {
        negative = *p == u'-';
        ++p;
    }
    const char16_t* const digitsStart = p;
    if (p + 1 < end && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X'))
        return ReadWithCLibrary(text);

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
        const char16_t c = p < end ? char16_t(*p | 0x20) : 0;
        return (c == u'i' || c == u'n') ? ReadWithCLibrary(text) : 0.0;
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

    // Clinger's fast path: an exact mantissa times an exact power of ten rounds once.
    const int scale = exponent - fractionDigits;
    if (dropped == 0 && mantissa <= (uint64_t(1) << 53) && scale >= -22 && scale <= 22) {
        double value = double(mantissa);
        value = scale < 0 ? value / kExactPowers[-scale] : value * kExactPowers[scale];
        return negative ? -value : value;
    }

    char narrow[128];
    const size_t length = size_t(p - digitsStart);
    if (length > sizeof narrow)
        return ReadWithCLibrary(text.substr(size_t(numberStart - text.data())));
    for (size_t i = 0; i < length; ++i)
        narrow[i] = char(digitsStart[i]);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(narrow, narrow + length, value);
    if (ec != std::errc() || ptr != narrow + length)
        return ReadWithCLibrary(text);
    return negative ? -value : value;
}
