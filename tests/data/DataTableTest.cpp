#include "data/DataTable.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/NumberParse.h"
#include "data/TableFile.h"
#include "support/LiteralSplit.h"

namespace {

struct ImportCase {
    const char* what;
    std::u16string text;
    int columns;
    int rows;
    std::vector<std::string> texts;   // every cell, row by row
    std::vector<double> values;
};

const ImportCase kImportCases[] = {
    {"two by two", u"1\t2\r\n3\t4", 2, 2, {"1", "2", "3", "4"}, {1, 2, 3, 4}},
    {"a final line break adds an empty row",
     u"1\t2\r\n3\t4\r\n",
     2,
     3,
     {"1", "2", "3", "4", "", ""},
     {1, 2, 3, 4, 0, 0}},
    {"one cell", u"5", 1, 1, {"5"}, {5}},
    {"one row", u"1\t2\t3", 3, 1, {"1", "2", "3"}, {1, 2, 3}},
    {"empty text is one empty cell", u"", 1, 1, {""}, {0}},
    {"LF alone stays inside the cell", u"1\n2\t3", 2, 1, {"1\n2", "3"}, {1, 3}},
    {"a final TAB stores one more empty cell", u"1\t2\t", 3, 1, {"1", "2", ""}, {1, 2, 0}},
    {"a final lone CR stays in the last cell", u"1\t2\r", 2, 2, {"1", "2\r", "", ""}, {1, 2, 0, 0}},
    {"numbers are read as shown",
     u"1,234\t12%\tTotal\t 4.5e2x\t$5\t-.5e-1",
     6,
     1,
     {"1,234", "12%", "Total", " 4.5e2x", "$5", "-.5e-1"},
     {1234, 12, 0, 450, 5, -0.05}},
    {"a short row leaves the last cells empty",
     u"1\t2\r\n3\r\n4\t5",
     2,
     3,
     {"1", "2", "3", "4", "5", ""},
     {1, 2, 3, 4, 5, 0}},
    {"a long row spills over and the excess is dropped",
     u"1\t2\r\n3\t4\t5\r\n6\t7",
     2,
     3,
     {"1", "2", "3", "4", "5", "6"},
     {1, 2, 3, 4, 5, 6}},
    {"the character after a CR is skipped whatever it is", u"1\rx2", 1, 2, {"1", "2"}, {1, 2}},
    {"a TAB right after a CR gives an empty cell, not a negative span", u"1\r\t2", 1, 2, {"1", ""}, {1, 0}},
    {"CR CR LF makes an empty row between", u"1\r\r\n2", 1, 3, {"1", "", "2"}, {1, 0, 2}},
    {"texts are kept as pasted", u"Caf\u00e9 \u2122\t 7 ", 2, 1, {"Caf\u00e9 \u2122", " 7 "}, {0, 7}},
};

TEST(DataTableImport, CasesFromClipboardText)
{
    for (const ImportCase& c : kImportCases) {
        SCOPED_TRACE(c.what);
        CDataTable table;
        ASSERT_EQ(table.PasteFromText(c.text), kPasteOk);
        EXPECT_TRUE(table.IsValid());
        EXPECT_EQ(table.GetRawText(), c.text);
        ASSERT_EQ(table.GetColumnCount(), c.columns);
        ASSERT_EQ(table.GetRowCount(), c.rows);
        ASSERT_EQ(table.GetCellCount(), c.columns * c.rows);
        for (int i = 0; i < table.GetCellCount(); ++i) {
            EXPECT_EQ(table.GetText(i % c.columns, i / c.columns), c.texts[size_t(i)]) << "cell " << i;
            EXPECT_EQ(table.GetValue(i % c.columns, i / c.columns), c.values[size_t(i)]) << "cell " << i;
        }
    }
}

// Whole tables as spreadsheets copy and save them: the decimal mark is decided once for the
// table, so the same cell text reads by its neighbours; the locale settles what the cells
// cannot; plain C decimals never change; the old rule stays one setting away.
TEST(DataTableNumbers, TablesReadAsShown)
{
    using enum DecimalMark;
    struct Case {
        const char* what;
        std::string bytes;
        TableFormat format;
        NumberRule rule;
        std::vector<double> values;   // the numeric column, row by row
        DecimalMark mark;
    };
    const Case cases[] = {
        {"English grouping",
         "Region\tSales\nNorth\t1,200\nSouth\t1,234.50\nEast\t$5.00\nWest\t($1,234.00)\n",
         TableFormat::Tsv,
         {},
         {0, 1200, 1234.5, 5, -1234},
         Point},
        {"English CSV",
         "Region,Sales\nNorth,\"12,500\"\nSouth,\"-$5\"\nEast,12%\n",
         TableFormat::Csv,
         {},
         {0, 12500, -5, 12},
         Point},
        {"German copy",
         "Monat\tUmsatz\nJan\t1234,5\nFeb\t1.200\nMar\t1.234,56\nApr\t3,20E+05\nMai\t5,00 \u20ac\n",
         TableFormat::Tsv,
         {},
         {0, 1234.5, 1200, 1234.56, 320000, 5},
         Comma},
        {"semicolon CSV", "Jan;1,5\nFeb;2,25\n", TableFormat::Csv, {}, {1.5, 2.25}, Comma},
        {"French and Swiss groups",
         "a\t1\u00a0234,5\nb\t1\u202f234,5\nc\t2,5\n",
         TableFormat::Tsv,
         {},
         {1234.5, 1234.5, 2.5},
         Comma},
        {"only ambiguous cells, no locale", "x\t1,200\n", TableFormat::Tsv, {}, {1200}, Point},
        {"only ambiguous cells, a comma locale", "x\t1,200\n", TableFormat::Tsv, {.fallback = Comma}, {1.2}, Comma},
        {"plain C decimals under a comma locale",
         "x\t1234.5\ny\t-7\nz\t3.2e5\nw\t1.200\n",
         TableFormat::Tsv,
         {.fallback = Comma},
         {1234.5, -7, 320000, 1.2},
         Point},
        {"a forced comma", "x\t1,5\ny\t2.5\n", TableFormat::Tsv, {.forced = Comma}, {1.5, 2.5}, Comma},
        {"the old rule", "x\t1,234.50\ny\t$5\nz\t1234,5\n", TableFormat::Tsv, {.asShown = false}, {1, 0, 1234}, Point},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string text;
        std::string reason;
        ASSERT_EQ(TableTextFromBytes(c.bytes, c.format, text, reason), InputRead::Ok);
        CDataTable table;
        table.SetNumberRule(c.rule);
        ASSERT_EQ(table.PasteFromOwnedText(std::move(text)), kPasteOk);
        EXPECT_EQ(table.GetDecimalMark(), c.mark);
        ASSERT_EQ(table.GetRowCount(), int(c.values.size()));
        for (int r = 0; r < table.GetRowCount(); ++r)
            EXPECT_EQ(table.GetValue(1, r), c.values[size_t(r)]) << "row " << r;
    }
}

// A changed rule reads the table held again, in place.
TEST(DataTableNumbers, RereadUnderAnotherRule)
{
    CDataTable table;
    ASSERT_EQ(table.PasteFromText(u"1,234.50\t1.200\r\n2,5\t12%"), kPasteOk);
    const auto values = [&table] {
        return std::vector<double>{table.GetValue(0, 0), table.GetValue(1, 0), table.GetValue(0, 1),
                                   table.GetValue(1, 1)};
    };
    EXPECT_EQ(values(), (std::vector<double>{1234.5, 1.2, 2, 12}));   // 2,5 is no point number
    table.SetNumberRule({.asShown = false});
    table.RereadNumbers();
    EXPECT_EQ(values(), (std::vector<double>{1, 1.2, 2, 12}));
    table.SetNumberRule({.forced = DecimalMark::Comma});
    table.RereadNumbers();
    EXPECT_EQ(values(), (std::vector<double>{1, 1200, 2.5, 12}));   // 1,234.50 is not a comma number
    EXPECT_EQ(table.GetText(0, 0), "1,234.50");
}

// Under the gap rule an empty cell, or one of spaces only, is missing (NaN) rather than 0; a
// cell the text never reached is empty too. A 0 stays 0 and a word stays 0. The zero rule
// reads every one of them as 0, as before, and rereading switches between them in place.
TEST(DataTableNumbers, EmptyCellsAreGapsUnderTheGapRule)
{
    CDataTable table;
    table.SetNumberRule({.emptyGaps = true});
    ASSERT_EQ(table.PasteFromText(u"1\t\t0\r\n \u00a0\tTotal\t2\r\n3"), kPasteOk);
    ASSERT_EQ(table.GetCellCount(), 9);
    const auto read = [&table] {
        std::vector<std::string> out;
        for (int i = 0; i < table.GetCellCount(); ++i) {
            const double v = table.GetValue(i % 3, i / 3);
            out.push_back(std::isnan(v) ? "gap" : std::to_string(int(v)));
        }
        return out;
    };
    EXPECT_EQ(read(), (std::vector<std::string>{"1", "gap", "0", "gap", "0", "2", "3", "gap", "gap"}));
    EXPECT_TRUE(std::isnan(table.Values()[8]));   // never written by the text
    table.SetNumberRule({});
    table.RereadNumbers();
    EXPECT_EQ(read(), (std::vector<std::string>{"1", "0", "0", "0", "0", "2", "3", "0", "0"}));
    table.SetNumberRule({.asShown = false, .emptyGaps = true});
    table.RereadNumbers();
    EXPECT_EQ(read(), (std::vector<std::string>{"1", "gap", "0", "gap", "0", "2", "3", "gap", "gap"}));
}

// The text with its TABs, CRs and LFs made visible, for failure messages.
std::string Visible(std::u16string_view text)
{
    std::string out;
    for (const char16_t ch : text)
        out += ch == u'\t' ? "<T>" : ch == u'\r' ? "<CR>" : ch == u'\n' ? "<LF>" : Utf16ToUtf8(std::u16string(1, ch));
    return out;
}

// Where the table, just pasted from text, differs from the splitting rules done literally (its
// shape, or the first cell whose text or number differs); empty when it agrees throughout.
std::string DifferenceFromRules(const CDataTable& table, std::u16string_view text)
{
    const size_t firstCr = std::min(text.find(u'\r'), text.size());
    int columns = 1, rows = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        columns += i < firstCr && text[i] == u'\t';
        rows += text[i] == u'\r';
    }
    if (!table.IsValid() || table.GetColumnCount() != columns || table.GetRowCount() != rows)
        return Visible(text) + ": shape";
    const std::vector<LiteralSpan> spans = LiteralSplit(text, int64_t(columns) * rows);
    for (int i = 0; i < columns * rows; ++i) {
        const std::u16string_view cell = text.substr(size_t(spans[size_t(i)].start), size_t(spans[size_t(i)].length));
        const int c = i % columns, r = i / columns;
        if (table.GetTextView(c, r) != cell || table.GetText(c, r) != Utf16ToUtf8(cell) ||
            table.GetValue(c, r) != ReadCellNumber(cell))
            return Visible(text) + ": cell " + std::to_string(i) + " reads \"" + Visible(table.GetTextView(c, r)) +
                   "\", the rules give \"" + Visible(cell) + "\"";
    }
    return {};
}

