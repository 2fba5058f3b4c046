#include "base/FileReplace.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The temporary file a signal handler removes: written only while the signals are blocked.
std::array<char, 8192> g_pendingTemp;
volatile sig_atomic_t g_bTempPending = 0;
bool g_bRemoveOnSignals = false;   // asked for
bool g_bHandlersSet = false;       // set, at the first file written
void (*g_testHook)(const char*) = nullptr;

extern "C" void RemovePendingTempAndRaise(int sig)
{
    if (g_bTempPending)
        unlink(g_pendingTemp.data());
    // SA_RESETHAND restored the default action; the signal, blocked in here, ends the program
    // as soon as the handler returns, with the status a shell expects of it.
    raise(sig);
}

// With the cleanup signals blocked: each one's handler set, and put back where the signal was
// ignored (blocked, so none is taken by the handler meanwhile). One call a signal, not two.
void SetHandlers()
{
    g_bHandlersSet = true;
    for (int sig : kCleanupSignals) {
        struct sigaction action {};
        action.sa_handler = RemovePendingTempAndRaise;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        struct sigaction old {};
        if (sigaction(sig, &action, &old) == 0 && old.sa_handler == SIG_IGN)
            sigaction(sig, &old, nullptr);
    }
}

// Blocks the cleanup signals while the pending temporary file changes, so the handler never
// sees a file it does not know of nor a half-copied path. Does nothing without the handlers.
class CSignalBlock {
public:
    CSignalBlock()
    {
        if (!g_bRemoveOnSignals)
            return;
        sigset_t set;
        sigemptyset(&set);
        for (int sig : kCleanupSignals)
            sigaddset(&set, sig);
        sigprocmask(SIG_BLOCK, &set, &m_old);
        if (!g_bHandlersSet)
            SetHandlers();
    }
    ~CSignalBlock()
    {
        if (g_bRemoveOnSignals)
            sigprocmask(SIG_SETMASK, &m_old, nullptr);
    }
    CSignalBlock(const CSignalBlock&) = delete;
    CSignalBlock& operator=(const CSignalBlock&) = delete;

private:
    sigset_t m_old;
};

void SetPendingTemp(const std::string& temp)
{
    if (!g_bRemoveOnSignals || temp.size() >= g_pendingTemp.size())
        return;
    std::memcpy(g_pendingTemp.data(), temp.c_str(), temp.size() + 1);
    g_bTempPending = 1;
}

bool Fail(int error, std::string* reason)
{
    if (reason)
        *reason = std::strerror(error);
    return false;
}

// The existing file's mode (target: ResolveLinks's look at it), or the mode a newly created
// file would get.
mode_t TargetMode(const struct stat* target)
{
    if (target != nullptr && S_ISREG(target->st_mode))
        return target->st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The file a write to path replaces: path itself, or the end of the chain of symbolic links
// it starts (which need not exist yet, as an editor writes through a dangling link). Only the
// last name is followed here; the system resolves links among the folders alike for the
// temporary file and the rename. st is what the name found is (no link), when it exists.
bool ResolveLinks(std::string& path, struct stat& st, bool& exists, int& error)
{
    constexpr int kMaxLinks = 40;   // as the system counts a loop
    for (int n = 0;; ++n) {
        exists = lstat(path.c_str(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode))
            return true;   // a missing or unreadable name is what open and rename report on
        if (n == kMaxLinks) {
            error = ELOOP;
            return false;
        }
        // A link's size is its length, except in /proc, where it is 0.
        std::string target(std::max<size_t>(size_t(st.st_size) + 1, PATH_MAX), '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || size_t(length) >= target.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        target.resize(size_t(length));
        if (target.empty()) {
            error = ENOENT;
            return false;
        }
        const size_t slash = path.rfind('/');
        path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
}

}   // namespace

void RemoveTemporaryFileOnSignals()
{
    // The handlers are set when the first file is written, under the block that file needs
    // anyway: a run that writes nothing never touches them.
    g_bRemoveOnSignals = true;
}

void SetFileReplaceTestHook(void (*hook)(const char* tempPath)) { g_testHook = hook; }

bool WriteFileReplacing(const std::string& requested, std::span<const uint8_t> bytes, std::string* reason)
{
    std::string path = requested;
    int linkError = 0;
    struct stat target {};
    bool exists = false;
    if (!ResolveLinks(path, target, exists, linkError))
        return Fail(linkError, reason);
    if (path.empty() || path.back() == '/')
        return Fail(EISDIR, reason);

    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Keep the temporary name within the file-name limit even when the target's is near it.
    std::string temp = folder + "." + name.substr(0, 200) + ".XXXXXX";

    int fd;
    {
        CSignalBlock block;
        // mkstemp creates with O_EXCL: it never follows a link planted at the temporary name.
        fd = mkstemp(temp.data());
        if (fd < 0)
            return Fail(errno, reason);
        SetPendingTemp(temp);
    }

    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (ok && g_testHook)
        g_testHook(temp.c_str());
    ok = ok && fchmod(fd, TargetMode(exists ? &target : nullptr)) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    CSignalBlock block;
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok)
        unlink(temp.c_str());
    g_bTempPending = 0;
    return ok || Fail(error, reason);
}
