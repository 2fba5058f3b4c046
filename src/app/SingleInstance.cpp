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
    switch (SendInstanceMessage(m_strSocketPath, InstanceMessage{kMsgActivate, 0})) {
    case SendResult::Delivered: return StartDecision::HandedOver;
    case SendResult::Failed: return StartDecision::NotAnswering;
    case SendResult::NotRunning: break;
    }
    server.Listen(m_strSocketPath);
    return StartDecision::RunHere;
}
