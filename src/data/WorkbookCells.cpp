/*
 * Reads cell-range references, writes and reads back the line-based form in which the separate
 * workbook reader hands over its cells, and fills a table from those cells. ParseWorkbookCells
 * checks every line and gives either complete cells or none; on a reader's error it keeps only the
 * sheet names. ImportWorkbookCells turns the parsed cells into paste text plus the exact values of
 * the number cells.
 */
#include "data/WorkbookCells.h"

#include <charconv>
#include <cstring>
#include <utility>

#include "base/AsciiCase.h"
#include "base/TextConvert.h"

namespace {

// The letters of a column (A = 0, XFD = 16383) at the front of text, advancing it.
bool ReadColumnLetters(std::string_view& text, int& column)
{
    size_t n = 0;
    int64_t value = 0;
    // At most four letters are read, so a fifth letter is left in text where ReadCell expects
    // digits, and the read fails.
    while (n < text.size() && n < 4) {
        char c = text[n];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        // Letters count from 1, not 0: `XFD` is (24·26 + 6)·26 + 4 = 16384, which is column 16383,
        // and `AA` is 27, which is column 26.
        value = value * 26 + (c - 'A' + 1);
        ++n;
    }
    if (n == 0 || value > kMaxWorkbookColumns)
        return false;
    column = int(value - 1);
    text.remove_prefix(n);
    return true;
}

bool ReadCell(std::string_view text, int& column, int& row)
{
    // One `$` may stand before the letters and one before the digits, as in `$B$2`, which gives
    // column 1, row 1.
    text.remove_prefix(text.starts_with('$') ? 1 : 0);
    if (!ReadColumnLetters(text, column))
        return false;
    text.remove_prefix(text.starts_with('$') ? 1 : 0);
    // Seven digits are the most that a row up to kMaxWorkbookRows needs; a leading zero, as in
    // `A01`, is refused.
    if (text.empty() || text.size() > 7 || text[0] == '0')
        return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxWorkbookRows)
        return false;
    row = value - 1;
    return true;
}

// A line of the exchange form cannot hold a line break; the table cannot hold a TAB.
std::string OneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return line;
}

constexpr std::string_view kHeader = "tallyplot-workbook 1\n";

}   // namespace

bool ParseCellRange(std::string_view text, std::string& sheet, CellRange& range)
{
    sheet.clear();
    // The last `!` splits the sheet from the cells, so a quoted name may itself hold `!`.
    if (const size_t bang = text.rfind('!'); bang != std::string_view::npos) {
        std::string_view name = text.substr(0, bang);
        text.remove_prefix(bang + 1);
        if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
            name = name.substr(1, name.size() - 2);
            for (size_t i = 0; i < name.size(); ++i) {
                if (name[i] == '\'') {
                    // Inside the quotes a quote must be doubled: `'It''s'` gives `It's`, and a
                    // lone quote fails.
                    if (i + 1 >= name.size() || name[i + 1] != '\'')
                        return false;
                    ++i;
                }
                sheet += name[i];
            }
        } else {
            sheet = name;
        }
        if (sheet.empty())
            return false;
    }
    const size_t colon = text.find(':');
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!ReadCell(text.substr(0, colon), c1, r1))
        return false;
    if (colon == std::string_view::npos) {
        c2 = c1, r2 = r1;
    } else if (!ReadCell(text.substr(colon + 1), c2, r2)) {
        return false;
    }
    // The corners are put in order, so `C3:A1` gives columns 0 to 2 and rows 0 to 2.
    range = {std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
    return true;
}

