// The workbook reader on arbitrary bytes (a spreadsheet from an email is untrusted): it reads
// cells or refuses with a reason, and what it reads goes through the exchange form and into a
// table unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "data/DataTable.h"
#include "data/WorkbookCells.h"
#include "workbook/WorkbookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WorkbookCells cells;
    std::string reason;
    if (!ReadWorkbook(bytes, {}, cells, reason)) {
        FuzzCheck(!reason.empty(), "a refusal has a reason");
        return 0;
    }
    FuzzCheck(cells.columns >= 1 && cells.rows >= 1 && cells.cells.size() == size_t(cells.columns) * size_t(cells.rows),
              "the cells fill their range");
    WorkbookCells back;
    FuzzCheck(ParseWorkbookCells(WriteWorkbookCells(cells), back, reason), "the exchange form reads back");
    FuzzCheck(back.cells.size() == cells.cells.size(), "every cell comes back");
    if (cells.cells.size() <= 4096) {
        CDataTable table;
        if (ImportWorkbookCells(table, back) == kPasteOk) {
            for (int r = 0; r < back.rows; ++r) {
                for (int c = 0; c < back.columns; ++c) {
                    const WorkbookCell& cell = back.cells[size_t(r) * size_t(back.columns) + size_t(c)];
                    if (cell.kind == WorkbookCellKind::Number)
                        FuzzCheck(table.GetValue(c, r) == cell.value, "a number cell keeps its value");
                }
            }
        }
    }
    return 0;
}
