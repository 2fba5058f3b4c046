#include "app/SingleInstance.h"

#include <QLockFile>

#include "app/InstanceServer.h"
#include "platform/InstanceLink.h"

StartDecision CSingleInstance::Start(CInstanceServer& server)
{
    if (m_strSocketPath.empty())
        return StartDecision::RunHere;
    // Two starts at the same moment must not both find no one running and both listen.
    QLockFile lock(QString::fromStdString(m_strSocketPath) + ".lock");
    lock.setStaleLockTime(10000);
    lock.tryLock(10000);
    // A token too long to send is no token of a compositor's; the window still comes forward
    // where the desktop allows it.
    const std::string token = m_strToken.size() <= kMaxInstanceText ? m_strToken : std::string();
    switch (SendInstanceMessage(m_strSocketPath, InstanceMessage{kMsgActivate, 0, token})) {
    case SendResult::Delivered: {
        if (m_strFile.empty())
            return StartDecision::HandedOver;
        int taken = 0;
        const SendResult sent =
            SendInstanceMessage(m_strSocketPath, InstanceMessage{kMsgOpenFile, 0, m_strFile}, &taken);
        if (sent == SendResult::Delivered)
            return taken != 0 ? StartDecision::HandedOver : StartDecision::FileRefused;
        return StartDecision::NotAnswering;
    }
    case SendResult::Failed: return StartDecision::NotAnswering;
    case SendResult::NotRunning: break;
    }
    server.Listen(m_strSocketPath);
    return StartDecision::RunHere;
}
