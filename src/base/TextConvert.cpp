/*
 * Converts between UTF-8 and UTF-16 using the header's decoders and its PutUtf16 encoder.
 * AppendUtf8 writes one code point, Utf16ToUtf8 runs it over each decoded UTF-16 code point, and
 * Utf8ToUtf16 hands its work to AppendUtf8AsUtf16.
 */
#include "base/TextConvert.h"

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        // Four bytes from U+10000 up; e.g. U+1F600 gives F0 9F 98 80.
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    AppendUtf8AsUtf16(out, utf8);
    return out;
}

// A UTF-16 text never has more units than its UTF-8 form has bytes, so the output is sized
// once and written through a pointer; large pastes spend their time here.
void AppendUtf8AsUtf16(std::u16string& text, std::string_view utf8)
{
    const size_t first = text.size();
    text.resize(first + utf8.size());
    char16_t* const begin = text.data() + first;
    char16_t* out = begin;
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        // ASCII bytes are copied straight across without calling the decoder.
        if (b0 < 0x80) {
            *out++ = char16_t(b0);
            ++i;
            continue;
        }
        PutUtf16(NextUtf8CodePoint(utf8, i), [&out](char16_t unit) { *out++ = unit; });
    }
    // Shrinks the buffer to the units actually written; e.g. "é" takes two bytes but gives one
    // unit.
    text.resize(first + size_t(out - begin));
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    // Each UTF-16 unit yields at least one byte, so this is a lower bound.
    out.reserve(utf16.size());
    const size_t n = utf16.size();
    for (size_t i = 0; i < n;)
        AppendUtf8(out, NextUtf16CodePoint(utf16, i));
    return out;
}
