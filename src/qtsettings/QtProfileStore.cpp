/*
 * Keeps settings in QSettings and turns each section and name into the key "section/name", so each
 * section becomes a QSettings group. Reads accept integers or text and otherwise return the
 * caller's default. Writes go through QSettings, and Sync forces them to the file. Sync also turns
 * QSettings' bare status into a reason, rebuilding the cause of a write failure in
 * WriteFailureReason.
 */
#include "qtsettings/QtProfileStore.h"

#include <QSaveFile>
#include <QSettings>
#include <filesystem>
#include <system_error>

#include "settings/IniProfileStore.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString Key(std::string_view section, std::string_view name) { return FromUtf8(section) + u'/' + FromUtf8(name); }

// QSettings says only that the file could not be written; the system's reason is found
// by repeating the steps that failed: making the folder, then a file in it.
std::string WriteFailureReason(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to make, and a folder that already exists is not an error.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.message();
    // QSaveFile writes to a temporary file and cancelWriting discards it, so the probe leaves any
    // existing settings file as it was. When the probe succeeds no cause is found, and a general
    // text is returned.
    QSaveFile probe(QString::fromStdString(path));
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString().toStdString();
    probe.cancelWriting();
    return "the file could not be written";
}

}   // namespace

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
    // A native store can hand back an Int, while an INI file gives text such as "42". Any other
    // type, or text that ParseProfileInt rejects, yields def.
    switch (value.typeId()) {
    case QMetaType::Int: return value.toInt();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // QVariant's own conversion wraps numbers beyond the range of int.
        return ParseProfileInt(value.toString().toStdString()).value_or(def);
    default: return def;
    }
}

std::string CQtProfileStore::GetString(std::string_view section, std::string_view name, std::string_view def)
{
    QVariant value = m_pSettings->value(Key(section, name));
    // A stored integer comes back as its decimal text; a missing key is an invalid QVariant and
    // yields def.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::QString:
    case QMetaType::QByteArray: return value.toString().toStdString();
    default: return std::string(def);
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

bool CQtProfileStore::Sync(std::string* reason)
{
    m_pSettings->sync();
    switch (m_pSettings->status()) {
    case QSettings::NoError: return true;
    case QSettings::FormatError:
        if (reason)
            *reason = "the existing file could not be read";
        return false;
    // Only AccessError falls through to look for the system's reason. reason may be null, in which
    // case only the result is reported.
    case QSettings::AccessError: break;
    }
    if (reason)
        *reason = WriteFailureReason(Path());
    return false;
}

std::string CQtProfileStore::Path() const { return m_pSettings->fileName().toStdString(); }
