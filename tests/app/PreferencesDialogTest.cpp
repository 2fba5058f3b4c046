// The general (Ctrl+G) and autoscaling (Ctrl+A) preferences: what they show, what OK writes
// into the preferences and the drawing's settings, the repaint, the digits field's filter.
#include <QTest>
#include <cmath>
#include <stdexcept>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "data/DataTable.h"
#include "dialogs/Dialog.h"
#include "engine/GraphType.h"
#include "graphs/PlotEngine.h"

namespace {

// Fixture for the preferences dialogs: Ctrl+G opens the general one and Ctrl+A the scaling one,
// both through Command.
class PreferencesTest : public AppTest {
protected:
    // Paints a small 2×2 table first so that a graph is on screen and Repainted can tell whether
    // OK redraws.
    void StartShowingAGraph()
    {
        Start();
        PasteText("1\t2\n3\t4\n");
        Paint();
    }
    bool Open(Qt::Key key, const std::function<void(QDialog&)>& act) { return Command(key, act); }
    static void Click(QDialog& d, int id) { ClickBox(Ctl<QAbstractButton>(d, id)); }
    // The digits combo is editable, and its line edit is where typing and the character filter
    // act.
    static QLineEdit& DigitsField(QDialog& d) { return *Ctl<QComboBox>(d, 1065).lineEdit(); }
};

}   // namespace

TEST_F(PreferencesTest, GeneralShowsTheRealColourCountAndOkWritesWarningAndFill)
{
    // The shown count is 2 to the power of the display bits, e.g. 8 bits gives 256, while 32 bits
    // shows the same 16777216 as 24.
    const struct {
        int bits;
        const char* count;
    } kCases[] = {
        {2, "4"},         {4, "16"},        {8, "256"},
        {16, "65536"},    {24, "16777216"},   // a deep display has a count like any other
        {32, "16777216"},                     // 24 bits of colour
    };
    StartShowingAGraph();
    for (const auto& c : kCases) {
        // The fake platform's depth changes before each open, so the dialog must read it on every
        // open.
        platform.displayBits = c.bits;
        EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "dlg135");
            EXPECT_EQ(d.windowTitle(), "Tallyplot Preferences");
            EXPECT_EQ(Ctl<QLabel>(d, 1077).text().toStdString(),
                      std::string("Tallyplot has detected that your device supports ") + c.count +
                          " colors/grayscales.\n\nColors for filled areas may be selected on devices that do not "
                          "support color.  Please note however that graphs using color fills may not always "
                          "display correctly in this case.");
            // Cancel after each depth, so no case writes preferences or repaints, as the check
            // after the loop confirms.
            PressCancel(d);
        })) << c.bits;
    }
    EXPECT_FALSE(Repainted());

    // Defaults: no warning, colours. Help, then grey fills and the warning.
    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        // The label's text may hold a line break, so newlines become spaces before comparing.
        EXPECT_EQ(Ctl<QCheckBox>(d, 1015).text().replace('\n', ' '),
                  "&Warn when pasting data will overwrite existing graph data");
        EXPECT_FALSE(Ctl<QCheckBox>(d, 1015).isChecked());
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1064).isChecked());
        // Help records one URL on the fake platform and leaves the dialog open, so the clicks
        // after it still count.
        PressHelp(d);
        Click(d, 1015);
        // Choosing 1063 stores FillType 0, and the drawing's mirrored settings receive the same
        // value.
        Click(d, 1063);
        PressOk(d);
    }));
    ASSERT_EQ(platform.helpUrls.size(), 1u);
    EXPECT_TRUE(platform.helpUrls[0].ends_with("/tpGeneral.html"));
    EXPECT_EQ(View().GetPreferences().WarnOnPaste, 1);
    EXPECT_EQ(View().GetPreferences().FillType, 0);
    EXPECT_EQ(Mirrors().fillType, 0);
    EXPECT_TRUE(Repainted());

    // Cancel keeps them.
    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        EXPECT_TRUE(Ctl<QCheckBox>(d, 1015).isChecked());
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1063).isChecked());
        // Both clicks would undo the earlier changes, but Cancel drops them, leaving WarnOnPaste 1
        // and FillType 0 with no repaint.
        Click(d, 1015);
        Click(d, 1064);
        PressCancel(d);
    }));
    EXPECT_EQ(View().GetPreferences().WarnOnPaste, 1);
    EXPECT_EQ(View().GetPreferences().FillType, 0);
    EXPECT_FALSE(Repainted());
}

