#pragma once
// Cells read from a spreadsheet workbook (.ods, .xlsx, ...), as the workbook reader hands them
// over: each cell a number (its exact value, and its shortest decimal text), a text or empty.
// The reader runs as a program of its own, tallyplot-workbook, so that a workbook that breaks
// the parser cannot break the program that asked; this file holds what both sides share: the
// selection, the exchange form on the reader's standard output, and the import into a table.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataTable.h"

// A block of cells, 0-based and inclusive: A1:B2 is columns 0 to 1, rows 0 to 1.
struct CellRange {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
};

// The largest sheet a workbook may have, as the spreadsheets that write them allow.
inline constexpr int kMaxWorkbookColumns = 16384;
inline constexpr int kMaxWorkbookRows = 1048576;

// Reads `A1:D20`, `B2` (one cell), `Sheet2!B2:E9` or `'My sheet'!A1:C3` ('' inside quotes is
// one quote), the corners in either order and the letters in either case. sheet receives the
// name before `!`, empty when there is none. False on anything else.
bool ParseCellRange(std::string_view text, std::string& sheet, CellRange& range);

// Which cells of a workbook: a sheet by name or 1-based number (empty: the first), and a range
// as ParseCellRange reads it (empty: the sheet's used range).
struct WorkbookSelection {
    std::string sheet;
    std::string cells;
};

enum class WorkbookCellKind : char { Empty = 'e', Number = 'n', Text = 't' };

struct WorkbookCell {
    WorkbookCellKind kind = WorkbookCellKind::Empty;
    std::string text;   // UTF-8, no TAB or line break; a number's shortest round-trip form
    double value = 0;   // a number's value
};

struct WorkbookCells {
    std::vector<std::string> sheetNames;   // every sheet, in order
    std::string sheet;                     // the sheet the cells are from
    CellRange range;                       // where they lie on it
    int columns = 0;
    int rows = 0;
    std::vector<WorkbookCell> cells;   // rows * columns, row by row
};

// The shortest text that reads back as value exactly (std::to_chars).
std::string ShortestNumberText(double value);

// The exchange form: a line "tallyplot-workbook 1", then "sheet NAME" for every sheet, then
// "cells SHEET-NAME", "range C R C R" (0-based, inclusive) and "size COLUMNS ROWS", then one
// line per cell, row by row: "e", "n" and the number's text, or "t" and the text. Or, instead
// of all that after the sheet lines, "error REASON": the sheets are named when the reader got
// as far as them, so that another sheet can be chosen when the first cannot be read. Lines end
// with LF.
std::string WriteWorkbookCells(const WorkbookCells& cells);
std::string WriteWorkbookError(std::string_view reason, const std::vector<std::string>& sheetNames = {});
// Reads the exchange form back; false with reason (the reader's, or why the form is broken),
// and with cells' sheetNames when the reader's error came after them.
bool ParseWorkbookCells(std::string_view form, WorkbookCells& cells, std::string& reason);

// Fills the table with the cells as a paste of them would, except that a number cell takes
// its value as it is, whatever the number rule reads in its text.
PasteResult ImportWorkbookCells(CDataTable& table, const WorkbookCells& cells,
                                const std::atomic<bool>* cancel = nullptr);

// Whether a file is a workbook rather than a text table: by its first bytes (a ZIP archive, an
// OLE2 compound file, XML naming a spreadsheet namespace), or, when they cannot tell, by the
// extension of its name (.ods, .xlsx, .xlsm, .fods, .xls, .gnumeric).
bool IsWorkbookPath(std::string_view path);
bool LooksLikeWorkbook(std::string_view firstBytes);
