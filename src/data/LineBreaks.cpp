#include "data/LineBreaks.h"

#include "base/TextConvert.h"

std::u16string ImportTextFromUtf8(std::string_view utf8)
{
    // LF and CR are single bytes in UTF-8 and single units in UTF-16, so the bare LFs counted
    // here are those of the converted text.
    size_t bareLf = 0;
    for (size_t i = 0; i < utf8.size(); ++i)
        bareLf += utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r');

    std::u16string text;
    text.reserve(utf8.size() + bareLf);
    AppendUtf8AsUtf16(text, utf8);

    // Expand every bare LF to CR LF in place, from the back, without a second buffer.
    const size_t n = text.size();
    text.resize(n + bareLf);
    char16_t* p = text.data();
    size_t w = n + bareLf;
    for (size_t r = n; r-- > 0 && w != r + 1;) {
        const char16_t c = p[r];
        p[--w] = c;
        if (c == u'\n' && (r == 0 || p[r - 1] != u'\r'))
            p[--w] = u'\r';
    }
    if (text.size() >= 2 && text[text.size() - 2] == u'\r' && text.back() == u'\n')
        text.resize(text.size() - 2);
    return text;
}

size_t ImportTextLengthOfUtf8(std::string_view utf8)
{
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const bool bareLf = utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r');
        units += NextUtf8CodePoint(utf8, i) >= 0x10000 ? 2 : 1 + bareLf;
    }
    const bool finalBreak = (utf8.size() >= 1 && utf8.back() == '\n');
    return units - (finalBreak && units >= 2 ? 2 : 0);
}