// The number rule: as shown by default; plain decimals read the cells held again at once, and
// the next paste too; Cancel changes nothing.
TEST_F(PreferencesTest, NumbersAsShownOrPlainRereadTheTable)
{
    Start();
    // The cells hold a thousands separator, a currency sign, brackets and a percent sign, which as
    // shown read 1234.5, 5, -7 and 12.
    PasteText("1,234.50\t$5\n(7)\t12%\n");
    Paint();
    CDataTable& table = View().GetDataTable();
    // GetValue takes the column first: (0,0) and (1,0) form the first row, (0,1) and (1,1) the
    // second.
    const auto values = [&table] {
        return std::vector<double>{table.GetValue(0, 0), table.GetValue(1, 0), table.GetValue(0, 1),
                                   table.GetValue(1, 1)};
    };
    EXPECT_EQ(values(), (std::vector<double>{1234.5, 5, -7, 12}));

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        EXPECT_EQ(Ctl<QRadioButton>(d, 1081).text(), "&As shown in the spreadsheet");
        EXPECT_EQ(Ctl<QRadioButton>(d, 1080).text(), "&Plain decimal");
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1081).isChecked());
        Click(d, 1080);
        PressCancel(d);
    }));
    EXPECT_EQ(View().GetPreferences().Numbers, 1);
    EXPECT_EQ(values(), (std::vector<double>{1234.5, 5, -7, 12}));
    EXPECT_FALSE(Repainted());

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        Click(d, 1080);
        PressOk(d);
    }));
    EXPECT_EQ(View().GetPreferences().Numbers, 0);
    // Plain decimals re-read the held cell text at once: "1,234.50" reads 1, "$5" and "(7)" read
    // 0, and "12%" reads 12.
    EXPECT_EQ(values(), (std::vector<double>{1, 0, 0, 12}));
    EXPECT_TRUE(Repainted());
    // The rule also governs a new paste: under plain decimals "2,5" gives 2 and "1.200" gives 1.2.
    SetClipboardText("2,5\t1.200\n");
    View().OnPaste();
    EXPECT_EQ(table.GetValue(0, 0), 2);
    EXPECT_EQ(table.GetValue(1, 0), 1.2);

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1080).isChecked());
        // Switching back re-reads the cells of the latest paste, not those of the first table.
        Click(d, 1081);
        PressOk(d);
    }));
    EXPECT_EQ(table.GetValue(0, 0), 2.5);   // the comma now decides the table
    EXPECT_EQ(table.GetValue(1, 0), 1200);
}

// Labels: automatic by default, so the graphs draw the cells inside the headings; Off with OK
// hands every graph the whole table again and repaints; Cancel changes nothing.
TEST_F(PreferencesTest, LabelsAutomaticOrOffRebroadcastTheTable)
{
    Start();
    // The text heading row and name column are detected, so the column graph gets the 2×2 numbers
    // while the stock graph keeps the name column, giving 3×2.
    PasteText("Region\tJan\tFeb\nNorth\t1\t2\nSouth\t3\t4\n");
    Paint();
    const auto shape = [this](int type) {
        const CDataTable* data = View().GetPlotEngine().Lookup(type)->Data();
        return std::pair{data->GetColumnCount(), data->GetRowCount()};
    };
    EXPECT_EQ(View().GetPlotEngine().Headings(), (TableHeadings{.headingRow = true, .nameColumn = true}));
    EXPECT_EQ(shape(kGraphColumn), std::pair(2, 2));
    EXPECT_EQ(shape(kGraphStock), std::pair(3, 2));   // its first column is its own

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        EXPECT_EQ(Ctl<QRadioButton>(d, 1091).text(), "Au&tomatic");
        EXPECT_EQ(Ctl<QRadioButton>(d, 1090).text(), "O&ff");
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1091).isChecked());
        Click(d, 1090);
        PressCancel(d);
    }));
    EXPECT_EQ(View().GetPreferences().Labels, 1);
    EXPECT_EQ(shape(kGraphColumn), std::pair(2, 2));
    EXPECT_FALSE(Repainted());

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        Click(d, 1090);
        PressOk(d);
    }));
    EXPECT_EQ(View().GetPreferences().Labels, 0);
    EXPECT_EQ(View().GetPlotEngine().GetLabelRule(), LabelRule::Off);
    // Off hands every graph the full 3×3 table, heading cells included, and clears the detected
    // headings.
    EXPECT_EQ(shape(kGraphColumn), std::pair(3, 3));
    EXPECT_EQ(View().GetPlotEngine().Headings(), TableHeadings{});
    EXPECT_TRUE(Repainted());

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1090).isChecked());
        Click(d, 1091);
        PressOk(d);
    }));
    EXPECT_EQ(View().GetPreferences().Labels, 1);
    // Automatic again trims the same held table back to 2×2 with no new paste.
    EXPECT_EQ(shape(kGraphColumn), std::pair(2, 2));
}

