/*
 * Redraws one input file whenever it changes, until a signal ends the run. The file's folder, not
 * the file itself, is watched with inotify, so a replacement by rename is seen as well as a write.
 * SIGINT, SIGTERM and SIGHUP are blocked and read through a signalfd. After one render, poll waits
 * on both descriptors: an event on the file's name marks a render as pending, and it runs once no
 * such event has come for kQuietMs, or kLongestWaitMs after the first one. Returns 0 on a signal,
 * and 1 when setup or poll fails or the folder goes away.
 */
#include "Watch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// A file written in pieces is drawn once it has been left alone this long; a file that never
// rests is drawn at least this often.
constexpr int kQuietMs = 100;
constexpr int kLongestWaitMs = 2000;

// kInputEvents count as a change of the input when they carry its name; kFolderGone end the watch
// of the folder itself.
constexpr uint32_t kInputEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_MODIFY | IN_ATTRIB;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

class CFd {
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

void Fail(const std::string& what, int error)
{
    const std::string line = "tallyplot-render: " + what + ": " + std::strerror(error) + "\n";
    std::fputs(line.c_str(), stderr);
}

enum class Events { None, Input, FolderGone };

// Reads what inotify has queued: whether any of it is about the input or the folder's end.
Events ReadEvents(int fd, const std::string& name)
{
    alignas(inotify_event) char buffer[16384];
    Events seen = Events::None;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return seen;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & kFolderGone)
                return Events::FolderGone;
            // A queue overflow means events were lost, so it counts as a change of the input.
            if ((event->mask & IN_Q_OVERFLOW) ||
                ((event->mask & kInputEvents) && event->len > 0 && name == event->name))
                seen = Events::Input;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

}   // namespace

int WatchAndRender(const std::string& input, const std::function<void()>& render)
{
    const size_t slash = input.find_last_of('/');
    // "data.tsv" watches "." for "data.tsv", "/data.tsv" watches "/", and "runs/data.tsv" watches
    // "runs".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : input.substr(0, slash);
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);

    // The ending signals wait in a descriptor instead of ending the process, so they are seen
    // between renders. One ignored (under nohup) stays ignored.
    sigset_t endings;
    sigemptyset(&endings);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            sigaddset(&endings, sig);
    }
    // Blocking comes before signalfd so that these signals queue for the descriptor rather than
    // end the process.
    sigprocmask(SIG_BLOCK, &endings, nullptr);
    const CFd signals(::signalfd(-1, &endings, SFD_NONBLOCK | SFD_CLOEXEC));
    if (signals.Get() < 0) {
        Fail("--watch", errno);
        return 1;
    }
    const CFd notify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (notify.Get() < 0) {
        Fail("--watch", errno);
        return 1;
    }
    // Watched before the first render, so that a change while it runs is not missed.
    if (::inotify_add_watch(notify.Get(), folder.c_str(), kInputEvents | IN_DELETE_SELF | IN_MOVE_SELF) < 0) {
        Fail(folder, errno);
        return 1;
    }

    render();
    using Clock = std::chrono::steady_clock;
    bool pending = false;
    Clock::time_point firstChange, lastChange;
    for (;;) {
        int timeout = -1;
        if (pending) {
            const auto now = Clock::now();
            const auto due = std::min(lastChange + std::chrono::milliseconds(kQuietMs),
                                      firstChange + std::chrono::milliseconds(kLongestWaitMs));
            // The +1 keeps poll from waking just before the due time when milliseconds round down:
            // 30 ms after a single change, the due time is 70 ms ahead and the timeout is 71.
            timeout = int(
                std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count() + 1));
        }
        pollfd fds[2] = {{signals.Get(), POLLIN, 0}, {notify.Get(), POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR) {
            Fail("--watch", errno);
            return 1;
        }
        // A pending signal ends the watch with 0 before any queued change is looked at.
        if (fds[0].revents & POLLIN)
            return 0;
        if (fds[1].revents & POLLIN) {
            switch (ReadEvents(notify.Get(), name)) {
            case Events::FolderGone:
                std::fputs(
                    ("tallyplot-render: " + folder + ": the folder is gone; no more changes to follow\n").c_str(),
                    stderr);
                return 1;
            case Events::Input:
                lastChange = Clock::now();
                if (!pending)
                    firstChange = lastChange;
                pending = true;
                break;
            case Events::None: break;
            }
            continue;
        }
        // ready is 0 only when the timeout ran out with nothing ready, so any event, even one for
        // another file, moves the render to a later pass.
        if (pending && ready == 0) {
            pending = false;
            render();
        }
    }
}
