// The data browser: the guide before any paste, the pasted cells with their headings,
// widths and size text, and help.
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include "AppFixture.h"
#include "DialogDriver.h"
#include "app/CommandIds.h"
#include "dialogs/DataBrowserDlg.h"
#include "dialogs/DataTableModel.h"
#include "dialogs/HeadingView.h"

namespace {

// Returns the display text of a model cell. Column 0 holds the row numbers, so data columns start
// at 1.
QString Cell(const QTableView& list, int row, int column) { return list.model()->index(row, column).data().toString(); }

// Only the horizontal bits are compared, so any vertical alignment the model adds does not matter.
int Alignment(const QTableView& list, int row, int column)
{
    return list.model()->index(row, column).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
}

// Returns the heading as the model reports it, before the header view cuts it to fit.
QString Heading(const QTableView& list, int column)
{
    return list.model()->headerData(column, Qt::Horizontal).toString();
}

}   // namespace

TEST_F(AppTest, BrowserBeforeAnyPasteShowsTheGuideAndOpensItsHelp)
{
    Start();
    // The guide the browser shows, line by line, when nothing has been pasted yet.
    const char* const kGuide[] = {
        "No valid data is available on the clipboard.",
        "To load your spreadsheet data into Tallyplot, please perform the following:",
        "",
        // Your spreadsheet, its copy key and Tallyplot's window, as on this desktop.
        "   1. Select the desired group of data cells in your spreadsheet.",
        "   2. From your spreadsheet, select Edit/Copy (Ctrl+C).",
        "Then...",
        "   A. Activate Tallyplot by clicking on its window.",
        "   B. Select Edit/Paste Data from Clipboard.",
        "   C. Select the desired graph type.",
        "Or...",
        "   A. Double-click/tap the Tallyplot icon in the system tray.",
        "        (This will automatically paste the data into Tallyplot.)",
        "   B. Select your desired graph type.",
    };
    // Ctrl+B opens the browser even though nothing has been pasted.
    EXPECT_TRUE(WithDialog([&] { Key(Qt::Key_B, Qt::ControlModifier); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CDataBrowserDlg&>(d);
                               EXPECT_EQ(dlg.windowTitle(), "Tallyplot Data Browser");
                               EXPECT_EQ(Ctl<QLabel>(dlg, 1040).text(),
                                         "Tallyplot will use the following data to generate the graph...");
                               // Label 1066 holds the table size after a paste, so it is empty
                               // here.
                               EXPECT_EQ(Ctl<QLabel>(dlg, 1066).text(), "");
                               QTableView& list = Ctl<QTableView>(dlg, 1000);
                               // The guide is a single column with no heading row.
                               EXPECT_TRUE(list.horizontalHeader()->isHidden());
                               ASSERT_EQ(list.model()->columnCount(), 1);
                               ASSERT_EQ(list.model()->rowCount(), int(std::size(kGuide)));
                               for (int i = 0; i < int(std::size(kGuide)); ++i)
                                   EXPECT_EQ(Cell(list, i, 0), kGuide[i]) << "line " << i;
                               // The guide's only column spans the list's width less 38 pixels.
                               EXPECT_EQ(list.columnWidth(0), list.width() - 38);

                               // Help from the button and F1 from the list each record a URL on
                               // the scripted platform, and both must name the browser's page.
                               PressHelp(dlg);
                               // F1 inside the dialog, from its list, opens the same page.
                               QTest::keyClick(&list, Qt::Key_F1);
                               ASSERT_EQ(platform.helpUrls.size(), 2u);
                               EXPECT_TRUE(platform.helpUrls[0].ends_with("/tpBrowser.html")) << platform.helpUrls[0];
                               EXPECT_EQ(platform.helpUrls[1], platform.helpUrls[0]);
                               PressOk(dlg);
                           }));
}

