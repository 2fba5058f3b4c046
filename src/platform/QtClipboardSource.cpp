/*
 * Reads the desktop clipboard's plain text for the import. It prefers Qt's own text, and otherwise
 * takes the raw bytes of another text/plain variant whose charset is UTF-8 or unset; both routes
 * end in ImportTextFromUtf8. IsUtf8PlainText parses a MIME type by hand: it compares the base
 * type, then each ';' parameter, case-insensitively until a charset decides. HasUnicodeText and
 * GetUnicodeText use the same two tests, so text reported as present is text that GetUnicodeText
 * tries to read.
 */
#include "platform/QtClipboardSource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "base/TextConvert.h"
#include "data/LineBreaks.h"

namespace {

// Only spaces and tabs are stripped; any other whitespace stays part of the name or value.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII A-Z are folded, by adding 32; every other byte, UTF-8 ones included, must
        // match exactly.
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] + 32) : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? char(b[i] + 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// The text/plain variant other than plain "text/plain" that the clipboard offers, empty when
// there is none.
QString Utf8TextFormat(const QMimeData& data)
{
    // The exact string "text/plain" is skipped because hasText and text already read it; the first
    // other matching format in the clipboard's order wins.
    for (const QString& format : data.formats())
        if (format != QLatin1String("text/plain") && IsUtf8PlainText(format.toStdString()))
            return format;
    return {};
}

}   // namespace

bool IsUtf8PlainText(std::string_view mimeType)
{
    size_t semicolon = mimeType.find(';');
    if (!EqualsNoCase(Trimmed(mimeType.substr(0, semicolon)), "text/plain"))
        return false;
    // Example: "text/plain; charset=\"UTF-8\"" drops everything up to the semicolon, finds the
    // name "charset" and the value "\"UTF-8\"", strips the quotes and returns true. Parameters
    // without '=' or with another name are skipped, the first charset decides, and no charset at
    // all counts as UTF-8.
    while (semicolon != std::string_view::npos) {
        mimeType.remove_prefix(semicolon + 1);
        semicolon = mimeType.find(';');
        const std::string_view parameter = mimeType.substr(0, semicolon);
        const size_t equals = parameter.find('=');
        if (equals == std::string_view::npos || !EqualsNoCase(Trimmed(parameter.substr(0, equals)), "charset"))
            continue;
        std::string_view charset = Trimmed(parameter.substr(equals + 1));
        if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"')
            charset = charset.substr(1, charset.size() - 2);
        return EqualsNoCase(charset, "utf-8") || EqualsNoCase(charset, "utf8");
    }
    return true;
}

bool CQtClipboardSource::HasUnicodeText()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    return pData != nullptr && (pData->hasText() || !Utf8TextFormat(*pData).isEmpty());
}

std::optional<std::u16string> CQtClipboardSource::GetUnicodeText()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    if (pData == nullptr)
        return std::nullopt;
    // A read that fails or times out comes back null, not as an empty text.
    if (pData->hasText()) {
        const QString text = pData->text();
        if (text.isNull())
            return std::nullopt;
        return ImportText(text);
    }
    const QString format = Utf8TextFormat(*pData);
    if (format.isEmpty())
        return std::nullopt;
    const QByteArray bytes = pData->data(format);
    if (bytes.isNull())
        return std::nullopt;
    return ImportTextFromUtf8(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// QString::toStdString gives UTF-8, so text Qt has decoded goes through the same import as raw
// clipboard bytes.
std::u16string ImportText(const QString& text) { return ImportTextFromUtf8(text.toStdString()); }
