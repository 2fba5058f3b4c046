#pragma once
// A store that passes every call to another and remembers which (section, name) pairs were
// read: the settings records built over it tell, by reading, which names they know.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "settings/ProfileStore.h"

class CRecordingProfileStore : public IProfileStore {
public:
    explicit CRecordingProfileStore(IProfileStore& inner) : m_pInner(&inner) {}

    int GetInt(std::string_view section, std::string_view name, int def) override;
    std::string GetString(std::string_view section, std::string_view name, std::string_view def) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override;

    using Key = std::pair<std::string, std::string>;
    const std::set<Key>& ReadKeys() const { return m_read; }

private:
    IProfileStore* m_pInner;
    std::set<Key> m_read;
};
