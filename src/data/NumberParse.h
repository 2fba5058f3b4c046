#pragma once
// The number of a cell: what the C library's wide-string-to-double conversion (in the "C"
// locale) reads from the start of the cell's text, or 0.0 when the text starts with no number.
// Only the given span is looked at; the text needs no terminator.
#include <string_view>

double ReadCellNumber(std::u16string_view text);
