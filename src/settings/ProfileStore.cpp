/*
 * Parses stored integer text and implements the in-memory test store, which keeps each value as
 * text keyed by (section, name) in an ordered map. Integer writes go through WriteString as
 * decimal text. Integer reads parse that text with ParseProfileInt and fall back to the default
 * when it does not parse.
 */
#include "settings/ProfileStore.h"

#include <charconv>
#include <climits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}   // namespace

std::optional<int> ParseProfileInt(std::string_view text, bool allowHex)
{
    // White space at either end is dropped, so " 42 " reads as 42.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The size check needs a digit after the prefix, so "0x" alone stays decimal: from_chars stops
    // after the 0 and the stray x makes the parse fail.
    if (allowHex && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would accept a second sign; only digits may follow here.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;

    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Only a negative value may reach INT_MAX + 1 in magnitude: "-2147483648" passes as INT_MIN,
    // while "2147483648" fails the range test.
    long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (magnitude > (unsigned long long)INT_MAX + 1 || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

const std::string* CMemoryProfileStore::Find(std::string_view section, std::string_view name) const
{
    auto it = m_values.find(KeyView(section, name));
    return it == m_values.end() ? nullptr : &it->second;
}

int CMemoryProfileStore::GetInt(std::string_view section, std::string_view name, int def)
{
    const std::string* text = Find(section, name);
    // ParseProfileInt is called without allowHex here, so a stored "0x57" reads as the default.
    return text ? ParseProfileInt(*text).value_or(def) : def;
}

std::string CMemoryProfileStore::GetString(std::string_view section, std::string_view name, std::string_view def)
{
    const std::string* text = Find(section, name);
    return text ? *text : std::string(def);
}

void CMemoryProfileStore::WriteInt(std::string_view section, std::string_view name, int value)
{
    WriteString(section, name, std::to_string(value));
}

void CMemoryProfileStore::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    m_values.insert_or_assign(Key(section, name), std::string(value));
}

bool CMemoryProfileStore::Contains(std::string_view section, std::string_view name) const
{
    return Find(section, name) != nullptr;
}