// The empty-cell rule: gaps read the cells held again at once (an empty cell becomes missing,
// a 0 stays 0), zero brings today's zeros back; Cancel changes nothing.
TEST_F(PreferencesTest, EmptyCellsAsGapsOrZeroRereadTheTable)
{
    // Writing 0 to the store before Start makes zero the rule at startup, so the empty cell first
    // reads 0.
    store.WriteInt("Preferences", "EmptyCells", 0);
    Start();
    // The second row holds a typed 0 so that a gap can be told apart from a real zero.
    PasteText("1\t\n0\t4\n");
    Paint();
    CDataTable& table = View().GetDataTable();
    EXPECT_EQ(table.GetValue(1, 0), 0);

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        EXPECT_EQ(Ctl<QRadioButton>(d, 1093).text(), "&Gaps");
        EXPECT_EQ(Ctl<QRadioButton>(d, 1092).text(), "&Zero");
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1092).isChecked());
        Click(d, 1093);
        PressCancel(d);
    }));
    EXPECT_EQ(View().GetPreferences().EmptyCells, 0);
    EXPECT_EQ(table.GetValue(1, 0), 0);
    EXPECT_FALSE(Repainted());

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        Click(d, 1093);
        PressOk(d);
    }));
    EXPECT_EQ(View().GetPreferences().EmptyCells, 1);
    // Under gaps, the empty cell becomes NaN.
    EXPECT_TRUE(std::isnan(table.GetValue(1, 0)));
    EXPECT_EQ(table.GetValue(0, 1), 0);   // a 0 typed is still zero
    EXPECT_EQ(table.GetValue(1, 1), 4);
    EXPECT_TRUE(Repainted());

    EXPECT_TRUE(Open(Qt::Key_G, [&](QDialog& d) {
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1093).isChecked());
        Click(d, 1092);
        PressOk(d);
    }));
    EXPECT_EQ(View().GetPreferences().EmptyCells, 0);
    // Back under zero, the same empty cell reads 0 again from the held text.
    EXPECT_EQ(table.GetValue(1, 0), 0);
}

TEST_F(PreferencesTest, ScalingStylesEnableTheirControlsAndOkWritesFlagsDigitsAndTheDrawingsSettings)
{
    StartShowingAGraph();
    EXPECT_TRUE(Open(Qt::Key_A, [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "dlg130");
        EXPECT_EQ(d.windowTitle(), "Auto axis scaling/labeling preferences");
        // On a fresh start the 1055 style is chosen, the three check boxes are enabled and the
        // digits combo is disabled.
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1055).isChecked());
        for (int id : {1050, 1051, 1052})
            EXPECT_TRUE(Ctl<QCheckBox>(d, id).isEnabled()) << id;
        QComboBox& digits = Ctl<QComboBox>(d, 1065);
        EXPECT_FALSE(digits.isEnabled());
        // The list holds 18 entries, 3 through 20, with 5 chosen.
        ASSERT_EQ(digits.count(), 18);
        EXPECT_EQ(digits.itemText(0), "3");
        EXPECT_EQ(digits.itemText(17), "20");
        EXPECT_EQ(digits.currentText(), "5");
        PressHelp(d);

        Click(d, 1050);
        Click(d, 1052);
        // 1050 and 1052 are ticked before the 1056 style is chosen, which disables the boxes.
        Click(d, 1056);
        // Dead, but they keep their ticks, and the ticks are stored.
        for (int id : {1050, 1051, 1052})
            EXPECT_FALSE(Ctl<QCheckBox>(d, id).isEnabled()) << id;
        EXPECT_TRUE(Ctl<QCheckBox>(d, 1050).isChecked());
        EXPECT_FALSE(digits.isEnabled());
        Click(d, 1006);
        // Only the 1006 style enables the digits combo.
        EXPECT_TRUE(digits.isEnabled());
        Click(d, 1056);
        // The style ends on 1056, whose bit is 0x02, and the two ticked boxes add 0x08 and 0x20,
        // so OK stores 0x2A with the digits still at 5.
        PressOk(d);
    }));
    ASSERT_EQ(platform.helpUrls.size(), 1u);
    EXPECT_TRUE(platform.helpUrls[0].ends_with("/tpScale.html"));
    EXPECT_EQ(View().GetPreferences().Scaling, 0x02 | 0x08 | 0x20);
    EXPECT_EQ(View().GetPreferences().ScaleDigits, 5);
    EXPECT_EQ(Mirrors().scalingFlags, 0x2Au);
    EXPECT_TRUE(Repainted());

    EXPECT_TRUE(Open(Qt::Key_A, [&](QDialog& d) {
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1056).isChecked());
        Click(d, 1006);
        // Cancel drops both the style switch and the digits picked from the list.
        QTest::keyClick(&Ctl<QComboBox>(d, 1065), Qt::Key_Down);   // a list entry: 6
        PressCancel(d);
    }));
    EXPECT_EQ(View().GetPreferences().Scaling, 0x2A);
    EXPECT_EQ(View().GetPreferences().ScaleDigits, 5);
    EXPECT_FALSE(Repainted());
}

