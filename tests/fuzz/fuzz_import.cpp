// The import on arbitrary text: as UTF-8 through the file and clipboard conversion, and as
// UTF-16 units directly. Every table it makes has the shape the splitting rules give, each
// cell the text and the number those rules give (checked against the rules done literally),
// and every number is finite, in a fresh table (numbers as shown) and in one pasted into again
// and again (the old rule). The blocks inside the detected headings read the table's cells and
// keep reading them after the table is pasted over.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "base/TextConvert.h"
#include "data/DataTable.h"
#include "data/LineBreaks.h"
#include "data/NumberParse.h"
#include "data/ShownNumber.h"
#include "data/TableHeadings.h"
#include "support/LiteralSplit.h"

namespace {

// The block right of and below the detected headings answers as those cells of the table, and
// goes on doing so once the table holds something else.
void CheckBlock(CDataTable& table)
{
    const TableHeadings h = DetectHeadings(table);
    FuzzCheck(!h.headingRow || table.GetRowCount() >= 2, "a heading row leaves a row below it");
    FuzzCheck(!h.nameColumn || table.GetColumnCount() >= 2, "a name column leaves a column beside it");
    const int c0 = h.nameColumn ? 1 : 0, r0 = h.headingRow ? 1 : 0;
    CDataTable block;
    if (!block.ShareBlock(table, c0, r0))
        return;
    const int columns = block.GetColumnCount(), rows = block.GetRowCount();
    FuzzCheck(columns == std::max(0, table.GetColumnCount() - c0) || !block.IsValid(), "the block's width");
    const int limit = std::min(block.GetCellCount(), 5000);
    std::vector<std::string> texts;
    for (int i = 0; i < limit; ++i) {
        const int c = i % columns, r = i / columns;
        FuzzCheck(block.GetValue(c, r) == table.GetValue(c + c0, r + r0), "the block's number is the table's");
        FuzzCheck(block.Values()[i] == block.GetValue(c, r), "Values() runs row by row at the block's width");
        texts.push_back(table.GetText(c + c0, r + r0));
    }
    table.PasteFromText(u"x\t1");
    for (int i = 0; i < limit; ++i)
        FuzzCheck(block.GetText(i % columns, i / columns) == texts[size_t(i)], "the block outlives the table's cells");
    FuzzCheck(block.GetRowCount() == rows, "the block keeps its shape");
}

void CheckTable(CDataTable& table, const std::u16string& text)
{
    const PasteResult result = table.PasteFromText(text);
    const size_t firstCr = std::min(text.find(u'\r'), text.size());
    int64_t columns = 1, rows = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        columns += i < firstCr && text[i] == u'\t';
        rows += text[i] == u'\r';
    }
    if (columns * rows > kMaxPasteCells) {
        FuzzCheck(result == kPasteOutOfMemory && !table.IsValid(), "too many cells are refused");
        return;
    }
    FuzzCheck(result == kPasteOk && table.IsValid(), "the paste succeeds");
    FuzzCheck(table.GetColumnCount() == columns && table.GetRowCount() == rows, "columns and rows as counted");
    FuzzCheck(table.GetCellCount() == columns * rows, "cells = rows x columns");
    const bool shown = table.GetNumberRule().asShown;
    DecimalMark mark = DecimalMark::Point;
    if (shown && DecideDecimalMark(text, DecimalMark::Undecided) == DecimalMark::Comma)
        mark = DecimalMark::Comma;
    FuzzCheck(table.GetDecimalMark() == mark, "the table's mark is decided from its text");
    if (columns * rows > 200000)
        return;   // the literal check would only slow the fuzzer down
    const std::vector<LiteralSpan> spans = LiteralSplit(text, columns * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const LiteralSpan& span = spans[size_t(c + r * columns)];
            const std::u16string_view cell = std::u16string_view(text).substr(size_t(span.start), size_t(span.length));
            FuzzCheck(table.GetText(c, r) == Utf16ToUtf8(cell), "the cell's text as the rules split it");
            const double value = table.GetValue(c, r);
            FuzzCheck(std::isfinite(value), "every number is finite");
            const double expected = shown ? ReadShownNumber(cell, mark) : ReadCellNumber(cell);
            FuzzCheck(value == expected, "the cell's number is its text's");
            FuzzCheck(table.GetValueAt(c, r) == value, "GetValueAt reads the same cell");
        }
    }
    FuzzCheck(table.GetValue(int(columns), 0) == 0.0 && table.GetText(-1, 0) == "???", "outside reads are harmless");
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A fresh table, and one that keeps being pasted into (reusing the arrays of larger tables).
    static CDataTable reused;
    reused.SetNumberRule({.asShown = false});
    const std::u16string converted = ImportTextFromUtf8(bytes);
    CDataTable fresh;
    CheckTable(fresh, converted);
    CheckTable(reused, converted);
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    CheckTable(reused, units);
    CDataTable shown;
    if (shown.PasteFromText(converted) == kPasteOk)
        CheckBlock(shown);
    return 0;
}
