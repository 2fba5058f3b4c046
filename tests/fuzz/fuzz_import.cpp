// The import on arbitrary text: as UTF-8 through the file and clipboard conversion, and as
// UTF-16 units directly. Every table it makes has the shape the splitting rules give, each
// cell the text and the number those rules give (checked against the rules done literally),
// and every number is finite, in a fresh table (numbers as shown) and in one pasted into again
// and again (the old rule).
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
#include "support/LiteralSplit.h"

namespace {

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

}  // namespace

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
    return 0;
}
