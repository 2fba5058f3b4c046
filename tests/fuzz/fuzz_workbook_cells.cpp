// The exchange form as the programs read it from tallyplot-workbook: the reader parses files
// from anywhere, so what it writes is not trusted either. Any bytes are refused with a reason
// or read into cells that fill their range, write back the same, and go into a table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "data/DataTable.h"
#include "data/WorkbookCells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view form(reinterpret_cast<const char*>(data), size);
    WorkbookCells cells;
    std::string reason;
    if (!ParseWorkbookCells(form, cells, reason)) {
        FuzzCheck(!reason.empty(), "a refusal has a reason");
        return 0;
    }
    FuzzCheck(cells.cells.size() == size_t(cells.columns) * size_t(cells.rows), "the cells fill their range");
    WorkbookCells back;
    FuzzCheck(ParseWorkbookCells(WriteWorkbookCells(cells), back, reason), "what was read writes back");
    FuzzCheck(back.cells.size() == cells.cells.size(), "every cell comes back");
    if (cells.cells.size() <= 4096) {
        CDataTable table;
        ImportWorkbookCells(table, cells);
    }
    return 0;
}
