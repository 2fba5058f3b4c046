/*
 * Checks that the Qt-based profile store and the Qt-free INI store read each other's files value
 * for value. A fixture points the user configuration folder at a fresh temporary folder for each
 * test and restores the environment afterwards. Two tests write with one store and read with the
 * other. A third has both stores read one prepared sample file and expects the same results from
 * each.
 */
#include "qtsettings/QtProfileStore.h"

#include <QSettings>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "settings/IniProfileStore.h"
#include "settings/IniSamples.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Points the user's store at a fresh folder for each test, for QSettings and for the reader
// without Qt alike, so the real one is never touched.
class QtProfileStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tallyplot-qt-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable string; each
        // test gets its own unique folder.
        m_dir = mkdtemp(pattern.data());
        // The old value is kept before setenv overwrites it, with an empty optional meaning unset,
        // so TearDown can either restore it or unset it again.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_oldXdg = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        // QSettings takes the folder from the environment once per process.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(m_dir.string()));
    }
    void TearDown() override
    {
        m_oldXdg ? setenv("XDG_CONFIG_HOME", m_oldXdg->c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    std::optional<std::string> m_oldXdg;
};

struct IntValue {
    const char* section;
    const char* name;
    int value;
};

// Zero, a negative and both int limits check that the sign and the full range survive the round
// trip.
const IntValue kInts[] = {
    {"Preferences", "Width", 480},
    {"Preferences", "Type", 0},
    {"Preferences", "Negative", -5},
    {"Preferences", "ScreenBkg", 0xFFFFFF},   // colours as 0xBBGGRR
    {"Preferences", "Colour", 0x563412},
    {"Column", "Options", 0x5F},
    {"Bar", "Min", INT_MIN},
    {"Bar", "Max", INT_MAX},
};

struct StringValue {
    const char* section;
    const char* name;
    std::string value;
};

// These strings hold what INI files or QSettings treat specially: a backslash, commas, a
// semicolon, an equals sign, quotes, a leading @, spaces at both ends, UTF-8, control characters,
// a NUL and a slash in a key. The s suffix keeps the NUL inside the std::string.
const StringValue kStrings[] = {
    {"Preferences", "SaveFolder", "\\My Documents"},
    {"Preferences", "Title", "<Graph Title>"},
    {"Preferences", "Spaces", "  both ends  "},
    {"Preferences", "Commas", "a, b, c"},
    {"Preferences", "Semicolon", "x;y"},
    {"Preferences", "Equals", "k=v"},
    {"Preferences", "Quotes", "say \"hi\""},
    {"Preferences", "At", "@home"},
    {"Preferences", "AtType", "@Invalid()"},
    {"Preferences", "Umlaut", "Umsätze €"},
    {"Preferences", "Emoji", "x😀y"},
    {"Preferences", "Empty", ""},
    {"Preferences", "Controls",
     "tab\there\nline\x01"
     "2"},
    {"Preferences", "Nul", "a\0b"s},
    {"Pie", "SubTitle", "<Sub Title>"},
    {"Other Group", "Odd key/with slash", "v"},
};

}   // namespace

TEST_F(QtProfileStoreTest, IniReaderReadsWhatQSettingsWrites)
{
    {
        // The store is destroyed at the end of this block, before its file is checked and read.
        CQtProfileStore qt;
        for (const IntValue& v : kInts)
            qt.WriteInt(v.section, v.name, v.value);
        for (const StringValue& v : kStrings)
            qt.WriteString(v.section, v.name, v.value);
    }
    // The default store sits where the reader without Qt looks for it.
    ASSERT_TRUE(fs::exists(UserStorePath()));
    EXPECT_EQ(UserStorePath(), (m_dir / "Quorvane, Inc." / "Tallyplot.conf").string());

    // The defaults 99 and DEF equal none of the written values, so a key the reader misses fails
    // the check instead of passing.
    CIniProfileStore ini(UserStorePath(), CIniProfileStore::Mode::ReadOnly);
    for (const IntValue& v : kInts)
        EXPECT_EQ(ini.GetInt(v.section, v.name, 99), v.value) << v.name;
    for (const StringValue& v : kStrings)
        EXPECT_EQ(ini.GetString(v.section, v.name, "DEF"), v.value) << v.name;
}

TEST_F(QtProfileStoreTest, QSettingsReadsWhatTheIniWriterWrites)
{
    {
        CIniProfileStore ini(UserStorePath());
        for (const IntValue& v : kInts)
            ini.WriteInt(v.section, v.name, v.value);
        for (const StringValue& v : kStrings)
            ini.WriteString(v.section, v.name, v.value);
    }
    CQtProfileStore qt;
    for (const IntValue& v : kInts)
        EXPECT_EQ(qt.GetInt(v.section, v.name, 99), v.value) << v.name;
    for (const StringValue& v : kStrings)
        EXPECT_EQ(qt.GetString(v.section, v.name, "DEF"), v.value) << v.name;
}

TEST_F(QtProfileStoreTest, BothReadAwkwardFilesAlike)
{
    fs::path path = m_dir / "sample.conf";
    std::ofstream(path, std::ios::binary) << kSampleIni;
    CQtProfileStore qt(path.string());
    CIniProfileStore ini(path.string(), CIniProfileStore::Mode::ReadOnly);
    for (const IniSample& c : kSampleStrings) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.name);
        // A null sample value means both readers must return the default.
        std::string expected = c.value ? c.value : "DEF";
        EXPECT_EQ(qt.GetString(c.section, c.name, "DEF"), expected);
        EXPECT_EQ(ini.GetString(c.section, c.name, "DEF"), expected);
    }
    for (const IniIntSample& c : kSampleInts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qt.GetInt(c.section, c.name, 99), c.value);
        EXPECT_EQ(ini.GetInt(c.section, c.name, 99), c.value);
    }
}