// The table keeps where every 16th cell begins and each cell's distance from there, so every
// way a cell can end (TAB, CR, the character after a CR being a TAB or CR, the end of the text
// right after a CR or on a final CR or TAB) must land each cell where the rules put it, on
// either side of a kept position. Every text of up to 10 characters of 1, TAB and CR (LF is an
// ordinary character), alone and after 11 empty cells, all pasted into one table, so that
// smaller tables also reuse larger arrays.
TEST(DataTableImport, EveryShortTextSplitsAsTheRulesSay)
{
    const char16_t alphabet[] = {u'1', u'\t', u'\r'};
    CDataTable table;
    std::vector<int> digits;
    for (const std::u16string prefix : {u"", u"\t\t\t\t\t\t\t\t\t\t\t"}) {
        std::u16string text;
        for (size_t length = 0; length <= 10; ++length) {
            digits.assign(length, 0);
            for (;;) {
                text = prefix;
                for (size_t i = 0; i < length; ++i)
                    text += alphabet[digits[i]];
                ASSERT_EQ(table.PasteFromText(text), kPasteOk);
                ASSERT_EQ(DifferenceFromRules(table, text), "");
                size_t i = 0;
                while (i < length && ++digits[i] == 3)
                    digits[i++] = 0;
                if (i == length)
                    break;
            }
        }
    }
}

