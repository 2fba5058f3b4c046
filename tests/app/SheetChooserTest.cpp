// The sheet chooser after Open Table: its choice and checks, the dialog over the fixtures'
// three-sheet workbooks, and a followed workbook read again on the sheet that was chosen.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "AppFixture.h"
#include "app/CommandIds.h"
#include "dialogs/SheetChoice.h"

namespace {

const QString kFixtures = QStringLiteral(TALLYPLOT_FIXTURES_DIR "/workbook/");

TEST(SheetChoiceTest, ChecksTheRangeAndTakesTheSheetItNames)
{
    const struct {
        const char* what;
        const char* typed;
        int sheet;             // the chosen sheet after the check
        const char* cells;     // the range read, when the check passes
        const char* problem;   // part of the message, when it fails
    } cases[] = {
        {"empty: the used range", "", 0, "", nullptr},
        {"spaces only count as empty", "  ", 0, "", nullptr},
        {"a range", "A1:D20", 0, "A1:D20", nullptr},
        {"one cell, spaces around it", " b2 ", 0, "b2", nullptr},
        {"a sheet before '!' is chosen", "Offset!C3:D5", 1, "C3:D5", nullptr},
        {"a quoted sheet name", "'Ünits'!A1:A5", 2, "A1:A5", nullptr},
        {"the sheet's name in another case", "offset!A1", 1, "A1", nullptr},
        {"an unknown sheet", "Nope!A1", 0, nullptr, "no sheet named \"Nope\""},
        {"a range cut short", "A1:", 0, nullptr, "\"A1:\" is not a range of cells"},
        {"row 0", "A0", 0, nullptr, "is not a range"},
        {"past the last column", "XFE1", 0, nullptr, "is not a range"},
        {"three corners", "A1:B2:C3", 0, nullptr, "is not a range"},
        {"a name, no cells", "Sales", 0, nullptr, "is not a range"},
    };
    for (const auto& c : cases) {
        CSheetChoice choice({"Sales", "Offset", "Ünits"});
        choice.SetCells(c.typed);
        const std::string problem = choice.Check();
        if (c.problem != nullptr) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        } else {
            EXPECT_EQ(problem, "") << c.what;
            EXPECT_EQ(choice.Selection().cells, c.cells) << c.what;
        }
        EXPECT_EQ(choice.Sheet(), c.sheet) << c.what;
        EXPECT_EQ(choice.Selection().sheet, choice.SheetNames()[size_t(c.sheet)]) << c.what;
    }
    CSheetChoice choice({"Sales", "Offset"});
    choice.SetSheet(1);
    choice.SetSheet(2);    // past the end: ignored
    choice.SetSheet(-1);   // before the start: ignored
    EXPECT_EQ(choice.Sheet(), 1);
}

class SheetChooserTest : public AppTest {
protected:
    // Open Table on path; act runs on the chooser when it comes up. Whether it did.
    bool Open(const QString& path, const std::function<void(QDialog&)>& act)
    {
        platform.openPaths = {path.toStdString()};
        const bool shown = WithDialog([&] { Trigger(kCmdOpenTable); }, act);
        Paint();
        return shown;
    }
    std::string Cell(int c, int r) { return View().GetDataTable().GetText(c, r); }
    static QListWidget& Sheets(QDialog& d) { return Ctl<QListWidget>(d, 1001); }
    static QLineEdit& Cells(QDialog& d) { return Ctl<QLineEdit>(d, 1002); }
    static QString Note(QDialog& d) { return Ctl<QLabel>(d, 1066).text(); }
    static QString Preview(QDialog& d, int row, int column)
    {
        const QAbstractItemModel* pModel = Ctl<QTableView>(d, 1000).model();
        return pModel->data(pModel->index(row, column), Qt::DisplayRole).toString();
    }
    // Types a range into the entry and leaves it, as Tab would.
    static void TypeCells(QDialog& d, const QString& text)
    {
        Cells(d).setText(text);
        emit Cells(d).editingFinished();
    }

    QTemporaryDir dir;
};

}   // namespace

// Every writer's three-sheet workbook: the first sheet chosen and previewed, another sheet's
// preview on choosing it, and OK draws the chosen sheet.
TEST_F(SheetChooserTest, ChoosesASheetWithAPreviewOfItsCells)
{
    Start();
    for (const char* file : {"calc.ods", "calc.xlsx", "openpyxl.xlsx", "calc.fods"}) {
        platform.answers = {kIdYes};   // the overwrite question, once the table holds data
        const bool shown = Open(kFixtures + file, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Choose Sheet");
            ASSERT_EQ(Sheets(d).count(), 3) << file;
            EXPECT_EQ(Sheets(d).item(2)->text(), QString::fromUtf8("Ünits")) << file;
            EXPECT_EQ(Sheets(d).currentRow(), 0) << file;
            EXPECT_EQ(Cells(d).text(), "") << file;
            EXPECT_EQ(Note(d), "5R x 4C") << file;
            EXPECT_EQ(Preview(d, 1, 1), "Jan") << file;   // column 0 numbers the rows
            Sheets(d).setCurrentRow(1);
            EXPECT_EQ(Note(d), "3R x 2C") << file;
            EXPECT_EQ(Preview(d, 0, 2), "y") << file;
            PressOk(d);
        });
        EXPECT_TRUE(shown) << file;
        EXPECT_EQ(Cell(0, 0), "x") << file;
        EXPECT_EQ(View().GetDataTable().GetValue(1, 2), 20) << file;
        EXPECT_TRUE(frame->windowTitle().startsWith(QString(file))) << file;
    }
}

