#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataTable.h"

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
    {"a final line break adds an empty row", u"1\t2\r\n3\t4\r\n", 2, 3, {"1", "2", "3", "4", "", ""},
     {1, 2, 3, 4, 0, 0}},
    {"one cell", u"5", 1, 1, {"5"}, {5}},
    {"one row", u"1\t2\t3", 3, 1, {"1", "2", "3"}, {1, 2, 3}},
    {"empty text is one empty cell", u"", 1, 1, {""}, {0}},
    {"LF alone stays inside the cell", u"1\n2\t3", 2, 1, {"1\n2", "3"}, {1, 3}},
    {"a final TAB stores one more empty cell", u"1\t2\t", 3, 1, {"1", "2", ""}, {1, 2, 0}},
    {"a final lone CR stays in the last cell", u"1\t2\r", 2, 2, {"1", "2\r", "", ""}, {1, 2, 0, 0}},
    {"numbers are read as the C library reads them", u"1,234\t12%\tTotal\t 4.5e2x\t$5\t-.5e-1", 6, 1,
     {"1,234", "12%", "Total", " 4.5e2x", "$5", "-.5e-1"}, {1, 12, 0, 450, 0, -0.05}},
    {"a short row leaves the last cells empty", u"1\t2\r\n3\r\n4\t5", 2, 3, {"1", "2", "3", "4", "5", ""},
     {1, 2, 3, 4, 5, 0}},
    {"a long row spills over and the excess is dropped", u"1\t2\r\n3\t4\t5\r\n6\t7", 2, 3,
     {"1", "2", "3", "4", "5", "6"}, {1, 2, 3, 4, 5, 6}},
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
        {2, 1, 6, 6, "6"},       // last cell
        {-1, 0, 0, 0, "???"},    // column before the first
        {3, 0, 0, 4, "???"},     // one column past the end: GetValueAt reads into the next row
        {0, 2, 0, 0, "???"},     // one row past the end
        {-1, 1, 0, 3, "???"},    // GetValueAt reads back into the previous row
        {0, -1, 0, 0, "???"},    // row before the first
        {7, 0, 0, 0, "???"},     // flat index past the last cell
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

}  // namespace
