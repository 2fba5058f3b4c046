/*
 * Each of the four read and write overrides appends one log entry and then forwards to
 * CMemoryProfileStore. Tests can therefore check which keys were touched and in what order, while
 * values behave as in the memory store.
 */
#pragma once
// A memory store that logs every access as "R Section/Name" or "W Section/Name".
#include <string>
#include <vector>

#include "settings/ProfileStore.h"

class CRecordingStore : public CMemoryProfileStore {
public:
    int GetInt(std::string_view section, std::string_view name, int def) override
    {
        Log('R', section, name);
        return CMemoryProfileStore::GetInt(section, name, def);
    }
    std::string GetString(std::string_view section, std::string_view name, std::string_view def) override
    {
        Log('R', section, name);
        return CMemoryProfileStore::GetString(section, name, def);
    }
    void WriteInt(std::string_view section, std::string_view name, int value) override
    {
        Log('W', section, name);
        // The int is stored as its decimal text, so -12 becomes "-12", which the memory store's
        // GetInt reads back.
        CMemoryProfileStore::WriteString(section, name, std::to_string(value));
    }
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override
    {
        Log('W', section, name);
        CMemoryProfileStore::WriteString(section, name, value);
    }

    // Public so that tests can inspect the log and clear it between phases.
    std::vector<std::string> log;

private:
    // Builds entries such as "W Preferences/Width".
    void Log(char op, std::string_view section, std::string_view name)
    {
        log.push_back(std::string(1, op) + " " + std::string(section) + "/" + std::string(name));
    }
};
