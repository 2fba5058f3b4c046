/*
 * Tests the workbook-cell layer end to end in small pieces. It checks reading A1-style ranges with
 * an optional sheet name, and a round trip of WorkbookCells through the text exchange form,
 * including error forms and damaged forms. It checks importing cells into a CDataTable, where
 * number cells bring exact known values that win over the table's number rule until the next plain
 * paste. Last, it checks recognising a workbook by its leading bytes or its file name.
 */
#include "data/WorkbookCells.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "data/DataTable.h"
#include "data/TableHeadings.h"

TEST(WorkbookCells, CellRangesRead)
{
    struct Case {
        const char* what;
        const char* text;
        bool ok;
        const char* sheet;
        // Zero-based and inclusive, in the order firstColumn, firstRow, lastColumn, lastRow; for
        // example "D20" becomes column 3 and row 19.
        CellRange range;
    } cases[] = {
        {"a block", "A1:D20", true, "", {0, 0, 3, 19}},
        {"one cell", "b2", true, "", {1, 1, 1, 1}},
        {"corners in either order", "D20:A1", true, "", {0, 0, 3, 19}},
        {"absolute references", "$B$2:$C$3", true, "", {1, 1, 2, 2}},
        {"a sheet's name", "Sheet2!B2:E9", true, "Sheet2", {1, 1, 4, 8}},
        {"a quoted name with a quote and a !", "'Bob''s!'!A1", true, "Bob's!", {0, 0, 0, 0}},
        {"the last column and row", "XFD1048576", true, "", {16383, 1048575, 16383, 1048575}},
        {"a column past the last", "XFE1", false, "", {}},
        {"a row past the last", "A1048577", false, "", {}},
        {"row 0", "A0", false, "", {}},
        {"no row", "A:B", false, "", {}},
        {"an empty sheet name", "!A1", false, "", {}},
        {"a stray quote in a quoted name", "'a'b'!A1", false, "", {}},
        {"text after the row", "A1x", false, "", {}},
        {"nothing", "", false, "", {}},
    };
    for (const Case& c : cases) {
        std::string sheet;
        CellRange range;
        // ASSERT stops at the first wrong verdict; on a refusal the sheet and range outputs are
        // not checked, because nothing is promised about them.
        ASSERT_EQ(ParseCellRange(c.text, sheet, range), c.ok) << c.what;
        if (!c.ok)
            continue;
        EXPECT_EQ(sheet, c.sheet) << c.what;
        EXPECT_EQ(range.firstColumn, c.range.firstColumn) << c.what;
        EXPECT_EQ(range.firstRow, c.range.firstRow) << c.what;
        EXPECT_EQ(range.lastColumn, c.range.lastColumn) << c.what;
        EXPECT_EQ(range.lastRow, c.range.lastRow) << c.what;
    }
}

TEST(WorkbookCells, NumbersKeepTheirExactValueThroughTheExchangeForm)
{
    WorkbookCells cells;
    cells.sheetNames = {"Sales", "Ünits"};
    cells.sheet = "Sales";
    cells.range = {2, 3, 3, 4};
    cells.columns = 2;
    cells.rows = 2;
    // A third has no short decimal form, and -5e-324 is the smallest negative subnormal, so both
    // test that the number text keeps every bit.
    const double third = 1.0 / 3.0;
    // Cells run row by row, columns times rows of them, here 4; the {} cell comes back as Empty.
    cells.cells = {{WorkbookCellKind::Text, "Fév\tnew\nline", 0},
                   {WorkbookCellKind::Number, ShortestNumberText(third), third},
                   {},
                   {WorkbookCellKind::Number, ShortestNumberText(-5e-324), -5e-324}};
    WorkbookCells back;
    std::string reason;
    ASSERT_TRUE(ParseWorkbookCells(WriteWorkbookCells(cells), back, reason)) << reason;
    EXPECT_EQ(back.sheetNames, cells.sheetNames);
    EXPECT_EQ(back.sheet, "Sales");
    EXPECT_EQ(back.range.firstColumn, 2);
    EXPECT_EQ(back.range.lastRow, 4);
    ASSERT_EQ(back.cells.size(), 4u);
    // Both the TAB and the line break become a single space, so the text cannot break the
    // line-based form.
    EXPECT_EQ(back.cells[0].text, "Fév new line");   // no TAB or line break survives
    EXPECT_EQ(back.cells[1].value, third);
    EXPECT_EQ(back.cells[2].kind, WorkbookCellKind::Empty);
    EXPECT_EQ(back.cells[3].value, -5e-324);

    // An error form parses as failure, with its own reason passed through and no sheet names.
    EXPECT_FALSE(ParseWorkbookCells(WriteWorkbookError("the file is empty"), back, reason));
    EXPECT_EQ(reason, "the file is empty");
    EXPECT_TRUE(back.sheetNames.empty());
    // A sheet that cannot be read still names the others, so one of them can be chosen.
    EXPECT_FALSE(
        ParseWorkbookCells(WriteWorkbookError("the sheet 'Notes' has no cells", {"Notes", "Data"}), back, reason));
    EXPECT_EQ(reason, "the sheet 'Notes' has no cells");
    EXPECT_EQ(back.sheetNames, (std::vector<std::string>{"Notes", "Data"}));
}

