/*
 * Checks how a table file's bytes become the text a paste takes: cells split by TAB, rows by CR
 * LF, no final break, and short rows padded. The bytes may be CSV or TSV, UTF-8 with or without
 * its mark, UTF-16 in either byte order, or Windows-1252. ImportText turns each result into one
 * UTF-8 string, or an error string, so that table-driven cases can compare it directly. Further
 * tests check that the format follows the file extension, that padded rows keep their cells in
 * place, that a text growing past a size limit is refused, and that non-text files are refused.
 */
#include "data/TableFile.h"

#include <string>

#include <gtest/gtest.h>

#include "base/TextConvert.h"
#include "data/DataTable.h"

namespace {

// The import text a file's bytes make, in UTF-8 for readable failures; "error: ..." when refused.
std::string ImportText(std::string bytes, TableFormat format)
{
    // Refusals come back as "error: " and the reason, so expected failures sit in the same column
    // as expected texts.
    std::u16string text;
    std::string reason;
    if (TableTextFromBytes(bytes, format, text, reason) != InputRead::Ok)
        return "error: " + reason;
    return Utf16ToUtf8(text);
}

}   // namespace

// The delimiter is chosen from the first record: semicolons win when they outnumber commas, or on
// a tie when the commas look like decimal commas, and TAB is taken when it appears, as the cases
// show.
TEST(TableFile, CsvBecomesTheImportsForm)
{
    struct Case {
        const char* what;
        std::string csv;
        const char* text;
    } cases[] = {
        {"plain comma cells, LF rows", "a,b\n1,2\n", "a\tb\r\n1\t2"},
        {"CR LF rows, no final break", "a,b\r\n1,2", "a\tb\r\n1\t2"},
        {"a lone CR ends a record too", "1,2\r3,4", "1\t2\r\n3\t4"},
        {"quoted cells lose their quotes", "\"x\",\"1\"\n", "x\t1"},
        {"a doubled quote inside quotes is one quote", "\"say \"\"hi\"\"\",2", "say \"hi\"\t2"},
        {"a comma inside quotes stays in the cell", "\"1,234\",5", "1,234\t5"},
        {"a line break inside quotes becomes a space", "\"two\nlines\",3\n4,5", "two lines\t3\r\n4\t5"},
        {"CR LF inside quotes is one space", "\"a\r\nb\",1", "a b\t1"},
        {"a TAB inside quotes becomes a space", "\"a\tb\",1", "a b\t1"},
        {"a TAB in an unquoted comma cell becomes a space", "a\tb,1", "a b\t1"},
        {"a quote inside an unquoted cell is kept", "5\" disk,2", "5\" disk\t2"},
        {"text after a closing quote is kept", "\"ab\"cd,1", "abcd\t1"},
        {"empty quoted and unquoted cells", "\"\",,3", "\t\t3"},
        {"semicolons win when the first record has more", "a;b;c\n1,5;2,5;3\n", "a\tb\tc\r\n1,5\t2,5\t3"},
        {"a tie goes to semicolons when the commas are decimal commas", "Jan;1,5\nFeb;2,25\n", "Jan\t1,5\r\nFeb\t2,25"},
        {"a tie goes to commas otherwise", "a;b,c\n", "a;b\tc"},
        {"semicolons inside quotes do not count", "\"a;b;c\",d\n", "a;b;c\td"},
        {"a tie goes to the comma", "a,b;c\n", "a\tb;c"},
        {"TAB as the delimiter", "a\tb\tc,d\n1\t2\t3\n", "a\tb\tc,d\r\n1\t2\t3"},
        {"a UTF-8 byte-order mark is skipped",
         "\xEF\xBB\xBF"
         "Jan,Feb\n1,2\n",
         "Jan\tFeb\r\n1\t2"},
        {"a mark alone is an empty table", "\xEF\xBB\xBF", ""},
        {"only one final line break is dropped", "1,2\n\n", "1\t2\r\n\t"},
        {"non-ASCII text converts", "Umsätze,€,\xF0\x9F\x93\x88\n", "Umsätze\t€\t\xF0\x9F\x93\x88"},
        {"bytes that are not UTF-8 are Windows-1252", "a\xFF,\"\xC3\"\n", "a\xC3\xBF\t\xC3\x83"},
        {"CR LF and lone CR rows alike", "1\r\r\n2", "1\r\n\r\n2"},
        {"ragged rows are made as long as the longest", "a,b,c\n1\n2,3,4,5\n", "a\tb\tc\t\r\n1\t\t\t\r\n2\t3\t4\t5"},
        {"an empty line is a row of empty cells", "a,b\r\n\r\n1,2", "a\tb\r\n\t\r\n1\t2"},
        {"a short last row without a final break", "a,b,c\n1", "a\tb\tc\r\n1\t\t"},
        {"quoted line breaks and TABs do not count", "\"x\ty\",\"1\n2\"\n3,4\n", "x y\t1 2\r\n3\t4"},
        {"an unterminated quote names its line", "a,b\n1,\"open\n2,3\n", "error: line 2: a quoted cell is not closed"},
        {"a quote closed at the very end is fine", "\"x\"", "x"},
        {"a doubled quote at the end does not close", "\"x\"\"", "error: line 1: a quoted cell is not closed"},
    };
    // c.what names the failing case, since the texts alone are hard to tell apart.
    for (const Case& c : cases)
        EXPECT_EQ(ImportText(c.csv, TableFormat::Csv), c.text) << c.what;
}