std::string ShortestNumberText(double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string WriteWorkbookCells(const WorkbookCells& cells)
{
    std::string form(kHeader);
    for (const std::string& name : cells.sheetNames)
        form += "sheet " + OneLine(name) + "\n";
    form += "cells " + OneLine(cells.sheet) + "\n";
    const CellRange& r = cells.range;
    form += "range " + std::to_string(r.firstColumn) + " " + std::to_string(r.firstRow) + " " +
            std::to_string(r.lastColumn) + " " + std::to_string(r.lastRow) + "\n";
    form += "size " + std::to_string(cells.columns) + " " + std::to_string(cells.rows) + "\n";
    for (const WorkbookCell& cell : cells.cells) {
        // The kind's letter starts each cell's line, and an empty cell is the letter alone, so
        // every cell takes at least two bytes with its LF.
        form += char(cell.kind);
        if (cell.kind != WorkbookCellKind::Empty)
            form += OneLine(cell.text);
        form += '\n';
    }
    return form;
}

std::string WriteWorkbookError(std::string_view reason, const std::vector<std::string>& sheetNames)
{
    std::string form(kHeader);
    for (const std::string& name : sheetNames)
        form += "sheet " + OneLine(name) + "\n";
    return form + "error " + OneLine(reason) + "\n";
}

bool ParseWorkbookCells(std::string_view form, WorkbookCells& cells, std::string& reason)
{
    cells = {};
    // Every failure goes through broken, which empties cells so that no partly read cells reach
    // the caller.
    const auto broken = [&reason, &cells] {
        cells = {};
        reason = "the workbook reader's output is damaged";
        return false;
    };
    if (!form.starts_with(kHeader))
        return broken();
    form.remove_prefix(kHeader.size());
    const auto nextLine = [&form](std::string_view& line) {
        const size_t end = form.find('\n');
        if (end == std::string_view::npos)
            return false;
        line = form.substr(0, end);
        form.remove_prefix(end + 1);
        return true;
    };
    // Reads the listed ints in order, each followed by at most one space, and succeeds only when
    // nothing is left over. `1 2 3` fills three ints, but `1 2 3 4` given three fails.
    const auto readInts = [](std::string_view text, std::initializer_list<int*> out) {
        for (int* value : out) {
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
            if (error != std::errc())
                return false;
            text.remove_prefix(size_t(end - text.data()));
            if (!text.empty() && text[0] == ' ')
                text.remove_prefix(1);
        }
        return text.empty();
    };
    std::string_view line;
    if (!nextLine(line))
        return broken();
    while (line.starts_with("sheet ")) {
        cells.sheetNames.emplace_back(line.substr(6));
        if (!nextLine(line))
            return broken();
    }
    if (line.starts_with("error ")) {
        // A refusal that says nothing would leave the user an empty message.
        if (!form.empty() || line.find_first_not_of(' ', 6) == std::string_view::npos)
            return broken();
        reason = line.substr(6);
        return false;
    }
    if (!line.starts_with("cells "))
        return broken();
    cells.sheet = line.substr(6);
    CellRange& r = cells.range;
    if (!nextLine(line) || !line.starts_with("range ") ||
        !readInts(line.substr(6), {&r.firstColumn, &r.firstRow, &r.lastColumn, &r.lastRow}))
        return broken();
    // The product is taken in 64 bits, so a large columns times rows cannot overflow before it is
    // checked against kMaxPasteCells.
    if (!nextLine(line) || !line.starts_with("size ") || !readInts(line.substr(5), {&cells.columns, &cells.rows}) ||
        cells.columns < 1 || cells.rows < 1 || int64_t(cells.columns) * cells.rows > kMaxPasteCells)
        return broken();
    const size_t count = size_t(cells.columns) * size_t(cells.rows);
    // Every cell takes at least two bytes, so a short form cannot ask for a huge vector.
    if (form.size() < 2 * count)
        return broken();
    cells.cells.resize(count);
    for (WorkbookCell& cell : cells.cells) {
        if (!nextLine(line) || line.empty())
            return broken();
        cell.kind = WorkbookCellKind(line[0]);
        cell.text = line.substr(1);
        switch (cell.kind) {
        case WorkbookCellKind::Empty:
            if (!cell.text.empty())
                return broken();
            break;
        case WorkbookCellKind::Text: break;
        case WorkbookCellKind::Number: {
            const char* end = cell.text.data() + cell.text.size();
            // The number's value is read back from its text, which must parse as a double up to
            // its last character.
            const auto [stop, error] = std::from_chars(cell.text.data(), end, cell.value);
            if (error != std::errc() || stop != end)
                return broken();
            break;
        }
        default: return broken();
        }
    }
    if (!form.empty())
        return broken();
    return true;
}

PasteResult ImportWorkbookCells(CDataTable& table, const WorkbookCells& cells, const std::atomic<bool>* cancel)
{
    // known pairs each number cell's flat index with its exact value. The index runs row by row,
    // so with three columns the cell at column 2, row 1 is 5.
    std::vector<std::pair<int, double>> known;
    std::string utf8;
    try {
        for (int r = 0; r < cells.rows; ++r) {
            for (int c = 0; c < cells.columns; ++c) {
                const size_t index = size_t(r) * size_t(cells.columns) + size_t(c);
                const WorkbookCell& cell = cells.cells[index];
                // Cells are joined as a paste would be: TAB within a row, CR LF between rows, and
                // no line break after the last row.
                if (c > 0)
                    utf8 += '\t';
                if (cell.kind == WorkbookCellKind::Number)
                    known.emplace_back(int(index), cell.value);
                utf8 += cell.text;
            }
            if (r + 1 < cells.rows)
                utf8 += "\r\n";
        }
        // A table of one empty cell is no text at all, which a paste refuses too.
        return table.PasteWithKnownValues(Utf8ToUtf16(utf8), std::move(known), cancel);
    } catch (const std::bad_alloc&) {
        // On running out of memory, the table is cleared before the out-of-memory result is
        // returned.
        table.Clear();
        return kPasteOutOfMemory;
    }
}

bool IsWorkbookPath(std::string_view path)
{
    for (const std::string_view ext : {".ods", ".xlsx", ".xlsm", ".fods", ".xls", ".gnumeric"}) {
        if (EndsWithNoCase(path, ext))
            return true;
    }
    return false;
}

bool LooksLikeWorkbook(std::string_view firstBytes)
{
    // The two fixed signatures stand for the ZIP archive and the OLE2 compound file.
    if (firstBytes.starts_with("PK\x03\x04") || firstBytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return true;
    // For XML, a UTF-8 byte-order mark and leading whitespace are skipped, and the text must start
    // with `<`. The namespace names are then looked for only in the bytes given, so a name that
    // lies beyond them goes unseen.
    std::string_view xml = firstBytes.substr(firstBytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    while (!xml.empty() && (xml[0] == ' ' || xml[0] == '\t' || xml[0] == '\r' || xml[0] == '\n'))
        xml.remove_prefix(1);
    if (!xml.starts_with("<?xml") && !xml.starts_with("<"))
        return false;
    for (const std::string_view ns :
         {"urn:schemas-microsoft-com:office:spreadsheet", "urn:oasis:names:tc:opendocument:xmlns:office",
          "http://www.gnumeric.org/v10.dtd"}) {
        if (xml.find(ns) != std::string_view::npos)
            return true;
    }
    return false;
}
