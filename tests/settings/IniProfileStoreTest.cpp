#include "settings/IniProfileStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "IniSamples.h"

namespace fs = std::filesystem;

namespace {

struct ScratchDir {
    fs::path path;
    ScratchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "tallyplot-ini-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchDir() { fs::remove_all(path); }
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<CIniProfileStore> FromText(std::string_view text)
{
    auto store =
        std::make_unique<CIniProfileStore>("/nonexistent/tallyplot-test.conf", CIniProfileStore::Mode::ReadOnly);
    store->Parse(text);
    return store;
}

ino_t Inode(const fs::path& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

}   // namespace

// How the file spells string values, as QSettings writes them.
TEST(IniProfileStore, EncodesStringsAsQSettingsDoes)
{
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string raw;
    } cases[] = {
        {"<Graph Title>", "<Graph Title>"},
        {"\\My Documents", "\\\\My Documents"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {" lead", "\" lead\""},   // spaces at either end are quoted
        {"trail ", "\"trail \""},
        {"a,b", "\"a,b\""},   // else a comma would make a list
        {"a;b", "\"a;b\""},   // else a semicolon would start a comment
        {"a=b", "\"a=b\""},
        {"@home", "@@home"},   // else it could read as a typed value
        {"a\tb\nc", "a\\tb\\nc"},
        {"a\x01"
         "2b",
         "a\\x1\\x32\\x62"},   // hex digits after a numeric escape are escaped too
        {"a\0b"s, "@String(a\\0\\x62)"},
        {"Umsätze €", "Umsätze €"},   // UTF-8 as it stands
        {"x😀y", "x😀y"},
        {"", ""},
        {"#x", "#x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(EncodeIniString(c.text), c.raw);
        std::string back;
        ASSERT_TRUE(DecodeIniString(c.raw, back));
        EXPECT_EQ(back, c.text);
    }
}

// The expected values are what QSettings itself reads from these lines (the Qt adapter's
// test checks that against QSettings).
TEST(IniProfileStore, ReadsValuesAsQSettingsDoes)
{
    std::unique_ptr<CIniProfileStore> store = FromText(kSampleIni);
    for (const IniSample& c : kSampleStrings) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.name);
        EXPECT_EQ(store->GetString(c.section, c.name, "DEF"), c.value ? c.value : "DEF");
    }
    for (const IniIntSample& c : kSampleInts)
        EXPECT_EQ(store->GetInt(c.section, c.name, 99), c.value) << c.name;
}

TEST(IniProfileStore, WritesAFileQSettingsCanRead)
{
    ScratchDir dir;
    fs::path path = dir.path / "Quorvane, Inc." / "Tallyplot.conf";
    {
        CIniProfileStore store(path.string());
        store.WriteString("Preferences", "Title", "<Graph Title>");
        store.WriteInt("Preferences", "Width", 480);
        store.WriteString("Pie", "SubTitle", " a, b ");
        store.WriteInt("Preferences", "Width", -3);
    }
    EXPECT_EQ(ReadText(path), "[Preferences]\nTitle=<Graph Title>\nWidth=-3\n\n[Pie]\nSubTitle=\" a, b \"\n");

    CIniProfileStore again(path.string());
    EXPECT_EQ(again.GetInt("Preferences", "Width", 0), -3);
    EXPECT_EQ(again.GetString("Pie", "SubTitle", ""), " a, b ");
}

TEST(IniProfileStore, RewriteKeepsWhatItDoesNotKnow)
{
    ScratchDir dir;
    fs::path path = dir.path / "Tallyplot.conf";
    const std::string original =
        "[General]\nroot=1\n\n[Preferences]\nWidth=480\nlist=a, b\nodd=\"multi\nline\"\n\n[Other]\nk=@Rect(1 2 3 4)\n";
    std::ofstream(path) << original;
    {
        CIniProfileStore store(path.string());
        store.WriteInt("Preferences", "Width", 300);
    }
    EXPECT_EQ(
        ReadText(path),
        "[General]\nroot=1\n\n[Preferences]\nWidth=300\nlist=a, b\nodd=\"multi\nline\"\n\n[Other]\nk=@Rect(1 2 3 4)\n");

    // Nothing changed: the file is not rewritten.
    ino_t before = Inode(path);
    {
        CIniProfileStore store(path.string());
        store.WriteInt("Preferences", "Width", 300);
    }
    EXPECT_EQ(Inode(path), before);
}

// A damaged file (edited by hand, or cut short) loses nothing when the program writes it
// again: the keys written after a damaged value stay keys of their own, on every save.
TEST(IniProfileStore, ADamagedFileLosesNoKeyOnRewrite)
{
    const struct {
        const char* what;
        const char* file;
        const char* key;     // in Preferences
        const char* value;   // what it reads as, before and after
    } kCases[] = {
        {"a quote left open at the end", "[Preferences]\nLastFile=\"abc\n", "LastFile", "abc\n"},
        {"a quote left open, keys after it", "[Preferences]\nLastFile=\"abc\nWidth=300\n", "LastFile",
         "abc\nWidth=300\n"},
        {"a backslash at the very end", "[Preferences]\nLastFile=abc\\", "LastFile", "abc"},
        {"a key ending in '/'", "[Preferences]\nSaveFolder%2F=x\n", "SaveFolder/", "x"},
        {"a list left open", "[Preferences]\nColors=a, \"b\n", "Colors", "(default)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path path = dir.path / "Tallyplot.conf";
        std::ofstream(path) << c.file;
        for (int save = 1; save <= 2; ++save) {
            {
                CIniProfileStore store(path.string());
                EXPECT_EQ(store.GetString("Preferences", c.key, "(default)"), c.value) << "before save " << save;
                store.WriteInt("Preferences", "Height", 100 + save);
                store.WriteString("Preferences", "Version", "1.51");
            }
            CIniProfileStore again(path.string(), CIniProfileStore::Mode::ReadOnly);
            EXPECT_EQ(again.GetString("Preferences", c.key, "(default)"), c.value) << "after save " << save;
            EXPECT_EQ(again.GetInt("Preferences", "Height", 0), 100 + save) << ReadText(path);
            EXPECT_EQ(again.GetString("Preferences", "Version", ""), "1.51") << ReadText(path);
        }
    }
}

// Serialize(Parse(x)) is stable: reading back what was written keeps every key and what it
// reads as, and writing that again gives the same text.
TEST(IniProfileStore, WritingWhatWasReadKeepsEveryKey)
{
    const char* kTexts[] = {
        "[A]\nk=\"open\n[B]\nj=1\n",                   // the open quote swallows [B] on reading already
        "[A]\nk=x\\",                                  // a backslash at the end of the file
        "[A]\nk=x\\\n",                                // a backslash joining the (empty) next line
        "[a%2F]\nk%2F=1\nk%2F%2F=2\nk%2F%2F%2F=3\n",   // sections and keys ending in '/'
        "k=\"a\" ; comment\nj=\"\\\"\n",               // an escaped quote leaves the quote open
        "[A]\nk=@Rect(\"1 2)\n",                       // not text, and open
        "[A]\nk=a, \"b\\\n",                           // a list with an open quote and a backslash
        "[A]\nk=a, \"\\ \\\\\\\\",                     // open after escaped backslashes (found by fuzzing)
        "[A]\nk=a, b\\\r\rj=1\n",                      // a list ending in an escaped CR (found by fuzzing)
        "=1\n[%General]\nx=2\n[General]\ny=3\n",
        "=,\\\r\\",                   // a list whose end, cut, leaves an escaped CR last (found by fuzzing)
        "[A]\nk=1\nj=2\nk=,\\\r\\",   // a key given again, damaged: written before j, it must not join j
        "[A]\nk=1\n[B]\nx=1\n[A]\nj=2\nk=a,\\\r\\",   // the same across groups
    };
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        const auto read = FromText(text);
        const std::string written = read->Serialize();
        const auto again = FromText(written);
        EXPECT_EQ(again->Keys(), read->Keys()) << written;
        for (const auto& [section, key] : read->Keys()) {
            EXPECT_EQ(again->GetString(section, key, "(default)"), read->GetString(section, key, "(default)"))
                << section << "/" << key << " in\n"
                << written;
            EXPECT_EQ(again->GetInt(section, key, -1), read->GetInt(section, key, -1)) << section << "/" << key;
        }
        EXPECT_EQ(again->Serialize(), written);
    }
}

TEST(IniProfileStore, ReadOnlyKeepsWritesInMemory)
{
    ScratchDir dir;
    fs::path path = dir.path / "Tallyplot.conf";
    std::ofstream(path) << "[Preferences]\nWidth=480\nTitle=Sales\n";
    {
        CIniProfileStore store(path.string(), CIniProfileStore::Mode::ReadOnly);
        store.WriteInt("Preferences", "Width", 200);
        store.Set("Preferences", "ScreenBkg", "0x57");
        store.Set("Preferences", "Title", "0x57");
        store.Set("Column", "Options", "0x1F");
        EXPECT_EQ(store.GetInt("Preferences", "Width", 0), 200);
        EXPECT_EQ(store.GetInt("Preferences", "ScreenBkg", 0), 0x57);     // overrides may be hex
        EXPECT_EQ(store.GetString("Preferences", "Title", ""), "0x57");   // and stay text for strings
        EXPECT_EQ(store.GetInt("Column", "Options", 0), 0x1F);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadText(path), "[Preferences]\nWidth=480\nTitle=Sales\n");

    // No file: read-only creates none.
    {
        CIniProfileStore store((dir.path / "none.conf").string(), CIniProfileStore::Mode::ReadOnly);
        store.WriteInt("S", "k", 1);
    }
    EXPECT_FALSE(fs::exists(dir.path / "none.conf"));
}

TEST(IniProfileStore, NeverReplacesAFileItCouldNotRead)
{
    ScratchDir dir;
    fs::create_directory(dir.path / "Tallyplot.conf");
    CIniProfileStore store((dir.path / "Tallyplot.conf").string());
    EXPECT_TRUE(store.ReadFailed());
    store.WriteInt("Preferences", "Width", 300);
    std::string reason;
    EXPECT_FALSE(store.Flush(&reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(fs::is_directory(dir.path / "Tallyplot.conf"));
}

TEST(IniProfileStore, UserStorePath)
{
    struct Case {
        const char* xdg;   // nullptr: unset
        const char* home;
        const char* path;
    } cases[] = {
        {"/tmp/cfg", "/home/me", "/tmp/cfg/Quorvane, Inc./Tallyplot.conf"},
        {"/tmp/cfg/", "/home/me", "/tmp/cfg/Quorvane, Inc./Tallyplot.conf"},
        {nullptr, "/home/me", "/home/me/.config/Quorvane, Inc./Tallyplot.conf"},
        {"", "/home/me", "/home/me/.config/Quorvane, Inc./Tallyplot.conf"},
        {nullptr, "", "/.config/Quorvane, Inc./Tallyplot.conf"},
    };
    auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    std::optional<std::string> xdg = saved("XDG_CONFIG_HOME");
    std::optional<std::string> home = saved("HOME");
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(UserStorePath(), c.path);
    }
    xdg ? setenv("XDG_CONFIG_HOME", xdg->c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
}
