#include "qtsettings/QtProfileStore.h"

#include <QSettings>

#include "settings/IniProfileStore.h"

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Key(std::string_view section, std::string_view name)
{
    return FromUtf8(section) + u'/' + FromUtf8(name);
}

}  // namespace

CQtProfileStore::CQtProfileStore()
    : m_pSettings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, FromUtf8(kCompanyName),
                                              FromUtf8(kApplicationName)))
{
    // One file, as the command-line renderer reads it: no organisation-wide or system fallbacks.
    m_pSettings->setFallbacksEnabled(false);
}

CQtProfileStore::CQtProfileStore(const std::string& path)
    : m_pSettings(std::make_unique<QSettings>(QString::fromStdString(path), QSettings::IniFormat))
{
    m_pSettings->setFallbacksEnabled(false);
}

CQtProfileStore::~CQtProfileStore() = default;

int CQtProfileStore::GetInt(std::string_view section, std::string_view name, int def)
{
    QVariant value = m_pSettings->value(Key(section, name));
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // QVariant's own conversion wraps numbers beyond the range of int.
        return ParseProfileInt(value.toString().toStdString()).value_or(def);
    default:
        return def;
    }
}

std::string CQtProfileStore::GetString(std::string_view section, std::string_view name, std::string_view def)
{
    QVariant value = m_pSettings->value(Key(section, name));
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value.toString().toStdString();
    default:
        return std::string(def);
    }
}

void CQtProfileStore::WriteInt(std::string_view section, std::string_view name, int value)
{
    m_pSettings->setValue(Key(section, name), value);
}

void CQtProfileStore::WriteString(std::string_view section, std::string_view name, std::string_view value)
{
    m_pSettings->setValue(Key(section, name), FromUtf8(value));
}

void CQtProfileStore::Sync()
{
    m_pSettings->sync();
}
