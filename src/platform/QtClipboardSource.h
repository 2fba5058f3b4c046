#pragma once
// The desktop clipboard as the import reads it: its plain text, with the line breaks of
// other programs (LF, CR LF, a final break) turned into the import's CR LF rows.
#include <optional>
#include <string>
#include <string_view>

#include "data/ClipboardSource.h"

class QString;

class CQtClipboardSource : public IClipboardSource {
public:
    // The desktop clipboard has no lock, so opening always succeeds.
    bool Open() override { return true; }
    void Close() override {}
    // True when the clipboard offers plain text in a form the import reads (see
    // IsUtf8PlainText), or file names as text.
    bool HasUnicodeText() override;
    // nullopt when the text could not be read: the owner did not deliver it (a stuck or slow
    // program makes the read time out and come back with nothing), or no text is offered.
    std::optional<std::u16string> GetUnicodeText() override;
};

std::u16string ImportText(const QString& text);

// True for text/plain with a UTF-8 charset or none: "text/plain", "text/plain;charset=utf-8",
// "text/plain; charset=\"UTF-8\"", "text/plain;format=flowed". Names are case-insensitive.
bool IsUtf8PlainText(std::string_view mimeType);
