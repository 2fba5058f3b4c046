#pragma once
// The desktop services the shell needs, behind one small interface: Qt provides them in the
// program (CQtPlatform), and tests script every answer. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IClipboardSource;
class QImage;
class QWidget;

enum MessageButtons { kMbOk, kMbYesNo, kMbYesNoCancel };
enum MessageIcon { kMbIconNone, kMbIconExclamation };
// What a message box returns: the button pressed (closing the box counts as Cancel, or as
// No where there is no Cancel, or as OK where OK is the only button).
enum MessageResult { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

struct ScreenMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int workWidth = 0;   // the screen less panels and task bars
    int workHeight = 0;
    int captionHeight = 0;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Blocks until answered.
    virtual int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MessageButtons buttons,
                           MessageIcon icon) = 0;
    // The name typed in the save dialog exactly as typed (quotes, '*' and '?' included: never
    // a list of names nor a filter), joined to the folder the dialog shows; nullopt when the
    // user cancelled. filter has Qt's form, "Bitmap Image (*.bmp)", several joined by ";;";
    // the one selected when the user accepted goes to pSelectedFilter when given. The dialog
    // does not ask about an existing file: the caller asks once it has made the final name.
    virtual std::optional<std::string> GetSaveFileName(QWidget* owner, const std::string& title,
                                                       const std::string& initialPath, const std::string& filter,
                                                       std::string* pSelectedFilter = nullptr) = 0;
    // An existing file chosen in an open dialog starting in initialFolder; nullopt when the
    // user cancelled.
    virtual std::optional<std::string> GetOpenFileName(QWidget* owner, const std::string& title,
                                                       const std::string& initialFolder, const std::string& filter) = 0;
    // Opens a help page in the desktop's browser; false when no browser could be started.
    virtual bool OpenHelp(const std::string& url) = 0;
    // Whether the desktop shows tray icons (a status-notifier host or a system tray runs).
    virtual bool IsSystemTrayAvailable() = 0;

    virtual ScreenMetrics GetScreenMetrics() = 0;
    virtual int DisplayBitsPerPixel() = 0;
    // The desktop's default alert sound.
    virtual void Beep() = 0;

    // Clipboard text in, the import's way.
    virtual IClipboardSource& Clipboard() = 0;
    // Replaces the clipboard's contents with the bitmap file bytes (as "image/bmp") and the
    // same picture as an ordinary image. False when the clipboard could not be reached.
    virtual bool SetClipboardImage(const std::vector<uint8_t>& bmpFile, const QImage& image) = 0;
};

// The process's platform; the program installs the Qt one at start-up, tests their fake.
IPlatform& ThePlatform();
void SetPlatform(IPlatform* platform);
