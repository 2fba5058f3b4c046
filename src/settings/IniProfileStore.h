#pragma once
// The per-user store read straight from the file that QSettings keeps for the desktop
// program (native format on Linux, which is its INI format), without linking Qt: the
// command-line renderer must start far faster than QtCore allows.
//
// Values are kept as the file spells them and decoded on each read, so whatever the
// file holds that this program does not know survives a rewrite unchanged. A value that
// is not plain text (a list, @Invalid(), @Rect(...)) reads as the default.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/ProfileStore.h"

inline constexpr std::string_view kCompanyName = "Quorvane, Inc.";
inline constexpr std::string_view kApplicationName = "Tallyplot";

// $XDG_CONFIG_HOME/Quorvane, Inc./Tallyplot.conf, with ~/.config when XDG_CONFIG_HOME is unset.
std::string UserStorePath();

class CIniProfileStore : public IProfileStore {
public:
    enum class Mode {
        ReadWrite,
        ReadOnly,   // writes change only the copy in memory; the file is never written
    };

    // Reads the file now; a missing file is an empty store.
    explicit CIniProfileStore(std::string path, Mode mode = Mode::ReadWrite);
    // Flushes in ReadWrite mode.
    ~CIniProfileStore() override;

    CIniProfileStore(const CIniProfileStore&) = delete;
    CIniProfileStore& operator=(const CIniProfileStore&) = delete;

    int GetInt(std::string_view section, std::string_view name, int def) override;
    std::string GetString(std::string_view section, std::string_view name, std::string_view def) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override;

    // An override given on the command line: the text is kept as typed, and an integer
    // read of it also accepts hex (0x57). In ReadOnly mode it never reaches the file.
    void Set(std::string_view section, std::string_view name, std::string_view text);

    // Writes the file when something changed, through a temporary file and a rename.
    // True when the file is up to date. Never writes in ReadOnly mode, nor over a file
    // that exists but could not be read (that would lose its content).
    bool Flush(std::string* reason = nullptr);

    // Replaces the content with the given file text / the text the file would get. Reading
    // back what Serialize gives loses and changes no key: a damaged value (a quote left open,
    // a backslash at the end) is written in a form that ends on its own line.
    void Parse(std::string_view data);
    std::string Serialize() const;
    // Every (section, key) held, in file order.
    std::vector<std::pair<std::string, std::string>> Keys() const;

    const std::string& Path() const { return m_strPath; }
    bool ReadFailed() const { return m_bReadFailed; }

private:
    struct Entry {
        std::string key;
        std::string raw;   // the value as the file spells it
        bool bOverride = false;
    };
    struct Section {
        std::string name;   // "" for keys outside any group
        std::vector<Entry> entries;
    };

    const Entry* Find(std::string_view section, std::string_view name) const;
    Entry& Put(std::string_view section, std::string_view name);
    void Store(std::string_view section, std::string_view name, std::string raw, bool bOverride);

    std::string m_strPath;
    Mode m_mode;
    bool m_bReadFailed = false;
    bool m_bDirty = false;
    std::vector<Section> m_sections;
};

// The file's spelling of a string value, and back. Decoding yields false for a value that
// is not plain text.
std::string EncodeIniString(std::string_view text);
bool DecodeIniString(std::string_view raw, std::string& text);
