// tallyplot-workbook: reads a workbook's cells for the desktop program and the renderer, which
// start it for every workbook they open. Its output is the exchange form of WorkbookCells.h.
//
//   tallyplot-workbook [--sheet NAME|N] [--cells RANGE] FILE
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>

#include "data/WorkbookCells.h"
#include "workbook/WorkbookReader.h"

namespace {

// Far above any workbook a table could hold, but below what would exhaust the machine.
constexpr std::streamoff kMaxWorkbookBytes = std::streamoff(512) << 20;

// A workbook is compressed XML: a few megabytes from an email can inflate to many gigabytes.
// The reader's memory is bounded so that such a file ends in "out of memory" here rather than
// in the machine swapping or the kernel killing some other program.
void BoundMemory(std::streamoff fileBytes)
{
#if defined(__SANITIZE_ADDRESS__)
    return;   // AddressSanitizer reserves terabytes of address space up front
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    constexpr rlim_t kFloor = rlim_t(2) << 30;
    const rlim_t wanted = kFloor + rlim_t(fileBytes) * 64;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
        return;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > wanted) {
        limit.rlim_cur = wanted;
        setrlimit(RLIMIT_AS, &limit);
    }
}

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
    BoundMemory(size);
    std::string bytes(size_t(size > 0 ? size : 0), '\0');
    if (!file.read(bytes.data(), std::streamsize(bytes.size())))
        return Finish(WriteWorkbookError("cannot be read"), 1);
    WorkbookCells cells;
    std::string reason;
    if (!ReadWorkbook(bytes, selection, cells, reason))
        return Finish(WriteWorkbookError(reason, cells.sheetNames), 1);
    return Finish(WriteWorkbookCells(cells), 0);
}
