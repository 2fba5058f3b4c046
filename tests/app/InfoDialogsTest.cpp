// About, shortcuts and contact information, from their commands; the welcome's sample tables.
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ContactDlg.h"
#include "dialogs/ShortcutsDlg.h"
#include "engine/GraphFonts.h"
#include "engine/Logo.h"
#include "platform/DataFolders.h"

TEST_F(AppTest, AboutShowsTheLogoOnWhite)
{
    Start();
    // WithDialog runs the first lambda to open the dialog and passes what opens to the second,
    // whose checks end with PressOk; the call's result must be true.
    EXPECT_TRUE(WithDialog([&] { Trigger(kCmdAbout); },
                           [&](QDialog& d) {
                               // A reference dynamic_cast throws std::bad_cast if the command
                               // opened some other dialog, so a wrong dialog fails the test
                               // instead of being checked as the wrong type.
                               auto& dlg = dynamic_cast<CAboutDlg&>(d);
                               EXPECT_EQ(dlg.windowTitle(), "About Tallyplot...");
                               const QString maker = dlg.findChild<QLabel*>("maker")->text();
                               EXPECT_TRUE(maker.startsWith(QString::fromUtf8("Quorvane, Inc.\u2122\n")))
                                   << maker.toStdString();
                               // Two newlines mean three lines: the name tested above, then the
                               // two slogan lines.
                               EXPECT_EQ(maker.count('\n'), 2) << "the name and a two-line slogan";

                               // Scaling the grab to dlg.size() keeps one image pixel per dialog
                               // unit, so positions in the grab line up with the logo's own
                               // pixels.
                               const Bitmap shown = QImageToBitmap(dlg.grab().toImage().scaled(dlg.size()));
                               const Bitmap logo = LogoBitmap();
                               // The logo's right edge must fit inside the grab, counting from
                               // kLogoOrigin's x, or At below would read past the image; rows are
                               // compared from the grab's top.
                               ASSERT_GE(shown.width, CAboutDlg::kLogoOrigin.x() + logo.width);
                               // Counting mismatches rather than stopping at the first lets a
                               // failure report how many pixels differ; each bool comparison adds
                               // 0 or 1.
                               int differing = 0;
                               for (int y = 0; y < logo.height; ++y)
                                   for (int x = 0; x < logo.width; ++x)
                                       differing += shown.At(CAboutDlg::kLogoOrigin.x() + x, y) != logo.At(x, y);
                               EXPECT_EQ(differing, 0);
                               // Points outside the logo, near the top-left corner and just below
                               // the logo by the right edge, must show the white background.
                               EXPECT_EQ(shown.At(2, 2), kWhite);
                               EXPECT_EQ(shown.At(shown.width - 3, logo.height + 4), kWhite);
                               PressOk(dlg);
                           }));
}

// Builds the logo bitmap without starting the app: first its size, then black ink in each of three
// text areas.
TEST(Logo, HoldsTheNameTheVersionLineAndTheNotice)
{
    const Bitmap logo = LogoBitmap();
    ASSERT_EQ(logo.width, 369);
    ASSERT_EQ(logo.height, 75);
    // Without that font the text is not drawn, so only the ink checks are skipped; the size checks
    // above have already run.
    if (TheGraphFonts().axisTitle.Height() == 0)
        GTEST_SKIP() << "no Tahoma font file";
    // Scans with right and bottom exclusive and returns at the first black pixel found.
    auto hasInk = [&logo](const Rect& rc) {
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (logo.At(x, y) == kBlack)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasInk(kLogoNameRect));
    EXPECT_TRUE(hasInk(kLogoVersionRect));
    EXPECT_TRUE(hasInk(kLogoNoticeRect));
}

