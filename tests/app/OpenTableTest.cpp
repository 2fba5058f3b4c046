// Tables from files: Open Table, dropped files and dropped text, all through the paste path.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "AppFixture.h"
#include "app/CommandIds.h"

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
        platform.openPaths = {path.toStdString()};
        Key(Qt::Key_O, Qt::ControlModifier);
        Paint();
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
    std::string Cell(int c, int r) { return View().GetDataTable().GetText(c, r); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(OpenTableTest, OpenReadsCsvAndTsvIntoTheTableAndNamesTheWindow)
{
    Start();
    const int renders = View().RenderCount();
    Open(Write("sales.csv", "Region;\"Q1, first\"\r\nNorth;120\r\n"));
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].title, "Open Table");
    EXPECT_EQ(platform.openDialogs[0].filter, "Tables (*.csv *.tsv *.txt);;All Files (*)");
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
