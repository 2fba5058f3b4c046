#include "data/TableFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/AsciiCase.h"
#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "data/LineBreaks.h"
#include "data/TextEncoding.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

size_t BomLength(std::string_view text) { return text.substr(0, kBom.size()) == kBom ? kBom.size() : 0; }

// Bytes that end a run of plain cell text, whatever the delimiter.
constexpr std::array<bool, 256> SpecialBytes(char delimiter)
{
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>('"')] = true;
    table[static_cast<unsigned char>('\t')] = true;
    table[static_cast<unsigned char>('\r')] = true;
    table[static_cast<unsigned char>('\n')] = true;
    table[static_cast<unsigned char>(delimiter)] = true;
    return table;
}

}   // namespace

TableFormat TableFormatForPath(std::string_view path)
{
    return EndsWithNoCase(path, ".csv") ? TableFormat::Csv : TableFormat::Tsv;
}

char DetectCsvDelimiter(std::string_view csv)
{
    size_t commas = 0, semicolons = 0, tabs = 0;
    bool onlyDecimalCommas = true;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    bool quoted = false;
    const size_t begin = BomLength(csv);
    for (size_t i = begin; i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '"') {
            quoted = !quoted;   // "" inside quotes flips twice: no harm
        } else if (quoted) {
            continue;
        } else if (c == '\n' || c == '\r') {
            break;
        } else {
            commas += c == ',', semicolons += c == ';', tabs += c == '\t';
            if (c == ',' && !(i > begin && isDigit(csv[i - 1]) && i + 1 < csv.size() && isDigit(csv[i + 1])))
                onlyDecimalCommas = false;
        }
    }
    if (tabs > commas && tabs > semicolons)
        return '\t';
    // `Jan;1,5`: as many commas as semicolons, but each comma inside a number.
    if (semicolons > 0 && semicolons == commas && onlyDecimalCommas)
        return ';';
    return semicolons > commas ? ';' : ',';
}

namespace {

// The rows of a CSV conversion's text: how many cells each row has (TABs + 1), so that rows
// shorter than the longest can be made as long. Its writer tells it of every TAB and every
// row's end (the CR of a line break, or the end of a last row that holds anything).
class CRowShape {
public:
    void Tab() { ++m_nRowTabs; }
    void EndRow()
    {
        if (m_nRows > 0 && m_nRowTabs != m_nFirstTabs)
            m_bRagged = true;
        if (m_nRows == 0)
            m_nFirstTabs = m_nRowTabs;
        m_nMostTabs = std::max(m_nMostTabs, m_nRowTabs);
        m_nTabs += m_nRowTabs;
        ++m_nRows;
        m_nRowTabs = 0;
    }
    size_t RowTabs() const { return m_nRowTabs; }
    size_t Rows() const { return m_nRows; }
    // Whether some row has another number of cells than the first.
    bool IsRagged() const { return m_bRagged; }
    size_t MostTabs() const { return m_nMostTabs; }
    // The TABs that make every row as long as the longest.
    size_t Padding() const { return m_nRows * m_nMostTabs - m_nTabs; }

private:
    size_t m_nRows = 0, m_nTabs = 0, m_nMostTabs = 0, m_nFirstTabs = 0, m_nRowTabs = 0;
    bool m_bRagged = false;
};

// Where the CSV conversion puts its units: into the text, noting the rows' shape. Given
// mostTabs, every row is made that long by TABs before its line break. (The conversion writes
// a TAB only between cells, and CR only as a line break's, which LF follows.)
class CUnitWriter {
public:
    explicit CUnitWriter(char16_t* out, size_t mostTabs = 0) : m_pOut(out), m_nMostTabs(mostTabs) {}
    void Put(char16_t u)
    {
        if (u <= u'\r') [[unlikely]] {
            if (u == u'\t') {
                m_shape.Tab();
            } else if (u == u'\r') {
                PadRow();
                m_shape.EndRow();
            } else if (u == u'\n') {
                m_nRowStart = m_nCount + 1;
            }
        }
        m_pOut[m_nCount++] = u;
    }
    void Finish()
    {
        if (m_nCount > m_nRowStart) {
            PadRow();
            m_shape.EndRow();
        }
    }
    size_t Count() const { return m_nCount; }
    const CRowShape& Shape() const { return m_shape; }
    bool EndsWithLineBreak() const
    {
        return m_nCount >= 2 && m_pOut[m_nCount - 2] == u'\r' && m_pOut[m_nCount - 1] == u'\n';
    }

private:
    void PadRow()
    {
        for (size_t k = m_shape.RowTabs(); k < m_nMostTabs; ++k)
            m_pOut[m_nCount++] = u'\t';
    }

