/*
 * Tests ParseProfileInt, the strict integer parser used for store reads, and the text-based
 * behaviour of the in-memory store. Each parse case pairs a text and its hex switch with the
 * expected optional, where nullopt means the caller keeps its default.
 */
#include "settings/ProfileStore.h"

#include <climits>

#include <gtest/gtest.h>

TEST(ProfileStore, ParseInt)
{
    struct Case {
        const char* text;
        bool allowHex;
        std::optional<int> value;
    } cases[] = {
        {"480", false, 480},
        {" -5\t", false, -5},   // white space around is allowed
        {"+5", false, 5},
        {"007", false, 7},
        {"-2147483648", false, INT_MIN},
        {"2147483647", false, INT_MAX},
        {"2147483648", false, std::nullopt},   // out of range gives the default, not a wrapped value
        {"-2147483649", false, std::nullopt},
        {"99999999999999999999999", false, std::nullopt},
        {"", false, std::nullopt},
        {"-", false, std::nullopt},
        {"--5", false, std::nullopt},
        {"+-5", false, std::nullopt},
        {"1 2", false, std::nullopt},
        {"1.5", false, std::nullopt},
        {"12abc", false, std::nullopt},
        {"<Graph Title>", false, std::nullopt},
        {"0x57", false, std::nullopt},   // hex only where allowed
        {"0x57", true, 0x57},
        {"0XFFFFFF", true, 0xFFFFFF},
        {"-0x10", true, -16},
        {"0x", true, std::nullopt},
        {"0x-5", true, std::nullopt},
        {"0x80000000", true, std::nullopt},
    };
    // "0x80000000" fails even with hex allowed because it is 2147483648, one past INT_MAX. Hex is
    // range-checked like decimal, not read as a 32-bit pattern.
    for (const Case& c : cases)
        EXPECT_EQ(ParseProfileInt(c.text, c.allowHex), c.value) << c.text;
}

// Values are kept as text. WriteInt(-12) reads back as the string "-12", a string "17" reads as
// the int 17, and "tall" does not parse, so GetInt returns the default 180.
TEST(ProfileStore, MemoryStoreKeepsText)
{
    CMemoryProfileStore store;
    EXPECT_EQ(store.GetInt("Preferences", "Width", 480), 480);
    EXPECT_EQ(store.GetString("Preferences", "LastFile", "GraphImage"), "GraphImage");
    EXPECT_EQ(store.Size(), 0u);   // reading never creates a value

    store.WriteInt("Preferences", "Width", -12);
    store.WriteString("Preferences", "Height", "tall");
    store.WriteString("Column", "Width", "17");
    EXPECT_EQ(store.GetInt("Preferences", "Width", 480), -12);
    EXPECT_EQ(store.GetString("Preferences", "Width", ""), "-12");
    EXPECT_EQ(store.GetInt("Preferences", "Height", 180), 180);
    EXPECT_EQ(store.GetInt("Column", "Width", 0), 17);
    EXPECT_EQ(store.GetInt("column", "Width", 0), 0);   // names are case-sensitive
}
