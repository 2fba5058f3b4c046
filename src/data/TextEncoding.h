#pragma once
// The encodings a table file may come in: what spreadsheets and text editors write.
#include <string>
#include <string_view>

enum class TextEncoding {
    Utf8,          // with or without its byte-order mark
    Utf16Le,       // a "Unicode text" save: byte-order mark FF FE
    Utf16Be,       // byte-order mark FE FF
    Windows1252,   // not UTF-8: an older program's 8-bit text (a superset of Latin-1's printable text)
    Binary,        // a NUL byte outside UTF-16: a workbook, an archive, an image, no text table
};

// How bytes are written: a UTF-16 byte-order mark says UTF-16; otherwise a NUL byte says it is
// no text at all, a byte sequence that is not UTF-8 says Windows-1252, and the rest is UTF-8.
TextEncoding DetectTextEncoding(std::string_view bytes);

// Bytes of the UTF-16 and Windows-1252 encodings in UTF-8, a byte-order mark dropped. Malformed
// input never fails: a lone surrogate or a final odd byte becomes U+FFFD.
std::string TextToUtf8(std::string_view bytes, TextEncoding encoding);
