#pragma once
// The desktop program's store: QSettings in its native format for organisation
// "Quorvane, Inc." and application "Tallyplot", one group per section. Reads follow the
// same rules as CIniProfileStore, which reads the same file without Qt.
#include <memory>
#include <string>

#include "settings/ProfileStore.h"

class QSettings;

class CQtProfileStore : public IProfileStore {
public:
    CQtProfileStore();
    // Uses the given file in QSettings' INI format (tests).
    explicit CQtProfileStore(const std::string& path);
    ~CQtProfileStore() override;

    int GetInt(std::string_view section, std::string_view name, int def) override;
    std::string GetString(std::string_view section, std::string_view name, std::string_view def) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override;

    // Writes pending changes to the file now (they are also written, silently, on
    // destruction). False when the file could not be written or read, with the reason.
    bool Sync(std::string* reason = nullptr);
    // The file behind the store.
    std::string Path() const;

private:
    std::unique_ptr<QSettings> m_pSettings;
};