TEST_F(AppTest, BrowserShowsEachCellAsPastedUnderItsHeading)
{
    Start();
    // Three rows of four cells: text, a number with a thousands separator, an empty cell, trailing
    // zeros and a negative number. Together they show that the browser displays each cell exactly
    // as it was typed.
    PasteText("Name\t1,234\t\t7\r\nb\t2\t3\t4\r\nc\t5.50\t6\t-8");
    ASSERT_TRUE(View().HasData());
    EXPECT_TRUE(WithDialog([&] { Trigger(kCmdBrowseData); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CDataBrowserDlg&>(d);
                               QTableView& list = Ctl<QTableView>(dlg, 1000);
                               EXPECT_FALSE(list.horizontalHeader()->isHidden());
                               // The size text counts data rows and columns only. The model adds
                               // one more column for the row numbers, which makes five.
                               EXPECT_EQ(Ctl<QLabel>(dlg, 1066).text(), "3R x 4C");
                               ASSERT_EQ(list.model()->columnCount(), 5);
                               ASSERT_EQ(list.model()->rowCount(), 3);
                               // Only the first data column's heading carries the word "Column".
                               const QString headings[] = {"Row", "Column A", "B", "C", "D"};
                               for (int c = 0; c < 5; ++c)
                                   EXPECT_EQ(Heading(list, c), headings[c]);

                               const struct {
                                   int row, column;
                                   const char* text;
                                   const char* what;
                               } kCells[] = {
                                   {0, 0, "1", "rows are numbered from 1"},
                                   {2, 0, "3", "the last row's number"},
                                   {0, 1, "Name", "a text cell shows its text"},
                                   {0, 2, "1,234", "a number shows as typed, separator and all"},
                                   {0, 3, "", "an empty cell shows nothing"},
                                   {2, 2, "5.50", "trailing zeros stay"},
                                   {2, 4, "-8", "the last cell"},
                               };
                               for (const auto& c : kCells)
                                   EXPECT_EQ(Cell(list, c.row, c.column), c.text) << c.what;

                               // Row numbers are centred and data cells are right-aligned, and
                               // each heading takes the alignment of its column.
                               EXPECT_EQ(Alignment(list, 0, 0), Qt::AlignHCenter);
                               EXPECT_EQ(Alignment(list, 0, 2), Qt::AlignRight);
                               EXPECT_EQ(list.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                                             Qt::AlignHorizontal_Mask,
                                         Qt::AlignHCenter);
                               EXPECT_EQ(list.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                                             Qt::AlignHorizontal_Mask,
                                         Qt::AlignRight);

                               // Row 38 pixels; the data columns share the rest (less a scroll bar), less a pixel
                               // per column and one more.
                               EXPECT_EQ(list.columnWidth(0), 38);
                               const int scrollBar =
                                   list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
                               // For example, a list 600 pixels wide with a 16-pixel scroll bar
                               // gives (600 - 38 - 16) / 4 = 136, and less 5 that is 131. No
                               // column goes below 40.
                               const int expected = std::max(40, (list.width() - 38 - scrollBar) / 4 - 4 - 1);
                               for (int c = 1; c <= 4; ++c)
                                   EXPECT_EQ(list.columnWidth(c), expected) << c;

                               // Read-only, and a heading click sorts nothing.
                               EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
                               EXPECT_FALSE(list.horizontalHeader()->sectionsClickable());
                               EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
                           }));
}

// What the graph takes as labels is set apart: bold on a shade; the data cells are plain.
TEST_F(AppTest, BrowserSetsTheLabelsApart)
{
    Start();
    PasteText("\tJan\tFeb\r\nNorth\t1\t2\r\nSouth\t3\t4");
    EXPECT_TRUE(WithDialog([&] { Trigger(kCmdBrowseData); },
                           [&](QDialog& d) {
                               QTableView& list = Ctl<QTableView>(dynamic_cast<CDataBrowserDlg&>(d), 1000);
                               // Expects a cell to be bold exactly when it has a background shade,
                               // and returns whether it is bold.
                               const auto isLabel = [&](int row, int column) {
                                   const QModelIndex index = list.model()->index(row, column);
                                   const bool bold = index.data(Qt::FontRole).value<QFont>().bold();
                                   EXPECT_EQ(bold, index.data(Qt::BackgroundRole).isValid()) << row << "," << column;
                                   return bold;
                               };
                               // The top-left data cell is empty and the first row and column hold
                               // text, so row 0 and data column 1 are the labels.
                               EXPECT_TRUE(isLabel(0, 2)) << "the heading row";
                               EXPECT_TRUE(isLabel(0, 1)) << "the corner";
                               EXPECT_TRUE(isLabel(2, 1)) << "the name column";
                               EXPECT_FALSE(isLabel(1, 2)) << "a number";
                               EXPECT_FALSE(isLabel(1, 0)) << "the row numbers";
                           }));
    // After a paste of numbers only there are no labels, and the model gives no font at all. The
    // assertion first checks that the new paste replaced the old table.
    SetClipboardText("1\t2\r\n3\t4");
    View().OnPaste();
    ASSERT_EQ(View().GetDataTable().GetText(0, 0), "1");
    EXPECT_TRUE(WithDialog([&] { Trigger(kCmdBrowseData); },
                           [&](QDialog& d) {
                               QTableView& list = Ctl<QTableView>(dynamic_cast<CDataBrowserDlg&>(d), 1000);
                               EXPECT_FALSE(list.model()->index(0, 1).data(Qt::FontRole).isValid());
                           }));
}

