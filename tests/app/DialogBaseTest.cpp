// What every dialog shares: the button row and keys, the caption from the string table,
// number entries, and the guarded launcher's report when a dialog cannot be made.
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "dialogs/NumberEntry.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/GraphType.h"
#include "platform/Help.h"
#include "settings/ColumnOptions.h"
#include "settings/ProfileStore.h"

namespace {

// A properties dialog with one number entry; OK keeps what it read. A properties dialog
// runs only with a record, so it has one of its own.
class CProbeDialog : public CPropertiesDialog {
public:
    CProbeDialog(int captionId, int helpTopic)
        : CPropertiesDialog(149, nullptr, captionId, helpTopic), m_pEdit(new QLineEdit(this))
    {
        // Points the dialog at m_record, which is a member, so the record lives exactly as long as
        // the dialog does.
        SetRecord(&m_record);
        setWindowTitle(QStringLiteral("Template caption"));
        // The tests find the entry through findChild by this name, the same way DialogDriver's Ctl
        // finds a control by its number.
        m_pEdit->setObjectName(QStringLiteral("ctl1000"));
        auto* pLayout = new QVBoxLayout;
        pLayout->addWidget(m_pEdit);
        // The body holds only the entry; the button row named "buttons", which the tests look up,
        // comes from the base dialog.
        SetBody(pLayout);
    }
    // Returning false keeps the dialog open. Returning true lets it close with result 1.
    // ReadNumber is given "X min" so that its message can name the entry.
    bool OnOK() override
    {
        const std::optional<double> value = ReadNumber(m_pEdit, "X min");
        if (!value)
            return false;
        read = *value;
        return true;
    }
    // This stays at -1 unless an OK read a valid number.
    double read = -1.0;

private:
    QLineEdit* m_pEdit;
    // This member must stay declared before m_record, because m_record is built from it in
    // declaration order.
    CMemoryProfileStore m_store;
    CColumnOptions m_record{m_store};
};

// Returns DoModal's result: 1 when accepted and 2 when cancelled, escaped or closed. WithDialog
// cancels any dialog that act leaves open, and the check fails if no modal dialog was shown.
int RunProbe(CProbeDialog& dialog, const std::function<void(QDialog&)>& act)
{
    int result = 0;
    EXPECT_TRUE(WithDialog([&] { result = dialog.DoModal(); }, act));
    return result;
}

}   // namespace

// Each case is written and then read back, so every text must also parse to exactly its value.
TEST(NumberEntryTest, NumbersAreWrittenShortAndExactWithAPoint)
{
    const struct {
        double value;
        const char* text;
    } kCases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {50, "50"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {100000, "100000"},   // plain digits, not 1e+05
        {1e-5, "0.00001"},    // the smallest magnitude without an exponent
        {1e15, "1e+15"},
        {1.5e-7, "1.5e-07"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456.789, "123456.789"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatEntryNumber(c.value), c.text);
        // -0.0 is written as "0", so it is compared against +0.0; == treats both zero signs as
        // equal anyway.
        EXPECT_EQ(ParseEntryNumber(c.text), c.value == 0.0 ? 0.0 : c.value) << c.text;
    }
}

// The whole text must be one finite decimal number. Only surrounding blanks are dropped, and a
// single leading sign is allowed.
TEST(NumberEntryTest, OnlyWholeDecimalNumbersAreRead)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } kCases[] = {
        {"12", 12.0},
        {" -3.5 ", -3.5},
        {"+7", 7.0},
        {"1e3", 1000.0},
        {".5", 0.5},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},   // trailing text
        {"1,5", std::nullopt},     // a comma is no decimal point here
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e400", std::nullopt},   // beyond a double
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"1e", std::nullopt},
        {"+", std::nullopt},
        // One sign only: a stripped '+' must not let a second sign through.
        {"+-5", std::nullopt},
        {"-+5", std::nullopt},
        {"++5", std::nullopt},
        {"+ 5", std::nullopt},
        {"+.5", 0.5},
        {"-.5", -0.5},
        {"1e+3", 1000.0},
        {"1e-3", 0.001},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseEntryNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(AppTest, ButtonRowKeysAndCaption)
{
    {
        CProbeDialog dialog(4001, kHelpColumn);
        // The name comes from template number 149, not from the caption.
        EXPECT_EQ(dialog.objectName(), "dlg149");
        // Help opens the topic and leaves the dialog open; OK then accepts.
        EXPECT_EQ(RunProbe(dialog,
                           [&](QDialog& d) {
                               // Caption 4001 replaces the template's title.
                               EXPECT_EQ(d.windowTitle(), "Column Graph Properties");
                               PressHelp(d);
                               EXPECT_TRUE(d.isVisible());
                               d.findChild<QLineEdit*>("ctl1000")->setText("4");
                               PressOk(d);
                           }),
                  1);
        // The platform records each help request; Help was pressed once, so there is exactly one
        // URL.
        ASSERT_EQ(platform.helpUrls.size(), 1u);
        EXPECT_TRUE(platform.helpUrls[0].ends_with("/tpColumn.html"));
        // Accepted with "4", so OnOK stored the parsed value.
        EXPECT_EQ(dialog.read, 4.0);
    }
    // Result 2 is the cancel path and 1 the accepted one. Enter in the entry accepts through OK,
    // so it runs OnOK like a click would.
    const struct {
        const char* what;
        std::function<void(QDialog&)> act;
        int result;
    } kCases[] = {
        {"Cancel", [](QDialog& d) { PressCancel(d); }, 2},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {"the window closed", [](QDialog& d) { d.close(); }, 2},
        {"Enter in the entry",
         [](QDialog& d) {
             auto* pEdit = d.findChild<QLineEdit*>("ctl1000");
             pEdit->setText("7");
             QTest::keyClick(pEdit, Qt::Key_Return);
         },
         1},
    };
    for (const auto& c : kCases) {
        // Caption 0 means the title set by the constructor stays.
        CProbeDialog dialog(0, kHelpColumn);
        EXPECT_EQ(RunProbe(dialog,
                           [&](QDialog& d) {
                               EXPECT_EQ(d.windowTitle(), "Template caption");   // caption number 0
                               // A valid number is set first, so the Enter case can only be
                               // accepted, and the cancel cases prove the text is ignored.
                               d.findChild<QLineEdit*>("ctl1000")->setText("1");
                               c.act(d);
                           }),
                  c.result)
            << c.what;
    }
}

