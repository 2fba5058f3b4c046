/*
 * Declares CQtPlatform, the IPlatform whose methods forward to Qt Widgets; its only state is the
 * clipboard reader.
 */
#pragma once
// The platform services on the desktop, through Qt Widgets.
#include "platform/Platform.h"
#include "platform/QtClipboardSource.h"

class CQtPlatform : public IPlatform {
public:
    int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MessageButtons buttons,
                   MessageIcon icon) override;
    std::optional<std::string> GetSaveFileName(QWidget* owner, const std::string& title, const std::string& initialPath,
                                               const std::string& filter,
                                               std::string* pSelectedFilter = nullptr) override;
    std::optional<std::string> GetOpenFileName(QWidget* owner, const std::string& title,
                                               const std::string& initialFolder, const std::string& filter) override;
    bool OpenHelp(const std::string& url) override;
    bool IsSystemTrayAvailable() override;
    ScreenMetrics GetScreenMetrics() override;
    int DisplayBitsPerPixel() override;
    void Beep() override;
    IClipboardSource& Clipboard() override { return m_clipboard; }
    bool SetClipboardImage(const std::vector<uint8_t>& bmpFile, const QImage& image) override;

private:
    // Owned by the platform, so the reference Clipboard returns stays valid for as long as this
    // object does; ThePlatform's own instance lasts until the process ends.
    CQtClipboardSource m_clipboard;
};