// A cell more than 65,535 characters past the last kept position is found by walking over the
// cells before it.
TEST(DataTableImport, CellsFarFromTheLastKeptPosition)
{
    const std::u16string longCell(70000, u'x'), midCell(30000, u'7');
    const std::u16string texts[] = {
        longCell + u"\t1\t\r\t2\r\n3\t4",
        u"1\t" + longCell + u"\t\t5\r\r\n6\t",
        midCell + u"\t" + midCell + u"\t" + midCell + u"\r\n8\t9\r",
        u"1\t2\t3\r\n" + longCell + u"\r\n4\t5\t6\r\n7\t8\t9\r\n\t\t\r\n",
    };
    CDataTable table;
    for (const std::u16string& text : texts) {
        ASSERT_EQ(table.PasteFromText(text), kPasteOk);
        EXPECT_EQ(DifferenceFromRules(table, text), "");
    }
}

// Longer texts of numbers, labels, empty cells and ragged rows, with every kind of line end,
// pasted one after another into one table (a smaller paste into a table that held a bigger one
// must not show the bigger one's cells).
TEST(DataTableImport, RandomTextsSplitAsTheRulesSay)
{
    const std::u16string pieces[] = {u"12.5", u"-3",   u"Total", u"",   u" 7x",  u"\t",     u"\t",       u"\t",
                                     u"\r\n", u"\r\n", u"\r",    u"\n", u"\r\t", u"\r\r\n", u"Caf\u00e9"};
    std::mt19937 rng(10);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 400);
    CDataTable table;
    for (int round = 0; round < 600; ++round) {
        std::u16string text;
        for (int n = count(rng); n > 0; --n)
            text += pieces[piece(rng)];
        ASSERT_EQ(table.PasteFromText(text), kPasteOk);
        ASSERT_EQ(DifferenceFromRules(table, text), "");
    }
}

