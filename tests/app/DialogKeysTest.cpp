// The keyboard in the dialogs: where the focus starts, where Tab goes, radio groups as one
// stop each, and titles pasted with line breaks.
#include <QApplication>
#include <QTest>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "settings/GraphOptions.h"
#include "settings/PieOptions.h"

namespace {

class DialogKeysTest : public AppTest {
protected:
    void StartWithAGraph()
    {
        Start();
        PasteText("1\t2\t3\n4\t5\t6\n");
        Paint();
    }
    // The control holding the dialog's focus, by its name ("ctl1028"), or the button's text.
    static std::string Focused(QDialog& d)
    {
        QWidget* pFocus = d.focusWidget();
        if (pFocus == nullptr)
            return "(none)";
        if (auto* pButton = qobject_cast<QPushButton*>(pFocus))
            return pButton->text().toStdString();
        return pFocus->objectName().toStdString();
    }
    static void Click(QDialog& d, int id) { ClickBox(Ctl<QAbstractButton>(d, id)); }
    static void Press(QDialog& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(d.focusWidget() != nullptr ? d.focusWidget() : &d, key, modifiers);
    }
};

}   // namespace

TEST_F(DialogKeysTest, EveryPropertiesDialogStartsOnItsFirstControlAndEndsWithTheButtons)
{
    const struct {
        int type;
        const char* first;   // the first control of the template, as Tab reaches it
    } kCases[] = {
        {1, "ctl1012"},   // series in columns: the chosen radio of the first group
        {2, "ctl1012"}, {3, "ctl1012"}, {4, "ctl1012"},
        {5, "ctl1012"}, {6, "ctl1012"}, {7, "ctl1074"},   // the stock subtype list
    };
    StartWithAGraph();
    for (const auto& c : kCases) {
        View().SetGraphType(c.type);
        Paint();
        EXPECT_TRUE(Command(Qt::Key_P, [&](QDialog& d) {
            EXPECT_EQ(Focused(d), c.first) << "type " << c.type;
            // Space right after Ctrl+P no longer accepts the dialog.
            Press(d, Qt::Key_Space);
            EXPECT_TRUE(d.isVisible()) << "type " << c.type;
            // The button row is last: back from the first control is Help, and on from Help
            // the first control again.
            Press(d, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(Focused(d), "Help") << "type " << c.type;
            Press(d, Qt::Key_Tab);
            EXPECT_EQ(Focused(d), c.first) << "type " << c.type;
            PressCancel(d);
        })) << c.type;
    }
}

TEST_F(DialogKeysTest, GeneralPreferencesTabsOntoTheChosenRadioOfEachGroup)
{
    StartWithAGraph();
    EXPECT_TRUE(Command(Qt::Key_G, [&](QDialog& d) {
        Click(d, 1080);
        Click(d, 1092);
        PressOk(d);
    }));
    // Colours (the second fill radio), plain decimals and zero (the second of their groups)
    // chosen; labels left automatic (the first of its group).
    EXPECT_TRUE(Command(Qt::Key_G, [&](QDialog& d) {
        // The arrows act on the application's focus widget, so the dialog must be active.
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(Focused(d), "ctl1015");
        const char* const kTabs[] = {"ctl1064", "ctl1080", "ctl1091", "ctl1092", "OK", "Cancel", "Help", "ctl1015"};
        for (const char* expected : kTabs) {
            Press(d, Qt::Key_Tab);
            EXPECT_EQ(Focused(d), expected);
        }
        // An arrow moves the choice within the group, and Tab then leaves the group.
        Press(d, Qt::Key_Tab);
        Press(d, Qt::Key_Up);
        EXPECT_EQ(Focused(d), "ctl1063");
        EXPECT_TRUE(Ctl<QRadioButton>(d, 1063).isChecked());
        Press(d, Qt::Key_Tab);
        EXPECT_EQ(Focused(d), "ctl1080");
        Press(d, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(d), "ctl1063");
        PressOk(d);
    }));
    EXPECT_EQ(View().GetPreferences().FillType, 0);
    EXPECT_EQ(View().GetPreferences().Numbers, 0);
}

// What the entry shows is what is stored: each line break, TAB or other control character
// pasted into a title is a space in the entry, and so in the graph.
TEST_F(DialogKeysTest, TitlesPastedWithLineBreaksAndTabsAreStoredWithSpaces)
{
    const auto paste = [](QDialog& d, int id, const QString& text) {
        QLineEdit& entry = Ctl<QLineEdit>(d, id);
        entry.setFocus();
        entry.selectAll();
        SetClipboardText(text);
        QTest::keyClick(&entry, Qt::Key_V, Qt::ControlModifier);
    };
    StartWithAGraph();
    View().SetGraphType(1);
    EXPECT_TRUE(Command(Qt::Key_P, [&](QDialog& d) {
        paste(d, 1028, QStringLiteral("Q1\tSales\r\nEast"));
        paste(d, 1029, QString::fromUtf16(u"Year\u2028Month\x01"));
        paste(d, 1007, QStringLiteral("\u20AC\tk"));
        EXPECT_TRUE(Ctl<QLineEdit>(d, 1028).text().contains('\t')) << "the paste kept the TAB";
        PressOk(d);
    }));
    EXPECT_EQ(CGraphOptions::Title(), "Q1 Sales  East");
    EXPECT_EQ(store.GetString("Preferences", "Title", ""), "Q1 Sales  East");
    EXPECT_EQ(CGraphOptions::XaxisLabel(), "Year Month ");
    EXPECT_EQ(CGraphOptions::YaxisLabel(), "\u20AC k");

    // The pie's subtitle goes the same way.
    View().SetGraphType(4);
    EXPECT_TRUE(Command(Qt::Key_P, [&](QDialog& d) {
        paste(d, 1039, QStringLiteral("first\nsecond"));
        PressOk(d);
    }));
    EXPECT_EQ(dynamic_cast<CPieOptions&>(View().GetPlotEngine().Lookup(4)->Options()).SubTitle, "first second");
}
