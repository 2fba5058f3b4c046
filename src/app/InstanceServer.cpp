#include "app/InstanceServer.h"

#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr qint64 kMaxLine = qint64(kMaxInstanceLine);
// Connections taken per wake-up, so that a flood of them cannot starve the window.
constexpr int kAcceptsPerWake = 32;

bool IsSameUser(int fd)
{
    uid_t uid = uid_t(-1);
#ifdef SO_PEERCRED
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    uid = cred.uid;
#else
    gid_t gid;
    if (getpeereid(fd, &uid, &gid) != 0)
        return false;
#endif
    return uid == geteuid();
}

bool AddressOf(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// True when a program accepts connections at the address; a socket file left by one that
// has ended refuses them.
bool SomeoneListens(const sockaddr_un& address)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    const bool listens =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN;
    close(fd);
    return listens;
}

}   // namespace

// What runs while the process may have no file handle left: there UndefinedBehaviorSanitizer's
// check of a call's dynamic type, which probes memory through a pipe, cannot work and reports
// every virtual class's call falsely.
#if defined(__clang__)
#define WITHOUT_VPTR_CHECK __attribute__((no_sanitize("vptr")))
#else
#define WITHOUT_VPTR_CHECK
#endif

CInstanceServer::CInstanceServer(Handler handler, QObject* parent, int idleTimeoutMs)
    : QObject(parent), m_handler(std::move(handler)), m_nIdleTimeoutMs(idleTimeoutMs), m_pRetry(new QTimer(this))
{
    m_pRetry->setSingleShot(true);
    m_pRetry->setInterval(kAcceptRetryMs);
    connect(m_pRetry, &QTimer::timeout, this, &CInstanceServer::ResumeAccepting);
}

WITHOUT_VPTR_CHECK void CInstanceServer::ResumeAccepting()
{
    if (m_pNotifier != nullptr)
        m_pNotifier->setEnabled(true);
}

CInstanceServer::~CInstanceServer() { Close(); }

bool CInstanceServer::Listen(const std::string& socketPath)
{
    Close();
    sockaddr_un address;
    if (!AddressOf(socketPath, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    auto bindAddress = [&] { return bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
    bool bound = bindAddress();
    if (!bound && errno == EADDRINUSE && !SomeoneListens(address)) {
        unlink(socketPath.c_str());
        bound = bindAddress();
    }
    struct stat st {};
    if (!bound || chmod(socketPath.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(fd, SOMAXCONN) != 0 ||
        lstat(socketPath.c_str(), &st) != 0) {
        if (bound)
            unlink(socketPath.c_str());
        close(fd);
        return false;
    }
    m_fdListen = fd;
    m_strPath = socketPath;
    m_socketDevice = st.st_dev;
    m_socketInode = st.st_ino;
    m_pNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CInstanceServer::OnAcceptReady);
    return true;
}

void CInstanceServer::Close()
{
    if (m_fdListen < 0)
        return;
    m_pRetry->stop();
    delete m_pNotifier;
    m_pNotifier = nullptr;
    struct stat st {};
    if (lstat(m_strPath.c_str(), &st) == 0 && st.st_dev == m_socketDevice && st.st_ino == m_socketInode)
        unlink(m_strPath.c_str());
    close(m_fdListen);
    m_fdListen = -1;
}

bool CInstanceServer::IsListening() const { return m_fdListen >= 0; }

WITHOUT_VPTR_CHECK void CInstanceServer::OnAcceptReady()
{
    for (int n = 0; n < kAcceptsPerWake && m_fdListen >= 0;) {
        const int fd = accept4(m_fdListen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            ++n;
            Serve(fd);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:   // that client gave up; the next may be waiting
        case EPROTO: continue;
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return;
        default:
            // Out of file handles (EMFILE, ENFILE, ENOBUFS, ENOMEM) or memory: the clients
            // stay queued, and the socket, still ready, would wake this at once again.
            m_pNotifier->setEnabled(false);
            m_pRetry->start();
            return;
        }
    }
}

void CInstanceServer::Serve(int fd)
{
    if (m_nConnections >= kMaxConnections || !IsSameUser(fd)) {
        close(fd);
        return;
    }
    auto* socket = new QLocalSocket(this);
    ++m_nConnections;
    connect(socket, &QObject::destroyed, this, [this] { --m_nConnections; });
    if (!socket->setSocketDescriptor(qintptr(fd))) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto* pIdle = new QTimer(socket);
    pIdle->setSingleShot(true);
    connect(pIdle, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    pIdle->start(m_nIdleTimeoutMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    if (socket->bytesAvailable() > 0)
        OnReadyRead(socket);
}

void CInstanceServer::OnReadyRead(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxLine)
            socket->abort();
        return;
    }
    // The whole line: one longer than a message may be is refused, never read in part.
    const QByteArray line = socket->readLine();
    std::optional<InstanceMessage> message = ParseInstanceMessage(line.toStdString());
    const int result = message ? m_handler(*message) : 0;
    socket->write(QByteArray::number(result) + "\n");
    socket->flush();
    socket->disconnectFromServer();
}
