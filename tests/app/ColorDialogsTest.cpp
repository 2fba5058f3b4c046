// The colour dialogs: reordering the palette (Move Up, Move Down, Reset order) and choosing
// the screen background, each from its menu command.
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "dialogs/BackgroundColorDlg.h"
#include "dialogs/ColorUseDlg.h"
#include "engine/Palette.h"

namespace {

// The sixteen colour names in palette order, as both dialogs list them. A Colors preference of
// "ABCDEFGHIJKLMNOP" is this order, one letter per position, so "A" is blue and "P" is black.
const QStringList kPaletteNames = {"blue",       "yellow",    "green",    "red",         "dark blue", "light gray",
                                   "dark teal",  "white",     "purple",   "dark purple", "teal",      "dark yellow",
                                   "dark green", "dark gray", "dark red", "black"};

// Reads the item texts from top to bottom, so that a whole list order can be compared in a single
// expectation.
QStringList Names(const QListWidget& list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    return names;
}

// A click on the list's empty part, below its last item.
void ClickEmptyPart(QListWidget& list)
{
    // The list is first made 60 pixels taller than its last item's bottom, so that a point 20
    // pixels below that item lies inside the viewport whatever height the list started with. The
    // tests then expect the click to leave no item selected.
    const QRect last = list.visualItemRect(list.item(list.count() - 1));
    list.resize(list.width(), last.bottom() + 60);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, last.bottom() + 20));
}

}   // namespace

TEST_F(AppTest, ColorUseMovesColorsAndOkStoresTheOrderReadFromTheList)
{
    Start();
    // Data is pasted and painted first, so that there is a graph whose render count can show the
    // redraw that follows OK.
    PasteText("1\t2\r\n3\t4");
    Paint();
    const int renders = View().RenderCount();
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdColorUse); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CColorUseDlg&>(d);
                               EXPECT_EQ(dlg.windowTitle(), "Color Use");
                               EXPECT_EQ(dlg.ButtonRow()->button(QDialogButtonBox::Help), nullptr);
                               // Controls are found by id. In these tests 1085 is the colour list
                               // and 3 and 4 are the Up and Down buttons.
                               QListWidget& list = Ctl<QListWidget>(dlg, 1085);
                               QPushButton& up = Ctl<QPushButton>(dlg, 3);
                               QPushButton& down = Ctl<QPushButton>(dlg, 4);
                               EXPECT_EQ(Names(list), kPaletteNames);
                               EXPECT_EQ(list.currentRow(), 0);
                               EXPECT_FALSE(up.isEnabled()) << "the first item is selected";
                               EXPECT_TRUE(down.isEnabled());

                               // Black, from the bottom to the top.
                               list.setCurrentRow(15);
                               EXPECT_TRUE(up.isEnabled());
                               EXPECT_FALSE(down.isEnabled()) << "the last item is selected";
                               // Fifteen Up clicks carry black from row 15 to row 0, with the
                               // selection following it at each step.
                               for (int i = 0; i < 15; ++i)
                                   up.click();
                               EXPECT_EQ(list.item(0)->text(), "black");
                               EXPECT_EQ(list.currentRow(), 0);
                               EXPECT_FALSE(up.isEnabled());
                               // Up is then a no-op, and one step down and back up is the same order.
                               down.click();
                               EXPECT_EQ(list.item(1)->text(), "black");
                               up.click();
                               PressOk(dlg);
                           }));
    // Black, palette letter P, now leads, and the other fifteen keep their order behind it. The
    // preference and the engine's mirror receive the same string.
    EXPECT_EQ(View().GetPreferences().Colors, "PABCDEFGHIJKLMNO");
    EXPECT_EQ(Mirrors().colorOrder, "PABCDEFGHIJKLMNO");
    // Series 0 takes the first colour of the order, so it is now black.
    EXPECT_EQ(SeriesColor(0), kBlack);
    // The next paint draws the graph afresh, in the new colours.
    Paint();
    EXPECT_EQ(View().RenderCount(), renders + 1);
}

TEST_F(AppTest, ColorUseResetAndCancel)
{
    // A reversed order is stored before start-up, so the dialog opens with black on top.
    store.WriteString("Preferences", "Colors", "PONMLKJIHGFEDCBA");
    Start();
    // Reset order, then OK: the palette order, whatever was moved before.
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdColorUse); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CColorUseDlg&>(d);
                               QListWidget& list = Ctl<QListWidget>(dlg, 1085);
                               EXPECT_EQ(list.item(0)->text(), "black");
                               // A row is moved before Reset, so Reset has to undo a move made in
                               // this session as well as the stored order.
                               list.setCurrentRow(3);
                               // Control 4 is Down and control 5 is Reset order.
                               Ctl<QPushButton>(dlg, 4).click();
                               Ctl<QPushButton>(dlg, 5).click();
                               EXPECT_EQ(Names(list), kPaletteNames);
                               EXPECT_EQ(list.currentRow(), 0);
                               PressOk(dlg);
                           }));
    EXPECT_EQ(View().GetPreferences().Colors, "ABCDEFGHIJKLMNOP");

    // Moves, then Cancel: the order stays; the graph is drawn afresh all the same.
    SetClipboardText("1\t2\r\n3\t4");
    Trigger(kCmdPaste);
    Paint();
    const int renders = View().RenderCount();
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdColorUse); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CColorUseDlg&>(d);
                               QListWidget& list = Ctl<QListWidget>(dlg, 1085);
                               // The first row is current when the dialog opens, so two Down
                               // clicks carry blue from row 0 to row 2.
                               Ctl<QPushButton>(dlg, 4).click();
                               Ctl<QPushButton>(dlg, 4).click();
                               EXPECT_EQ(list.item(2)->text(), "blue");
                               PressCancel(dlg);
                           }));
    // Cancel leaves both the preference and the mirror at the order that was last accepted.
    EXPECT_EQ(View().GetPreferences().Colors, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Mirrors().colorOrder, "ABCDEFGHIJKLMNOP");
    Paint();
    EXPECT_EQ(View().RenderCount(), renders + 1);
}

