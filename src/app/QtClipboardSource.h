#pragma once
// The desktop clipboard as the import reads it: its plain text, with the line breaks of
// other programs (LF, CR LF, a final break) turned into the import's CR LF rows.
#include <optional>
#include <string>

#include "data/ClipboardSource.h"

class QString;

class CQtClipboardSource : public IClipboardSource {
public:
    // The desktop clipboard has no lock, so opening always succeeds.
    bool Open() override { return true; }
    void Close() override {}
    bool HasUnicodeText() override;
    std::optional<std::u16string> GetUnicodeText() override;
};

std::u16string ImportText(const QString& text);
