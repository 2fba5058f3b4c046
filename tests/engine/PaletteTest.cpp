#include "engine/Palette.h"

#include <gtest/gtest.h>

#include "engine/SettingsMirrors.h"

namespace {

class PaletteTest : public ::testing::Test {
protected:
    void TearDown() override { Mirrors() = SettingsMirrors{}; }
};

}   // namespace

TEST_F(PaletteTest, EntriesAndOutOfRange)
{
    struct Case {
        int index;
        uint32_t color;
        int nameId;
    };
    const Case cases[] = {
        {0, 0xFF0000, 6000},    // A blue, blue byte highest
        {3, 0x0000FF, 6003},    // D red
        {5, 0xC0C0C0, 6005},    // F light gray
        {11, 0x008080, 6011},   // L dark yellow
        {15, 0x000000, 6015},   // P black
        {-1, 0, 0},             // below the table
        {16, 0, 0},             // past the table
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteColor(c.index), Color{c.color}) << c.index;
        EXPECT_EQ(PaletteNameId(c.index), c.nameId) << c.index;
    }
}

TEST_F(PaletteTest, SeriesColorFollowsTheColorOrder)
{
    struct Case {
        const char* order;
        int slot;
        uint32_t color;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOP", 0, 0xFF0000},                         // default: slot 0 is blue
        {"ABCDEFGHIJKLMNOP", 15, 0x000000},                        // default: slot 15 is black
        {"PONMLKJIHGFEDCBA", 0, 0x000000},                         // reversed: series 1 black
        {"PONMLKJIHGFEDCBA", 1, 0x000080},                         // reversed: series 2 dark red
        {"PONMLKJIHGFEDCBA", 15, 0xFF0000},                        // reversed: the last slot blue
        {"ABCDEFGHIJKLMNOP", -1, 0},                               // outside the slots
        {"ABCDEFGHIJKLMNOP", 16, 0},        {"AB", 1, 0x00FFFF},   // damaged order: the default order stands in
        {"ZZZZZZZZZZZZZZZZ", 3, 0x0000FF},
    };
    for (const Case& c : cases) {
        Mirrors().colorOrder = c.order;
        EXPECT_EQ(SeriesColor(c.slot), Color{c.color}) << c.order << " slot " << c.slot;
    }
}
