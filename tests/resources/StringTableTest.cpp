/*
 * Checks the program's string table: that every text id it uses exists, that chosen texts match
 * exactly, how missing ids fall back, and how FillText puts values into %s and %d places.
 */
#include "resources/StringTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(StringTable, EveryTextTheProgramUsesExists)
{
    // The ids are listed as inclusive ranges. 1017 is left out because the table lacks it, as
    // MissingTextsFallBack checks.
    std::vector<int> ids = {128};
    auto range = [&ids](int first, int last) {
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
    };
    range(1000, 1016);
    range(1018, 1019);
    range(1500, 1506);
    range(2000, 2005);
    range(2007, 2007);
    range(3000, 3015);
    range(4000, 4008);
    range(5000, 5011);
    range(5200, 5213);
    range(6000, 6015);
    for (int id : ids)
        EXPECT_TRUE(FindText(AppStringTable(), id)) << id;
}

TEST(StringTable, TextsAreExactlyAsWritten)
{
    struct Case {
        int id;
        const char* text;
    };
    // Each case pins an exact detail: spelling, doubled spaces, spaces at either end and real line
    // breaks. Each text is compared whole.
    const Case cases[] = {
        {1004, "Insufficent memory to paste data into application."},   // the typo is the program's
        {1014, "This graph type requires a minumum of 2 rows and columns of data."},
        {1000, "Error: Unable to paste data from clipboard.\nReason: %s"},             // real line break
        {1001, "Cannot access clipboard.  Another application may have it locked."},   // two spaces
        {3014, "        (This will automatically paste the data into Tallyplot.)"},    // leading spaces
        {5203, "Date<optional>   Volume   Open   High   Low   Close "},                // trailing space
        {5000, "An error has occurred.\nPlease report this Quorvane, Inc. thank you.\n\nSec: %s\nCode: %d\nMsg: %s"},
        {2007, "Stock: High-Low-Close, Open/Volume-High-Low-Close, Volume-Open-High-Low-Close"},
        {6005, "light gray"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadText(c.id), c.text) << c.id;
}

TEST(StringTable, MissingTextsFallBack)
{
    EXPECT_EQ(LoadText(1017), "???");   // not in the table: text 1009
    const StringEntry withFallback[] = {{1, "one"}, {1009, "(missing)"}};
    const StringEntry withoutFallback[] = {{1, "one"}};
    EXPECT_EQ(LoadTextFrom(withFallback, 1), "one");
    EXPECT_EQ(LoadTextFrom(withFallback, 2), "(missing)");
    EXPECT_EQ(LoadTextFrom(withoutFallback, 2), "???");   // 1009 missing too
    EXPECT_EQ(LoadTextFrom(StringTable(), 1009), "???");
}

TEST(StringTable, FillTextPutsValuesInPlacesInOrder)
{
    struct Case {
        const char* what;
        const char* text;
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    // Values fill %s and %d places from left to right and are copied as they are. Places with no
    // value become empty, and a % followed by anything else, or at the end, is kept.
    const Case cases[] = {
        {"%s and %d in order", "Sec: %s\nCode: %d", {"Size", "5003"}, "Sec: Size\nCode: 5003"},
        {"a value is never read as a format", "Save failed.\n%s", {"/tmp/%s%d.bmp"}, "Save failed.\n/tmp/%s%d.bmp"},
        {"places beyond the values are dropped", "%s, %s", {"one"}, "one, "},
        {"other % signs stay", "100% of %s", {"it"}, "100% of it"},
        {"a % at the end stays", "50%", {}, "50%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillText(c.text, c.values), c.expected) << c.what;
}

}   // namespace
