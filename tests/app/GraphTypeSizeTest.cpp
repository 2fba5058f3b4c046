// The graph type chooser and the graph size dialog, from their commands.
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <stdexcept>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "dialogs/GraphSizeDlg.h"
#include "dialogs/GraphTypeDlg.h"
#include "graphs/Graph.h"

namespace {

// A small screen: 640 x 240, a 26-pixel task bar, a 20-pixel caption.
constexpr ScreenMetrics kSmallScreen{640, 240, 640, 214, 20};

// What the field sees when the user moves to another control.
void LoseFocus(QWidget& field)
{
    // The event is sent straight to the field instead of moving focus, so the field's leave
    // handling runs at once and focus stays where it was.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
}

}   // namespace

// The chooser maps each list row to the graph type one above its index: row 3, Pie, gives type 4,
// and row 6, Stock, gives 7.
TEST_F(AppTest, GraphTypeChooserDescribesTheChoiceAndOkSwitchesToIt)
{
    Start();
    Key(Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(WithDialog(
        [&] { Key(Qt::Key_T, Qt::ControlModifier); },
        [&](QDialog& d) {
            // If the shortcut opened some other dialog, the reference cast throws std::bad_cast
            // and the test fails instead of driving the wrong dialog.
            auto& dlg = dynamic_cast<CGraphTypeDlg&>(d);
            EXPECT_EQ(dlg.windowTitle(), "Select Graph Type");
            QListWidget& list = Ctl<QListWidget>(dlg, 1026);
            QLabel& description = Ctl<QLabel>(dlg, 1028);
            const QStringList names = {"Column", "Bar", "Descriptive Bar", "Pie", "XY Scatter/Line", "Line", "Stock"};
            // Row order matters because it decides each type number, so all seven names are
            // checked in place.
            ASSERT_EQ(list.count(), 7);
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(list.item(i)->text(), names[i]);
                EXPECT_FALSE(list.item(i)->icon().isNull()) << i;
            }
            // The chooser opens with exactly one row, Line, selected.
            ASSERT_EQ(list.selectedItems().size(), 1);
            EXPECT_EQ(list.selectedItems()[0]->text(), "Line");
            EXPECT_EQ(description.text(), "Line: Displays trend over category.");

            list.setCurrentRow(6);
            EXPECT_EQ(description.text(),
                      "Stock: High-Low-Close, Open/Volume-High-Low-Close, Volume-Open-High-Low-Close");
            // Nothing selected: the last choice and its description stay.
            list.clearSelection();
            EXPECT_EQ(dlg.GetGraphType(), 7);
            EXPECT_EQ(description.text(),
                      "Stock: High-Low-Close, Open/Volume-High-Low-Close, Volume-Open-High-Low-Close");
            list.setCurrentRow(3);
            EXPECT_EQ(description.text(), "Pie: Individual values displayed as a contribution to a whole.");

            // The fake platform records the help page instead of opening it, so a count of one
            // shows that one press opens one page.
            PressHelp(dlg);
            ASSERT_EQ(platform.helpUrls.size(), 1u);
            EXPECT_TRUE(platform.helpUrls[0].ends_with("/tpGraphTypes.html"));
            PressOk(dlg);
        }));
    // OK applies Pie, row 3 and type 4, to the view, checks its menu command and stores it in the
    // preferences.
    EXPECT_EQ(View().GetGraphType(), 4);
    EXPECT_TRUE(Action(kCmdPie).isChecked());
    EXPECT_EQ(View().GetPreferences().Type, 4);

    // Cancel switches nothing.
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdGraphType); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CGraphTypeDlg&>(d);
                               // Row 0 would be Column, type 1, so the type still being 4
                               // afterwards shows that Cancel dropped the change.
                               Ctl<QListWidget>(dlg, 1026).setCurrentRow(0);
                               PressCancel(dlg);
                           }));
    EXPECT_EQ(View().GetGraphType(), 4);
}

