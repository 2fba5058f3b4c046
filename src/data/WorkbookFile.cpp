/*
 * Runs the separate workbook reader and loads table files of either kind. ReadWorkbookFile finds
 * the reader, starts it with the path and selection as arguments, and collects its standard output
 * through a pipe until the output ends, times out, is cancelled or grows too large. It then reaps
 * the child and parses the output. LoadTableFile decides by extension, by first bytes, or for text
 * too large by IsWorkbookFile, whether a file goes to the reader or is pasted as text.
 */
#include "data/WorkbookFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool IsExecutable(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string RunningProgram()
{
    std::vector<char> buffer(4096);
    // readlink writes no terminating NUL, so the length n builds the string, and one byte of the
    // buffer is kept spare. The result is empty when the link cannot be read.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), size_t(n)) : std::string();
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The reader's output is a few bytes a cell; a table's worth and more is a broken reader.
constexpr size_t kMaxFormBytes = size_t(1) << 31;

}   // namespace

bool IsWorkbookFile(const std::string& path)
{
    if (path.empty() || path == "-")
        return false;
    // O_NONBLOCK keeps the open from waiting on a FIFO. Only a regular file's head is read, so a
    // device or a pipe falls through to the extension test.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        struct stat st {};
        char head[4096];
        ssize_t n = 0;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            n = ::read(fd, head, sizeof head);
        ::close(fd);
        if (n > 0 && LooksLikeWorkbook(std::string_view(head, size_t(n))))
            return true;
    }
    return IsWorkbookPath(path);
}

std::string WorkbookReaderPath()
{
    const std::string program = RunningProgram();
    if (program.empty())
        return {};
    // TALLYPLOT_WORKBOOK_FROM_BINDIR is a string literal joined at compile time to the slash,
    // which gives a path relative to the running program's folder.
    const std::string installed = FolderOf(program) + "/" TALLYPLOT_WORKBOOK_FROM_BINDIR;
    if (IsExecutable(installed))
        return installed;
    const std::string buildTree = TALLYPLOT_BUILD_TREE;
    // The build tree's reader is used only by a program that itself runs from inside that tree.
    if (program.starts_with(buildTree + "/")) {
        const std::string built = buildTree + "/src/workbook/tallyplot-workbook";
        if (IsExecutable(built))
            return built;
    }
    return {};
}

InputRead ReadWorkbookFile(const std::string& path, const WorkbookSelection& selection, WorkbookCells& cells,
                           std::string& reason, const std::atomic<bool>* cancel, int timeoutMs)
{
    cells = {};
    const std::string reader = WorkbookReaderPath();
    if (reader.empty()) {
        reason = "the workbook reader tallyplot-workbook is not installed";
        return InputRead::Failed;
    }
    std::vector<std::string> args = {reader};
    if (!selection.sheet.empty())
        args.insert(args.end(), {"--sheet", selection.sheet});
    if (!selection.cells.empty())
        args.insert(args.end(), {"--cells", selection.cells});
    // The `--` comes before the path, so a path that begins with `-` follows the end-of-options
    // mark.
    args.insert(args.end(), {"--", path});
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        return InputRead::Failed;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads nothing and its error output is dropped; only its standard output, the
    // pipe's write end, reaches this process. dup2 clears close-on-exec on descriptor 1, so that
    // end survives the exec while pipe2's own descriptors do not.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, reader.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        reason = "the workbook reader could not be started: " + std::string(std::strerror(spawned));
        return InputRead::Failed;
    }

    std::string form;
    InputRead result = InputRead::Ok;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[65536];
    for (;;) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            result = InputRead::Cancelled;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            reason = "the workbook reader took too long";
            result = InputRead::Failed;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        // Polling in 100 ms steps lets the cancel flag and the deadline be checked even while the
        // reader writes nothing.
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR) {
            reason = std::strerror(errno);
            result = InputRead::Failed;
            break;
        }
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the reader's output has ended. A read error also ends the loop and leaves
        // what was read to the parser.
        if (n <= 0)
            break;
        if (form.size() + size_t(n) > kMaxFormBytes) {
            reason = kTooLargeReason;
            result = InputRead::TooLarge;
            break;
        }
        form.append(buffer, size_t(n));
    }
    ::close(out[0]);
    // A reader stopped early is killed so that waitpid does not wait for it; the wait then reaps
    // the reader in every case.
    if (result != InputRead::Ok)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (result != InputRead::Ok)
        return result;
    // A reader killed by a signal is reported by the signal's name. The exit status is not looked
    // at; the parsed output decides the result.
    if (WIFSIGNALED(status)) {
        reason = "the workbook reader failed on it (" + std::string(strsignal(WTERMSIG(status))) + ")";
        return InputRead::Failed;
    }
    if (!ParseWorkbookCells(form, cells, reason)) {
        // Only the sheet names survive a parse failure, so the caller can still offer another
        // sheet.
        std::vector<std::string> sheetNames = std::move(cells.sheetNames);
        cells = {};
        cells.sheetNames = std::move(sheetNames);
        return InputRead::Failed;
    }
    return InputRead::Ok;
}

namespace {

// How much of a file's start LooksLikeWorkbook is shown.
constexpr size_t kWorkbookHead = 4096;

void LoadWorkbook(const std::string& path, const WorkbookSelection& selection, CDataTable& table,
                  const std::atomic<bool>* cancel, TableFileLoad& load)
{
    WorkbookCells cells;
    load.reason.clear();
    load.read = ReadWorkbookFile(path, selection, cells, load.reason, cancel);
    if (load.read == InputRead::Ok)
        load.paste = ImportWorkbookCells(table, cells, cancel);
    load.sheetNames = std::move(cells.sheetNames);
}

}   // namespace

TableFileLoad LoadTableFile(const std::string& path, std::optional<TableFormat> format,
                            const WorkbookSelection& selection, CDataTable& table, const std::atomic<bool>* cancel)
{
    TableFileLoad load;
    // Only a named file without a given format is sniffed; an explicit format or standard input
    // always goes the text way.
    const bool sniff = !format && !path.empty() && path != "-";
    if (sniff && IsWorkbookPath(path)) {
        LoadWorkbook(path, selection, table, cancel, load);
        return load;
    }
    std::u16string text;
    {
        // Read once: the first bytes tell a workbook, and the same bytes are the text table's.
        CInputText bytes;
        load.read = ReadInputText(path, size_t(kMaxPasteChars) + 2, bytes, load.reason, cancel);
        // The one read serves both ways. LooksLikeWorkbook sees at most the first kWorkbookHead
        // bytes, and a workbook found this way is read again by the reader.
        if (sniff && load.read == InputRead::Ok && LooksLikeWorkbook(bytes.View().substr(0, kWorkbookHead))) {
            bytes.Clear();
            LoadWorkbook(path, selection, table, cancel, load);
            return load;
        }
        // Too long for a text table is not too long for a workbook.
        if (sniff && load.read == InputRead::TooLarge && IsWorkbookFile(path)) {
            LoadWorkbook(path, selection, table, cancel, load);
            return load;
        }
        if (load.read == InputRead::Ok)
            load.read =
                TableTextFromBytes(bytes.View(), format ? *format : TableFormatForPath(path), text, load.reason);
    }   // the bytes go before the table is made, so their pages can serve it
    if (load.read == InputRead::Ok && cancel != nullptr && cancel->load(std::memory_order_relaxed))
        load.read = InputRead::Cancelled;
    if (load.read == InputRead::Ok)
        load.paste = table.PasteFromOwnedText(std::move(text), cancel);
    return load;
}
