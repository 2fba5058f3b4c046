#pragma once
// Access to one section of the profile store; the base of the preferences record and of
// every graph options record. The store is passed in rather than found through a global,
// and must outlive the section (records write themselves back when destroyed).
#include <string>

#include "settings/ProfileStore.h"

class CProfileSection {
public:
    explicit CProfileSection(IProfileStore& store) : m_pStore(&store) {}
    virtual ~CProfileSection() = default;

    CProfileSection(const CProfileSection&) = delete;
    CProfileSection& operator=(const CProfileSection&) = delete;

    void SetSection(std::string name) { m_strSection = std::move(name); }
    const std::string& Section() const { return m_strSection; }

    int GetInt(std::string name, int def) const { return m_pStore->GetInt(m_strSection, name, def); }
    std::string GetString(std::string name, std::string def) const
    {
        return m_pStore->GetString(m_strSection, name, def);
    }
    void WriteInt(std::string name, int value) const { m_pStore->WriteInt(m_strSection, name, value); }
    void WriteString(std::string name, std::string value) const { m_pStore->WriteString(m_strSection, name, value); }

protected:
    IProfileStore& Store() const { return *m_pStore; }

private:
    IProfileStore* m_pStore;
    std::string m_strSection;
};
