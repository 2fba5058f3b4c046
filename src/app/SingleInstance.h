#pragma once
// One Tallyplot per user and graphical session: a start first offers itself (its activation
// token, and the file it was given) to the program already running there.
#include <string>

class CInstanceServer;

enum class StartDecision {
    RunHere,        // no program was running; this one now listens
    HandedOver,     // the running program took over; this start ends
    NotAnswering,   // something holds the socket but does not answer; this start ends
    FileRefused,    // the running program came forward but refused the file; this start ends
};

class CSingleInstance {
public:
    explicit CSingleInstance(std::string socketPath, std::string activationToken = {}, std::string file = {})
        : m_strSocketPath(std::move(socketPath)), m_strToken(std::move(activationToken)), m_strFile(std::move(file))
    {}

    // An empty socket path (no private folder) runs here without listening.
    StartDecision Start(CInstanceServer& server);

private:
    std::string m_strSocketPath;
    std::string m_strToken;
    std::string m_strFile;
};
