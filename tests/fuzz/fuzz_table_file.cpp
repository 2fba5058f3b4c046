// Table files on arbitrary bytes: both readers either refuse the bytes with a reason or give
// text, and the CSV reader's rows are joined by CR LF only. And cells written as a spreadsheet
// writes CSV (every cell quoted, quotes doubled) read back as exactly those cells, with the
// TABs and line feeds inside them made spaces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "base/TextConvert.h"
#include "data/TableFile.h"

namespace {

bool LineBreaksAreCrLf(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
    }
    return true;
}

void CheckAnyBytes(std::string_view bytes)
{
    for (TableFormat format : {TableFormat::Tsv, TableFormat::Csv}) {
        std::u16string text;
        std::string reason;
        if (TableTextFromBytes(bytes, format, text, reason) == InputRead::Ok) {
            FuzzCheck(format == TableFormat::Tsv || LineBreaksAreCrLf(text), "CSV rows are joined by CR LF only");
            // The length learnt before converting is the converted text's.
            std::u16string bounded;
            FuzzCheck(TableTextFromBytes(bytes, format, bounded, reason, text.size()) == InputRead::Ok &&
                          bounded == text,
                      "a text as long as the limit is made");
            FuzzCheck(text.empty() ||
                          TableTextFromBytes(bytes, format, bounded, reason, text.size() - 1) == InputRead::TooLarge,
                      "a text one unit past the limit is refused");
        } else {
            FuzzCheck(!reason.empty(), "a refusal says why");
        }
    }
    std::u16string text;
    int badLine = 0;
    if (!CsvToImportText(bytes, text, badLine))
        FuzzCheck(badLine >= 1, "an unterminated quote names its line");
}

// The fuzzer's bytes as cells: 0 ends a cell, 1 ends a row; other bytes are printable ASCII,
// TAB or LF (kept, as a cell may hold them in a file).
void CheckQuotedRoundTrip(std::string_view bytes)
{
    std::string csv = "\"";
    std::string expected;
    for (unsigned char b : bytes) {
        if (b == 0) {
            csv += "\",\"";
            expected += '\t';
        } else if (b == 1) {
            csv += "\"\n\"";
            expected += "\r\n";
        } else if (b == 2 || b == 3) {
            csv += b == 2 ? '\t' : '\n';
            expected += ' ';
        } else {
            const char c = char(0x20 + b % 0x5F);
            csv += c == '"' ? "\"\"" : std::string(1, c);
            expected += c;
        }
    }
    csv += '"';
    // An empty last record reads as the one final line break, which is dropped; every other row
    // is made as long as the longest.
    std::vector<std::string> rows;
    for (size_t start = 0;;) {
        const size_t end = expected.find("\r\n", start);
        rows.push_back(expected.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    if (rows.size() > 1 && rows.back().empty())
        rows.pop_back();
    size_t mostTabs = 0;
    for (const std::string& row : rows)
        mostTabs = std::max<size_t>(mostTabs, size_t(std::count(row.begin(), row.end(), '\t')));
    expected.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        expected += rows[i] + std::string(mostTabs - size_t(std::count(rows[i].begin(), rows[i].end(), '\t')), '\t');
        if (i + 1 < rows.size())
            expected += "\r\n";
    }
    std::u16string text;
    int badLine = 0;
    FuzzCheck(CsvToImportText(csv, text, badLine), "quoted cells always close");
    FuzzCheck(text == Utf8ToUtf16(expected), "quoted cells read back as written");
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckAnyBytes(bytes);
    CheckQuotedRoundTrip(bytes);
    return 0;
}
