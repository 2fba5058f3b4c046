/*
 * Trims white space off a typed path, then copies it into a new string without the characters
 * forbidden in file names.
 */
#include "image/FileName.h"

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}   // namespace

std::string SanitizeFileName(std::string_view path)
{
    while (!path.empty() && IsWhite(path.front()))
        path.remove_prefix(1);
    while (!path.empty() && IsWhite(path.back()))
        path.remove_suffix(1);

    // An empty path, or one made only of white space, gives an empty name.
    std::string name;
    name.reserve(path.size());
    for (char c : path)
        if (std::string_view("\\:*?\"<>|").find(c) == std::string_view::npos)
            name += c;
    return name;
}