// Cancel keeps the table; a workbook of one sheet opens at once; a text table never asks.
TEST_F(SheetChooserTest, CancelKeepsTheTableAndOneSheetOpensAtOnce)
{
    Start();
    const QString csv = dir.filePath("kept.csv");
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept,1\nrow,2\n");
    }
    EXPECT_FALSE(Open(csv, [](QDialog&) {}));
    ASSERT_EQ(Cell(0, 0), "kept");

    EXPECT_TRUE(Open(kFixtures + "calc.ods", [](QDialog& d) {
        Ctl<QListWidget>(d, 1001).setCurrentRow(2);
        PressCancel(d);
    }));
    EXPECT_EQ(Cell(0, 0), "kept");
    EXPECT_TRUE(frame->windowTitle().startsWith("kept.csv"));
    EXPECT_TRUE(platform.messages.empty());   // not even the overwrite question

    platform.answers = {kIdYes};
    EXPECT_FALSE(Open(kFixtures + "excel-2003.xls", [](QDialog&) {}));
    EXPECT_EQ(Cell(0, 0), "x");
}

// A range that is no range, or holds no cells, is refused with a message and the dialog stays
// open; a range naming its sheet chooses that sheet.
TEST_F(SheetChooserTest, ABadRangeIsRefusedBeforeTheDialogCloses)
{
    Start();
    bool stayedOpen = false;
    bool emptyRefused = false;
    EXPECT_TRUE(Open(kFixtures + "calc.xlsx", [&](QDialog& d) {
        TypeCells(d, "A1:");
        EXPECT_EQ(Note(d), "5R x 4C");   // the preview waits for a range that reads
        PressOk(d);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_NE(platform.messages[0].text.find("\"A1:\" is not a range of cells"), std::string::npos)
            << platform.messages[0].text;
        stayedOpen = d.isVisible();

        TypeCells(d, "Z90:Z99");
        EXPECT_TRUE(Note(d).contains("could not be read")) << Note(d).toStdString();
        PressOk(d);
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_NE(platform.messages[1].text.find("Z90:Z99"), std::string::npos) << platform.messages[1].text;
        emptyRefused = d.isVisible();

        TypeCells(d, "Offset!D3:D5");
        EXPECT_EQ(Sheets(d).currentRow(), 1);
        EXPECT_EQ(Cells(d).text(), "D3:D5");
        EXPECT_EQ(Note(d), "3R x 1C");
        PressOk(d);
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(emptyRefused);
    EXPECT_EQ(Cell(0, 0), "y");
    EXPECT_EQ(View().GetDataTable().GetRowCount(), 3);
}

// Follow File reads the chosen sheet again, not the first.
TEST_F(SheetChooserTest, AFollowedWorkbookIsReadAgainOnTheChosenSheet)
{
    Start();
    QFile fixture(kFixtures + "calc.fods");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    const QString path = dir.filePath("report.fods");
    const auto write = [&path](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    write(bytes);
    EXPECT_TRUE(Open(path, [](QDialog& d) {
        Ctl<QListWidget>(d, 1001).setCurrentRow(2);
        PressOk(d);
    }));
    ASSERT_EQ(Cell(0, 0), "3");
    ASSERT_TRUE(View().IsFollowing());

    // The first number of the third sheet, and only it, is a 3.
    ASSERT_EQ(bytes.count("office:value=\"3\""), 1);
    write(bytes.replace("office:value=\"3\"", "office:value=\"8\""));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(0, 0) != "3"; }, 10000));
    EXPECT_EQ(Cell(0, 0), "8");
    EXPECT_EQ(View().GetDataTable().GetRowCount(), 5);
    EXPECT_TRUE(View().FollowProblem().isEmpty()) << View().FollowProblem().toStdString();
}

// A first sheet with no cells does not stop the workbook: the chooser says why and another
// sheet can be chosen.
TEST_F(SheetChooserTest, AnEmptyFirstSheetStillOffersTheOthers)
{
    Start();
    bool refused = false;
    EXPECT_TRUE(Open(kFixtures + "empty-first.xlsx", [&](QDialog& d) {
        ASSERT_EQ(Sheets(d).count(), 2);
        EXPECT_EQ(Note(d), "The cells could not be read: the sheet 'Notes' has no cells.");
        EXPECT_FALSE(Ctl<QTableView>(d, 1000).isVisibleTo(&d));   // no guide to pasting instead
        PressOk(d);
        refused = d.isVisible();
        Sheets(d).setCurrentRow(1);
        EXPECT_EQ(Note(d), "2R x 2C");
        PressOk(d);
    }));
    EXPECT_TRUE(refused);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("has no cells"), std::string::npos) << platform.messages[0].text;
    EXPECT_EQ(Cell(0, 1), "b");
    EXPECT_TRUE(frame->windowTitle().startsWith("empty-first.xlsx"));
}
