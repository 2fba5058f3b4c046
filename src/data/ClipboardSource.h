#pragma once
// The platform clipboard, as the import needs it. The desktop app supplies the real one.
#include <optional>
#include <string>

class IClipboardSource {
public:
    virtual ~IClipboardSource() = default;

    // False when another program holds the clipboard.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Valid only between Open and Close.
    virtual bool HasUnicodeText() = 0;
    // A private copy of the Unicode text; nullopt when it could not be read.
    virtual std::optional<std::u16string> GetUnicodeText() = 0;
};
