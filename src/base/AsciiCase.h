#pragma once
// Case-blind matching of the ASCII words the program reads itself: file extensions, type
// names. Other bytes compare as they are.
#include <cctype>
#include <string>
#include <string_view>

inline std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// True when s ends with lowerSuffix in any case (lowerSuffix is written in lower case).
inline bool EndsWithNoCase(std::string_view s, std::string_view lowerSuffix)
{
    return s.size() >= lowerSuffix.size() && AsciiLower(s.substr(s.size() - lowerSuffix.size())) == lowerSuffix;
}
