#pragma once
// The listening end of the instance link: accepts only connections from the same user,
// reads one message from each and answers with the handler's result. A line longer than a
// message may be is refused whole, and a connection that stays silent is closed after a few
// seconds. At most kMaxConnections are served at once; any beyond are closed unanswered, so
// that idle clients cannot use up the program's file handles. The server owns its listening
// socket (QLocalServer closes and removes it when an accept fails): when handles run out it
// leaves waiting clients queued and tries again shortly, and it keeps listening.
#include <QObject>
#include <functional>
#include <string>

#include <sys/types.h>

#include "platform/InstanceLink.h"

class QLocalSocket;
class QSocketNotifier;
class QTimer;

class CInstanceServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<int(const InstanceMessage&)>;

    static constexpr int kIdleTimeoutMs = 5000;
    static constexpr int kMaxConnections = 64;
    static constexpr int kAcceptRetryMs = 100;

    explicit CInstanceServer(Handler handler, QObject* parent = nullptr, int idleTimeoutMs = kIdleTimeoutMs);
    ~CInstanceServer() override;

    // Replaces a socket left behind by a program that has ended, never one that another
    // program listens at; false when listening fails.
    bool Listen(const std::string& socketPath);
    // Stops listening and removes the socket, unless another program has put its own there.
    void Close();
    bool IsListening() const;

private:
    void OnAcceptReady();
    void ResumeAccepting();
    void Serve(int fd);
    void OnReadyRead(QLocalSocket* socket);

    Handler m_handler;
    int m_nIdleTimeoutMs;
    int m_fdListen = -1;
    std::string m_strPath;
    dev_t m_socketDevice = 0;   // the socket file this server made, to remove only that one
    ino_t m_socketInode = 0;
    QSocketNotifier* m_pNotifier = nullptr;
    QTimer* m_pRetry;
    int m_nConnections = 0;
};
