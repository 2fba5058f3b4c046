#pragma once
// UTF-8 (the rest of the program) to and from UTF-16 (the pasted text, kept as pasted).
// Malformed input never fails: each invalid byte or lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view utf8);
// Appends the conversion of utf8 to out.
void AppendUtf8AsUtf16(std::u16string& out, std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
