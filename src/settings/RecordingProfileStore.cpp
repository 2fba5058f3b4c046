/*
 * Each read records its (section, name) in a set before forwarding, so a name read twice is listed
 * once. Writes are forwarded without being recorded.
 */
#include "settings/RecordingProfileStore.h"

int CRecordingProfileStore::GetInt(std::string_view section, std::string_view name, int def)
{
    m_read.emplace(section, name);
    return m_pInner->GetInt(section, name, def);
}

std::string CRecordingProfileStore::GetString(std::string_view section, std::string_view name, std::string_view def)
{
    m_read.emplace(section, name);
    return m_pInner->GetString(section, name, def);
}

// Writes are left out of the set, so ReadKeys lists only the names some record asked for.
void CRecordingProfileStore::WriteInt(std::string_view section, std::string_view name, int value)
{
    m_pInner->WriteInt(section, name, value);
}

void CRecordingProfileStore::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    m_pInner->WriteString(section, name, value);
}
