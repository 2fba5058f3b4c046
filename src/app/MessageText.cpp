/*
 * Copies the text one character at a time, and puts the next value in place of each %s or %d.
 */
#include "app/MessageText.h"

std::string FillText(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        // A place with no value left is dropped and any extra values go unused; for example "%s of
        // %d" with {"3"} gives "3 of ". A lone '%' or "%x" is copied as it stands.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd')) {
            if (next != values.end())
                out += *next++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
