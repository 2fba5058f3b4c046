#pragma once
// The listening end of the instance link: accepts only connections from the same user,
// reads one message from each and answers with the handler's result. A line longer than a
// message may be is refused whole, and a connection that stays silent is closed after a few
// seconds, so that idle clients cannot pile up.
#include <QObject>
#include <functional>
#include <string>

#include "platform/InstanceLink.h"

class QLocalServer;
class QLocalSocket;

class CInstanceServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<int(const InstanceMessage&)>;

    static constexpr int kIdleTimeoutMs = 5000;

    explicit CInstanceServer(Handler handler, QObject* parent = nullptr, int idleTimeoutMs = kIdleTimeoutMs);
    ~CInstanceServer() override;

    // Replaces a socket left behind by a program that has ended; false when listening fails.
    bool Listen(const std::string& socketPath);
    void Close();
    bool IsListening() const;

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    Handler m_handler;
    QLocalServer* m_pServer;
    int m_nIdleTimeoutMs;
};
