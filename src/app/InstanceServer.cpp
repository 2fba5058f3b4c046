#include "app/InstanceServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 kMaxLine = 64;

bool IsSameUser(QLocalSocket* socket)
{
    uid_t uid = uid_t(-1);
#ifdef SO_PEERCRED
    struct ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    uid = cred.uid;
#else
    gid_t gid;
    if (getpeereid(int(socket->socketDescriptor()), &uid, &gid) != 0)
        return false;
#endif
    return uid == geteuid();
}

}  // namespace

CInstanceServer::CInstanceServer(Handler handler, QObject* parent, int idleTimeoutMs)
    : QObject(parent), m_handler(std::move(handler)), m_pServer(new QLocalServer(this)), m_nIdleTimeoutMs(idleTimeoutMs)
{
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CInstanceServer::OnNewConnection);
}

CInstanceServer::~CInstanceServer()
{
    Close();
}

bool CInstanceServer::Listen(const std::string& socketPath)
{
    if (socketPath.empty())
        return false;
    const QString path = QString::fromStdString(socketPath);
    if (m_pServer->listen(path))
        return true;
    QLocalServer::removeServer(path);
    return m_pServer->listen(path);
}

void CInstanceServer::Close()
{
    if (m_pServer->isListening())
        m_pServer->close();
}

bool CInstanceServer::IsListening() const
{
    return m_pServer->isListening();
}

void CInstanceServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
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
