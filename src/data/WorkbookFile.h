#pragma once
// Workbook files read by starting tallyplot-workbook (see WorkbookCells.h), and the one way a
// file of either kind, text table or workbook, fills a table.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/InputText.h"
#include "data/TableFile.h"
#include "data/WorkbookCells.h"

// Whether the file is a workbook: by its first bytes, else by its name (LooksLikeWorkbook,
// IsWorkbookPath). Standard input ("" or "-") never is.
bool IsWorkbookFile(const std::string& path);

// Where tallyplot-workbook is: installed beside the running program's installation, or, for a
// program run from its build tree, in that build tree. Empty when it is in neither.
std::string WorkbookReaderPath();

// Reads the selected cells of a workbook through tallyplot-workbook, which is given
// timeoutMs to finish. Failed with reason (no path in it) when the reader refuses the file,
// ends by a signal, takes too long or cannot be started; Cancelled when cancel was raised.
// A refusal that came after the reader found the sheets leaves their names in cells.
InputRead ReadWorkbookFile(const std::string& path, const WorkbookSelection& selection, WorkbookCells& cells,
                           std::string& reason, const std::atomic<bool>* cancel = nullptr, int timeoutMs = 60000);

// What a table file's loading gave: the reading, then the import.
struct TableFileLoad {
    InputRead read = InputRead::Ok;
    PasteResult paste = kPasteOk;
    std::string reason;                    // why the reading failed; no path in it
    std::vector<std::string> sheetNames;   // a workbook's sheets, in order; empty for text
};

// Fills table from the file: a workbook's selected cells, or a text table of format (by the
// path's extension when none). format given means text: the file is not looked at for a
// workbook. The import's result is in paste when the reading went well.
TableFileLoad LoadTableFile(const std::string& path, std::optional<TableFormat> format,
                            const WorkbookSelection& selection, CDataTable& table,
                            const std::atomic<bool>* cancel = nullptr);
