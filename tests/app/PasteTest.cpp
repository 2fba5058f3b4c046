// Pasting from the clipboard: the import's line breaks, the overwrite question, every paste
// error, erasing, and the tray double click.
#include <QMimeData>
#include <QPaintEvent>
#include <cmath>
#include <stdexcept>

#include "AppFixture.h"
#include "app/CommandIds.h"
#include "data/DataTable.h"
#include "platform/QtClipboardSource.h"
#include "resources/StringTable.h"

namespace {

// Counts the paints a widget receives.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A clipboard owner that offers text but never delivers it, as a stuck or slow program does:
// the read times out and comes back with nothing.
class CStuckMimeData : public QMimeData {
public:
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override { return {}; }
};

// Clipboard data offering one format only.
QMimeData* OnlyAs(const QString& format, const QByteArray& bytes)
{
    auto* pData = new QMimeData;
    pData->setData(format, bytes);
    return pData;
}

}   // namespace

TEST_F(AppTest, PasteTakesSpreadsheetTextWithItsLineBreaks)
{
    Start();
    const struct {
        const char* clipboard;
        int columns;
        int rows;
        double lastValue;
    } kCases[] = {
        {"1\t2\n3\t4\n", 2, 2, 4},       // LF rows and a final break, as spreadsheets copy
        {"1\t2\r\n3\t4\r\n", 2, 2, 4},   // CR LF rows
        {"1\t2\n3\t4\n\n", 2, 3, NAN},   // only one final break is dropped: a row of gaps
        {"5", 1, 1, 5},
    };
    for (const auto& c : kCases) {
        PasteText(c.clipboard);
        const CDataTable& table = View().GetDataTable();
        EXPECT_EQ(table.GetColumnCount(), c.columns) << c.clipboard;
        EXPECT_EQ(table.GetRowCount(), c.rows) << c.clipboard;
        const double last = table.GetValue(c.columns - 1, c.rows - 1);
        EXPECT_TRUE(last == c.lastValue || (std::isnan(last) && std::isnan(c.lastValue))) << c.clipboard << last;
    }
    EXPECT_TRUE(platform.messages.empty()) << "no question while WarnOnPaste is 0";
}

TEST_F(AppTest, OverwriteQuestionGuardsShownData)
{
    store.WriteInt("Preferences", "WarnOnPaste", 1);
    Start();
    PasteText("1\t2");
    EXPECT_TRUE(platform.messages.empty()) << "nothing to overwrite yet";

    const struct {
        int answer;
        double firstValue;
    } kCases[] = {
        {kIdNo, 1},    // the table is untouched
        {kIdYes, 7},   // replaced
    };
    for (const auto& c : kCases) {
        platform.messages.clear();
        platform.answers = {c.answer};
        PasteText("7\t8");
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, LoadText(1010));
        EXPECT_EQ(platform.messages[0].caption, "Warning");
        EXPECT_EQ(platform.messages[0].buttons, kMbYesNo);
        EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);
        EXPECT_EQ(View().GetDataTable().GetValue(0, 0), c.firstValue);
    }
}

TEST_F(AppTest, PasteErrorsAreReportedAndKeepOrDropTheData)
{
    Start();
    // The first line has 2^14 cells and there are 2^14 more rows: more cells than a paste may make.
    const QString tooManyCells = QString(1 << 14, '\t') + QString(1 << 14, '\n');
    const struct {
        const char* what;
        std::function<void(CFakePlatform&)> arrange;
        int result;
        bool dataKept;
    } kCases[] = {
        {"locked", [](CFakePlatform& p) { p.clipboard.locked = true; }, kPasteClipboardLocked, true},
        {"no text", [](CFakePlatform&) { SetClipboardImageOnly(); }, kPasteNoText, true},
        {"unreadable", [](CFakePlatform& p) { p.clipboard.unreadable = true; }, kPasteUnreadable, true},
        {"owner stuck", [](CFakePlatform&) { QGuiApplication::clipboard()->setMimeData(new CStuckMimeData); },
         kPasteUnreadable, true},
        {"too large", [&](CFakePlatform&) { SetClipboardText(tooManyCells); }, kPasteOutOfMemory, false},
    };
    for (const auto& c : kCases) {
        SetClipboardText("1\t2");
        View().OnPaste();
        Paint();
        platform.messages.clear();
        c.arrange(platform);

        CPaintCounter paints(&View());
        View().OnPaste();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count, 0) << c.what;
        ASSERT_EQ(platform.messages.size(), 1u) << c.what;
        EXPECT_EQ(platform.messages[0].text, PasteErrorMessage(c.result)) << c.what;
        EXPECT_EQ(platform.messages[0].caption, "Tallyplot error:");
        EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);
        EXPECT_EQ(View().HasData(), c.dataKept) << c.what;
        platform.clipboard = CFakeClipboard();
    }
}