TEST_F(AppTest, GraphSizeIsLimitedByTheScreen)
{
    platform.screen = kSmallScreen;
    Start();
    ASSERT_TRUE(WithDialog([&] { Key(Qt::Key_Z, Qt::ControlModifier); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CGraphSizeDlg&>(d);
                               EXPECT_EQ(dlg.windowTitle(), "Define Graph Size");
                               QSlider& width = Ctl<QSlider>(dlg, 1001);
                               QSlider& height = Ctl<QSlider>(dlg, 1002);
                               EXPECT_EQ(width.minimum(), 100);
                               // Width is capped at 640, the width of this screen; both minimums
                               // are a fixed 100.
                               EXPECT_EQ(width.maximum(), 640);
                               EXPECT_EQ(height.minimum(), 100);
                               EXPECT_EQ(height.maximum(), 195) << "214 + 1 - 20";
                               // Key steps differ by axis: 10 pixels across and 5 down.
                               EXPECT_EQ(width.singleStep(), 10);
                               EXPECT_EQ(height.singleStep(), 5);
                               const struct {
                                   int id;
                                   const char* text;
                               } kLimits[] = {{1010, "100"}, {1007, "640"}, {1009, "100"}, {1008, "195"}};
                               // Each limit label shows one slider bound as text: the two minimums
                               // of 100, the width maximum of 640 and the height maximum of 195.
                               for (const auto& l : kLimits)
                                   EXPECT_EQ(Ctl<QLabel>(dlg, l.id).text(), l.text) << l.id;
                               // The default size opens unchanged.
                               EXPECT_EQ(width.value(), 480);
                               EXPECT_EQ(height.value(), 180);
                               EXPECT_EQ(Ctl<QLineEdit>(dlg, 1005).text(), "480");
                               EXPECT_EQ(Ctl<QLineEdit>(dlg, 1006).text(), "180");

                               // A slider moved by a key step shows in its field.
                               width.setFocus();
                               // One Right arrow press adds a width step, 480 + 10 = 490, and the
                               // width field shows it.
                               QTest::keyClick(&width, Qt::Key_Right);
                               EXPECT_EQ(Ctl<QLineEdit>(dlg, 1005).text(), "490");

                               // This button fills both fields with the largest sizes the screen
                               // allows, 640 and 195.
                               Ctl<QPushButton>(dlg, 1019).click();
                               EXPECT_EQ(Ctl<QLineEdit>(dlg, 1005).text(), "640");
                               EXPECT_EQ(Ctl<QLineEdit>(dlg, 1006).text(), "195");

                               PressHelp(dlg);
                               ASSERT_EQ(platform.helpUrls.size(), 1u);
                               EXPECT_TRUE(platform.helpUrls[0].ends_with("/tpSize.html"));
                               PressOk(dlg);
                           }));
    EXPECT_EQ(View().GetPreferences().Width, 640);
    EXPECT_EQ(View().GetPreferences().Height, 195);
    // All seven types, 1 through 7, are looked up, so no graph is left at the old size.
    for (int type = 1; type <= 7; ++type) {
        EXPECT_EQ(View().GetPlotEngine().Lookup(type)->ImageWidth(), 640) << type;
        EXPECT_EQ(View().GetPlotEngine().Lookup(type)->ImageHeight(), 195) << type;
    }
    EXPECT_TRUE(View().IsGraphStale());
}

TEST_F(AppTest, GraphSizeClampsAStoredSizeAndCancelKeepsIt)
{
    platform.screen = kSmallScreen;
    // The stored height of 300 is above this screen's maximum of 195. It is written before Start
    // so it is the value the app loads.
    store.WriteInt("Preferences", "Height", 300);
    Start();
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdGraphSize); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CGraphSizeDlg&>(d);
                               // The dialog shows the stored height already clamped to 195.
                               EXPECT_EQ(Ctl<QSlider>(dlg, 1002).value(), 195);
                               EXPECT_EQ(Ctl<QLineEdit>(dlg, 1006).text(), "195");
                               PressCancel(dlg);
                           }));
    // Cancelled: the stored 300 stays and is still passed on to the graphs.
    EXPECT_EQ(View().GetPreferences().Height, 300);
    EXPECT_EQ(View().GetPlotEngine().Lookup(1)->ImageHeight(), 300);
    EXPECT_TRUE(View().IsGraphStale());

    // OK with no edits saves the clamped 195 the dialog showed, replacing the stored 300.
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdGraphSize); }, [&](QDialog& dlg) { PressOk(dlg); }));
    EXPECT_EQ(View().GetPreferences().Height, 195);
}

TEST_F(AppTest, GraphSizeTypedValuesAreClampedWhenTheFieldIsLeft)
{
    platform.screen = kSmallScreen;
    Start();
    ASSERT_TRUE(WithDialog([&] { Trigger(kCmdGraphSize); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CGraphSizeDlg&>(d);
                               QLineEdit& widthEdit = Ctl<QLineEdit>(dlg, 1005);
                               QLineEdit& heightEdit = Ctl<QLineEdit>(dlg, 1006);
                               const struct {
                                   const char* typed;
                                   const char* shown;
                                   const char* what;
                               } kTyped[] = {
                                   {"5000", "640", "too wide: the largest width"},
                                   {"abc", "100", "not a number: the smallest width"},
                                   {"", "100", "empty: the smallest width"},
                                   {" 321 ", "321", "a number with spaces around it"},
                                   {"-20", "100", "negative: the smallest width"},
                                   {"99999999999999999999", "100", "beyond any integer: not a number"},
                               };
                               // Each typed width is checked when the field is left. Anything too
                               // large becomes 640. Text that is not a number, empty text,
                               // negative numbers and numbers that overflow an integer all become
                               // the minimum of 100. Spaces around a number are trimmed, so " 321
                               // " becomes 321.
                               for (const auto& t : kTyped) {
                                   widthEdit.setText(t.typed);
                                   LoseFocus(widthEdit);
                                   EXPECT_EQ(widthEdit.text(), t.shown) << t.what;
                                   // The slider follows the corrected text, so field and slider
                                   // agree after each leave.
                                   EXPECT_EQ(Ctl<QSlider>(dlg, 1001).value(), QString(t.shown).toInt()) << t.what;
                               }

                               // Typed, and OK pressed with the field still focused: the slider's size counts.
                               heightEdit.setFocus();
                               heightEdit.setText("150");
                               // Return accepts the dialog while the height field still has focus,
                               // so the typed 150 never reaches the slider.
                               QTest::keyClick(&heightEdit, Qt::Key_Return);
                           }));
    // Width is 100 from the last typed value, the one too large for any integer. Height stays at
    // the default 180 because the typed 150 was never applied.
    EXPECT_EQ(View().GetPreferences().Width, 100);
    EXPECT_EQ(View().GetPreferences().Height, 180);
}