TEST_F(AppTest, BrowserHeadingsRunPastZAndManyColumnsKeepTheirLeastWidth)
{
    Start();
    // One row of sixty numbered cells, separated by tabs with no trailing tab.
    QString row;
    for (int c = 0; c < 60; ++c)
        row += QString::number(c) + (c < 59 ? "\t" : "");
    PasteText(row);
    EXPECT_TRUE(WithDialog([&] { Trigger(kCmdBrowseData); },
                           [&](QDialog& d) {
                               auto& dlg = dynamic_cast<CDataBrowserDlg&>(d);
                               QTableView& list = Ctl<QTableView>(dlg, 1000);
                               EXPECT_EQ(Ctl<QLabel>(dlg, 1066).text(), "1R x 60C");
                               // Model column c shows the heading of data column c - 1. Column 26
                               // is therefore "Z", and column 27 is the next character code, "[",
                               // rather than "AA".
                               EXPECT_EQ(Heading(list, 26), "Z");
                               EXPECT_EQ(Heading(list, 27), "[");
                               EXPECT_EQ(Heading(list, 28), "\\");
                               EXPECT_EQ(Heading(list, 33), "a");
                               // Sixty columns at the least width of 40 pixels overflow the list,
                               // so it scrolls sideways.
                               EXPECT_EQ(list.columnWidth(60), 40);
                               EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
                           }));

    // The character after "A" + i, in 16 bits, whatever i is.
    const struct {
        int column;
        char16_t heading;
    } kHeadings[] = {{1, u'B'}, {25, u'Z'}, {26, u'['}, {31, u'`'}, {32, u'a'}, {57, u'z'}, {58, u'{'}, {0xFFFF, u'@'}};
    for (const auto& h : kHeadings)
        EXPECT_EQ(CDataTableModel::ColumnHeading(h.column), QString(QChar(h.heading))) << h.column;
}

// Past row 9,999 the Row column widens to the widest row number in the list's font, and the
// data columns share what is left; a heading wider than its column ends in "…".
TEST_F(AppTest, BrowserRowColumnFitsTheLastRowNumberAndCutHeadingsEndInAnEllipsis)
{
    Start();
    QString rows;
    // 100,000 rows of two cells each, so the last row number has six digits.
    for (int r = 0; r < 100000; ++r)
        rows += QStringLiteral("1\t2\n");
    PasteText(rows);
    EXPECT_TRUE(WithDialog(
        [&] { Trigger(kCmdBrowseData); },
        [&](QDialog& d) {
            QTableView& list = Ctl<QTableView>(d, 1000);
            ASSERT_EQ(list.model()->rowCount(), 100000);
            // A number counts as fitting when its advance in the list's font, plus this margin on
            // each side, stays within the Row column. Several five- and six-digit numbers are
            // tried, so that no single digit's width decides the result.
            const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
            const QFontMetrics metrics = list.fontMetrics();
            for (const char* number : {"100000", "99999", "88888", "12345"})
                EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(number)), list.columnWidth(0) - 2 * margin)
                    << number << " is cut";
            // The last row shows its number counted from 1.
            EXPECT_EQ(Cell(list, 99999, 0), "100000");
            const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
            // With two data columns, each gets half of what the Row column and scroll bar leave,
            // less 2 and then 1 more, and never less than 40.
            EXPECT_EQ(list.columnWidth(1), std::max(40, (list.width() - list.columnWidth(0) - scrollBar) / 2 - 2 - 1));
        }));

    QString wide;
    for (int c = 0; c < 60; ++c)
        wide += QString::number(c) + (c < 59 ? "\t" : "");
    SetClipboardText(wide);
    View().OnPaste();
    EXPECT_TRUE(WithDialog([&] { Trigger(kCmdBrowseData); },
                           [&](QDialog& d) {
                               QTableView& list = Ctl<QTableView>(d, 1000);
                               // Sixty columns make a single row, so the Row column stays at its
                               // 38 pixels.
                               EXPECT_EQ(list.columnWidth(0), 38) << "a short table keeps the least width";
                               auto* pHeadings = dynamic_cast<CHeadingView*>(list.horizontalHeader());
                               ASSERT_NE(pHeadings, nullptr);
                               ASSERT_EQ(list.columnWidth(1), 40);
                               // ShownText gives the heading as it is painted. "Column A" in 40
                               // pixels is cut to a leading "Col" followed by an ellipsis, while
                               // "Row" and "B" fit whole.
                               const QString columnA = pHeadings->ShownText(1);
                               EXPECT_TRUE(columnA.startsWith("Col") && columnA.endsWith(QChar(0x2026)))
                                   << columnA.toStdString();
                               EXPECT_EQ(pHeadings->ShownText(0), "Row");
                               EXPECT_EQ(pHeadings->ShownText(2), "B");
                           }));
}
