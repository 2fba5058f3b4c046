#include "data/TableFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "data/LineBreaks.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

size_t BomLength(std::string_view text) { return text.substr(0, kBom.size()) == kBom ? kBom.size() : 0; }

bool EndsWithNoCase(std::string_view s, std::string_view suffix)
{
    if (s.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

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

}  // namespace

TableFormat TableFormatForPath(std::string_view path)
{
    return EndsWithNoCase(path, ".csv") ? TableFormat::Csv : TableFormat::Tsv;
}

char DetectCsvDelimiter(std::string_view csv)
{
    size_t commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (size_t i = BomLength(csv); i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '"')
            quoted = !quoted;   // "" inside quotes flips twice: no harm
        else if (quoted)
            continue;
        else if (c == '\n' || c == '\r')
            break;
        else
            commas += c == ',', semicolons += c == ';', tabs += c == '\t';
    }
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return semicolons > commas ? ';' : ',';
}

bool CsvToTabText(char* bytes, size_t& size, int& badLine)
{
    const size_t n = size;
    const char delimiter = DetectCsvDelimiter({bytes, n});
    static constexpr std::array<bool, 256> kComma = SpecialBytes(',');
    static constexpr std::array<bool, 256> kSemicolon = SpecialBytes(';');
    static constexpr std::array<bool, 256> kTab = SpecialBytes('\t');
    const bool* special = (delimiter == ',' ? kComma : delimiter == ';' ? kSemicolon : kTab).data();

    const char* p = bytes;
    char* out = bytes;   // never ahead of the reading: every byte written stands for one or more read
    size_t r = BomLength({bytes, n});
    size_t w = 0;
    bool fieldStart = true;
    while (r < n) {
        // Plain text of an unquoted cell: copied as it is, the bulk of most files.
        const size_t plain = r;
        while (r < n && !special[static_cast<unsigned char>(p[r])])
            out[w++] = p[r++];
        if (r != plain)
            fieldStart = false;
        if (r == n)
            break;
        const char c = p[r];
        if (c == '"' && fieldStart) {
            const size_t opened = r++;
            for (;;) {
                while (r < n && p[r] != '"' && p[r] != '\t' && p[r] != '\r' && p[r] != '\n')
                    out[w++] = p[r++];
                if (r == n) {
                    badLine = 1 + int(std::count(p, p + opened, '\n'));
                    return false;
                }
                if (p[r] == '"') {
                    if (r + 1 < n && p[r + 1] == '"') {
                        out[w++] = '"';
                        r += 2;
                        continue;
                    }
                    ++r;
                    break;
                }
                // A line break or TAB inside the quotes: one space.
                r += p[r] == '\r' && r + 1 < n && p[r + 1] == '\n' ? 2 : 1;
                out[w++] = ' ';
            }
            fieldStart = false;
            continue;
        }
        ++r;
        if (c == delimiter) {
            out[w++] = '\t';
            fieldStart = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && r < n && p[r] == '\n')
                ++r;
            out[w++] = '\n';
            fieldStart = true;
        } else {
            // A TAB in a cell of a comma or semicolon file, or a quote inside an unquoted cell.
            out[w++] = c == '\t' ? ' ' : c;
            fieldStart = false;
        }
    }
    size = w;
    return true;
}

bool TableTextFromBytes(char* bytes, size_t size, TableFormat format, std::u16string& text, std::string& reason)
{
    if (format == TableFormat::Csv) {
        int badLine = 0;
        if (!CsvToTabText(bytes, size, badLine)) {
            reason = "line " + std::to_string(badLine) + ": a quoted cell is not closed";
            return false;
        }
    }
    text = ImportTextFromUtf8({bytes, size});
    return true;
}
