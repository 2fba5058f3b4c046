/*
 * Tests that Preferences loads each key of the Preferences section from a profile store, falls
 * back to defaults, repairs damaged stored values and writes the repaired values back. Each test
 * builds a store (the in-memory CMemoryProfileStore or the logging CRecordingStore), constructs
 * Preferences on it and checks the fields, the store, or the process-wide Mirrors(). Loading
 * happens in the constructor, and the end of a Preferences' life writes every key, so tests close
 * an inner block to force that save before reading the store again. Loading also sets the
 * colour-order mirror, which is why the fixture resets the mirrors after each test.
 */
#include "settings/Preferences.h"

#include <gtest/gtest.h>

#include "RecordingStore.h"
#include "engine/SettingsMirrors.h"

namespace {

// Loading changes the process-wide mirrors; leave them as other tests expect them.
class PreferencesTest : public testing::Test {
protected:
    // Assigning a default-constructed SettingsMirrors restores every mirror field at once, so
    // non-default Colors or Scaling loaded by one test cannot change what the next test sees.
    void TearDown() override { Mirrors() = SettingsMirrors{}; }
};

// Gives a field as the text a store would hold, so DamagedValues can compare it with the string
// Save writes back. Colors is already text, and ScreenBkg is shown as its ref integer. Every other
// name runs through the chain of integer fields, and any name the chain does not match lands on
// ScaleDigits. A name added to DamagedValues must therefore also be added here, or the test
// quietly compares ScaleDigits.
std::string Field(const Preferences& prefs, std::string_view name)
{
    if (name == "Colors")
        return prefs.Colors;
    if (name == "ScreenBkg")
        return std::to_string(prefs.ScreenBkg.ref);
    return std::to_string(name == "Type"          ? prefs.Type
                          : name == "Width"       ? prefs.Width
                          : name == "Height"      ? prefs.Height
                          : name == "WarnOnPaste" ? prefs.WarnOnPaste
                          : name == "FillType"    ? prefs.FillType
                          : name == "Scaling"     ? prefs.Scaling
                          : name == "Numbers"     ? prefs.Numbers
                          : name == "Labels"      ? prefs.Labels
                          : name == "EmptyCells"  ? prefs.EmptyCells
                                                  : prefs.ScaleDigits);
}

}   // namespace

