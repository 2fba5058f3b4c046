#pragma once
// Numbers typed into dialog entries, written and read the C way: '.' for the point,
// whatever the user's locale.
#include <optional>
#include <string>
#include <string_view>

// The shortest text that reads back as exactly value: plain digits for magnitudes from
// 1e-5 to below 1e15 ("0", "-2.5", "100000"), else an exponent ("1e+20").
std::string FormatEntryNumber(double value);
// The whole text (spaces around it allowed) as a finite decimal number, with an optional
// sign, point and exponent; anything else, an empty text or one out of range, is nullopt.
std::optional<double> ParseEntryNumber(std::string_view text);
