/*
 * Tests the workbook reader on fixture files: one sheet saved by several writers, sheet and range
 * selections, files it must refuse with an exact reason, and the helpers for part targets, serial
 * dates and date formats. Each case table is checked in a loop that streams the case's name into
 * every expectation, so a failure names its case. Cells are compared as one string each, the
 * kind's letter followed by the text.
 */
#include "workbook/WorkbookReader.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "workbook/CellStyles.h"
#include "workbook/PartNames.h"

namespace {

std::string Fixture(const std::string& name)
{
    // Reads the whole file as bytes; a missing fixture gives an empty string, which the reader
    // then reports as an empty file.
    std::ifstream in(std::string(TALLYPLOT_FIXTURES_DIR) + "/workbook/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The cells as one line each, "n1.5", "tJan", "e": easy to read in a failure.
std::vector<std::string> Lines(const WorkbookCells& cells)
{
    std::vector<std::string> lines;
    for (const WorkbookCell& cell : cells.cells)
        lines.push_back(char(cell.kind) + cell.text);
    return lines;
}

WorkbookCells Read(const std::string& file, const WorkbookSelection& selection = {})
{
    WorkbookCells cells;
    std::string reason;
    // EXPECT_TRUE lets the test go on, so a failed read still returns whatever cells holds.
    EXPECT_TRUE(ReadWorkbook(Fixture(file), selection, cells, reason)) << file << ": " << reason;
    return cells;
}

}   // namespace

// The same sheet from every writer: text, numbers, a formula's value, an empty cell, a date and
// non-ASCII text, in the first sheet's used range.
TEST(WorkbookReader, EveryWriterGivesTheSameCells)
{
    // Twenty lines: four columns by five rows in row order, heading row first.
    const std::vector<std::string> calc = {
        "tMonth",      "tNorth",       "tSouth", "tTotal",          //
        "tJan",        "n1.5",         "n2",     "n3.5",            //
        "tFév",        "n0.1",         "e",      "n0.3",            //
        "tMär",        "n-250",        "n1e-07", "n-249.9999999",   //
        "t2024-01-15", "n12345678.25", "n7",     "n12345685.25",    //
    };
    // openpyxl stores no formula results: those cells are empty.
    std::vector<std::string> openpyxl = calc;
    // i = 7, 11, 15, 19: the Total cell of each row after the heading.
    for (size_t i = 7; i < openpyxl.size(); i += 4)
        openpyxl[i] = "e";
    const struct {
        const char* file;
        const std::vector<std::string>& lines;
    } cases[] = {
        {"calc.ods", calc},
        {"calc.xlsx", calc},   // the date is a serial number with a date format
        {"calc.fods", calc},
        {"openpyxl.xlsx", openpyxl},   // absolute part names and inline strings
    };
    for (const auto& c : cases) {
        // Read with the default selection, which gives the first sheet's used range.
        const WorkbookCells cells = Read(c.file);
        EXPECT_EQ(cells.sheetNames, (std::vector<std::string>{"Sales", "Offset", "Ünits"})) << c.file;
        EXPECT_EQ(cells.sheet, "Sales") << c.file;
        EXPECT_EQ(cells.columns, 4) << c.file;
        EXPECT_EQ(cells.rows, 5) << c.file;
        EXPECT_EQ(Lines(cells), c.lines) << c.file;
    }
    // The exact values, not a re-reading of the text.
    EXPECT_EQ(Read("calc.xlsx").cells[14].value, 1e-7);
    EXPECT_EQ(Read("openpyxl.xlsx").cells[9].value, 0.1);
}

TEST(WorkbookReader, SheetsAndRangesChooseTheCells)
{
    // A sheet is chosen by name in any case, or by number counting from 1 ('3' is the third of
    // Sales, Offset, Ünits); a range may carry its own sheet, and cells past the sheet's data read
    // as empty.
    const struct {
        const char* what;
        const char* file;
        WorkbookSelection selection;
        const char* sheet;
        int columns, rows;
        std::vector<std::string> lines;
    } cases[] = {
        {"a used range not at A1", "calc.ods", {"Offset", ""}, "Offset", 2, 3, {"tx", "ty", "n1", "n10", "n2", "n20"}},
        {"a sheet by number", "calc.xlsx", {"3", ""}, "Ünits", 1, 5, {"n3", "n1", "n4", "n1", "n5"}},
        {"a sheet by name in another case",
         "openpyxl.xlsx",
         {"offset", ""},
         "Offset",
         2,
         3,
         {"tx", "ty", "n1", "n10", "n2", "n20"}},
        {"a range", "calc.ods", {"", "B2:C3"}, "Sales", 2, 2, {"n1.5", "n2", "n0.1", "e"}},
        {"a range on a named sheet", "calc.xlsx", {"", "'Ünits'!A4:B5"}, "Ünits", 2, 2, {"n1", "e", "n5", "e"}},
        {"a range partly beyond the cells", "calc.ods", {"Offset", "D5:E6"}, "Offset", 2, 2, {"n20", "e", "e", "e"}},
        {"Excel 2003 XML, a formula's value",
         "excel-2003.xls",
         {},
         "Offset",
         2,
         3,
         {"tx", "ty", "n1", "n10", "n2", "n20"}},
    };
    for (const auto& c : cases) {
        const WorkbookCells cells = Read(c.file, c.selection);
        EXPECT_EQ(cells.sheet, c.sheet) << c.what;
        EXPECT_EQ(cells.columns, c.columns) << c.what;
        EXPECT_EQ(cells.rows, c.rows) << c.what;
        EXPECT_EQ(Lines(cells), c.lines) << c.what;
    }
}

TEST(WorkbookReader, UnreadableWorkbooksSayWhy)
{
    // Reasons are compared as whole strings, so rewording a message in the reader means changing
    // it here too. Sheet '0' fails because numbers start at 1; the last case passes plain text
    // rather than a fixture.
    const struct {
        const char* what;
        std::string bytes;
        WorkbookSelection selection;
        const char* reason;
    } cases[] = {
        {"no bytes", Fixture("empty.xlsx"), {}, "the file is empty"},
        {"a ZIP cut in half",
         Fixture("damaged.xlsx"),
         {},
         "not a spreadsheet workbook this program reads (.ods, .xlsx), or a damaged one"},
        {"binary .xls", Fixture("calc-biff.xls"), {}, "binary .xls is not read; save it as .xlsx or .ods"},
        {"no such sheet", Fixture("calc.ods"), {"Costs", ""}, "the workbook has no sheet 'Costs'"},
        {"sheet 0", Fixture("calc.ods"), {"0", ""}, "the workbook has no sheet '0'"},
        {"two sheets named",
         Fixture("calc.ods"),
         {"Sales", "Offset!A1"},
         "the sheet 'Sales' and the range's sheet 'Offset' differ"},
        {"a bad range", Fixture("calc.ods"), {"", "A1-B2"}, "'A1-B2' is no range of cells (A1:D20, or Sheet2!B2:E9)"},
        {"more cells than a table",
         Fixture("calc.ods"),
         {"", "A1:XFD1048576"},
         "the range holds more cells than a table can"},
        {"a range of empty cells",
         Fixture("calc.ods"),
         {"Offset", "A1:B2"},
         "the cells A1:B2 of the sheet 'Offset' are empty"},
        {"text", "Month\tSales\n", {}, "not a spreadsheet workbook"},
    };
    for (const auto& c : cases) {
        WorkbookCells cells;
        std::string reason;
        // On failure only the result and the reason are checked; cells is not looked at.
        EXPECT_FALSE(ReadWorkbook(c.bytes, c.selection, cells, reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST(WorkbookReader, PasswordProtectedWorkbooksAreNamedSo)
{
    // An encrypted .xlsx is an OLE2 file holding an "EncryptedPackage" stream (its directory
    // names are UTF-16).
    std::string bytes = Fixture("calc-biff.xls").substr(0, 512);
    for (const char c : std::string("EncryptedPackage"))
        bytes += std::string{c, '\0'};
    WorkbookCells cells;
    std::string reason;
    EXPECT_FALSE(ReadWorkbook(bytes, {}, cells, reason));
    EXPECT_EQ(reason, "the workbook is protected by a password; save it without one");
}

TEST(WorkbookReader, AbsoluteTargetsBecomeRelative)
{
    // Each case expects a Target starting with / to be rewritten relative to folder, for example
    // /docProps/app.xml from xl/worksheets becomes ../../docProps/app.xml. The folder matches only
    // whole path segments, so xl does not match xlsx; relative and External targets stay as they
    // are.
    const struct {
        const char* what;
        const char* rels;
        const char* folder;
        const char* mended;
    } cases[] = {
        {"the package's own", "<R Target=\"/xl/workbook.xml\"/>", "", "<R Target=\"xl/workbook.xml\"/>"},
        {"inside the folder", "<R Target=\"/xl/worksheets/sheet1.xml\"/>", "xl",
         "<R Target=\"worksheets/sheet1.xml\"/>"},
        {"out of the folder", "<R Target=\"/docProps/app.xml\"/>", "xl/worksheets",
         "<R Target=\"../../docProps/app.xml\"/>"},
        {"a folder whose name starts the target's", "<R Target=\"/xlsx/a.xml\"/>", "xl",
         "<R Target=\"../xlsx/a.xml\"/>"},
        {"relative ones stay", "<R Target=\"styles.xml\"/>", "xl", "<R Target=\"styles.xml\"/>"},
        {"external ones stay", "<R TargetMode=\"External\" Target=\"/x/y\"/>", "xl",
         "<R TargetMode=\"External\" Target=\"/x/y\"/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeTargets(c.rels, c.folder), c.mended) << c.what;
}

TEST(WorkbookReader, DatesOfSerialNumbers)
{
    const struct {
        double serial;
        const char* text;
    } cases[] = {
        {45306, "2024-01-15"},
        {1, "1900-01-01"},
        {59, "1900-02-28"},
        {61, "1900-03-01"},
        {45306.5, "2024-01-15 12:00:00"},
        {45306.99999999, "2024-01-16"},   // rounds to the next midnight
    };
    // Counting days plainly from 1899-12-30, serial 1 would be 1899-12-31 and 59 would be
    // 1900-02-27; the cases expect one day later for both, while 61 gives 1900-03-01 as plain
    // counting does. The last case falls under a millisecond short of midnight and is expected to
    // round up.
    for (const auto& c : cases)
        EXPECT_EQ(SerialDateText(c.serial, 1899, 12, 30), c.text) << c.serial;
    // On the 1904 base, serial 0 is the base day itself.
    EXPECT_EQ(SerialDateText(0, 1904, 1, 1), "1904-01-01");
    // A built-in format id (14) is a date with no code given; a custom id (164) is judged by its
    // code, where letters inside quotes and a bracketed currency tag make no date.
    EXPECT_TRUE(IsDateFormat(14, ""));
    EXPECT_TRUE(IsDateFormat(164, "dd/mm/yyyy"));
    EXPECT_FALSE(IsDateFormat(164, "#,##0.00\" days\""));
    EXPECT_FALSE(IsDateFormat(164, "[$$-409]#,##0"));
    EXPECT_FALSE(IsDateFormat(0, "General"));
}
