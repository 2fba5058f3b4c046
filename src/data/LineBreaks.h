#pragma once
// Text files and other programs' clipboards end rows with LF or CR LF; the import expects
// CR LF between rows and treats a final line break as the start of one more, empty row.
#include <string>
#include <string_view>

// LF and CR LF both become CR LF (a lone CR stays), and one line break at the very end of
// the text is dropped.
std::string NormalizeLineBreaks(std::string_view text);