TEST(DataTable, EmptyTableAnswersZeroEverywhere)
{
    CDataTable fresh, cleared;
    ASSERT_EQ(cleared.PasteFromText(u"1\t2\r\n3\t4"), kPasteOk);
    cleared.Clear();
    for (const CDataTable* table : {&fresh, &cleared}) {
        EXPECT_FALSE(table->IsValid());
        EXPECT_EQ(table->GetColumnCount(), 0);
        EXPECT_EQ(table->GetRowCount(), 0);
        EXPECT_EQ(table->GetCellCount(), 0);
        EXPECT_FALSE(table->IsColumnInRange(0));
        EXPECT_FALSE(table->IsRowInRange(0));
        EXPECT_EQ(table->GetValue(0, 0), 0.0);
        EXPECT_EQ(table->GetText(0, 0), "???");
        EXPECT_EQ(table->GetValueAt(0, 0), 0.0);
        EXPECT_EQ(table->GetValueAt(1, 1), 0.0);
        EXPECT_TRUE(table->GetRawText().empty());
    }
}

TEST(DataTable, OutOfRangeReads)
{
    CDataTable table;   // 3 columns, 2 rows
    ASSERT_EQ(table.PasteFromText(u"1\t2\t3\r\n4\t5\t6"), kPasteOk);
    struct Read {
        int c, r;
        double value, valueAt;
        const char* text;
    };
    const Read reads[] = {
        {2, 1, 6, 6, "6"},      // last cell
        {-1, 0, 0, 0, "???"},   // column before the first
        {3, 0, 0, 4, "???"},    // one column past the end: GetValueAt reads into the next row
        {0, 2, 0, 0, "???"},    // one row past the end
        {-1, 1, 0, 3, "???"},   // GetValueAt reads back into the previous row
        {0, -1, 0, 0, "???"},   // row before the first
        {7, 0, 0, 0, "???"},    // flat index past the last cell
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(testing::Message() << "(" << read.c << ", " << read.r << ")");
        EXPECT_EQ(table.GetValue(read.c, read.r), read.value);
        EXPECT_EQ(table.GetValueAt(read.c, read.r), read.valueAt);
        EXPECT_EQ(table.GetText(read.c, read.r), read.text);
    }
    int index = -1;
    EXPECT_TRUE(table.GetCellIndex(1, 1, index));
    EXPECT_EQ(index, 4);
}

TEST(DataTable, PastingItsOwnTextAgain)
{
    CDataTable table;
    ASSERT_EQ(table.PasteFromText(u"1\t2\r\n3\t4"), kPasteOk);
    ASSERT_EQ(table.PasteFromText(table.GetRawText()), kPasteOk);
    EXPECT_EQ(table.GetValue(1, 1), 4.0);
}

// A first line of many TABs and many CRs would ask for rows x columns cells far beyond
// memory (and beyond 32 bits): refused at once, leaving the table empty.
TEST(DataTable, SwapExchangesWholeTablesAndACancelledImportLeavesNone)
{
    // A table made on a worker takes the shown one's place in one step.
    CDataTable shown, made;
    ASSERT_EQ(shown.PasteFromText(u"old\t1"), kPasteOk);
    ASSERT_EQ(made.PasteFromText(u"a\tb\r\n2\t3"), kPasteOk);
    shown.Swap(made);
    EXPECT_EQ(shown.GetRowCount(), 2);
    EXPECT_EQ(shown.GetText(1, 0), "b");
    EXPECT_EQ(shown.GetValue(1, 1), 3.0);
    EXPECT_EQ(made.GetColumnCount(), 2);
    EXPECT_EQ(made.GetText(0, 0), "old");

    const std::atomic<bool> cancel{true};
    std::u16string many;
    for (int i = 0; i < 100000; ++i)
        many += u"1\t";
    EXPECT_EQ(made.PasteFromOwnedText(std::move(many), &cancel), kPasteCancelled);
    EXPECT_FALSE(made.IsValid());
}