TEST_F(AppTest, ShortcutsListTheKeysTheWindowBinds)
{
    Start();
    QString shown;
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdShortcuts); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CShortcutsDlg&>(d);
                               EXPECT_EQ(dlg.windowTitle(), "Tallyplot Keyboard Shortcuts");
                               // Gathers every label's text, each followed by a newline, so a
                               // listing can be searched without knowing which label holds it.
                               for (QLabel* pLabel : dlg.findChildren<QLabel*>())
                                   shown += pLabel->text() + "\n";
                               PressOk(dlg);
                           }));

    EXPECT_TRUE(shown.contains("Selecting Graph Types:\n\nAlt + B\tBar\nAlt + C\tColumn\nAlt + D\tDescriptive Bar\n"
                               "Alt + K\tStock\nAlt + L\tLine\nAlt + P\tPie\nAlt + S\tScatter/Line"));
    EXPECT_TRUE(shown.contains("Autoscaling disabled:\n\nCtrl + <=  Decrease digits displayed\n"
                               "Ctrl + =>  Increase digits displayed"));
    // Each row ties the text shown to the key in Qt's portable form and to the command bound to
    // it; paste and copy each appear twice because two keys reach them.
    const struct {
        const char* listed;   // as the dialog writes it
        const char* key;      // as the window binds it
        int command;
    } kKeys[] = {
        {"Alt + B", "Alt+B", kCmdBar},
        {"Alt + C", "Alt+C", kCmdColumn},
        {"Alt + D", "Alt+D", kCmdDescBar},
        {"Alt + K", "Alt+K", kCmdStock},
        {"Alt + L", "Alt+L", kCmdLine},
        {"Alt + P", "Alt+P", kCmdPie},
        {"Alt + S", "Alt+S", kCmdScatter},
        {"Ctrl + <=", "Ctrl+Left", kCmdFewerDigits},
        {"Ctrl + =>", "Ctrl+Right", kCmdMoreDigits},
        {"Ctrl + V", "Ctrl+V", kCmdPaste},
        {"Shift + Insert", "Shift+Ins", kCmdPaste},
        {"Ctrl + C", "Ctrl+C", kCmdSendToClipboard},
        {"Ctrl + Insert", "Ctrl+Ins", kCmdSendToClipboard},
        {"F1", "F1", kCmdHelpTopics},
        {"Alt + ?", "Alt+?", kCmdAbout},
    };
    for (const auto& k : kKeys) {
        EXPECT_TRUE(shown.contains(k.listed)) << k.listed;
        // PortableText parsing is locale-independent, and contains() accepts the key anywhere in
        // the action's list, so commands with two keys pass for both.
        EXPECT_TRUE(Action(k.command).shortcuts().contains(QKeySequence::fromString(k.key, QKeySequence::PortableText)))
            << k.key;
    }
    // Alt+H is claimed by the window itself, ahead of the Help menu's mnemonic.
    EXPECT_TRUE(shown.contains("F1, Alt + H\tHelp topics"));
    // Clearing first means the count afterwards is what Alt+H alone caused, which must be exactly
    // one help request.
    platform.helpUrls.clear();
    QTest::keyClick(frame.get(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(platform.helpUrls.size(), 1u);
}

TEST_F(AppTest, ContactValuesStandBesideTheirLabels)
{
    Start();
    EXPECT_TRUE(WithDialog(
        [&] { Trigger(kCmdContactInfo); },
        [&](QDialog& d) {
            auto& dlg = dynamic_cast<CContactDlg&>(d);
            EXPECT_EQ(dlg.windowTitle(), "Contact Information");
            EXPECT_EQ(
                Ctl<QLabel>(dlg, 1080).text(),
                "For more information, or details on placing an order for Tallyplot, please visit our website at:");
            EXPECT_EQ(Ctl<QLabel>(dlg, 1081).text(), "or contact Quorvane at one of the following:");
            QLabel& website = Ctl<QLabel>(dlg, 1079);
            EXPECT_TRUE(website.text().endsWith("example.com")) << website.text().toStdString();
            EXPECT_TRUE(website.font().bold());
            EXPECT_EQ(website.font().pointSize(), 10);

            // The label column is found by object name and the values through Ctl; the four labels
            // must pair with the first four value lines.
            QLabel& labels = *dlg.findChild<QLabel*>("contactLabels");
            QLabel& values = Ctl<QLabel>(dlg, 1082);
            EXPECT_EQ(labels.text(), "Email:\nTel:\nFacsimile:\nMail:");
            const QStringList lines = values.text().split('\n');
            // Stops the test before the indexing below could run past a shorter list.
            ASSERT_GE(lines.size(), 4);
            EXPECT_EQ(lines[0], "tallyplot@quorvane.example.com");
            EXPECT_TRUE(lines[1].contains(" 555 ")) << lines[1].toStdString();
            EXPECT_TRUE(lines[2].contains(" 555 ")) << lines[2].toStdString();
            EXPECT_EQ(lines[3], "Quorvane, Inc.");
            // Same first line, same line spacing: each value beside its label.
            EXPECT_EQ(labels.y(), values.y());
            // The same font gives the same line height, so with equal tops and top alignment each
            // value line stays level with its label.
            EXPECT_EQ(labels.font(), values.font());
            EXPECT_EQ(labels.alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
            EXPECT_EQ(values.alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
            PressOk(dlg);
        }));
}

TEST_F(AppTest, WelcomeNamesTheFolderThatHoldsASampleTablePerGraphType)
{
    // The samples are checked before starting, so a missing file fails here whatever the message
    // says.
    const QString folder = ExamplesFolder();
    for (const char* name : {"column", "bar", "descbar", "pie", "scatter", "line", "stock"})
        EXPECT_TRUE(QFile::exists(folder + "/" + name + ".tsv")) << name;

    Start(true);
    ASSERT_EQ(platform.messages.size(), 1u);
    // Adjacent literals join into one string; the folder is then appended in the platform's native
    // separators, as the message shows it.
    const std::string expected =
        "Welcome to Tallyplot Version 1.51!\n\nTo help familiarize yourself with the operation of Tallyplot, be sure "
        "to "
        "visit the online help and load the sample spreadsheet data files included in the folder " +
        QDir::toNativeSeparators(folder).toStdString() + ".";
    EXPECT_EQ(platform.messages[0].text, expected);
}
