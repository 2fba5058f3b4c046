// The workbook reader on arbitrary bytes (a spreadsheet from an email is untrusted): it reads
// cells or refuses with a reason, and what it reads goes through the exchange form and into a
// table unchanged.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sanitizer/lsan_interface.h>

#include "FuzzCheck.h"
#include "data/DataTable.h"
#include "data/WorkbookCells.h"
#include "workbook/PartNames.h"
#include "workbook/WorkbookReader.h"

// Debian's liborcus keeps its assertions, and some malformed XML trips one inside its parser
// (parser_base::has_char). In the programs that only ends tallyplot-workbook, which the caller
// reports as a reader that failed on the file; here such an input is refused the same way, and
// fuzzing goes on. Any other assertion still aborts.
namespace {
std::jmp_buf g_orcusAssertion;
bool g_reading = false;
}   // namespace

extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file, unsigned int line,
                                           const char* function) noexcept
{
    if (g_reading && std::string_view(file).find("orcus") != std::string_view::npos)
        std::longjmp(g_orcusAssertion, 1);
    std::fprintf(stderr, "%s:%u: %s: Assertion `%s' failed.\n", file, line, function, assertion);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // orcus sets aside what a part says it unpacks to; the reader allows up to 1 GB a part (and
    // bounds its own memory), more than a fuzzer's memory can give each of its inputs.
    constexpr uint64_t kFuzzPartBytes = uint64_t(64) << 20;
    if (LargestDeclaredPart(bytes) > kFuzzPartBytes)
        return 0;
    WorkbookCells cells;
    std::string reason;
    // What orcus had made when its assertion fired is left behind, as the reader's process
    // leaves it at exit: not a leak to report.
    __lsan_disable();
    bool read = false;
    g_reading = true;
    if (setjmp(g_orcusAssertion) == 0)
        read = ReadWorkbook(bytes, {}, cells, reason);
    else
        reason = "the workbook reader failed on it";
    g_reading = false;
    __lsan_enable();
    if (!read) {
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
