#pragma once
// UTF-8 (the rest of the program) to and from UTF-16 (the pasted text, kept as pasted).
// Malformed input never fails: each invalid byte or lone surrogate becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view utf8);
// Appends the conversion of utf8 to out.
void AppendUtf8AsUtf16(std::u16string& out, std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// The one UTF-16 encoder: cp (at most U+10FFFF, no surrogate) as one unit or a surrogate pair,
// each handed to put.
template <typename Put>
inline void PutUtf16(char32_t cp, Put&& put)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        put(char16_t(0xD800 + (cp >> 10)));
        put(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
        put(char16_t(cp));
    }
}

// Decoders, one per encoding, shared by everything that walks text by code point.
// The code point of utf8 at i (i < size), advancing i past it; a byte that does not start a
// well-formed sequence (overlong, surrogate, past U+10FFFF, cut off) gives U+FFFD and
// advances one byte.
inline char32_t NextUtf8CodePoint(std::string_view utf8, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0, least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2, cp = b0 & 0x1F, least = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        length = 3, cp = b0 & 0x0F, least = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        length = 4, cp = b0 & 0x07, least = 0x10000;
    bool valid = length > 0 && i + size_t(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
        const auto b = static_cast<unsigned char>(utf8[i + size_t(k)]);
        valid = (b & 0xC0) == 0x80;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (!valid || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += size_t(length);
    return cp;
}

// The code point of utf16 at i (i < size), advancing i past it; a lone surrogate gives U+FFFD.
inline char32_t NextUtf16CodePoint(std::u16string_view utf16, size_t& i)
{
    const char32_t u = utf16[i++];
    if (u >= 0xD800 && u <= 0xDBFF && i < utf16.size() && utf16[i] >= 0xDC00 && utf16[i] <= 0xDFFF)
        return 0x10000 + ((u - 0xD800) << 10) + (char32_t(utf16[i++]) - 0xDC00);
    if (u >= 0xD800 && u <= 0xDFFF)
        return 0xFFFD;
    return u;
}
