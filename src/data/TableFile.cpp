#include "data/TableFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/AsciiCase.h"
#include "base/TextConvert.h"
#include "data/LineBreaks.h"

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

bool CsvToImportText(std::string_view csv, std::u16string& text, int& badLine)
{
    const char* p = csv.data();
    const size_t n = csv.size();
    const char delimiter = DetectCsvDelimiter(csv);
    static constexpr std::array<bool, 256> kComma = SpecialBytes(',');
    static constexpr std::array<bool, 256> kSemicolon = SpecialBytes(';');
    static constexpr std::array<bool, 256> kTab = SpecialBytes('\t');
    const bool* special = (delimiter == ',' ? kComma : delimiter == ';' ? kSemicolon : kTab).data();

    // Every byte makes at most one unit, except a line break's LF or lone CR, which makes two
    // (CR LF); sized once and written through a pointer, as the import's own conversion is.
    text.resize(n + size_t(std::count(p, p + n, '\n')) + size_t(std::count(p, p + n, '\r')));
    char16_t* const out = text.data();
    size_t w = 0;
    // One character of cell text at r, advancing r: ASCII as it is, the rest decoded.
    auto copyCharacter = [&](size_t& r) {
        const auto c = static_cast<unsigned char>(p[r]);
        if (c < 0x80) {
            out[w++] = char16_t(c);
            ++r;
            return;
        }
        char32_t cp = NextUtf8CodePoint(csv, r);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out[w++] = char16_t(0xD800 + (cp >> 10));
            out[w++] = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out[w++] = char16_t(cp);
        }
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
                    text.clear();
                    return false;
                }
                if (p[r] == '"') {
                    if (r + 1 < n && p[r + 1] == '"') {
                        out[w++] = u'"';
                        r += 2;
                        continue;
                    }
                    ++r;
                    break;
                }
                // A line break or TAB inside the quotes: one space.
                r += p[r] == '\r' && r + 1 < n && p[r + 1] == '\n' ? 2 : 1;
                out[w++] = u' ';
            }
            fieldStart = false;
            continue;
        }
        ++r;
        if (c == delimiter) {
            out[w++] = u'\t';
            fieldStart = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && r < n && p[r] == '\n')
                ++r;
            out[w++] = u'\r';
            out[w++] = u'\n';
            fieldStart = true;
        } else {
            // A TAB in a cell of a comma or semicolon file, or a quote inside an unquoted cell.
            out[w++] = c == '\t' ? u' ' : char16_t(c);
            fieldStart = false;
        }
    }
    // One final line break is dropped, as from a TSV file.
    if (w >= 2 && out[w - 2] == u'\r' && out[w - 1] == u'\n')
        w -= 2;
    text.resize(w);
    return true;
}

bool TableTextFromBytes(std::string_view bytes, TableFormat format, std::u16string& text, std::string& reason)
{
    if (format == TableFormat::Tsv) {
        text = ImportTextFromUtf8(bytes);
        return true;
    }
    int badLine = 0;
    if (!CsvToImportText(bytes, text, badLine)) {
        reason = "line " + std::to_string(badLine) + ": a quoted cell is not closed";
        return false;
    }
    return true;
}
