#pragma once
// The per-user key/value store behind every settings record: named sections of named
// integer and string values. Strings are UTF-8. A missing or unreadable value reads as
// the default; reading never creates a value; writes report nothing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class IProfileStore {
public:
    virtual ~IProfileStore() = default;
    virtual int GetInt(std::string_view section, std::string_view name, int def) = 0;
    virtual std::string GetString(std::string_view section, std::string_view name, std::string_view def) = 0;
    virtual void WriteInt(std::string_view section, std::string_view name, int value) = 0;
    virtual void WriteString(std::string_view section, std::string_view name, std::string_view value) = 0;
};

// The integer a stored text holds: optional sign and decimal digits, surrounded by white
// space at most, within the range of int. allowHex also takes 0x followed by hex digits.
std::optional<int> ParseProfileInt(std::string_view text, bool allowHex = false);

// A store in memory, for tests. Every value is kept as text, the way the file keeps it, so
// a test can plant a damaged value with WriteString and read it with GetInt.
class CMemoryProfileStore : public IProfileStore {
public:
    int GetInt(std::string_view section, std::string_view name, int def) override;
    std::string GetString(std::string_view section, std::string_view name, std::string_view def) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override;

    bool Contains(std::string_view section, std::string_view name) const;
    size_t Size() const { return m_values.size(); }
    void Clear() { m_values.clear(); }

private:
    using Key = std::pair<std::string, std::string>;
    using KeyView = std::pair<std::string_view, std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const { return a < b; }
    };
    const std::string* Find(std::string_view section, std::string_view name) const;

    std::map<Key, std::string, KeyLess> m_values;
};