    char16_t* m_pOut;
    size_t m_nMostTabs;
    size_t m_nCount = 0;
    size_t m_nRowStart = 0;
    CRowShape m_shape;
};

// Only counts the units, to learn how long the text would be before making it.
class CUnitCounter {
public:
    void Put(char16_t u)
    {
        if (u == u'\t')
            m_shape.Tab();
        else if (u == u'\r')
            m_shape.EndRow();
        else if (u == u'\n')
            m_nRowStart = m_nCount + 1;
        m_last2 = m_last1;
        m_last1 = u;
        ++m_nCount;
    }
    void Finish()
    {
        if (m_nCount > m_nRowStart)
            m_shape.EndRow();
    }
    // With the rows made as long as the longest, less a final line break.
    size_t Length() const
    {
        const bool finalBreak = m_nCount >= 2 && m_last2 == u'\r' && m_last1 == u'\n';
        return m_nCount + m_shape.Padding() - (finalBreak ? 2 : 0);
    }

private:
    size_t m_nCount = 0;
    size_t m_nRowStart = 0;
    char16_t m_last1 = 0, m_last2 = 0;
    CRowShape m_shape;
};

// The CSV conversion, its units handed to out. False on an unterminated quote, with badLine.
// The count it leaves includes a final line break, which the caller drops.
template <typename Sink>
bool ConvertCsv(std::string_view csv, Sink& out, int& badLine)
{
    const char* p = csv.data();
    const size_t n = csv.size();
    const char delimiter = DetectCsvDelimiter(csv);
    static constexpr std::array<bool, 256> kComma = SpecialBytes(',');
    static constexpr std::array<bool, 256> kSemicolon = SpecialBytes(';');
    static constexpr std::array<bool, 256> kTab = SpecialBytes('\t');
    const bool* special = (delimiter == ',' ? kComma : delimiter == ';' ? kSemicolon : kTab).data();

    // One character of cell text at r, advancing r: ASCII as it is, the rest decoded.
    auto copyCharacter = [&](size_t& r) {
        const auto c = static_cast<unsigned char>(p[r]);
        if (c < 0x80) {
            out.Put(char16_t(c));
            ++r;
            return;
        }
        PutUtf16(NextUtf8CodePoint(csv, r), [&out](char16_t unit) { out.Put(unit); });
    };

    size_t r = BomLength(csv);
    bool fieldStart = true;
    while (r < n) {
        // Plain text of an unquoted cell: the bulk of most files.
        const size_t plain = r;
        while (r < n && !special[static_cast<unsigned char>(p[r])])
            copyCharacter(r);
        if (r != plain)
            fieldStart = false;
        if (r == n)
            break;
        const char c = p[r];
        if (c == '"' && fieldStart) {
            const size_t opened = r++;
            for (;;) {
                while (r < n && p[r] != '"' && p[r] != '\t' && p[r] != '\r' && p[r] != '\n')
                    copyCharacter(r);
                if (r == n) {
                    badLine = 1 + int(std::count(p, p + opened, '\n'));
                    return false;
                }
                if (p[r] == '"') {
                    if (r + 1 < n && p[r + 1] == '"') {
                        out.Put(u'"');
                        r += 2;
                        continue;
                    }
                    ++r;
                    break;
                }
                // A line break or TAB inside the quotes: one space.
                r += p[r] == '\r' && r + 1 < n && p[r + 1] == '\n' ? 2 : 1;
                out.Put(u' ');
            }
            fieldStart = false;
            continue;
        }
        ++r;
        if (c == delimiter) {
            out.Put(u'\t');
            fieldStart = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && r < n && p[r] == '\n')
                ++r;
            out.Put(u'\r');
            out.Put(u'\n');
            fieldStart = true;
        } else {
            // A TAB in a cell of a comma or semicolon file, or a quote inside an unquoted cell.
            out.Put(c == '\t' ? u' ' : char16_t(c));
            fieldStart = false;
        }
    }
    out.Finish();
    return true;
}

// Every byte makes at most one unit, except a line break's LF or lone CR, which makes two
// (CR LF).
size_t MostUnitsOf(std::string_view bytes)
{
    return bytes.size() + size_t(std::count(bytes.begin(), bytes.end(), '\n')) +
           size_t(std::count(bytes.begin(), bytes.end(), '\r'));
}

}   // namespace

