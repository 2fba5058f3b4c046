/*
 * Sorts cells into empty, number and text, and from those sorts decides whether a table's first
 * row and first column are labels. DetectHeadings reads every cell through KindOfCell with the
 * table's own number rule and decimal mark, and scans the first row before the first column,
 * because the column scan starts below a heading row once one is found.
 */
#include "data/TableHeadings.h"

#include "data/DataTable.h"
#include "data/DateText.h"
#include "data/NumberParse.h"

namespace {

constexpr bool IsBlankUnit(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00a0'; }

}   // namespace

CellKind KindOfCell(std::u16string_view text, bool asShown, DecimalMark mark)
{
    size_t first = 0;
    while (first < text.size() && IsBlankUnit(text[first]))
        ++first;
    if (first == text.size())
        return CellKind::Empty;
    // Dates are checked before either number rule, so a date whose start would read as a number is
    // still a name.
    if (IsDateText(text))
        return CellKind::Text;
    if (asShown)
        return IsShownNumber(text, mark) ? CellKind::Number : CellKind::Text;
    size_t length = 0;
    // Under the plain rule only a number at the start matters: length is how far the read got, and
    // zero means there is no number there.
    ReadCellNumber(text, length);
    return length > 0 ? CellKind::Number : CellKind::Text;
}

TableHeadings DetectHeadings(const CDataTable& table)
{
    TableHeadings headings;
    const int columns = table.GetColumnCount(), rows = table.GetRowCount();
    const bool asShown = table.GetNumberRule().asShown;
    const DecimalMark mark = table.GetDecimalMark();
    const auto kind = [&](int c, int r) { return KindOfCell(table.GetTextView(c, r), asShown, mark); };

    if (rows >= 2) {
        bool anyText = false, anyNumber = false;
        for (int c = 0; c < columns && !anyNumber; ++c) {
            const CellKind k = kind(c, 0);
            anyText |= k == CellKind::Text;
            anyNumber |= k == CellKind::Number;
        }
        headings.headingRow = anyText && !anyNumber;
    }
    if (columns >= 2) {
        bool anyText = false, anyNumber = false;
        for (int r = headings.headingRow ? 1 : 0; r < rows && !anyNumber; ++r) {
            const CellKind k = kind(0, r);
            anyText |= k == CellKind::Text;
            anyNumber |= k == CellKind::Number;
        }
        headings.nameColumn = anyText && !anyNumber;
    }
    return headings;
}