TEST_F(PreferencesTest, EmptyStoreGivesDefaults)
{
    CMemoryProfileStore store;
    // The mirror is set to the reversed order first, so the check at the end proves the
    // constructor replaced it with the default colours and did not leave the old value.
    SetColorOrderMirror("PONMLKJIHGFEDCBA");
    Preferences prefs(store);
    EXPECT_EQ(store.Size(), 0u);   // loading creates nothing
    EXPECT_EQ(prefs.WarnOnPaste, 0);
    EXPECT_EQ(prefs.SaveFolder, "\\My Documents");
    EXPECT_EQ(prefs.BMPtype, 2);
    EXPECT_EQ(prefs.FillType, 1);
    EXPECT_EQ(prefs.LastFile, "GraphImage");
    EXPECT_EQ(prefs.Width, 480);
    EXPECT_EQ(prefs.Height, 180);
    EXPECT_EQ(prefs.Type, 5);
    EXPECT_EQ(prefs.Scaling, 1);
    EXPECT_EQ(prefs.ScaleDigits, 5);
    EXPECT_EQ(prefs.Colors, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(prefs.ScreenBkg, kWhite);
    EXPECT_EQ(prefs.Numbers, 1);
    EXPECT_EQ(prefs.Labels, 1);
    EXPECT_EQ(prefs.EmptyCells, Preferences::kDefaultEmptyCells);
    // Written in terms of kDefaultEmptyCells, so the check holds whichever default is chosen:
    // emptyGaps is true exactly when EmptyCells is non-zero.
    EXPECT_EQ(prefs.NumberReading().emptyGaps, Preferences::kDefaultEmptyCells != 0);
    EXPECT_EQ(prefs.ImageFile, 1);
    EXPECT_EQ(prefs.Version, "");
    EXPECT_EQ(Mirrors().colorOrder, "ABCDEFGHIJKLMNOP");
}

// Reads and writes must come in the same fixed order of seventeen keys. The log is cleared before
// the block ends, so the second check sees only the writes made when prefs goes out of scope.
TEST_F(PreferencesTest, LoadAndSaveOrder)
{
    CRecordingStore store;
    {
        Preferences prefs(store);
        EXPECT_EQ(store.log, (std::vector<std::string>{
                                 "R Preferences/Type", "R Preferences/SaveFolder", "R Preferences/WarnOnPaste",
                                 "R Preferences/BMPtype", "R Preferences/FillType", "R Preferences/LastFile",
                                 "R Preferences/Width", "R Preferences/Height", "R Preferences/Scaling",
                                 "R Preferences/ScaleDigits", "R Preferences/Colors", "R Preferences/ScreenBkg",
                                 "R Preferences/Numbers", "R Preferences/Labels", "R Preferences/EmptyCells",
                                 "R Preferences/ImageFile", "R Preferences/Version"}));
        store.log.clear();
    }
    EXPECT_EQ(store.log,
              (std::vector<std::string>{"W Preferences/Type", "W Preferences/SaveFolder", "W Preferences/WarnOnPaste",
                                        "W Preferences/BMPtype", "W Preferences/FillType", "W Preferences/LastFile",
                                        "W Preferences/Width", "W Preferences/Height", "W Preferences/Scaling",
                                        "W Preferences/ScaleDigits", "W Preferences/Colors", "W Preferences/ScreenBkg",
                                        "W Preferences/Numbers", "W Preferences/Labels", "W Preferences/EmptyCells",
                                        "W Preferences/ImageFile", "W Preferences/Version"}));
}

// Sets every user-visible field, lets the block's end save them, and then checks that a second
// Preferences on the same store loads each one back unchanged.
TEST_F(PreferencesTest, ChangesSurviveARestart)
{
    CMemoryProfileStore store;
    {
        Preferences prefs(store);
        prefs.Type = 2;
        prefs.SaveFolder = "/home/me/graphs/";
        prefs.LastFile = "q1.bmp";
        prefs.BMPtype = 4;
        prefs.WarnOnPaste = 1;
        prefs.FillType = 0;
        prefs.Width = 300;
        prefs.Height = 120;
        prefs.Scaling = 0x0C;
        prefs.ScaleDigits = 3;
        prefs.Colors = "PONMLKJIHGFEDCBA";
        prefs.ScreenBkg = Color::FromRgb(0x12, 0x34, 0x56);
        prefs.Numbers = 0;
        prefs.Labels = 0;
        // 1 minus the default flips between 0 and 1, so the value stored is always the non-default
        // one.
        prefs.EmptyCells = 1 - Preferences::kDefaultEmptyCells;
    }
    // Neither Version nor ImageFile was assigned, yet the save wrote "1.51" and 0 for them.
    EXPECT_EQ(store.GetString("Preferences", "Version", ""), "1.51");
    EXPECT_EQ(store.GetInt("Preferences", "ImageFile", 1), 0);
    // The colour is stored with red in the low byte: FromRgb(0x12, 0x34, 0x56) becomes 0x56 << 16
    // | 0x34 << 8 | 0x12 = 0x563412.
    EXPECT_EQ(store.GetInt("Preferences", "ScreenBkg", 0), 0x563412);   // 0xBBGGRR

    Preferences prefs(store);
    EXPECT_EQ(prefs.Type, 2);
    EXPECT_EQ(prefs.SaveFolder, "/home/me/graphs/");
    EXPECT_EQ(prefs.LastFile, "q1.bmp");
    EXPECT_EQ(prefs.BMPtype, 4);
    EXPECT_EQ(prefs.WarnOnPaste, 1);
    EXPECT_EQ(prefs.FillType, 0);
    EXPECT_EQ(prefs.Width, 300);
    EXPECT_EQ(prefs.Height, 120);
    EXPECT_EQ(prefs.Scaling, 0x0C);
    EXPECT_EQ(prefs.ScaleDigits, 3);
    EXPECT_EQ(prefs.Colors, "PONMLKJIHGFEDCBA");
    EXPECT_EQ(Mirrors().colorOrder, "PONMLKJIHGFEDCBA");
    EXPECT_EQ(prefs.ScreenBkg, Color::FromRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(prefs.Numbers, 0);
    EXPECT_EQ(prefs.Labels, 0);
    EXPECT_EQ(prefs.EmptyCells, 1 - Preferences::kDefaultEmptyCells);
    EXPECT_EQ(prefs.NumberReading().emptyGaps, Preferences::kDefaultEmptyCells == 0);
    EXPECT_EQ(prefs.ImageFile, 0);
    EXPECT_EQ(prefs.Version, "1.51");
}

// Each case stores one raw text, loads it, and checks both the field and what Save writes back.
// Width "100000" parses and is clamped to 8192. Width "99999999999" does not fit an int, so it
// fails to parse and falls back to the default 480 before any clamping. Scaling "-1" has every bit
// set: the bits 8, 16 and 32 are kept, but of the method bits 1, 2 and 4 only the first survives,
// which gives 1 + 8 + 16 + 32 = 57.
TEST_F(PreferencesTest, DamagedValues)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* loaded;
    } cases[] = {
        {"Colors", "ABC", "ABCDEFGHIJKLMNOP"},
        {"Colors", "abcdefghijklmnop", "ABCDEFGHIJKLMNOP"},
        {"Colors", "ABCDEFGHIJKLMNOQ", "ABCDEFGHIJKLMNOP"},   // Q is no palette colour
        {"Colors", "AAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAA"},   // repeats are allowed
        {"Type", "9", "9"},                                   // kept; the view shows its own text
        {"Type", "0", "0"},
        {"Type", "Pie", "5"},   // text where an integer belongs
        {"Width", "wide", "480"},
        {"Width", "0", "100"},    // sizes kept within the size dialog's
        {"Width", "99", "100"},   // smallest, 100, and 8192
        {"Width", "100", "100"},
        {"Width", "100000", "8192"},
        {"Width", "99999999999", "480"},
        {"Height", "-5", "100"},
        {"Height", "8192", "8192"},
        {"ScreenBkg", "-1", "16777215"},
        {"ScaleDigits", "", "5"},
        {"ScaleDigits", "2", "3"},   // the autoscaling dialog's 3 ... 20
        {"ScaleDigits", "2147483647", "20"},
        {"ScaleDigits", "-2147483648", "3"},
        {"WarnOnPaste", "-7", "1"},   // ticked in the dialog, so it asks
        {"WarnOnPaste", "0", "0"},
        {"FillType", "12345", "1"},   // drawn in colours, so shown as colours
        {"FillType", "0", "0"},
        {"Numbers", "2", "1"},   // anything but 0 reads as shown
        {"Numbers", "0", "0"},
        {"Labels", "7", "1"},   // anything but 0 reads as Automatic
        {"Labels", "-1", "1"},
        {"Labels", "off", "1"},
        {"Labels", "0", "0"},
        {"EmptyCells", "7", "1"},   // anything but 0 reads as gaps
        {"EmptyCells", "-1", "1"},
        {"EmptyCells", "1", "1"},
        {"EmptyCells", "0", "0"},
        {"Scaling", "0", "1"},     // no style: the default method
        {"Scaling", "6", "2"},     // several: the first of 1, 2, 4
        {"Scaling", "60", "60"},   // no scaling, with every scale word
        {"Scaling", "-1", "57"},   // unknown bits go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        CMemoryProfileStore store;
        store.WriteString("Preferences", c.name, c.stored);
        Preferences prefs(store);
        EXPECT_EQ(Field(prefs, c.name), c.loaded);
        // The repaired colour string must also reach the mirror, not only the field.
        EXPECT_EQ(Mirrors().colorOrder, prefs.Colors);
        prefs.Save();   // what is written back is what was shown and used
        EXPECT_EQ(store.GetString("Preferences", c.name, ""), c.loaded);
    }
}

// The values 0, 0x14 and 12 all differ from the defaults 1, 1 and 5, so a mirror that
// ApplyToMirrors failed to copy would show up. 0x14 holds a single method bit, 4, plus 16, so
// loading keeps it unchanged.
TEST_F(PreferencesTest, ApplyToMirrors)
{
    CMemoryProfileStore store;
    store.WriteInt("Preferences", "FillType", 0);
    store.WriteInt("Preferences", "Scaling", 0x14);
    store.WriteInt("Preferences", "ScaleDigits", 12);
    Preferences prefs(store);
    prefs.ApplyToMirrors();
    EXPECT_EQ(Mirrors().fillType, 0);
    EXPECT_EQ(Mirrors().scalingFlags, 0x14u);
    EXPECT_EQ(Mirrors().scaleDigits, 12);
}