// As TSV, quotes stay in the cell and commas split nothing; only the row breaks are rewritten.
TEST(TableFile, TsvIsReadAsTheCommandLineAlwaysDid)
{
    EXPECT_EQ(ImportText("a\t\"b\"\n1\t2\n", TableFormat::Tsv), "a\t\"b\"\r\n1\t2");   // quotes are cell text
    EXPECT_EQ(ImportText("1,2\r\n", TableFormat::Tsv), "1,2");
}

// The extension is compared without regard to letter case, and every path not ending in .csv,
// including one without an extension and "-", is TSV.
TEST(TableFile, FormatComesFromTheExtension)
{
    EXPECT_EQ(TableFormatForPath("sales.csv"), TableFormat::Csv);
    EXPECT_EQ(TableFormatForPath("dir.csv/SALES.CSV"), TableFormat::Csv);
    EXPECT_EQ(TableFormatForPath("sales.tsv"), TableFormat::Tsv);
    EXPECT_EQ(TableFormatForPath("sales.txt"), TableFormat::Tsv);
    EXPECT_EQ(TableFormatForPath("sales"), TableFormat::Tsv);
    EXPECT_EQ(TableFormatForPath("-"), TableFormat::Tsv);
}

TEST(TableFile, ShortCsvRowsArePaddedSoNoCellShifts)
{
    // A spreadsheet's CSV leaves out a row's empty cells at its end; each row keeps its own cells.
    std::string csv = "a,b\n1,2,3\n4,5\n6\n7,8\n";
    std::u16string text;
    std::string reason;
    // Rows of three, two, one and two cells below a two-cell heading; padding brings every row up
    // to the widest, three.
    ASSERT_EQ(TableTextFromBytes(csv, TableFormat::Csv, text, reason), InputRead::Ok);
    CDataTable table;
    ASSERT_EQ(table.PasteFromOwnedText(std::move(text)), kPasteOk);
    ASSERT_EQ(table.GetColumnCount(), 3);
    ASSERT_EQ(table.GetRowCount(), 5);
    // Heading texts read 0, and each padded cell reads 0, so a row's values stay in their own
    // columns.
    const double kValues[5][3] = {{0, 0, 0}, {1, 2, 3}, {4, 5, 0}, {6, 0, 0}, {7, 8, 0}};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(table.GetValue(c, r), kValues[r][c]) << "column " << c << ", row " << r;
    }
    // Row 3 held only "6"; its third cell is padded empty, not taken from the next row.
    EXPECT_EQ(table.GetText(2, 3), "");

    // A TSV file is read as a paste is, in reading order.
    ASSERT_EQ(TableTextFromBytes("a\tb\n1\t2\t3\n", TableFormat::Tsv, text, reason), InputRead::Ok);
    EXPECT_EQ(Utf16ToUtf8(text), "a\tb\r\n1\t2\t3");
}

