// The main window's commands: menus, texts, keys, tool bar layouts and enable rules.
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "AppFixture.h"
#include "app/CommandIds.h"

namespace {

// Flattens a menu into one string per entry, with "-" for a separator and the action's text
// otherwise, so that a whole menu, its order and its separators are checked by one QStringList
// comparison.
QStringList MenuItems(QMenu* menu)
{
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

// Flattens a tool bar the same way, but takes each action's tool tip instead of its text, e.g.
// "Save graph as bitmap (Ctrl+S)".
QStringList BarItems(QToolBar* bar)
{
    QStringList items;
    for (QAction* action : bar->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    return items;
}

}   // namespace

TEST_F(AppTest, MenusHoldEveryCommandWithItsTextInOrder)
{
    Start();
    const QList<QAction*> menus = frame->menuBar()->actions();
    // Asserted rather than expected, so the test stops here before indexing menus[0] to menus[2].
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&Tallyplot");
    EXPECT_EQ(menus[1]->text(), "&Edit");
    EXPECT_EQ(menus[2]->text(), "&Help");
    // Each menu text holds its mnemonic ampersand and, after a tab, the shortcut shown beside it,
    // e.g. "&Open Table...\tCtrl+O".
    EXPECT_EQ(MenuItems(menus[0]->menu()),
              QStringList({"&Open Table...\tCtrl+O", "&Follow File", "&Save Graph as Bitmap...\tCtrl+S",
                           "Se&nd Graph to Clipboard\tCtrl+N", "E&rase Current Data", "-", "E&xit"}));
    EXPECT_EQ(MenuItems(menus[1]->menu()),
              QStringList({"Paste &Data from Clipboard\tCtrl+D", "&Browse Data...\tCtrl+B", "-",
                           "Graph Type...\tCtrl+T", "Graph &Properties...\tCtrl+P", "Graph Si&ze...\tCtrl+Z", "-",
                           "&General Preferences...\tCtrl+G", "&Autoscaling Preferences...\tCtrl+A",
                           "Color &Use...\tCtrl+U", "Screen Bac&kground color...\tCtrl+K"}));
    EXPECT_EQ(MenuItems(menus[2]->menu()),
              QStringList({"&Help Topics", "&Shortcuts...", "-", "&About Tallyplot...", "&Contact Info..."}));
}

TEST_F(AppTest, FullCommandBarOnAWideScreen)
{
    // This 640-wide screen is expected to give the full layout, and the 480-wide one in the next
    // test the small layout.
    platform.screen.screenWidth = 640;
    Start();
    EXPECT_FALSE(frame->IsSmallLayout());
    // The full bar begins and ends with a separator and holds four groups: file commands, edit
    // commands, the seven graph-type buttons, then About.
    EXPECT_EQ(BarItems(frame->CommandBar()),
              QStringList({"-", "Save graph as bitmap (Ctrl+S)", "Paste data from clipboard (Ctrl+D)",
                           "Send graph to clipboard (Ctrl+C)", "-", "Change size (Ctrl+Z)", "Edit properties (Ctrl+P)",
                           "Browse data (Ctrl+B)", "-", "Column", "Bar", "Descriptive Bar", "Pie", "Scatter/Line",
                           "Line", "Stock", "-", "About Tallyplot", "-"}));
}

TEST_F(AppTest, SmallCommandBarOnANarrowScreen)
{
    platform.screen.screenWidth = 480;
    Start();
    EXPECT_TRUE(frame->IsSmallLayout());
    // The small bar keeps the six file and edit commands but loses the graph-type buttons, About
    // and the separators between groups.
    EXPECT_EQ(BarItems(frame->CommandBar()),
              QStringList({"-", "Save graph as bitmap (Ctrl+S)", "Paste data from clipboard (Ctrl+D)",
                           "Send graph to clipboard (Ctrl+C)", "Change size (Ctrl+Z)", "Edit properties (Ctrl+P)",
                           "Browse data (Ctrl+B)", "-"}));
    // The graph-type keys still work without their buttons.
    Key(Qt::Key_P, Qt::AltModifier);
    // Alt+P gives type 4, the same number the key table in KeysRunTheirCommands expects for it.
    EXPECT_EQ(View().GetGraphType(), 4);
}

TEST_F(AppTest, DataCommandsAreEnabledOnlyWithData)
{
    // Text goes on the clipboard before Start so that Ctrl+D has something to paste; until then
    // the three data commands start disabled.
    SetClipboardText("1\t2");
    Start();
    for (int command : {kCmdSaveAsBitmap, kCmdSendToClipboard, kCmdEraseData})
        EXPECT_FALSE(Action(command).isEnabled()) << command;
    Key(Qt::Key_D, Qt::ControlModifier);
    for (int command : {kCmdSaveAsBitmap, kCmdSendToClipboard, kCmdEraseData})
        EXPECT_TRUE(Action(command).isEnabled()) << command;
    // Erasing through the command must disable them again, so the enable rule follows the data
    // both ways.
    Trigger(kCmdEraseData);
    EXPECT_FALSE(View().HasData());
    for (int command : {kCmdSaveAsBitmap, kCmdSendToClipboard, kCmdEraseData})
        EXPECT_FALSE(Action(command).isEnabled()) << command;
}

TEST_F(AppTest, PasteFollowsTheClipboard)
{
    Start();
    EXPECT_FALSE(Action(kCmdPaste).isEnabled());
    SetClipboardText("5");
    EXPECT_TRUE(Action(kCmdPaste).isEnabled());
    // An image-only clipboard counts as no text, and the tool bar's button must follow its
    // action's enabled state as well.
    SetClipboardImageOnly();
    EXPECT_FALSE(Action(kCmdPaste).isEnabled());
    EXPECT_FALSE(frame->CommandBar()->widgetForAction(&Action(kCmdPaste))->isEnabled());
}

TEST_F(AppTest, GraphTypeButtonsPressTheCurrentType)
{
    platform.screen.screenWidth = 640;
    Start();
    auto* button = qobject_cast<QToolButton*>(frame->CommandBar()->widgetForAction(&Action(kCmdStock)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(View().GetGraphType(), 7);
    // Clicking changes the view's graph type at once, but the store gains no Type entry until
    // exit.
    EXPECT_FALSE(store.Contains("Preferences", "Type")) << "written only at exit";
    QTest::mouseClick(button, Qt::LeftButton);   // pressing the pressed button keeps it pressed
    // Exactly one graph-type action, Stock, must remain checked after both clicks.
    for (int command : {kCmdColumn, kCmdBar, kCmdDescBar, kCmdPie, kCmdScatter, kCmdLine, kCmdStock})
        EXPECT_EQ(Action(command).isChecked(), command == kCmdStock) << command;
}

TEST_F(AppTest, KeysRunTheirCommands)
{
    Start();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int type;
    } kTypeKeys[] = {
        {Qt::Key_C, Qt::AltModifier, 1}, {Qt::Key_B, Qt::AltModifier, 2}, {Qt::Key_D, Qt::AltModifier, 3},
        {Qt::Key_P, Qt::AltModifier, 4}, {Qt::Key_S, Qt::AltModifier, 5}, {Qt::Key_L, Qt::AltModifier, 6},
        {Qt::Key_K, Qt::AltModifier, 7},
    };
    // Alt plus a letter selects types 1 to 7, in the order of the bar's buttons from Column to
    // Stock.
    for (const auto& c : kTypeKeys) {
        Key(c.key, c.modifiers);
        EXPECT_EQ(View().GetGraphType(), c.type);
    }

    // Both help keys open the contents page; Alt+H is not taken by the Help menu.
    Key(Qt::Key_F1);
    Key(Qt::Key_H, Qt::AltModifier);
    // One help URL is recorded per key, so F1 and Alt+H together make two.
    ASSERT_EQ(platform.helpUrls.size(), 2u);
    for (const std::string& url : platform.helpUrls)
        EXPECT_TRUE(url.ends_with("/Tallyplot.html")) << url;

    // Every paste key pastes; the cut keys do nothing.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool pastes;
    } kPasteKeys[] = {
        {Qt::Key_D, Qt::ControlModifier, true},     {Qt::Key_V, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ShiftModifier, true},  {Qt::Key_X, Qt::ControlModifier, false},
        {Qt::Key_Delete, Qt::ShiftModifier, false},
    };
    // Each case erases the data and refills the clipboard first, so HasData afterwards shows
    // whether that one key pasted.
    for (const auto& c : kPasteKeys) {
        View().OnEraseData();
        SetClipboardText("1\t2");
        Key(c.key, c.modifiers);
        EXPECT_EQ(View().HasData(), c.pastes) << c.key;
    }
}

// Alt+H opens the help contents wherever the keyboard is, also once a tap of Alt has put the
// menu bar in keyboard mode (where the Help menu's mnemonic would otherwise take it).
TEST_F(AppTest, AltHOpensHelpEvenWithTheMenuBarInKeyboardMode)
{
    Start();
    // Keys go to whichever widget has focus, as typing would; a failed ASSERT here returns only
    // from the lambda, not from the test.
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    };
    // The first round presses Alt+H directly; the second taps Alt alone before it.
    for (bool tapAltFirst : {false, true}) {
        platform.helpUrls.clear();
        if (tapAltFirst)
            press(Qt::Key_Alt, Qt::NoModifier);
        press(Qt::Key_H, Qt::AltModifier);
        // Lets queued event handling finish before the help URLs and popups are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(platform.helpUrls.size(), 1u) << "Alt tapped first: " << tapAltFirst;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened; Alt tapped first: " << tapAltFirst;
        // Closing any popup that did open keeps one round's failure from leaking into the next.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}