TEST(WorkbookCells, DamagedFormsAreRefused)
{
    // The header declares a range of two columns in one row and a size of 2 by 1, so exactly two
    // cell lines must follow.
    const std::string head = "tallyplot-workbook 1\ncells S\nrange 0 0 1 0\nsize 2 1\n";
    struct Case {
        const char* what;
        std::string form;
    } cases[] = {
        {"no header", "cells S\n"},
        {"cut short", head + "n1\n"},
        {"a cell too many", head + "n1\ne\ne\n"},
        {"a number that is not one", head + "n1x\ne\n"},
        {"an unknown kind", head + "q\ne\n"},
        {"an empty cell with text", head + "ex\ne\n"},
        {"a size no table holds", "tallyplot-workbook 1\ncells S\nrange 0 0 0 0\nsize 100000 100000\n"},
        {"no size", "tallyplot-workbook 1\ncells S\nrange 0 0 0 0\n"},
        {"a refusal without its reason", "tallyplot-workbook 1\nsheet Notes\nerror  \n"},
    };
    for (const Case& c : cases) {
        WorkbookCells cells;
        std::string reason;
        EXPECT_FALSE(ParseWorkbookCells(c.form, cells, reason)) << c.what;
        // Every kind of damage gives the same fixed reason, unlike an error form, which carries
        // its own.
        EXPECT_EQ(reason, "the workbook reader's output is damaged") << c.what;
    }
}

TEST(WorkbookCells, TheTableTakesKnownValuesAndReadsTextAsPasted)
{
    WorkbookCells cells;
    cells.columns = 2;
    cells.rows = 3;
    // A number cell keeps both its shortest text and its exact double, so the table can show the
    // text and use the value.
    const auto number = [](double v) { return WorkbookCell{WorkbookCellKind::Number, ShortestNumberText(v), v}; };
    const auto text = [](const char* t) { return WorkbookCell{WorkbookCellKind::Text, t, 0}; };
    cells.cells = {text("Month"), text("Sales"), text("Jan"), number(0.1 + 0.2), text("2024-01-15"), {}};
    CDataTable table;
    NumberRule rule;
    rule.forced = DecimalMark::Comma;
    rule.emptyGaps = true;
    table.SetNumberRule(rule);
    // The comma rule would misread "0.30000000000000004", so getting exactly 0.1 + 0.2 back proves
    // that the known value was used.
    ASSERT_EQ(ImportWorkbookCells(table, cells), kPasteOk);
    EXPECT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetValue(1, 1), 0.1 + 0.2);
    // Under emptyGaps the empty cell reads as NaN, not 0.
    EXPECT_TRUE(std::isnan(table.GetValue(1, 2)));
    EXPECT_EQ(table.GetText(0, 2), "2024-01-15");
    // Row 0 and column 0 are all text, so both kinds of heading are found.
    const TableHeadings headings = DetectHeadings(table);
    EXPECT_TRUE(headings.headingRow);
    EXPECT_TRUE(headings.nameColumn);

    // Known values hold through a change of rule, and are gone with the next paste.
    rule.emptyGaps = false;
    table.SetNumberRule(rule);
    table.RereadNumbers();
    EXPECT_EQ(table.GetValue(1, 1), 0.1 + 0.2);
    // With emptyGaps off, the same empty cell now reads as 0, while the known value beside it
    // still holds.
    EXPECT_EQ(table.GetValue(1, 2), 0.0);
    ASSERT_EQ(table.PasteFromText(u"a\tb\r\nJan\t1.500"), kPasteOk);
    // A plain paste drops the known values, so "1.500" is read under the comma rule as 1500.
    EXPECT_EQ(table.GetValue(1, 1), 1500.0);
}

TEST(WorkbookCells, KnownValuesOverrideTheNumberRule)
{
    CDataTable table;
    NumberRule rule;
    rule.forced = DecimalMark::Comma;   // 1.500 is fifteen hundred, as a German paste means it
    table.SetNumberRule(rule);
    // The single known value replaces only the first row's 1.500; the second row's 2.500 still
    // follows the comma rule.
    ASSERT_EQ(table.PasteWithKnownValues(u"Jan\t1.500\r\nFeb\t2.500", {{1, 1.5}}), kPasteOk);
    EXPECT_EQ(table.GetValue(1, 0), 1.5);
    EXPECT_EQ(table.GetValue(1, 1), 2500.0);
}

// XML counts as a workbook only when its root element is a workbook or document element, not when
// the namespace text appears elsewhere, as the CSV case shows.
TEST(WorkbookCells, WorkbooksAreKnownByTheirFirstBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool workbook;
    } cases[] = {
        {"a ZIP archive", std::string("PK\x03\x04\x14\0", 6), true},
        {"an OLE2 compound file", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", true},
        {"Excel 2003 XML", "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">",
         true},
        {"flat OpenDocument",
         "\xEF\xBB\xBF<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"", true},
        {"other XML", "<?xml version=\"1.0\"?><svg/>", false},
        {"a text table", "Month\tSales\r\nJan\t5", false},
        {"a CSV naming the namespace", "a,urn:schemas-microsoft-com:office:spreadsheet", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LooksLikeWorkbook(c.bytes), c.workbook) << c.what;
    // The name check ignores letter case, so ".XLSX" matches.
    EXPECT_TRUE(IsWorkbookPath("Report.XLSX"));
    EXPECT_TRUE(IsWorkbookPath("a.gnumeric"));
    EXPECT_FALSE(IsWorkbookPath("a.csv"));
}