TEST_F(AppTest, ColorUseWithNothingSelectedDisablesBothMoves)
{
    Start();
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdColorUse); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CColorUseDlg&>(d);
                               QListWidget& list = Ctl<QListWidget>(dlg, 1085);
                               ClickEmptyPart(list);
                               EXPECT_TRUE(list.selectedItems().isEmpty());
                               EXPECT_FALSE(Ctl<QPushButton>(dlg, 3).isEnabled());
                               EXPECT_FALSE(Ctl<QPushButton>(dlg, 4).isEnabled());
                               PressOk(dlg);
                           }));
    // OK with no row selected keeps the palette order unchanged.
    EXPECT_EQ(View().GetPreferences().Colors, "ABCDEFGHIJKLMNOP");
}

TEST_F(AppTest, ScreenBackgroundOpensOnTheCurrentColorAndOkTakesTheSelection)
{
    // Each case stores a background, starts a new window on it, and checks which name the list and
    // label 1086 open on. The window is dropped at the end of each pass, so the next Start reads
    // the store afresh.
    const struct {
        uint32_t stored;
        const char* opensOn;
        const char* what;
    } kOpenings[] = {
        {0x808080, "dark gray", "a palette colour is selected"},
        {0x123456, "blue", "a colour outside the palette selects the first"},
        {0xFFFFFF, "white", "the default"},
    };
    for (const auto& c : kOpenings) {
        store.WriteInt("Preferences", "ScreenBkg", int(c.stored));
        Start();
        // Ctrl+K opens the same dialog as the Screen Background command used below.
        ASSERT_TRUE(WithDialog([&] { Key(Qt::Key_K, Qt::ControlModifier); },
                               [&](QDialog& d) {
                                   auto& dlg = dynamic_cast<CBackgroundColorDlg&>(d);
                                   EXPECT_EQ(dlg.windowTitle(), "Screen Background Color");
                                   EXPECT_EQ(dlg.ButtonRow()->button(QDialogButtonBox::Help), nullptr);
                                   QListWidget& list = Ctl<QListWidget>(dlg, 1085);
                                   EXPECT_EQ(Names(list), kPaletteNames);
                                   ASSERT_EQ(list.selectedItems().size(), 1);
                                   EXPECT_EQ(list.selectedItems()[0]->text(), c.opensOn) << c.what;
                                   EXPECT_EQ(Ctl<QLabel>(dlg, 1086).text(), c.opensOn) << c.what;
                                   PressCancel(dlg);
                               }))
            << c.what;
        // Cancel leaves the stored colour exactly as it was, even when that colour lies outside
        // the palette.
        EXPECT_EQ(View().GetPreferences().ScreenBkg.ref, c.stored) << "cancelled";
        frame.reset();
    }

    Start();
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdScreenBackground); },
                           [&](QDialog& dlg) {
                               QListWidget& list = Ctl<QListWidget>(dlg, 1085);
                               // Row 3 is red, and the label follows the selection before OK is
                               // pressed.
                               list.setCurrentRow(3);
                               EXPECT_EQ(Ctl<QLabel>(dlg, 1086).text(), "red");
                               PressOk(dlg);
                           }));
    // OK stores the palette colour at the chosen row.
    EXPECT_EQ(View().GetPreferences().ScreenBkg, PaletteColor(3));
    // The next paint fills around the graph with it.
    SetClipboardText("1\t2\r\n3\t4");
    Trigger(kCmdPaste);
    ASSERT_TRUE(View().HasData());
    Paint();
    // Pixel (0,0) of the view is taken to lie outside the graph, so it shows the background.
    EXPECT_EQ(Screen().At(0, 0), PaletteColor(3));
}

TEST_F(AppTest, ScreenBackgroundWithNothingSelectedBecomesBlack)
{
    Start();
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdScreenBackground); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CBackgroundColorDlg&>(d);
                               QListWidget& list = Ctl<QListWidget>(dlg, 1085);
                               ClickEmptyPart(list);
                               EXPECT_TRUE(list.selectedItems().isEmpty());
                               EXPECT_EQ(Ctl<QLabel>(dlg, 1086).text(), "");
                               // With no row selected, GetChosen reports -1, and OK turns that
                               // into black.
                               EXPECT_EQ(dlg.GetChosen(), -1);
                               PressOk(dlg);
                           }));
    EXPECT_EQ(View().GetPreferences().ScreenBkg, kBlack);
}