namespace {

// The CSV conversion into text, no longer than maxUnits and with no more cells than a table
// holds: a short file with a wide first row and many short rows would otherwise ask for
// billions of padding cells.
InputRead CsvText(std::string_view csv, std::u16string& text, int& badLine, size_t maxUnits)
{
    // Sized once and written through a pointer, as the import's own conversion is.
    text.resize(MostUnitsOf(csv));
    CUnitWriter out(text.data());
    if (!ConvertCsv(csv, out, badLine)) {
        text.clear();
        return InputRead::Failed;
    }
    // Rows of other lengths than the first: made again, each as long as the longest, so that a
    // short row cannot shift the cells of the rows after it (a spreadsheet's CSV leaves out a
    // row's empty cells at its end).
    if (out.Shape().IsRagged()) {
        const CRowShape& shape = out.Shape();
        const size_t finalBreak = out.EndsWithLineBreak() ? 2 : 0;
        if (out.Count() + shape.Padding() - finalBreak > maxUnits ||
            shape.Rows() > size_t(kMaxPasteCells) / (shape.MostTabs() + 1)) {
            text.clear();
            return InputRead::TooLarge;
        }
        text.resize(MostUnitsOf(csv) + shape.Padding());
        CUnitWriter padded(text.data(), shape.MostTabs());
        ConvertCsv(csv, padded, badLine);
        out = padded;
    }
    // One final line break is dropped, as from a TSV file.
    text.resize(out.Count() - (out.EndsWithLineBreak() ? 2 : 0));
    if (text.size() > maxUnits) {
        text.clear();
        return InputRead::TooLarge;
    }
    return InputRead::Ok;
}

}   // namespace

bool CsvToImportText(std::string_view csv, std::u16string& text, int& badLine)
{
    return CsvText(csv, text, badLine, size_t(kMaxPasteChars)) == InputRead::Ok;
}

InputRead TableTextFromBytes(std::string_view bytes, TableFormat format, std::u16string& text, std::string& reason,
                             size_t maxUnits)
{
    text.clear();
    // Every text table is read as UTF-8, whatever it was written in, without its byte-order mark.
    std::string decoded;
    switch (const TextEncoding encoding = DetectTextEncoding(bytes)) {
    case TextEncoding::Binary: reason = "not a text table"; return InputRead::Failed;
    case TextEncoding::Utf8: break;
    default:
        decoded = TextToUtf8(bytes, encoding);
        bytes = decoded;
        break;
    }
    bytes.remove_prefix(BomLength(bytes));
    // Before making a text too long for a table (up to twice the bytes, and 2 bytes a unit),
    // learn its length, which only a text near the limit needs.
    if (MostUnitsOf(bytes) > maxUnits) {
        size_t units = 0;
        if (format == TableFormat::Tsv) {
            units = ImportTextLengthOfUtf8(bytes);
        } else {
            CUnitCounter counter;
            int badLine = 0;
            if (ConvertCsv(bytes, counter, badLine))
                units = counter.Length();
        }
        if (units > maxUnits) {
            reason = kTooLargeReason;
            return InputRead::TooLarge;
        }
    }
    if (format == TableFormat::Tsv) {
        text = ImportTextFromUtf8(bytes);
        return InputRead::Ok;
    }
    int badLine = 0;
    const InputRead result = CsvText(bytes, text, badLine, maxUnits);
    if (result == InputRead::Failed)
        reason = "line " + std::to_string(badLine) + ": a quoted cell is not closed";
    else if (result == InputRead::TooLarge)
        reason = kTooLargeReason;
    return result;
}

InputRead ReadTableFile(const std::string& path, TableFormat format, std::u16string& text, std::string& reason,
                        const std::atomic<bool>* cancel)
{
    text.clear();
    InputRead result;
    {
        CInputText bytes;
        // A file longer than the longest text (and its final line break) is refused unread: only
        // many multi-byte characters could make it fit, and no table of that size is worth the wait.
        result = ReadInputText(path, size_t(kMaxPasteChars) + 2, bytes, reason, cancel);
        if (result == InputRead::Ok)
            result = TableTextFromBytes(bytes.View(), format, text, reason);
    }   // the bytes go before the table is made, so their pages can serve it
    if (result == InputRead::Ok && cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
        text.clear();
        return InputRead::Cancelled;
    }
    return result;
}
