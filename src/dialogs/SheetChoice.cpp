/*
 * Holds and checks the sheet chooser's choice: a position into the sheet names given at
 * construction, and the typed cell range. Check trims the range, has ParseCellRange read it, and
 * moves any sheet the range names into the position, trying exact names before case-blind ones.
 * CellsReadable runs the same parse without changing anything, and Selection turns position and
 * range into a WorkbookSelection.
 */
#include "dialogs/SheetChoice.h"

#include "base/AsciiCase.h"
#include "resources/StringTable.h"

namespace {

constexpr const char* kNotARange =
    "\"%s\" is not a range of cells. Type one such as A1:D20, or leave \"Cells\" empty for all of the "
    "sheet's cells.";
constexpr const char* kNoSuchSheet = "This workbook has no sheet named \"%s\".";

// Cuts spaces and tabs from both ends, and all-blank text gives empty. For " A1:B2\t", first is 1
// and last is 5, so substr(1, 5) gives "A1:B2".
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}   // namespace

CSheetChoice::CSheetChoice(std::vector<std::string> sheetNames) : m_sheetNames(std::move(sheetNames)) {}

void CSheetChoice::SetSheet(int index)
{
    if (index >= 0 && size_t(index) < m_sheetNames.size())
        m_nSheet = index;
}

bool CSheetChoice::CellsReadable() const
{
    const std::string cells = Trimmed(m_strCells);
    std::string sheet;
    CellRange range;
    return cells.empty() || ParseCellRange(cells, sheet, range);
}

std::string CSheetChoice::Check()
{
    const std::string cells = Trimmed(m_strCells);
    if (cells.empty()) {
        m_strCells.clear();
        return {};
    }
    std::string sheet;
    CellRange range;
    if (!ParseCellRange(cells, sheet, range))
        return FillText(kNotARange, {cells});
    if (!sheet.empty()) {
        // As the reader finds a sheet: its exact name first, then the name in any case.
        int found = -1;
        for (size_t i = 0; i < m_sheetNames.size() && found < 0; ++i) {
            if (m_sheetNames[i] == sheet)
                found = int(i);
        }
        for (size_t i = 0; i < m_sheetNames.size() && found < 0; ++i) {
            if (AsciiLower(m_sheetNames[i]) == AsciiLower(sheet))
                found = int(i);
        }
        if (found < 0)
            return FillText(kNoSuchSheet, {sheet});
        m_nSheet = found;
        // Keeps only what follows the last '!', so "Sales!B2:C9" stores "B2:C9" and the sheet is
        // held in m_nSheet alone.
        m_strCells = cells.substr(cells.rfind('!') + 1);
        return {};
    }
    m_strCells = cells;
    return {};
}

WorkbookSelection CSheetChoice::Selection() const
{
    WorkbookSelection selection;
    // With no sheets the name stays empty, because position 0 would index past the list.
    if (!m_sheetNames.empty())
        selection.sheet = m_sheetNames[size_t(m_nSheet)];
    selection.cells = Trimmed(m_strCells);
    return selection;
}
