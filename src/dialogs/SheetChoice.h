#pragma once
// What the sheet chooser settles on for a workbook of several sheets: one of its sheets and,
// optionally, a block of cells on it. Kept apart from the dialog's widgets so that the choice
// and its checks can be tested without a screen.
#include <string>
#include <vector>

#include "data/WorkbookCells.h"

class CSheetChoice {
public:
    // The workbook's sheets in order; the first is chosen and no range is typed.
    explicit CSheetChoice(std::vector<std::string> sheetNames);

    const std::vector<std::string>& SheetNames() const { return m_sheetNames; }
    // The chosen sheet's position; SetSheet ignores a position outside the list.
    int Sheet() const { return m_nSheet; }
    void SetSheet(int index);
    // The range as typed: empty for the sheet's used range.
    const std::string& Cells() const { return m_strCells; }
    void SetCells(std::string text) { m_strCells = std::move(text); }

    // Checks the typed range: empty, or a range as A1:D20. A sheet named before '!' (as in
    // Sales!B2:C9) becomes the chosen sheet and leaves the range without it. Empty when the
    // range is good, else the message that says what is wrong.
    std::string Check();
    // Whether the typed range reads as one, without changing the choice.
    bool CellsReadable() const;
    // The cells to read: the chosen sheet by name, and the range (empty: the used range).
    // Meaningful once Check has passed.
    WorkbookSelection Selection() const;

private:
    std::vector<std::string> m_sheetNames;
    int m_nSheet = 0;
    std::string m_strCells;
};
