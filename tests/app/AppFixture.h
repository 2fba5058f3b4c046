#pragma once
// A main window over an in-memory store and the scripted platform, shown and active, so
// that actions, keys and paints run as in the program.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "FakePlatform.h"
#include "app/MainFrame.h"
#include "app/TallyplotView.h"
#include "dialogs/Dialog.h"
#include "engine/SettingsMirrors.h"
#include "platform/BitmapImage.h"
#include "settings/ProfileStore.h"

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPlatform(&platform);
        Mirrors() = SettingsMirrors{};
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        CDialog::SetCreationHook(nullptr);
        frame.reset();
        SetPlatform(nullptr);
    }

    // Builds the window and finishes start-up. Unless the test wants a first run, the store
    // already holds the current version, so no welcome is shown.
    CMainFrame& Start(bool firstRun = false)
    {
        if (!firstRun && !store.Contains("Preferences", "Version"))
            store.WriteString("Preferences", "Version", "1.51");
        frame = std::make_unique<CMainFrame>(store);
        frame->show();
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        View().OnInitialUpdate();
        return *frame;
    }

    CTallyplotView& View() { return *frame->GetView(); }
    QAction& Action(int command) { return *frame->Action(command); }
    void Trigger(int command) { frame->Action(command)->trigger(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&View(), key, modifiers);
    }
    // Runs the paint that the last command asked for, and whatever it posted.
    void Paint()
    {
        View().repaint();
        QCoreApplication::processEvents();
    }
    // What the view shows, one image pixel per view pixel.
    Bitmap Screen() { return QImageToBitmap(View().grab().toImage()); }

    static void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static void SetClipboardImageOnly()
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(image);
    }
    // Puts text on the clipboard and pastes it with Ctrl+D.
    void PasteText(const QString& text)
    {
        SetClipboardText(text);
        Key(Qt::Key_D, Qt::ControlModifier);
    }

    // Presses Ctrl+key in the main window, as the user would once a dialog has closed, and
    // acts on the dialog the command opens; false when none opened.
    bool Command(Qt::Key key, const std::function<void(QDialog&)>& act)
    {
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        m_nRendersBeforeCommand = View().RenderCount();
        return WithDialog([&] { Key(key, Qt::ControlModifier); }, act);
    }
    // Whether the graph has been rendered anew since the last Command (paints first).
    bool Repainted()
    {
        Paint();
        return View().RenderCount() > m_nRendersBeforeCommand;
    }

    CFakePlatform platform;
    CMemoryProfileStore store;
    std::unique_ptr<CMainFrame> frame;

private:
    int m_nRendersBeforeCommand = 0;
};