TEST_F(PreferencesTest, DigitsFieldKeepsAWholeNumberUpTo20AndBeepsAtWhatItCuts)
{
    // "25" beeps once and cuts the 5 that would pass 20, leaving 2, which OK raises to the fewest,
    // 3. An empty field also stores 3.
    const struct {
        const char* what;
        const char* typed;   // typed over the field's text; nullptr: a list entry chosen by key
        const char* field;   // what the field then shows
        int beeps;
        int digits;   // stored on OK
    } kCases[] = {
        {"letters are cut", "7x", "7", 1, 7},
        {"over 20 loses its last digit", "25", "2", 1, 3},
        {"a typed number", "9", "9", 0, 9},
        {"the largest", "20", "20", 0, 20},
        {"an empty field gives the fewest", "", "", 0, 3},
        {"a list entry", nullptr, "6", 0, 6},
    };
    Start();
    for (const auto& c : kCases) {
        // Scaling and digits are reset before each case so that no case carries over into the
        // next.
        View().GetPreferences().Scaling = kScaleNone;
        View().GetPreferences().ScaleDigits = 5;
        platform.beeps = 0;
        EXPECT_TRUE(Open(Qt::Key_A, [&](QDialog& d) {
            QLineEdit& field = DigitsField(d);
            if (c.typed == nullptr) {
                QTest::keyClick(&Ctl<QComboBox>(d, 1065), Qt::Key_Down);
            } else {
                field.setFocus();
                field.selectAll();
                // Backspace clears the selected text, so typing starts from an empty field.
                QTest::keyClick(&field, Qt::Key_Backspace);
                QTest::keyClicks(&field, c.typed);
            }
            EXPECT_EQ(field.text(), c.field) << c.what;
            // Even after a cut, the cursor sits at the end of the text.
            EXPECT_EQ(field.cursorPosition(), field.text().size()) << c.what;
            PressOk(d);
        }));
        EXPECT_EQ(platform.beeps, c.beeps) << c.what;
        EXPECT_EQ(View().GetPreferences().ScaleDigits, c.digits) << c.what;
        // The drawing's mirrored setting receives the same digits as the preferences.
        EXPECT_EQ(Mirrors().scaleDigits, c.digits) << c.what;
    }

    // Enter in the field accepts the dialog with what it holds.
    View().GetPreferences().ScaleDigits = 5;
    EXPECT_TRUE(Open(Qt::Key_A, [&](QDialog& d) {
        QLineEdit& field = DigitsField(d);
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, "12");
        // Return in the field acts as OK, closing the dialog and storing 12.
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(View().GetPreferences().ScaleDigits, 12);
}

TEST_F(PreferencesTest, StoredScalingOutsideTheChoicesShowsNormalisedAndOkStoresThat)
{
    // Stored values outside the dialog's choices are normalised on open. 0x08 gains 0x01 and shows
    // 1055, 0x06 keeps 0x02 and shows 1056, and digits clamp to 3 through 20.
    const struct {
        const char* what;
        int flags;
        int digits;
        int radio;   // the style shown
        const char* shownDigits;
        int storedFlags;
        int storedDigits;
    } kCases[] = {
        {"no style bit", 0x08, 5, 1055, "5", 0x09, 5},
        {"several style bits", 0x06, 5, 1056, "5", 0x02, 5},
        {"too few digits", 0x04, 2, 1006, "3", 0x04, 3},
        {"too many digits", 0x04, 99, 1006, "20", 0x04, 20},
    };
    Start();
    for (const auto& c : kCases) {
        View().GetPreferences().Scaling = c.flags;
        View().GetPreferences().ScaleDigits = c.digits;
        EXPECT_TRUE(Open(Qt::Key_A, [&](QDialog& d) {
            EXPECT_TRUE(Ctl<QRadioButton>(d, c.radio).isChecked()) << c.what;
            EXPECT_EQ(Ctl<QComboBox>(d, 1065).currentText(), c.shownDigits) << c.what;
            // OK writes the normalised values back in place of those stored before the open.
            PressOk(d);
        }));
        EXPECT_EQ(View().GetPreferences().Scaling, c.storedFlags) << c.what;
        EXPECT_EQ(View().GetPreferences().ScaleDigits, c.storedDigits) << c.what;
    }
}