TEST(DataTableImport, HugeCellCountsAreRefused)
{
    struct Huge {
        const char* what;
        size_t tabs, crs;
        PasteResult result;
    };
    const Huge cases[] = {
        {"10^10 cells, past 32 bits", 100000, 100000, kPasteOutOfMemory},
        {"just over the cell ceiling", (size_t(1) << 14) - 1, size_t(1) << 13, kPasteOutOfMemory},
        {"exactly the cell ceiling", (size_t(1) << 14) - 1, (size_t(1) << 13) - 1, kPasteOk},
    };
    for (const Huge& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string text = std::u16string(c.tabs, u'\t') + std::u16string(c.crs, u'\r');
        CDataTable table;
        ASSERT_EQ(table.PasteFromText(u"9"), kPasteOk);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(table.PasteFromText(text), c.result);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (c.result == kPasteOutOfMemory) {
            EXPECT_FALSE(table.IsValid());
            EXPECT_EQ(table.GetCellCount(), 0);
            EXPECT_TRUE(table.GetRawText().empty());
            EXPECT_EQ(table.GetValueAt(0, 0), 0.0);
        } else {
            EXPECT_EQ(int64_t(table.GetCellCount()), kMaxPasteCells);
            EXPECT_EQ(table.GetText(int(c.tabs), int(c.crs)), "");
        }
    }
}

class FakeClipboard : public IClipboardSource {
public:
    bool canOpen = true;
    bool hasText = true;
    std::optional<std::u16string> text = u"7\t8";
    bool isOpen = false;
    int fetches = 0;

    bool Open() override { return isOpen = canOpen; }
    void Close() override { isOpen = false; }
    bool HasUnicodeText() override { return hasText; }
    std::optional<std::u16string> GetUnicodeText() override { return ++fetches, text; }
};

TEST(DataTableImport, ClipboardResults)
{
    struct ClipCase {
        const char* what;
        bool canOpen, hasText, readable;
        PasteResult result;
    };
    const ClipCase cases[] = {
        {"success replaces the data", true, true, true, kPasteOk},
        {"locked: old data kept", false, true, true, kPasteClipboardLocked},
        {"no Unicode text: old data kept", true, false, true, kPasteNoText},
        {"text cannot be read: old data kept", true, true, false, kPasteUnreadable},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClipboard clipboard;
        clipboard.canOpen = c.canOpen;
        clipboard.hasText = c.hasText;
        if (!c.readable)
            clipboard.text.reset();
        CDataTable table;
        ASSERT_EQ(table.PasteFromText(u"1"), kPasteOk);

        EXPECT_EQ(table.CheckClipboard(clipboard, true), c.readable ? c.result : kPasteOk);
        EXPECT_FALSE(clipboard.isOpen);
        EXPECT_EQ(table.PasteFromClipboard(clipboard), c.result);
        EXPECT_FALSE(clipboard.isOpen);
        EXPECT_EQ(clipboard.fetches, c.canOpen && c.hasText ? 1 : 0);
        EXPECT_TRUE(table.IsValid());
        EXPECT_EQ(table.GetValue(0, 0), c.result == kPasteOk ? 7.0 : 1.0);
    }
}

TEST(DataTableImport, CheckClipboardCanLeaveItOpen)
{
    FakeClipboard clipboard;
    CDataTable table;
    EXPECT_EQ(table.CheckClipboard(clipboard, false), kPasteOk);
    EXPECT_TRUE(clipboard.isOpen);
}

TEST(DataTableImport, ErrorMessages)
{
    const std::string prefix = "Error: Unable to paste data from clipboard.\nReason: ";
    EXPECT_EQ(PasteErrorMessage(kPasteClipboardLocked),
              prefix + "Cannot access clipboard.  Another application may have it locked.");
    EXPECT_EQ(PasteErrorMessage(kPasteNoText), prefix + "Required data format not found on clipboard.");
    EXPECT_EQ(PasteErrorMessage(kPasteUnreadable), prefix + "Unable to read data from clipboard.");
    EXPECT_EQ(PasteErrorMessage(kPasteOutOfMemory), prefix + "Insufficent memory to paste data into application.");
    EXPECT_EQ(PasteErrorMessage(9), prefix + "Unknown error.");
}

}   // namespace