TEST_F(AppTest, MissingCaptionTextShowsQuestionMarksAndNoHelpMeansNoHelpButton)
{
    CProbeDialog dialog(4999, kNoHelpTopic);
    // The result is not checked; WithDialog cancels the dialog after the checks.
    RunProbe(dialog, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "???");
        auto* pBox = d.findChild<QDialogButtonBox*>("buttons");
        // kNoHelpTopic removes only the Help button; OK and Cancel stay.
        EXPECT_EQ(pBox->button(QDialogButtonBox::Help), nullptr);
        EXPECT_NE(pBox->button(QDialogButtonBox::Ok), nullptr);
        EXPECT_NE(pBox->button(QDialogButtonBox::Cancel), nullptr);
    });
}

TEST_F(AppTest, TextThatIsNoNumberRefusesOkAndNamesTheEntry)
{
    CProbeDialog dialog(4001, kHelpColumn);
    EXPECT_EQ(RunProbe(dialog,
                       [&](QDialog& d) {
                           auto* pEdit = d.findChild<QLineEdit*>("ctl1000");
                           pEdit->setText("12abc");
                           // "12abc" fails ReadNumber because of its trailing text, so OK is
                           // refused and the dialog stays visible.
                           PressOk(d);
                           EXPECT_TRUE(d.isVisible());
                           ASSERT_EQ(platform.messages.size(), 1u);
                           EXPECT_EQ(platform.messages[0].text, "Please enter a number for \"X min\".");
                           // The rejected text is left selected, so typing replaces it.
                           EXPECT_EQ(pEdit->selectedText(), "12abc");
                           pEdit->setText("12");
                           // The second OK, with a valid number, closes the dialog with result 1.
                           PressOk(d);
                       }),
              1);
    EXPECT_EQ(dialog.read, 12.0);
}

// Every guarded command, its dialog failing to be made: one report under the command's
// section, and the command acts as if cancelled.
TEST_F(AppTest, ADialogThatCannotBeMadeIsReportedAndCountsAsCancelled)
{
    const struct {
        int command;
        int graphType;   // shown first; 0 keeps the current one
        const char* section;
        bool stale;   // the command marks the graph for drawing afresh, even so
    } kCases[] = {
        {kCmdGeneralPrefs, 0, "Preferences\nCode: 5001", false},
        {kCmdScalingPrefs, 0, "Scaling\nCode: 5002", false},
        {kCmdGraphSize, 0, "Size\nCode: 5003", true},
        {kCmdColorUse, 0, "Color Order\nCode: 5011", true},
        {kCmdScreenBackground, 0, "Color Order\nCode: 5011", false},
        {kCmdProperties, kGraphBar, "Bar Properties\nCode: 5004", false},
        {kCmdProperties, kGraphColumn, "Column Properties\nCode: 5005", false},
        {kCmdProperties, kGraphLine, "Line Properties\nCode: 5006", false},
        {kCmdProperties, kGraphPie, "Pie Properties\nCode: 5007", false},
        {kCmdProperties, kGraphDescBar, "Descriptive Bar Properties\nCode: 5008", false},
        {kCmdProperties, kGraphScatter, "Scatter Properties\nCode: 5009", false},
        {kCmdProperties, kGraphStock, "Stock Properties\nCode: 5010", false},
    };
    // A pasted 2 by 2 table gives the commands a graph to work on.
    Start();
    PasteText("1\t2\r\n3\t4");
    // A reference to the live preferences; the copies below are the values before any failed
    // command.
    const Preferences& prefs = View().GetPreferences();
    const int width = prefs.Width;
    const std::string colors = prefs.Colors;
    const Color background = prefs.ScreenBkg;
    // From here on, making any dialog throws, so each command's dialog fails at creation.
    CDialog::SetCreationHook([](int) { throw std::runtime_error("out of window handles"); });
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.section);
        // The properties command opens the dialog of the current graph type, so the type is
        // switched first.
        if (c.graphType != 0)
            View().OnSetGraphTypeMessage(c.graphType);
        // Painting first clears the stale mark, so the later check sees only what the command
        // itself did.
        Paint();
        platform.messages.clear();
        Trigger(c.command);
        ASSERT_EQ(platform.messages.size(), 1u);
        // The report names the command's section and ends with the exception's own text.
        EXPECT_EQ(platform.messages[0].text, std::string("An error has occurred.\nPlease report this Quorvane, Inc. "
                                                         "thank you.\n\nSec: ") +
                                                 c.section + "\nMsg: out of window handles");
        EXPECT_EQ(platform.messages[0].caption, "Tallyplot");
        EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);
        // A failed dialog changes no preference, just as Cancel would not.
        EXPECT_EQ(prefs.Width, width);
        EXPECT_EQ(prefs.Colors, colors);
        EXPECT_EQ(prefs.ScreenBkg, background);
        // Size and colour use mark the graph stale even when their dialog fails; the other
        // commands leave it fresh.
        EXPECT_EQ(View().IsGraphStale(), c.stale);
    }
}
