#pragma once
// One Tallyplot per user: a start first offers itself to the program already running.
#include <string>

class CInstanceServer;

enum class StartDecision {
    RunHere,        // no program was running; this one now listens
    HandedOver,     // the running program took over; this start ends
    NotAnswering,   // something holds the socket but does not answer; this start ends
};

class CSingleInstance {
public:
    explicit CSingleInstance(std::string socketPath) : m_strSocketPath(std::move(socketPath)) {}

    // An empty socket path (no private folder) runs here without listening.
    StartDecision Start(CInstanceServer& server);

private:
    std::string m_strSocketPath;
};
