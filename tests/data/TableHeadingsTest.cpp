/*
 * Checks how a pasted table's first row and column are recognised as headings and names, and how
 * parts of a table are shared. DetectHeadings is run on small tables under three number rules,
 * since what counts as a number decides what counts as a heading; IsDateText is checked directly,
 * as dates name rows. ShareBlock makes a table that reads a rectangle of another table's cells and
 * keeps reading them after that table is changed or destroyed. CTableNames::Take copies column and
 * row names out of a table by the detected headings.
 */
#include "data/TableHeadings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "data/DateText.h"
#include "data/TableNames.h"

namespace {

// One pasted table, the rule its numbers are read under, and whether a heading row and a name
// column are expected.
struct HeadingCase {
    const char* what;
    std::u16string text;
    NumberRule rule;
    bool headingRow;
    bool nameColumn;
};

// kShown is the rule as constructed by default; kPlain turns off asShown, and kComma forces the
// decimal comma.
const NumberRule kShown{};
const NumberRule kPlain{.asShown = false};
const NumberRule kComma{.forced = DecimalMark::Comma};

// As the cases show, a numeric cell in the first row makes it data, one row is never a heading
// row, one column is never a name column, and a name column ends at its first number below the
// heading.
const HeadingCase kHeadingCases[] = {
    {"numbers alone", u"1\t2\r\n3\t4", kShown, false, false},
    {"a heading row", u"North\tSouth\r\n1\t2\r\n3\t4", kShown, true, false},
    {"a name column", u"North\t1\t2\r\nSouth\t3\t4", kShown, false, true},
    {"both, with an empty corner", u"\tJan\tFeb\r\nNorth\t1\t2\r\nSouth\t3\t4", kShown, true, true},
    {"both, with text in the corner", u"Region\tJan\tFeb\r\nNorth\t1\t2\r\nSouth\t3\t4", kShown, true, true},
    {"a corner of spaces is empty", u"  \tJan\r\nNorth\t1", kShown, true, true},
    {"a numeric heading is data", u"Region\t2019\t2020\r\nNorth\t1\t2\r\nSouth\t3\t4", kShown, false, true},
    {"a heading row with empty cells", u"\tSales\t\r\n1\t2\t3", kShown, true, false},
    {"a first row of empty cells only is data", u"\t\r\n1\t2", kShown, false, false},
    {"one row of text is no heading row", u"a\tb\tc", kShown, false, true},
    {"one row: its first cell names it", u"North\t1\t2", kShown, false, true},
    {"one column of text: heading row, never a name column", u"Sales\r\n1\r\n2", kShown, true, false},
    {"one column of text only", u"a\r\nb", kShown, true, false},
    {"one cell", u"Sales", kShown, false, false},
    {"all text: heading row and names below it", u"a\tb\r\nc\td\r\ne\tf", kShown, true, true},
    {"names stop at the first number", u"Item\tQty\r\npen\t1\r\n7\t2", kShown, true, false},
    {"an empty name cell is allowed", u"Item\tQty\r\npen\t1\r\n\t2", kShown, true, true},
    {"a name column of empty cells only is data", u"Item\tQty\r\n\t1\r\n\t2", kShown, true, false},
    {"shown numbers: 1,234.50 is a number", u"1,234.50\t2\r\n3\t4", kShown, false, false},
    {"shown numbers: 12% and $5 are numbers", u"12%\t$5\r\n1\t2", kShown, false, false},
    {"shown: 1st is text", u"1st\t2nd\r\n1\t2", kShown, true, false},
    {"plain: 1st starts with a number", u"1st\t2nd\r\n1\t2", kPlain, false, false},
    {"plain: $5 is text", u"$5\tx\r\n1\t2", kPlain, true, false},
    {"comma locale numbers are numbers", u"1.234,5\t2,5\r\n1\t2", kComma, false, false},
    {"comma locale names beside numbers", u"Nord\t1.234,5\r\nSüd\t2,5", kComma, false, true},
    {"ISO dates name the rows", u"Date\tClose\r\n2024-01-15\t10\r\n2024-01-16\t11", kShown, true, true},
    {"dates are names under the plain rule too", u"Date\tClose\r\n2024-01-15\t10\r\n15/01/2024\t11", kPlain, true,
     true},
    {"day-month-name dates", u"15-Jan-2024\t1\r\nJan 16, 2024\t2", kPlain, false, true},
    {"dates in the heading row", u"\t2024-01\t2024-02\r\nNorth\t1\t2", kShown, true, true},
};

TEST(TableHeadings, DetectedByTheRule)
{
    // Each table is pasted under its own rule before detection, since "$5" or "1st" counts as a
    // number under one rule and as text under the other.
    for (const HeadingCase& c : kHeadingCases) {
        SCOPED_TRACE(c.what);
        CDataTable table;
        table.SetNumberRule(c.rule);
        ASSERT_EQ(table.PasteFromText(c.text), kPasteOk);
        const TableHeadings h = DetectHeadings(table);
        EXPECT_EQ(h.headingRow, c.headingRow);
        EXPECT_EQ(h.nameColumn, c.nameColumn);
    }
    // An empty table has neither a heading row nor a name column.
    EXPECT_EQ(DetectHeadings(CDataTable{}), TableHeadings{});
}

TEST(TableHeadings, DateTexts)
{
    // A date must be the whole cell, apart from surrounding spaces and a time; month and day must
    // be in range, and a bare year, a decimal or a plain word is not a date.
    const struct {
        const char16_t* text;
        bool date;
    } cases[] = {
        {u"2024-01-15", true},
        {u"2024/01/15", true},
        {u"2024.1.5", true},
        {u"15/01/2024", true},
        {u"1/15/24", true},
        {u"15.01.2024", true},
        {u"15-01-2024", true},
        {u"15-Jan-2024", true},
        {u"15-jan-24", true},
        {u"15 January 2024", true},
        {u"Jan 15, 2024", true},
        {u"September 5 2024", true},
        {u"Sept 5, 2024", true},
        {u"Jan-24", true},
        {u"15-Jan", true},
        {u"2024-01", true},
        {u" 2024-01-15 ", true},
        {u"2024-01-15 09:30", true},
        {u"2024-01-15T09:30:00Z", true},
        {u"1/15/2024 3:05 PM", true},
        {u"2024", false},
        {u"1.5", false},
        {u"1,234", false},
        {u"1.234.567", false},
        {u"2024-13-01", false},
        {u"32/01/2024", false},
        {u"13/13/2024", false},
        {u"1/2/3", false},
        {u"100 - 200", false},
        {u"Jan", false},
        {u"Janet 5", false},
        {u"10 apples", false},
        {u"2024-01-15 later", false},
        {u"", false},
        {u"-5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDateText(c.text), c.date) << Utf16ToUtf8(c.text);
}

// A block answers every read for its own cells; Values() runs row by row with the block's width.
TEST(TableBlock, AnswersForItsOwnCells)
{
    // A 4 × 3 table: an empty corner, three month headings, and two named rows of numbers.
    CDataTable whole;
    ASSERT_EQ(whole.PasteFromText(u"\tJan\tFeb\tMar\r\nNorth\t1\t2\t3\r\nSouth\t4\t5\t6"), kPasteOk);
    const struct {
        const char* what;
        int firstColumn, firstRow;
        std::vector<double> values;
        std::string lastText;
    } cases[] = {
        {"heading row left out", 0, 1, {0, 1, 2, 3, 0, 4, 5, 6}, "6"},
        {"name column left out", 1, 0, {0, 0, 0, 1, 2, 3, 4, 5, 6}, "6"},
        {"both left out", 1, 1, {1, 2, 3, 4, 5, 6}, "6"},
        {"the whole table", 0, 0, {0, 0, 0, 0, 0, 1, 2, 3, 0, 4, 5, 6}, "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDataTable block;
        ASSERT_TRUE(block.ShareBlock(whole, c.firstColumn, c.firstRow));
        // The whole table is 4 columns by 3 rows, so the block keeps what lies right of and below
        // its first cell.
        const int columns = 4 - c.firstColumn, rows = 3 - c.firstRow;
        ASSERT_EQ(block.GetColumnCount(), columns);
        ASSERT_EQ(block.GetRowCount(), rows);
        ASSERT_EQ(block.GetCellCount(), columns * rows);
        ASSERT_NE(block.Values(), nullptr);
        EXPECT_EQ(std::vector<double>(block.Values(), block.Values() + block.GetCellCount()), c.values);
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < columns; ++col) {
                EXPECT_EQ(block.GetValue(col, r), c.values[size_t(col + r * columns)]);
                // GetValue and GetValueAt must agree cell for cell.
                EXPECT_EQ(block.GetValueAt(col, r), c.values[size_t(col + r * columns)]);
                EXPECT_EQ(block.GetText(col, r), whole.GetText(col + c.firstColumn, r + c.firstRow));
                EXPECT_EQ(block.GetTextView(col, r), whole.GetTextView(col + c.firstColumn, r + c.firstRow));
            }
        EXPECT_EQ(block.GetText(columns - 1, rows - 1), c.lastText);
        // Reads past the block stay out, whatever lies beyond it in the whole table.
        EXPECT_EQ(block.GetText(columns, 0), "???");
        EXPECT_EQ(block.GetValue(0, rows), 0.0);
        // columns × rows is one past the last cell, so GetValueAt must refuse it too.
        EXPECT_EQ(block.GetValueAt(columns * rows, 0), 0.0);
        EXPECT_TRUE(block.GetTextView(-1, 0).empty());
    }
    // A heading row alone is an offset into the table's own numbers.
    CDataTable block;
    // Skipping only the heading row keeps full rows, so the block's numbers are those of the whole
    // table, one row of 4 further on.
    ASSERT_TRUE(block.ShareBlock(whole, 0, 1));
    EXPECT_EQ(block.Values(), whole.Values() + 4);
}

TEST(TableBlock, BlocksWithNoCellsAreEmptyTables)
{
    CDataTable whole, block;
    ASSERT_EQ(whole.PasteFromText(u"a\tb"), kPasteOk);
    // A start below the only row, right of the last column, or at a negative column: ShareBlock
    // still succeeds but gives an empty, invalid table.
    for (const auto& [c, r] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{-1, 0}}) {
        ASSERT_TRUE(block.ShareBlock(whole, c, r));
        EXPECT_FALSE(block.IsValid());
        EXPECT_EQ(block.GetCellCount(), 0);
        // An empty block has no numbers array, and reading its first cell gives 0.
        EXPECT_EQ(block.Values(), nullptr);
        EXPECT_EQ(block.GetValueAt(0, 0), 0.0);
    }
    // Sharing a table with no cells is not an error either.
    ASSERT_TRUE(block.ShareBlock(CDataTable{}, 0, 0));
    EXPECT_FALSE(block.IsValid());
}

// Whatever happens to the table afterwards, a block keeps reading the cells it was taken from.
// (Run under the sanitizers, this also shows that nothing freed is read.)
TEST(TableBlock, OutlivesWhatIsDoneToTheTable)
{
    // "1,5" stays text in the kept cells, so the rule change below has something to read
    // differently.
    const std::u16string text = u"\tJan\tFeb\r\nNorth\t1,5\t2\r\nSouth\t3\t4";
    const struct {
        const char* what;
        // Each change is done to the whole table after the blocks and names are taken; the table
        // is then destroyed.
        void (*change)(CDataTable&);
    } changes[] = {
        {"cleared", [](CDataTable& t) { t.Clear(); }},
        {"swapped away",
         [](CDataTable& t) {
             CDataTable other;
             t.Swap(other);
         }},
        {"swapped and the old cells freed",
         [](CDataTable& t) {
             CDataTable other;
             other.PasteFromText(u"x");
             t.Swap(other);
         }},
        {"pasted over with a table of the same shape",
         [](CDataTable& t) { t.PasteFromText(u"9\t9\t9\r\n9\t9\t9\r\n9\t9\t9"); }},
        {"pasted over with its own text", [](CDataTable& t) { t.PasteFromText(t.GetRawText()); }},
        {"pasted over with text of its own taken over", [](CDataTable& t) { t.PasteFromOwnedText(u"7\t7\r\n7\t7"); }},
        {"read again under another rule",
         [](CDataTable& t) {
             t.SetNumberRule({.forced = DecimalMark::Comma});
             t.RereadNumbers();
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // The whole table is on the heap, so reset() frees it and anything still read through it
        // would be freed memory.
        auto whole = std::make_unique<CDataTable>();
        ASSERT_EQ(whole->PasteFromText(text), kPasteOk);
        CDataTable rows, both;
        CTableNames names;
        ASSERT_TRUE(rows.ShareBlock(*whole, 0, 1));
        ASSERT_TRUE(both.ShareBlock(*whole, 1, 1));
        // With the third argument true the column names skip the name column, as the blocks below
        // do.
        names.Take(*whole, {.headingRow = true, .nameColumn = true}, true);
        c.change(*whole);
        whole.reset();
        // rows starts at row 1, so its row 1 is the table's row 2, "South".
        EXPECT_EQ(rows.GetText(0, 1), "South");
        EXPECT_EQ(rows.GetValue(1, 1), 3.0);
        // Width 3, so index 5 is row 1, column 2: the 4 of "South".
        EXPECT_EQ(rows.Values()[5], 4.0);
        // The text is kept as pasted, not as a number.
        EXPECT_EQ(both.GetText(0, 0), "1,5");
        EXPECT_EQ(both.GetValue(1, 1), 4.0);
        EXPECT_EQ(names.ColumnName(1), "Feb");
        EXPECT_EQ(names.RowName(1), "South");
    }
}

// The table reads on normally once a block shares its cells.
TEST(TableBlock, TheTableIsUnchangedBySharing)
{
    CDataTable whole, block;
    // "$5" reads 5 under the shown rule in force at paste time.
    ASSERT_EQ(whole.PasteFromText(u"a\tb\r\n$5\t2"), kPasteOk);
    ASSERT_TRUE(block.ShareBlock(whole, 0, 1));
    whole.SetNumberRule({.asShown = false});
    // Rereading the whole table under the plain rule turns "$5" into 0.
    whole.RereadNumbers();
    EXPECT_EQ(whole.GetValue(0, 1), 0.0);
    EXPECT_EQ(block.GetValue(0, 0), 5.0);   // the block keeps the numbers it was taken with
    EXPECT_EQ(whole.GetText(1, 0), "b");
    // Pasting a new table after a block shares its cells succeeds and reads normally.
    ASSERT_EQ(whole.PasteFromText(u"5"), kPasteOk);
    EXPECT_EQ(whole.GetValue(0, 0), 5.0);
    EXPECT_EQ(block.GetText(1, 0), "2");
}

TEST(TableNames, NameTheBlocksColumnsAndRows)
{
    CDataTable whole;
    ASSERT_EQ(whole.PasteFromText(u"Region\tJan\tFeb\r\nNorth\t1\t2\r\nSouth\t3\t4"), kPasteOk);
    CTableNames names;
    // Column names come from the heading row, and row names from the name column below the
    // heading.
    names.Take(whole, {.headingRow = true, .nameColumn = true}, true);
    EXPECT_TRUE(names.HasColumnNames());
    EXPECT_TRUE(names.HasRowNames());
    EXPECT_EQ(names.ColumnName(0), "Jan");
    EXPECT_EQ(names.ColumnName(1), "Feb");
    EXPECT_EQ(names.RowName(0), "North");
    EXPECT_EQ(names.RowName(1), "South");
    // A column, or row, past the last, or a negative row, has an empty name.
    EXPECT_EQ(names.ColumnName(2), "");
    EXPECT_EQ(names.RowName(-1), "");
    EXPECT_EQ(names.RowName(2), "");
    // The largest int column gives an empty view, with no overflow.
    EXPECT_EQ(names.ColumnNameView(2147483647), u"");

    // A block that keeps the first column: its heading names column 0; rows are not named.
    names.Take(whole, {.headingRow = true, .nameColumn = true}, false);
    EXPECT_EQ(names.ColumnName(0), "Region");
    EXPECT_FALSE(names.HasRowNames());
    EXPECT_EQ(names.RowName(0), "");

    // With no heading row there are no column names, and row names start at row 0, so the old
    // heading "Region" names the first row.
    names.Take(whole, {.headingRow = false, .nameColumn = true}, true);
    EXPECT_FALSE(names.HasColumnNames());
    EXPECT_EQ(names.RowName(0), "Region");
    EXPECT_EQ(names.ColumnName(0), "");

    // With no headings at all, Take leaves no names of either kind.
    names.Take(whole, {}, true);
    EXPECT_FALSE(names.Any());
}

}   // namespace
