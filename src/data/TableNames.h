#pragma once
// The names of a data block's columns and rows: its column c is named by the heading row's
// cell above it, its row r by the name column's cell beside it. No names without a heading row
// (columns) or a name column that the block leaves out (rows); a name out of range is empty.
// The names share the table's cells and stay readable whatever happens to the table later.
#include <string>
#include <string_view>

#include "data/DataTable.h"
#include "data/TableHeadings.h"

class CTableNames {
public:
    CTableNames() = default;
    CTableNames(const CTableNames&) = delete;
    CTableNames& operator=(const CTableNames&) = delete;

    // Names for the block of whole that starts below the heading row and, when
    // blockSkipsNameColumn, right of the name column.
    void Take(const CDataTable& whole, const TableHeadings& headings, bool blockSkipsNameColumn);
    void Clear();

    bool HasColumnNames() const { return m_bColumnNames; }
    bool HasRowNames() const { return m_bRowNames; }
    bool Any() const { return m_bColumnNames || m_bRowNames; }

    std::u16string_view ColumnNameView(int c) const;
    std::u16string_view RowNameView(int r) const;
    // The same in UTF-8.
    std::string ColumnName(int c) const;
    std::string RowName(int r) const;

private:
    CDataTable m_cells;   // the whole table's cells, shared
    bool m_bColumnNames = false;
    bool m_bRowNames = false;
    int m_nFirstColumn = 0;   // the block's first column in the whole table
    int m_nFirstRow = 0;      // the same for rows
};
