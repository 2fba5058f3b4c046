// Start-up from an empty store, the first-run welcome, the splash, and the settings at exit.
#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "app/CommandIds.h"
#include "app/TallyplotApp.h"
#include "engine/Splash.h"
#include "qtsettings/QtProfileStore.h"
#include "settings/IniProfileStore.h"

namespace {

// Only the opening of the welcome is compared, with starts_with; the text goes on after "the
// folder ".
constexpr const char* kWelcomeStart =
    "Welcome to Tallyplot Version 1.51!\n\nTo help familiarize yourself with the operation of Tallyplot, be sure to "
    "visit the online help and load the sample spreadsheet data files included in the folder ";

}   // namespace

TEST_F(AppTest, FirstRunShowsTheWelcomeTheScatterTypeAndTheSplash)
{
    Start(true);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Tallyplot\u2122"));
    // Exactly one message box may appear on the first run: the welcome, with only an OK button and
    // no icon.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.starts_with(kWelcomeStart)) << platform.messages[0].text;
    EXPECT_EQ(platform.messages[0].caption, "Quorvane Tallyplot v1.51");
    EXPECT_EQ(platform.messages[0].buttons, kMbOk);
    EXPECT_EQ(platform.messages[0].icon, kMbIconNone);

    // The first run picks graph type 5, and the scatter command's action must show it checked.
    EXPECT_EQ(View().GetGraphType(), 5);
    EXPECT_TRUE(Action(kCmdScatter).isChecked());

    // The splash, centred in the view, on white.
    const Bitmap screen = Screen();
    const Bitmap splash = SplashBitmap();
    // The splash is centred by halving the spare room: a 480-wide screen and a 200-wide splash
    // give left = 140.
    const int left = (screen.width - splash.width) / 2, top = (screen.height - splash.height) / 2;
    // A negative offset would mean the splash is larger than the screen, and At would be asked for
    // pixels outside it.
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    // Mismatches are counted instead of asserted one by one, so a failure reports how many pixels
    // differ and not thousands of lines.
    int differing = 0;
    for (int y = 0; y < splash.height; ++y)
        for (int x = 0; x < splash.width; ++x)
            differing += screen.At(left + x, top + y) != splash.At(x, y);
    EXPECT_EQ(differing, 0);
    // The opposite corners lie outside the splash and must keep the white background.
    EXPECT_EQ(screen.At(0, 0), kWhite);
    EXPECT_EQ(screen.At(screen.width - 1, screen.height - 1), kWhite);
}

TEST_F(AppTest, ExitWritesThePreferencesAndTheWelcomeShowsOncePerVersion)
{
    Start(true);
    Key(Qt::Key_P, Qt::AltModifier);
    Trigger(kCmdExit);   // closes the window; the test's window is destroyed as the program's would be
    // The store is read only after the window is destroyed, since the assertions below expect what
    // exit left in it.
    frame.reset();
    EXPECT_EQ(store.GetString("Preferences", "Version", ""), "1.51");
    EXPECT_EQ(store.GetInt("Preferences", "ImageFile", 1), 0);
    // Type 4 is what Alt+P left; the default of 0 passed here makes a missing key fail.
    EXPECT_EQ(store.GetInt("Preferences", "Type", 0), 4);
    EXPECT_EQ(store.GetString("Preferences", "SaveFolder", ""), "\\My Documents");
    EXPECT_EQ(store.GetInt("Preferences", "Width", 0), 480);

    // A stored version equal to the running one shows no welcome; an older one shows it once.
    const struct {
        const char* storedVersion;
        size_t welcomes;
    } kCases[] = {
        {"1.51", 0},
        {"1.50", 1},
    };
    for (const auto& c : kCases) {
        platform.messages.clear();
        // This overwrites the Version that exit wrote, so each run starts from the case's stored
        // version.
        store.WriteString("Preferences", "Version", c.storedVersion);
        Start();
        EXPECT_EQ(platform.messages.size(), c.welcomes) << c.storedVersion;
        // The type saved at the first exit carries over into every later start.
        EXPECT_EQ(View().GetGraphType(), 4);
        // Each start builds a new frame, so the previous one is destroyed first.
        frame.reset();
    }
}

TEST_F(AppTest, DenseScreenShowsEachPixelAsABlock)
{
    Start();
    // The plain grab is at ratio 1, in the same RGB32 format as the dense image, so the two
    // compare pixel for pixel.
    const QImage plain = View().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage dense(View().size() * 2, QImage::Format_RGB32);
    // Ratio 2 makes render paint the view into the doubled image; the ratio goes back to 1 before
    // the comparison.
    dense.setDevicePixelRatio(2);
    View().render(&dense);
    dense.setDevicePixelRatio(1);
    // FastTransformation copies each pixel into a 2 by 2 block with no smoothing, so any blended
    // edge in the dense render fails.
    EXPECT_EQ(dense, plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

TEST_F(AppTest, SettingsThatCannotBeWrittenAreToldOnceAtExit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    // Root may write into a read-only folder, but nobody can make a folder inside a file.
    std::ofstream(root / "file") << "x";
    const struct {
        const char* what;
        std::filesystem::path path;
        const char* reason;   // nullptr: written
    } kCases[] = {
        {"a folder that can be made", root / "new" / "Tallyplot.conf", nullptr},
        {"a folder inside a file", root / "file" / "Tallyplot.conf", "Not a directory"},
        {"a file that is a folder", root, "Filename refers to a directory"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        // Each case gets its own store at its path, so a failed write in one case cannot affect
        // the next.
        CQtProfileStore qtStore(c.path.string());
        CMainFrame(qtStore).GetView();   // the records save themselves into the store when destroyed
        // SaveSettings must report success exactly when the case expects the file to be written.
        EXPECT_EQ(CTallyplotApp::SaveSettings(qtStore), c.reason == nullptr);
        if (c.reason == nullptr) {
            EXPECT_TRUE(platform.messages.empty());
            // The file is read back through a separate INI store, which checks what reached the
            // disk and not what the Qt store holds in memory.
            EXPECT_EQ(CIniProfileStore(c.path.string()).GetString("Preferences", "Version", ""), "1.51");
            continue;
        }
        ASSERT_EQ(platform.messages.size(), 1u);
        // The text is the fixed sentence, a line break, the path, a line break and the system's
        // reason, e.g. ".../file/Tallyplot.conf" then "Not a directory".
        EXPECT_EQ(platform.messages[0].text,
                  "Unable to save settings to file; the changes of this session are lost.\n" + c.path.string() + "\n" +
                      c.reason);
        EXPECT_EQ(platform.messages[0].caption, "Tallyplot Error");
        EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);
    }
}
