#pragma once
// The number of a cell: the decimal number its text starts with (leading white space skipped,
// then an optional sign, digits, an optional point and fraction, an optional exponent), read
// as the C library reads that prefix in the "C" locale; 0.0 when the text starts with no such
// number. Words the C library would also take ("inf", "nan", "Inflation") and hexadecimal are
// labels like any other. A number beyond the double range reads as the largest double of its
// sign. Only the given span is looked at; the text needs no terminator.
#include <cstddef>
#include <string_view>

double ReadCellNumber(std::u16string_view text);

// The same, and length becomes the number of characters the number took up, its leading white
// space included; 0 when the text starts with no number.
double ReadCellNumber(std::u16string_view text, size_t& length);
