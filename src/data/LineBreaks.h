#pragma once
// Text files and other programs' clipboards end rows with LF or CR LF; the import expects
// CR LF between rows and treats a final line break as the start of one more, empty row.
#include <string>
#include <string_view>

// The UTF-8 text in the import's form: UTF-16, LF and CR LF both as CR LF (a lone CR stays),
// and one line break at the very end of the text dropped.
std::u16string ImportTextFromUtf8(std::string_view utf8);

// The length in UTF-16 units of ImportTextFromUtf8(utf8), found without making it.
size_t ImportTextLengthOfUtf8(std::string_view utf8);
