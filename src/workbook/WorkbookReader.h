#pragma once
// The workbook reader: a spreadsheet file's bytes (.ods, .xlsx, .fods, Excel 2003 XML,
// .gnumeric) read through liborcus into the selected cells. Only tallyplot-workbook links it,
// so that liborcus costs nothing in runs that read no workbook, and a parser fault ends that
// program alone.
#include <string>
#include <string_view>

#include "data/WorkbookCells.h"

// False with reason (no path in it) when the bytes are no workbook orcus reads, the selection
// names no sheet or no cells of it, or the selection is larger than a table holds. Once the
// sheets are known, a refusal keeps their names in cells.
bool ReadWorkbook(std::string_view bytes, const WorkbookSelection& selection, WorkbookCells& cells,
                  std::string& reason);
