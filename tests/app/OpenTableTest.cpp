// Tables from files: Open Table, dropped files and dropped text, all through the paste path.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <thread>

#include <sys/stat.h>

#include "AppFixture.h"
#include "app/CommandIds.h"
#include "app/TableLoader.h"

namespace {

class OpenTableTest : public AppTest {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void Open(const QString& path)
    {
        StartOpen(path);
        Paint();
    }
    // Open Table without running the event loop, so a load on the worker cannot have been
    // handed over yet.
    void StartOpen(const QString& path)
    {
        platform.openPaths = {path.toStdString()};
        Key(Qt::Key_O, Qt::ControlModifier);
    }
    // Drops data on the window as a file manager or another program would; whether it was taken.
    bool Drop(QMimeData& data)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &drop);
        Paint();
        return true;
    }
    QString Link(const QString& target, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
    QString Fifo(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        return path;
    }
    // A table large enough to be read on a worker: rows of "row<N>\t<N>".
    QString WriteLarge(const QString& name, int rows)
    {
        QByteArray bytes;
        for (int i = 0; i < rows; ++i)
            bytes += "row" + QByteArray::number(i) + "\t" + QByteArray::number(i) + "\n";
        return Write(name, bytes);
    }
    std::string Cell(int c, int r) { return View().GetDataTable().GetText(c, r); }

    QTemporaryDir dir;
};

}   // namespace

TEST_F(OpenTableTest, OpenReadsCsvAndTsvIntoTheTableAndNamesTheWindow)
{
    Start();
    const int renders = View().RenderCount();
    Open(Write("sales.csv", "Region;\"Q1, first\"\r\nNorth;120\r\n"));
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].title, "Open Table");
    EXPECT_EQ(platform.openDialogs[0].filter,
              "Tables (*.csv *.tsv *.txt *.ods *.xlsx *.xlsm *.fods *.xls *.gnumeric);;All Files (*)");
    ASSERT_TRUE(View().HasData());
    EXPECT_EQ(View().GetDataTable().GetColumnCount(), 2);
    EXPECT_EQ(View().GetDataTable().GetRowCount(), 2);
    EXPECT_EQ(Cell(1, 0), "Q1, first");
    EXPECT_EQ(View().GetDataTable().GetValue(1, 1), 120.0);
    EXPECT_GT(View().RenderCount(), renders);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("sales.csv \u2014 Tallyplot"));
    EXPECT_TRUE(Action(kCmdSaveAsBitmap).isEnabled());
    EXPECT_TRUE(platform.messages.empty());

    // A .tsv is read as tab text; the next dialog starts in the last table's folder.
    Open(Write("b.tsv", "1\t\"2\"\n"));
    EXPECT_EQ(Cell(1, 0), "\"2\"");
    EXPECT_EQ(platform.openDialogs[1].initialPath, dir.path().toStdString());
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("b.tsv \u2014 Tallyplot"));

    // A clipboard paste is no file: the program's own title again.
    PasteText("5\t6");
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Tallyplot\u2122"));

    // Cancelling the dialog changes nothing.
    platform.openPaths.clear();
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, 0), "5");
}

TEST_F(OpenTableTest, TheOverwriteQuestionGuardsShownData)
{
    store.WriteInt("Preferences", "WarnOnPaste", 1);
    Start();
    const QString path = Write("t.csv", "7,8\n");
    Open(path);   // nothing shown yet: no question
    EXPECT_TRUE(platform.messages.empty());
    platform.answers = {kIdYes};
    PasteText("1\t2");
    platform.messages.clear();
    platform.answers = {kIdNo};
    Open(path);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "This action will cause the current plot data to be overwritten.  Continue?");
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Tallyplot\u2122"));
    platform.answers = {kIdYes};
    Open(path);
    EXPECT_EQ(Cell(0, 0), "7");
}

