/*
 * Reads the desktop clipboard's plain text through Qt and hands it to the import as a UTF-16
 * string, or gives nullopt when the clipboard holds no text.
 */
#include "app/QtClipboardSource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "data/LineBreaks.h"
#include "base/TextConvert.h"

bool CQtClipboardSource::HasUnicodeText()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    return pData != nullptr && pData->hasText();
}

std::optional<std::u16string> CQtClipboardSource::GetUnicodeText()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    // The check is made again here rather than left to HasUnicodeText, because the clipboard can
    // change between the two calls.
    if (pData == nullptr || !pData->hasText())
        return std::nullopt;
    return ImportText(pData->text());
}

std::u16string ImportText(const QString& text)
{
    // The QString goes to UTF-8 first, and the shared UTF-8 import does the rest.
    return ImportTextFromUtf8(text.toStdString());
}
