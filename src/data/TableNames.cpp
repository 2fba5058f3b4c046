/*
 * Keeps a shared hold on a whole table's cells and maps a data block's column and row numbers back
 * to that table's heading-row and name-column cells. Take must run before any name can be read,
 * and Clear leaves every name empty.
 */
#include "data/TableNames.h"

#include "base/TextConvert.h"

void CTableNames::Take(const CDataTable& whole, const TableHeadings& headings, bool blockSkipsNameColumn)
{
    Clear();
    if (!headings.headingRow && !(headings.nameColumn && blockSkipsNameColumn))
        return;
    // When sharing fails, the names stay cleared, as though none had been found.
    if (!m_cells.ShareBlock(whole, 0, 0))
        return;
    m_bColumnNames = headings.headingRow;
    m_bRowNames = headings.nameColumn && blockSkipsNameColumn;
    m_nFirstColumn = m_bRowNames ? 1 : 0;
    m_nFirstRow = headings.headingRow ? 1 : 0;
}

void CTableNames::Clear()
{
    m_cells.Clear();
    m_bColumnNames = false;
    m_bRowNames = false;
    m_nFirstColumn = 0;
    m_nFirstRow = 0;
}

std::u16string_view CTableNames::ColumnNameView(int c) const
{
    // Block column c is table column c + m_nFirstColumn. In a 4-column table whose name column is
    // skipped, c runs from 0 to 2, and 3 is out of range.
    if (!m_bColumnNames || c < 0 || c >= m_cells.GetColumnCount() - m_nFirstColumn)
        return {};
    return m_cells.GetTextView(c + m_nFirstColumn, 0);
}

std::u16string_view CTableNames::RowNameView(int r) const
{
    if (!m_bRowNames || r < 0 || r >= m_cells.GetRowCount() - m_nFirstRow)
        return {};
    return m_cells.GetTextView(0, r + m_nFirstRow);
}

std::string CTableNames::ColumnName(int c) const { return Utf16ToUtf8(ColumnNameView(c)); }

std::string CTableNames::RowName(int r) const { return Utf16ToUtf8(RowNameView(r)); }
