// One workbook as LibreOffice Calc saves it "as shown" under an English and a German locale
// (tests/fixtures/spreadsheet/, written by tests/fixtures/make_spreadsheet_captures.py), read the
// way Open Table reads a file: every cell's number is the workbook's exact value, in percent
// points for percentages, whatever the process's locale and the desktop's decimal mark.
#include <charconv>
#include <clocale>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataTable.h"
#include "data/NumberParse.h"
#include "data/ShownNumber.h"
#include "data/TableFile.h"

namespace {

const std::string kDir = std::string(TALLYPLOT_FIXTURES_DIR) + "/spreadsheet/";

struct Capture {
    const char* name;
    DecimalMark mark;   // the mark the table itself settles
};
constexpr Capture kCaptures[] = {
    {"en_US-comma.csv", DecimalMark::Point},       // grouped numbers quoted for their commas
    {"en_US-semicolon.csv", DecimalMark::Point},   // Windows-1252: the euro sign is one byte
    {"en_US-tab.txt", DecimalMark::Point},         // TAB text, UTF-8
    {"en_US-unicode.txt", DecimalMark::Point},     // UTF-16 LE with its byte-order mark
    {"de_DE-comma.csv", DecimalMark::Comma},       // decimal commas quoted, `1.200` not
    {"de_DE-semicolon.csv", DecimalMark::Comma},   // what German Calc writes
    {"de_DE-tab.txt", DecimalMark::Comma},       {"de_DE-unicode.txt", DecimalMark::Comma},
};

// The columns and rows of the workbook, as values.tsv heads them.
enum Column {
    kName,
    kGrouped,
    kTwoDecimals,
    kDollars,
    kEuros,
    kAccounting,
    kPercent,
    kScientific,
    kIntegers,
    kNegative
};
enum Row { kHeading, kAlder, kBirch, kCafe, kSmith, kOresund, kTotal };

// A table file read as Open Table reads it, under rule.
void ReadFixture(const std::string& name, const NumberRule& rule, CDataTable& table)
{
    std::u16string text;
    std::string reason;
    ASSERT_EQ(ReadTableFile(kDir + name, TableFormatForPath(name), text, reason), InputRead::Ok)
        << name << ": " << reason;
    table.SetNumberRule(rule);
    ASSERT_EQ(table.PasteFromOwnedText(std::move(text)), kPasteOk) << name;
}

// True when text is wholly a C decimal; the conversion ignores the process's locale.
bool ParseDecimal(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// How the capture differs from values.tsv: its first cell whose number is not the exact value,
// or whose text is not the workbook's text; empty when none does.
std::string FirstDifference(const CDataTable& capture, const CDataTable& values)
{
    if (capture.GetColumnCount() != values.GetColumnCount() || capture.GetRowCount() != values.GetRowCount())
        return "size " + std::to_string(capture.GetColumnCount()) + " x " + std::to_string(capture.GetRowCount());
    for (int r = 0; r < values.GetRowCount(); ++r)
        for (int c = 0; c < values.GetColumnCount(); ++c) {
            const std::string where =
                "column " + std::to_string(c) + ", row " + std::to_string(r) + ": '" + capture.GetText(c, r) + "' ";
            double exact = 0;
            if (!ParseDecimal(values.GetText(c, r), exact)) {
                if (capture.GetText(c, r) != values.GetText(c, r))
                    return where + "is not the text '" + values.GetText(c, r) + "'";
            } else if (capture.GetValue(c, r) != exact) {
                std::ostringstream read;
                read << std::setprecision(17) << capture.GetValue(c, r);
                return where + "reads " + read.str() + ", not " + values.GetText(c, r);
            }
        }
    return {};
}

// Sets the process's locale (LC_ALL) for a scope; IsSet is false when it is not installed.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : m_strOld(std::setlocale(LC_ALL, nullptr))
    {
        m_bSet = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, m_strOld.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    bool IsSet() const { return m_bSet; }

private:
    std::string m_strOld;
    bool m_bSet = false;
};

}   // namespace

TEST(SpreadsheetCapture, EveryNumberIsTheWorkbooksValue)
{
    CDataTable values;
    ReadFixture("values.tsv", NumberRule{}, values);
    ASSERT_EQ(values.GetText(kEuros, kHeading), "Euros");

    // The desktop's mark must not matter: each table settles its own. Forcing the table's own
    // mark reads the same.
    struct Rule {
        const char* what;
        DecimalMark forced, fallback;
    } rules[] = {
        {"no locale mark", DecimalMark::Undecided, DecimalMark::Undecided},
        {"an English desktop", DecimalMark::Undecided, DecimalMark::Point},
        {"a German desktop", DecimalMark::Undecided, DecimalMark::Comma},
    };
    // Nor the process's own locale, which a desktop program runs under (LC_NUMERIC included).
    int localesTried = 0;
    for (const char* locale : {"C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        const ProcessLocale scope(locale);
        if (!scope.IsSet())
            continue;
        ++localesTried;
        for (const Capture& capture : kCaptures)
            for (const Rule& rule : rules) {
                SCOPED_TRACE(std::string(capture.name) + ", process locale " + locale + ", " + rule.what);
                CDataTable table;
                ReadFixture(capture.name, NumberRule{true, rule.forced, rule.fallback}, table);
                EXPECT_EQ(table.GetDecimalMark(), capture.mark);
                EXPECT_EQ(FirstDifference(table, values), "");

                CDataTable forced;
                ReadFixture(capture.name, NumberRule{true, capture.mark, rule.fallback}, forced);
                EXPECT_EQ(FirstDifference(forced, values), "") << "forced to its own mark";
            }
    }
    EXPECT_GE(localesTried, 1);
}

TEST(SpreadsheetCapture, PlainDecimalKeepsTheOldNumbers)
{
    struct Case {
        const char* what;
        const char* file;
        int column, row;
        double value;
    } cases[] = {
        {"the reading stops at the thousands comma", "en_US-comma.csv", kTwoDecimals, kAlder, 1},
        {"a quoted grouped integer", "en_US-comma.csv", kGrouped, kBirch, 12},
        {"a currency sign first is a label", "en_US-tab.txt", kDollars, kAlder, 0},
        {"accounting parentheses are a label", "en_US-unicode.txt", kAccounting, kBirch, 0},
        {"the percent sign is dropped", "en_US-semicolon.csv", kPercent, kAlder, 12.5},
        {"a German group point is a decimal point", "de_DE-tab.txt", kTwoDecimals, kAlder, 1.234},
        {"a German decimal comma ends the number", "de_DE-semicolon.csv", kNegative, kAlder, -3},
        {"a German exponent is lost", "de_DE-comma.csv", kScientific, kAlder, 3},
        {"plain integers read alike", "de_DE-unicode.txt", kIntegers, kOresund, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataTable table;
        ReadFixture(c.file, NumberRule{false, DecimalMark::Undecided, DecimalMark::Undecided}, table);
        EXPECT_EQ(table.GetValue(c.column, c.row), c.value) << table.GetText(c.column, c.row);
    }

    // And every cell, under any mark asked for, is the decimal number its text starts with.
    for (const Capture& capture : kCaptures) {
        SCOPED_TRACE(capture.name);
        CDataTable table;
        ReadFixture(capture.name, NumberRule{false, DecimalMark::Comma, DecimalMark::Comma}, table);
        for (int r = 0; r < table.GetRowCount(); ++r)
            for (int c = 0; c < table.GetColumnCount(); ++c)
                ASSERT_EQ(table.GetValue(c, r), ReadCellNumber(table.GetTextView(c, r))) << table.GetText(c, r);
    }
}
