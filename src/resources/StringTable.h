#pragma once
// The numbered texts of the program, UTF-8. Every user-visible text is loaded by number.
#include <initializer_list>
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

// Texts loaded from more than one place.
enum : int {
    kTextPasteError = 1000,   // "%s": the reason, one of 1001 to 1005
    kTextPasteUnknown = 1005,
    kTextNoData = 1006,
    kTextErrorCaption = 1007,
    kTextNoEngine = 1008,
    kTextMissing = 1009,
    kTextOverwrite = 1010,
    kTextWarning = 1011,
    kTextNoImage = 1012,
    kTextSaveFailed = 1018,           // "%s": the path and the reason
    kTextPathTooLong = 1019,          // "%d": the length given
    kTextSettingsSaveFailed = 1020,   // "%s": the path and the reason
    kTextErrorReport = 5000,          // "%s", "%d", "%s": section name, section number, message
};

// Fills the %s and %d places of a text, in order, with ready-made values; places beyond
// the values are dropped. The values are never read as formats, so a path holding "%s"
// cannot upset the message.
std::string FillText(std::string_view text, std::initializer_list<std::string_view> values);