TEST(TableFile, TextLongerThanATableIsRefusedBeforeItIsMade)
{
    // 600 LF rows of 1 byte: 1,200 bytes, but 1,798 units once every row ends with CR LF.
    std::string lf;
    // 600 rows of "1\n": 1,200 bytes become 600 × 3 − 2 = 1,798 units once each break is CR LF and
    // the final one is dropped.
    for (int i = 0; i < 600; ++i)
        lf += "1\n";
    // The quotes and the final LF go, so 1,503 bytes give 1,500 units.
    const std::string quoted = "\"" + std::string(1500, 'x') + "\"\n";   // 1,503 bytes, 1,500 units
    const struct {
        const char* what;
        std::string bytes;
        TableFormat format;
        size_t limit;
        InputRead result;
    } kCases[] = {
        {"line breaks that grow past the limit", lf, TableFormat::Tsv, 1797, InputRead::TooLarge},
        {"line breaks that grow up to the limit", lf, TableFormat::Tsv, 1798, InputRead::Ok},
        {"the same as CSV", lf, TableFormat::Csv, 1797, InputRead::TooLarge},
        {"the same as CSV, at the limit", lf, TableFormat::Csv, 1798, InputRead::Ok},
        {"quotes that shrink to the limit", quoted, TableFormat::Csv, 1500, InputRead::Ok},
        {"quotes that shrink, one unit over", quoted, TableFormat::Csv, 1499, InputRead::TooLarge},
        // Padding that makes a short file long: ",,\n~" is "\t\t\r\n~\t\t", 7 units from 4 bytes.
        {"padded rows up to the limit", ",,\n~", TableFormat::Csv, 7, InputRead::Ok},
        {"padded rows past the limit", ",,\n~", TableFormat::Csv, 6, InputRead::TooLarge},
        {"a wide first row over many short ones", std::string(100, ',') + "\n" + lf, TableFormat::Csv, 50000,
         InputRead::TooLarge},
    };
    // The limit counts the finished text's units, not the file's bytes, so a file may be refused
    // even though it is short, e.g. 101 columns padded over 601 rows exceeding 50,000 units.
    for (const auto& c : kCases) {
        std::u16string text;
        std::string reason;
        EXPECT_EQ(TableTextFromBytes(c.bytes, c.format, text, reason, c.limit), c.result) << c.what;
        if (c.result == InputRead::TooLarge) {
            // A refusal leaves the text empty and gives the shared kTooLargeReason, so callers can
            // show one message.
            EXPECT_TRUE(text.empty()) << c.what;
            EXPECT_EQ(reason, kTooLargeReason) << c.what;
        }
    }
}

TEST(TableFile, TextTablesAreReadInTheEncodingTheyWereWrittenIn)
{
    // UTF-16 bytes of an ASCII or Latin-1 text, low or high byte first.
    auto utf16 = [](std::string_view latin1, bool little) {
        // A byte-order mark first, then each byte as one code unit, its low byte first when little
        // is true.
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char c : latin1) {
            const char units[2] = {c, '\0'};
            // A big-endian unit puts the zero high byte first.
            bytes += little ? std::string(units, 2) : std::string{units[1], units[0]};
        }
        return bytes;
    };
    // Each case gives the raw bytes, the format they are read as, and the UTF-8 text or "error: "
    // string expected.
    const struct {
        const char* what;
        std::string bytes;
        TableFormat format;
        const char* text;
    } kCases[] = {
        {"UTF-8 with its mark, as TSV: the mark is no part of the first cell",
         "\xEF\xBB\xBF"
         "12\t3\n",
         TableFormat::Tsv, "12\t3"},
        {"a spreadsheet's \"Unicode text\": UTF-16 LE, TAB and CR LF", utf16("R\xE9gion\t5\r\nNord\t7\r\n", true),
         TableFormat::Tsv, "R\xC3\xA9gion\t5\r\nNord\t7"},
        {"UTF-16 BE", utf16("a\tb\r\n", false), TableFormat::Tsv, "a\tb"},
        {"UTF-16 as CSV", utf16("a;\"1,5\"\n", true), TableFormat::Csv, "a\t1,5"},
        {"a surrogate pair, a lone surrogate and an odd last byte", std::string("\xFF\xFE\x3D\xD8\x48\xDC\x00\xD8x", 9),
         TableFormat::Tsv, "\xF0\x9F\x91\x88\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"Windows-1252: Caf\xE9 stays Caf\xC3\xA9, 0x80 is the euro",
         "Caf\xE9\t\x80"
         "5\n",
         TableFormat::Tsv,
         "Caf\xC3\xA9\t\xE2\x82\xAC"
         "5"},
        {"U+FFFD written out is UTF-8", "\xEF\xBF\xBD\t1", TableFormat::Tsv, "\xEF\xBF\xBD\t1"},
        // No text table at all: an empty graph and success were all these gave.
        {"a workbook (ZIP)", std::string("PK\x03\x04\x14\x00\x06\x00", 8), TableFormat::Tsv, "error: not a text table"},
        {"an image", std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR", 16), TableFormat::Csv,
         "error: not a text table"},
        {"one NUL late in a text", std::string(100, 'x') + std::string(1, '\0'), TableFormat::Tsv,
         "error: not a text table"},
    };
    // Each case gives bytes and the UTF-8 ImportText must return; a surrogate pair becomes one
    // four-byte sequence, and a lone surrogate or odd last byte each become U+FFFD.
    for (const auto& c : kCases)
        EXPECT_EQ(ImportText(c.bytes, c.format), c.text) << c.what;
}
