// tallyplot-workbook: reads a workbook's cells for the desktop program and the renderer, which
// start it for every workbook they open. Its output is the exchange form of WorkbookCells.h.
//
//   tallyplot-workbook [--sheet NAME|N] [--cells RANGE] FILE
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "data/WorkbookCells.h"
#include "workbook/WorkbookReader.h"

namespace {

// Far above any workbook a table could hold, but below what would exhaust the machine.
constexpr std::streamoff kMaxWorkbookBytes = std::streamoff(512) << 20;

int Finish(const std::string& form, int status)
{
    std::fwrite(form.data(), 1, form.size(), stdout);
    return std::fflush(stdout) == 0 ? status : 3;
}

}   // namespace

int main(int argc, char** argv)
{
    WorkbookSelection selection;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
            selection.sheet = argv[++i];
        } else if (std::strcmp(argv[i], "--cells") == 0 && i + 1 < argc) {
            selection.cells = argv[++i];
        } else if (std::strcmp(argv[i], "--") == 0 && i + 2 == argc) {
            path = argv[++i];
        } else if (argv[i][0] != '-' && path == nullptr) {
            path = argv[i];
        } else {
            std::fprintf(stderr, "usage: tallyplot-workbook [--sheet NAME|N] [--cells RANGE] [--] FILE\n");
            return 2;
        }
    }
    if (path == nullptr) {
        std::fprintf(stderr, "usage: tallyplot-workbook [--sheet NAME|N] [--cells RANGE] [--] FILE\n");
        return 2;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Finish(WriteWorkbookError(std::strerror(errno)), 1);
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size > kMaxWorkbookBytes)
        return Finish(WriteWorkbookError("the file is too large"), 1);
    file.seekg(0);
    std::string bytes(size_t(size > 0 ? size : 0), '\0');
    if (!file.read(bytes.data(), std::streamsize(bytes.size())))
        return Finish(WriteWorkbookError("cannot be read"), 1);
    WorkbookCells cells;
    std::string reason;
    if (!ReadWorkbook(bytes, selection, cells, reason))
        return Finish(WriteWorkbookError(reason, cells.sheetNames), 1);
    return Finish(WriteWorkbookCells(cells), 0);
}