TEST_F(OpenTableTest, AFileThatCannotBeReadIsOneMessageWithPathAndReason)
{
    Start();
    PasteText("1\t2");
    const struct {
        const char* what;
        QString path;
        const char* reason;
    } kCases[] = {
        {"missing", dir.filePath("missing.csv"), "No such file or directory"},
        {"a folder", dir.path(), "Is a directory"},
        {"an unterminated quote", Write("open.csv", "a,b\n1,\"2\n3,4\n"), "line 2: a quoted cell is not closed"},
        // Read without end, or waited on for ever, until these were refused unread.
        {"a link to an endless device", Link("/dev/zero", "zero.csv"), "Not a regular file"},
        {"a named pipe with no writer", Fifo("cells.tsv"), "Not a regular file"},
    };
    for (const auto& c : kCases) {
        platform.messages.clear();
        Open(c.path);
        ASSERT_EQ(platform.messages.size(), 1u) << c.what;
        EXPECT_NE(platform.messages[0].text.find(c.path.toStdString()), std::string::npos) << platform.messages[0].text;
        EXPECT_NE(platform.messages[0].text.find(c.reason), std::string::npos) << platform.messages[0].text;
        EXPECT_EQ(platform.messages[0].icon, kMbIconExclamation);
        EXPECT_EQ(Cell(0, 0), "1") << c.what << ": the shown data stays";
    }
}

TEST_F(OpenTableTest, DroppedFilesAndTextArePasted)
{
    Start();
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(Write("dropped.csv", "\"x\",3\n"))});
    ASSERT_TRUE(Drop(file));
    EXPECT_EQ(Cell(0, 0), "x");
    EXPECT_EQ(View().GetDataTable().GetValue(1, 0), 3.0);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("dropped.csv \u2014 Tallyplot"));

    QMimeData text;
    text.setText("4\t5\n6\t7\n");   // LF rows and the final break, as from a text editor
    ASSERT_TRUE(Drop(text));
    EXPECT_EQ(View().GetDataTable().GetRowCount(), 2);
    EXPECT_EQ(Cell(1, 1), "7");
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Tallyplot\u2122"));

    QMimeData image;
    image.setImageData(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(Drop(image));   // nothing a table can come from
    QMimeData link;
    link.setUrls({QUrl("https://example.com/sales.csv")});
    link.setText("https://example.com/sales.csv");
    EXPECT_FALSE(Drop(link));   // a browser's link: no file here, and its address is no table
    EXPECT_EQ(Cell(1, 1), "7");
}

TEST_F(OpenTableTest, ALargeTableIsReadOnAWorkerAndShownWhenComplete)
{
    Start();
    PasteText("old\t1");
    const int renders = View().RenderCount();
    StartOpen(WriteLarge("large.tsv", 200000));   // about 2.5 MB
    // Until the new table is complete, the old one is shown and the window answers.
    EXPECT_TRUE(View().TableLoader().IsBusy());
    EXPECT_EQ(Cell(0, 0), "old");
    View().TableLoader().WaitUntilIdle();
    Paint();
    EXPECT_FALSE(View().TableLoader().IsBusy());
    EXPECT_EQ(View().GetDataTable().GetRowCount(), 200000);
    EXPECT_EQ(Cell(0, 199999), "row199999");
    EXPECT_GT(View().RenderCount(), renders);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("large.tsv \u2014 Tallyplot"));
    EXPECT_TRUE(platform.messages.empty());

    // A large paste goes the same way.
    QString text;
    for (int i = 0; i < 200000; ++i)
        text += QString("%1\t%2\n").arg(i).arg(2 * i);
    // The command itself: where loading took long enough to show the progress box, the headless
    // platform leaves no window active for the key's shortcut.
    SetClipboardText(text);
    View().OnPaste();
    EXPECT_EQ(Cell(0, 0), "row0");
    View().TableLoader().WaitUntilIdle();
    EXPECT_EQ(View().GetDataTable().GetValue(1, 199999), 399998.0);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Tallyplot\u2122"));
}

