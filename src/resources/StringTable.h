#pragma once
// The numbered texts of the program, UTF-8. Every user-visible text is loaded by number.
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct StringEntry {
    int id;
    std::string_view text;
};

// Entries sorted by id, each id once.
using StringTable = std::span<const StringEntry>;

// The program's own table.
StringTable AppStringTable();

std::optional<std::string_view> FindText(StringTable table, int id);
// The text of id; when it is missing, text 1009; when that is missing too, "???".
std::string LoadTextFrom(StringTable table, int id);
std::string LoadText(int id);
