/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that only write the signal number into a
 * non-blocking pipe. A socket notifier on the pipe's read end wakes the event loop, which empties
 * the pipe and emits QuitRequested with the last number read. The write end sits in a file-scope
 * variable because the handler can reach nothing else.
 */
#include "app/QuitSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_fdWrite = -1;

void OnSignal(int signalNumber)
{
    // write may change errno, and the code that the signal interrupted may be reading it.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to quit; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = write(g_fdWrite, &byte, 1);
    errno = savedErrno;
}

}   // namespace

CQuitSignals::CQuitSignals(QObject* parent) : QObject(parent)
{
    int fds[2];
    // A second object or a failed pipe installs nothing, so IsInstalled stays false.
    if (g_fdWrite >= 0 || pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_fdWrite = fds[1];
    m_pNotifier = new QSocketNotifier(qintptr(fds[0]), QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CQuitSignals::OnReadable);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes interrupted system calls instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
}

CQuitSignals::~CQuitSignals()
{
    if (m_pNotifier == nullptr)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    // The handlers are restored first so that no signal writes into a closed pipe, and the read
    // end's number is taken before the notifier is deleted.
    const int fdRead = int(m_pNotifier->socket());
    delete m_pNotifier;
    close(fdRead);
    close(g_fdWrite);
    g_fdWrite = -1;
}

void CQuitSignals::OnReadable()
{
    unsigned char byte = 0;
    int last = 0;
    // Reads until the non-blocking pipe is empty, so several signals in a row give a single
    // emission.
    while (read(int(m_pNotifier->socket()), &byte, 1) == 1)
        last = byte;
    // A last value of 0 means nothing was read, because no signal number is 0.
    if (last != 0)
        emit QuitRequested(last);
}