TEST_F(AppTest, EraseCommandRepaintsButTheOutsideEraseDoesNot)
{
    Start();
    PasteText("1\t2");
    Paint();
    CPaintCounter paints(&View());

    EXPECT_EQ(frame->OnInstanceMessage({kMsgEraseData, 0}), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(View().HasData());
    EXPECT_EQ(paints.count, 0);
    EXPECT_FALSE(Action(kCmdEraseData).isEnabled());

    // Addressed to the main window, the same.
    PasteText("1\t2");
    Paint();
    paints.count = 0;
    EXPECT_EQ(frame->OnInstanceMessage({kMsgFrameErase, 0}), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(View().HasData());
    EXPECT_EQ(paints.count, 0);

    PasteText("1\t2");
    Paint();
    paints.count = 0;
    Trigger(kCmdEraseData);
    QCoreApplication::processEvents();
    EXPECT_FALSE(View().HasData());
    EXPECT_EQ(paints.count, 1);
}

TEST_F(AppTest, TrayDoubleClickPastesAfterTheQuestion)
{
    store.WriteInt("Preferences", "WarnOnPaste", 1);
    Start();
    SetClipboardText("1\t2");
    EXPECT_EQ(View().OnTrayNotify(kTrayLeftButtonDown), 1);   // a single click does nothing
    EXPECT_FALSE(View().HasData());

    EXPECT_EQ(View().OnTrayNotify(kTrayLeftDoubleClick), 1);
    EXPECT_TRUE(View().HasData());
    EXPECT_TRUE(platform.messages.empty());

    SetClipboardText("9");
    platform.answers = {kIdYes};
    View().OnTrayNotify(kTrayLeftDoubleClick);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, LoadText(1010));
    EXPECT_EQ(View().GetDataTable().GetValue(0, 0), 9);
    EXPECT_TRUE(frame->isActiveWindow());
}

TEST_F(AppTest, DigitKeysStepWithinFourToTwentyOnlyWithoutAutoscaling)
{
    const struct {
        int scaling;
        int startDigits;
        Qt::Key key;
        int presses;
        int digits;
    } kCases[] = {
        {1, 5, Qt::Key_Right, 1, 5},                                       // autoscaling on: nothing
        {1, 5, Qt::Key_Left, 1, 5},       {4, 5, Qt::Key_Right, 30, 20},   // stops at 20
        {4, 5, Qt::Key_Left, 30, 4},                                       // stops at 4
        {0x0C, 19, Qt::Key_Right, 1, 20},                                  // bit 0x04 with a scale word
        {5, 19, Qt::Key_Right, 1, 19},   // two styles read as the first, the default method
    };
    for (const auto& c : kCases) {
        store.WriteInt("Preferences", "Scaling", c.scaling);
        store.WriteInt("Preferences", "ScaleDigits", c.startDigits);
        Start();
        for (int i = 0; i < c.presses; ++i)
            Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(View().GetPreferences().ScaleDigits, c.digits);
        EXPECT_EQ(Mirrors().scaleDigits, c.digits);
        frame.reset();
        EXPECT_EQ(store.GetInt("Preferences", "ScaleDigits", 0), c.digits);
    }
}

// The report of a dialog failure (the table of commands is in DialogBaseTest) cuts a long
// message to 255 characters.
TEST_F(AppTest, ALongDialogFailureMessageIsCutTo255Characters)
{
    Start();
    View().GuardedLaunch(5011, []() -> int { throw std::runtime_error(std::string(400, 'x')); });
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.ends_with("Msg: " + std::string(255, 'x')));
}

// Text counts as text in any text/plain form with a UTF-8 charset or none.
TEST_F(AppTest, PasteTakesTextOfferedOnlyAsUtf8PlainText)
{
    Start();
    const struct {
        const char* format;
        bool pastes;
    } kCases[] = {
        {"text/plain;charset=utf-8", true},       {"text/plain;charset=UTF-8", true},
        {"text/plain; charset=\"utf-8\"", true},  {"text/plain;format=flowed", true},
        {"text/plain;charset=iso-8859-1", false}, {"text/html", false},
    };
    for (const auto& c : kCases) {
        View().OnEraseData();
        QGuiApplication::clipboard()->setMimeData(OnlyAs(c.format, "1\t2\n3\t4\n"));
        EXPECT_EQ(Action(kCmdPaste).isEnabled(), c.pastes) << c.format;
        platform.messages.clear();
        View().OnPaste();
        EXPECT_EQ(View().HasData(), c.pastes) << c.format;
        if (c.pastes) {
            EXPECT_EQ(View().GetDataTable().GetValue(1, 1), 4) << c.format;
            EXPECT_TRUE(platform.messages.empty()) << c.format;
        }
    }
    for (const char* notText : {"text/plainer", "text/html;charset=utf-8", "text/plain;charset=utf-16"})
        EXPECT_FALSE(IsUtf8PlainText(notText)) << notText;
    for (const char* text : {"text/plain", "TEXT/PLAIN ; CHARSET=UTF8", "text/plain;a=b;charset=utf-8"})
        EXPECT_TRUE(IsUtf8PlainText(text)) << text;
}
