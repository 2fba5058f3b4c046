/*
 * Tells a table file's encoding from its bytes and converts the encodings that are not UTF-8 to
 * UTF-8. Detection checks the UTF-16 byte-order marks first, then walks the bytes once, looking
 * for NUL and, until the first malformed sequence, checking UTF-8. Conversion expects the encoding
 * that detection gave, with UTF-16 text starting at its two-byte mark.
 */
#include "data/TextEncoding.h"

#include <cstdint>
#include <cstring>

#include "base/TextConvert.h"

namespace {

// Windows-1252's 0x80 to 0x9F; the five bytes it leaves undefined keep their C1 code points,
// as browsers read them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

}   // namespace

TextEncoding DetectTextEncoding(std::string_view bytes)
{
    if (StartsWith(bytes, "\xFF\xFE"))
        return TextEncoding::Utf16Le;
    if (StartsWith(bytes, "\xFE\xFF"))
        return TextEncoding::Utf16Be;
    bool utf8 = true;
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes, none of them NUL, at a time: the bulk of every table.
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
            // A byte with its high bit set fails through word itself. A NUL byte becomes 0xFF
            // after the subtraction and keeps its high bit under ~word. So the test passes only
            // for eight ASCII bytes with no NUL among them.
            if (((word | ((word - kOnes) & ~word)) & kHighs) == 0) {
                i += 8;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0)
            return TextEncoding::Binary;
        // Once one malformed sequence has shown that the text is not UTF-8, the rest is only
        // scanned for NUL.
        if (b < 0x80 || !utf8) {
            ++i;
            continue;
        }
        const size_t start = i;
        // U+FFFD from the decoder is a malformed sequence, unless the text spells it out.
        if (NextUtf8CodePoint(bytes, i) == 0xFFFD && !StartsWith(bytes.substr(start), "\xEF\xBF\xBD"))
            utf8 = false;
    }
    return utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string TextToUtf8(std::string_view bytes, TextEncoding encoding)
{
    std::string out;
    if (encoding == TextEncoding::Windows1252) {
        out.reserve(bytes.size() + bytes.size() / 8);
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            AppendUtf8(out, b >= 0x80 && b < 0xA0 ? char32_t(kWindows1252High[b - 0x80]) : char32_t(b));
        }
        return out;
    }
    if (encoding != TextEncoding::Utf16Le && encoding != TextEncoding::Utf16Be)
        return std::string(bytes);
    const bool little = encoding == TextEncoding::Utf16Le;
    // The two mark bytes are skipped. Seven bytes give two units, from bytes 2 to 5, and the last
    // byte is the odd one that becomes U+FFFD below.
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    for (size_t k = 0; k < units.size(); ++k) {
        const auto lo = static_cast<unsigned char>(bytes[2 + 2 * k + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(bytes[2 + 2 * k + (little ? 1 : 0)]);
        units[k] = char16_t(lo | (hi << 8));
    }
    out = Utf16ToUtf8(units);
    if (bytes.size() % 2 != 0)
        AppendUtf8(out, 0xFFFD);
    return out;
}
