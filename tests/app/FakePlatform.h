#pragma once
// The platform as the tests script it: message boxes and save dialogs answer from queues
// and are recorded; help pages are recorded instead of opened; the screen and display are
// what the test says. The clipboard is the real (in-process) one, with failures to order.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/QtPlatform.h"

class CFakeClipboard : public IClipboardSource {
public:
    bool Open() override { return !locked; }
    void Close() override {}
    bool HasUnicodeText() override { return m_real.HasUnicodeText(); }
    std::optional<std::u16string> GetUnicodeText() override
    {
        return unreadable ? std::nullopt : m_real.GetUnicodeText();
    }

    bool locked = false;
    bool unreadable = false;

private:
    CQtClipboardSource m_real;
};

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageButtons buttons;
    MessageIcon icon;
};

struct SaveDialogCall {
    std::string title;
    std::string initialPath;
    std::string filter;
};

class CFakePlatform : public CQtPlatform {
public:
    // An OK-only box with no queued answer is answered OK; a question with none fails the test.
    int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MessageButtons buttons,
                   MessageIcon icon) override;
    // Hands back the queued paths as typed, with the queued filter (the first when none is
    // queued); an empty queue cancels.
    std::optional<std::string> GetSaveFileName(QWidget* owner, const std::string& title, const std::string& initialPath,
                                               const std::string& filter,
                                               std::string* pSelectedFilter = nullptr) override;
    // Hands back the queued paths; an empty queue cancels.
    std::optional<std::string> GetOpenFileName(QWidget* owner, const std::string& title,
                                               const std::string& initialFolder, const std::string& filter) override;
    // Records the page; a browser that does not start when the test says so.
    bool OpenHelp(const std::string& url) override
    {
        helpUrls.push_back(url);
        return browserStarts;
    }
    bool IsSystemTrayAvailable() override { return trayAvailable; }
    ScreenMetrics GetScreenMetrics() override { return screen; }
    int DisplayBitsPerPixel() override { return displayBits; }
    void Beep() override { ++beeps; }
    IClipboardSource& Clipboard() override { return clipboard; }

    std::deque<int> answers;
    std::deque<std::optional<std::string>> savePaths;
    std::deque<std::string> saveFilters;
    std::deque<std::optional<std::string>> openPaths;
    std::vector<SaveDialogCall> openDialogs;
    std::vector<ShownMessage> messages;
    std::vector<SaveDialogCall> saveDialogs;
    std::vector<std::string> helpUrls;
    ScreenMetrics screen{1280, 800, 1280, 760, 24};
    int displayBits = 24;
    int beeps = 0;
    bool browserStarts = true;
    bool trayAvailable = true;
    CFakeClipboard clipboard;
};