TEST_F(OpenTableTest, CancellingALoadLeavesEverythingAsItWas)
{
    Start();
    PasteText("old\t1");
    const QString large = WriteLarge("large.tsv", 200000);
    const struct {
        const char* what;
        std::function<void()> cancel;
        bool hasData;   // afterwards
    } kCases[] = {
        {"Cancel", [&] { View().TableLoader().Cancel(); }, true},
        {"erasing the data", [&] { View().OnEraseData(); }, false},
    };
    for (const auto& c : kCases) {
        PasteText("old\t1");
        StartOpen(large);
        ASSERT_TRUE(View().TableLoader().IsBusy()) << c.what;
        c.cancel();
        EXPECT_FALSE(View().TableLoader().IsBusy()) << c.what;
        View().TableLoader().WaitUntilIdle();   // the worker ends; what it made is dropped
        Paint();
        EXPECT_EQ(View().HasData(), c.hasData) << c.what;
        if (c.hasData) {
            EXPECT_EQ(Cell(0, 0), "old") << c.what;
        }
        EXPECT_TRUE(platform.messages.empty()) << c.what;
        EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Tallyplot\u2122")) << c.what;
    }

    // A second load supersedes the first: only the last one asked for is shown.
    StartOpen(large);
    Open(Write("small.csv", "new,2\n"));
    View().TableLoader().WaitUntilIdle();
    EXPECT_EQ(Cell(0, 0), "new");
    EXPECT_EQ(View().GetDataTable().GetRowCount(), 1);
}

TEST(TableLoader, ShowsProgressAfterHalfASecondAndItsCancelStopsTheWorker)
{
    QWidget owner;
    owner.show();
    CTableLoader loader(&owner);
    std::atomic<bool> sawCancel{false};
    bool handedOver = false;
    loader.Start(
        [&](const std::atomic<bool>& cancel) {
            // Bounded, so that a Cancel that never comes fails the test instead of hanging it.
            for (int ms = 0; ms < 20000 && !cancel.load(); ++ms)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawCancel = cancel.load();
            return TableLoadOutcome{};
        },
        "Reading big.csv\u2026", [&](TableLoadOutcome) { handedOver = true; });
    EXPECT_EQ(loader.Progress(), nullptr);   // not at once: most loads are over before it would show
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.Progress() != nullptr; }, 10000));
    EXPECT_GE(waited.elapsed(), CTableLoader::kProgressDelayMs - 50);
    EXPECT_EQ(loader.Progress()->labelText(), QString::fromUtf8("Reading big.csv\u2026"));
    // The box's own Cancel button.
    auto* cancelButton = loader.Progress()->findChild<QPushButton*>();
    ASSERT_NE(cancelButton, nullptr);
    cancelButton->click();
    EXPECT_FALSE(loader.IsBusy());
    EXPECT_EQ(loader.Progress(), nullptr);
    loader.WaitUntilIdle();
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(handedOver);
}

// Open Table reads a workbook's first sheet through the workbook reader, numbers exact (these
// have several sheets: the chooser comes up with the first chosen); one it cannot read is one
// message naming the file and the reason, and the table stays.
TEST_F(OpenTableTest, WorkbooksOpenTheirFirstSheet)
{
    Start();
    const QString fixtures = QStringLiteral(TALLYPLOT_FIXTURES_DIR "/workbook/");
    for (const char* file : {"calc.ods", "openpyxl.xlsx"}) {
        platform.answers = {kIdYes};   // the overwrite question, when the table holds data
        platform.messages.clear();
        // Through the action: the window need not be active again once the chooser has closed.
        platform.openPaths = {(fixtures + file).toStdString()};
        EXPECT_TRUE(WithDialog([&] { Trigger(kCmdOpenTable); }, [](QDialog& d) { PressOk(d); })) << file;
        Paint();
        for (const ShownMessage& message : platform.messages)
            EXPECT_EQ(message.text.find("Unable"), std::string::npos) << file << ": " << message.text;
        EXPECT_EQ(Cell(0, 1), "Jan") << file;
        EXPECT_EQ(View().GetDataTable().GetValue(2, 3), 1e-7) << file;
        EXPECT_EQ(View().GetDataTable().GetRowCount(), 5) << file;
        EXPECT_TRUE(frame->windowTitle().startsWith(QString(file))) << file;
    }
    platform.messages.clear();
    platform.answers = {kIdYes};
    platform.openPaths = {(fixtures + "damaged.xlsx").toStdString()};
    Trigger(kCmdOpenTable);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("damaged.xlsx\nReason: not a spreadsheet workbook"), std::string::npos)
        << platform.messages[0].text;
    EXPECT_EQ(Cell(0, 1), "Jan");
}
