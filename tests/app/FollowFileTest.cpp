// Follow File: the opened table file read again when it changes, whichever way it changes.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "AppFixture.h"
#include "app/CommandIds.h"
#include "app/FileFollower.h"
#include "engine/GraphType.h"

namespace {

class FollowFileTest : public AppTest {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // Saved as editors and scripts do: a new file renamed over the old one.
    void Replace(const QString& name, const QByteArray& bytes)
    {
        const QString temp = Write(name + ".new", bytes);
        ASSERT_EQ(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(dir.filePath(name)).constData()), 0);
    }
    void Open(const QString& path)
    {
        platform.openPaths = {path.toStdString()};
        Trigger(kCmdOpenTable);
    }
    std::string Cell(int c, int r) { return View().GetDataTable().GetText(c, r); }
    // Runs the event loop until the first cell reads want; a loaded machine decides how
    // long the watcher takes, so the wait is long and ends as soon as it holds.
    bool FirstCellBecomes(const std::string& want)
    {
        return QTest::qWaitFor([&] { return View().HasData() && Cell(0, 0) == want; }, 10000);
    }

    QTemporaryDir dir;
};

}   // namespace

TEST_F(FollowFileTest, ReadsAgainAfterARenameAndAnInPlaceWriteKeepingTheGraph)
{
    Start();
    View().SetGraphType(kGraphPie);
    Open(Write("sales.csv", "1,2\n3,4\n"));
    ASSERT_EQ(Cell(0, 0), "1");
    EXPECT_TRUE(View().IsFollowing());
    EXPECT_TRUE(Action(kCmdFollowFile).isEnabled());
    EXPECT_TRUE(Action(kCmdFollowFile).isChecked());

    const struct {
        const char* what;
        bool rename;
        QByteArray bytes;
        const char* first;
    } steps[] = {
        {"replaced by a rename", true, "10,20\n30,40\n", "10"},
        {"written in place", false, "11,21\n", "11"},
        {"replaced again: the file is watched anew after a rename", true, "12\n", "12"},
        {"written in place after the rename", false, "13,14,15\n", "13"},
    };
    for (const auto& step : steps) {
        const int renders = View().RenderCount();
        if (step.rename)
            Replace("sales.csv", step.bytes);
        else
            Write("sales.csv", step.bytes);
        EXPECT_TRUE(FirstCellBecomes(step.first)) << step.what << ": " << Cell(0, 0);
        Paint();
        EXPECT_GT(View().RenderCount(), renders) << step.what;
        EXPECT_EQ(View().GetGraphType(), kGraphPie) << step.what;
        EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("sales.csv \u2014 Tallyplot")) << step.what;
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FollowFileTest, AFailedReadKeepsTheLastTableAndSaysSoOnceInTheTitle)
{
    store.WriteInt("Preferences", "WarnOnPaste", 1);   // a reload never asks
    Start();
    Open(Write("t.csv", "1,2\n"));
    ASSERT_EQ(Cell(0, 0), "1");
    QSignalSpy titles(frame.get(), &QWidget::windowTitleChanged);

    // A workbook's bytes are no text table.
    Replace("t.csv", QByteArray("PK\x03\x04\0\0", 6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !View().FollowProblem().isEmpty(); }, 10000));
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_TRUE(frame->windowTitle().startsWith("t.csv (not read again: ")) << frame->windowTitle().toStdString();
    EXPECT_TRUE(frame->windowTitle().contains(View().FollowProblem()));
    EXPECT_EQ(titles.count(), 1);

    // A missing file, then bad bytes again: nothing more is said.
    QFile::remove(dir.filePath("t.csv"));
    Write("t.csv", QByteArray("\0\0\0", 3));
    Write("other.csv", "9\n");   // a neighbour's change is no change of this file
    QTest::qWait(3 * CFileFollower::kQuietMs);
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_TRUE(platform.messages.empty());

    // A good read ends the note.
    Write("t.csv", "5,6\n");
    EXPECT_TRUE(FirstCellBecomes("5"));
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("t.csv \u2014 Tallyplot"));
    EXPECT_TRUE(View().FollowProblem().isEmpty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FollowFileTest, TheMenuItemTurnsItOffAndOnAndPasteOrEraseEndIt)
{
    Start();
    EXPECT_FALSE(Action(kCmdFollowFile).isEnabled());   // no file opened yet
    Open(Write("a.tsv", "1\t2\n"));

    Trigger(kCmdFollowFile);
    EXPECT_FALSE(View().IsFollowing());
    EXPECT_FALSE(Action(kCmdFollowFile).isChecked());
    EXPECT_TRUE(Action(kCmdFollowFile).isEnabled());
    Write("a.tsv", "7\t8\n");
    QTest::qWait(3 * CFileFollower::kQuietMs);
    EXPECT_EQ(Cell(0, 0), "1");

    // Turned on again, it reads what changed meanwhile.
    Trigger(kCmdFollowFile);
    EXPECT_TRUE(View().IsFollowing());
    EXPECT_TRUE(Action(kCmdFollowFile).isChecked());
    EXPECT_EQ(Cell(0, 0), "7");

    PasteText("5\t6");
    EXPECT_FALSE(View().IsFollowing());
    EXPECT_FALSE(Action(kCmdFollowFile).isEnabled());
    Write("a.tsv", "9\t9\n");
    QTest::qWait(3 * CFileFollower::kQuietMs);
    EXPECT_EQ(Cell(0, 0), "5");

    Open(dir.filePath("a.tsv"));
    EXPECT_TRUE(View().IsFollowing());
    Trigger(kCmdEraseData);
    EXPECT_FALSE(View().IsFollowing());
    EXPECT_FALSE(Action(kCmdFollowFile).isEnabled());
}

TEST_F(FollowFileTest, ALargeFileIsReadAgainOnTheWorker)
{
    Start();
    QByteArray big;
    for (int i = 0; big.size() < (2 << 20); ++i)
        big += QByteArray::number(i) + "\t1\n";
    Open(Write("big.tsv", "1\t2\n"));
    Replace("big.tsv", big);
    // Read on the worker and handed over whole, as Open Table does with it.
    EXPECT_TRUE(FirstCellBecomes("0"));
    EXPECT_FALSE(View().TableLoader().IsBusy());
    EXPECT_GT(View().GetDataTable().GetRowCount(), 100000);
}
