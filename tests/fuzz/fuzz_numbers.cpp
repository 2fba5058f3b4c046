// The reader of numbers as shown: any text reads as a finite number (0 when it is none) under
// either decimal mark, a text without point or comma reads alike under both, and a plain C
// decimal reads as the C library reads it in the "C" locale (the largest double past the range)
// and as ReadCellNumber reads it; under the comma too, unless its point could be a thousands
// separator. The decision of a table's mark keeps plain C decimals as they are.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <locale.h>

#include "FuzzCheck.h"
#include "base/TextConvert.h"
#include "data/NumberParse.h"
#include "data/ShownNumber.h"

namespace {

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Whether text is spaces, an optional sign, digits with at most one point, an optional
// exponent with digits, spaces; and whether its point could group thousands (one to three
// digits before it, exactly three after).
struct PlainForm {
    bool plain = false, groupLike = false;
};

PlainForm PlainFormOf(std::u16string_view text)
{
    size_t p = 0;
    const size_t n = text.size();
    while (p < n && IsSpace(text[p]))
        ++p;
    if (p < n && (text[p] == u'+' || text[p] == u'-'))
        ++p;
    size_t start = p;
    while (p < n && IsDigit(text[p]))
        ++p;
    const size_t integer = p - start;
    size_t fraction = 0;
    bool point = false;
    if (p < n && text[p] == u'.') {
        point = true;
        start = ++p;
        while (p < n && IsDigit(text[p]))
            ++p;
        fraction = p - start;
    }
    if (integer + fraction == 0)
        return {};
    if (p < n && (text[p] == u'e' || text[p] == u'E')) {
        ++p;
        if (p < n && (text[p] == u'+' || text[p] == u'-'))
            ++p;
        start = p;
        while (p < n && IsDigit(text[p]))
            ++p;
        if (p == start)
            return {};
    }
    while (p < n && IsSpace(text[p]))
        ++p;
    if (p != n)
        return {};
    return {true, point && integer >= 1 && integer <= 3 && fraction == 3};
}

double CLibrary(std::u16string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string ascii(text.begin(), text.end());
    const double value = strtod_l(ascii.c_str(), nullptr, cLocale);
    return std::isinf(value) ? std::copysign(DBL_MAX, value) : value;
}

void CheckCell(std::u16string_view text)
{
    const double point = ReadShownNumber(text, DecimalMark::Point);
    const double comma = ReadShownNumber(text, DecimalMark::Comma);
    FuzzCheck(std::isfinite(point) && std::isfinite(comma), "every text reads as a finite number");
    FuzzCheck(SameDouble(ReadShownNumber(text, DecimalMark::Undecided), point), "undecided reads as the point");
    if (text.find_first_of(u".,") == std::u16string_view::npos)
        FuzzCheck(SameDouble(point, comma), "without point or comma both marks read alike");
    const PlainForm form = PlainFormOf(text);
    if (form.plain) {
        const double old = ReadCellNumber(text);
        FuzzCheck(SameDouble(old, CLibrary(text)), "a plain decimal reads as the C library reads it");
        FuzzCheck(SameDouble(point, old), "a plain decimal reads as before under the point");
        if (!form.groupLike)
            FuzzCheck(SameDouble(comma, old), "a plain decimal reads as before under the comma");
    }
}

bool IsCellBreak(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::u16string text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    bool allPlain = true;
    for (size_t p = 0; p <= text.size();) {
        size_t q = p;
        while (q < text.size() && !IsCellBreak(text[q]))
            ++q;
        const std::u16string_view cell = std::u16string_view(text).substr(p, q - p);
        CheckCell(cell);
        allPlain = allPlain && (cell.empty() || PlainFormOf(cell).plain);
        p = q + 1;
    }
    const DecimalMark decided = DecideDecimalMark(text, DecimalMark::Comma);
    FuzzCheck(decided != DecimalMark::Undecided, "a fallback mark is always given back decided");
    if (allPlain)
        FuzzCheck(decided == DecimalMark::Point, "a table of plain decimals keeps the point");
    return 0;
}
