#pragma once
// How other programs, and a second start, reach the running Tallyplot of the same user: a
// local socket in a folder that only that user can enter, one line per message
// ("<message> <parameter>\n"), answered with the handler's result on one line.
// Plain POSIX, so that the small companion command needs no toolkit.
#include <optional>
#include <string>
#include <string_view>

enum InstanceMessageId : int {
    kMsgActivate = 0,          // a second start: come to the foreground
    kMsgFrameErase = 1023,     // to the main window, which forwards it as kMsgEraseData
    kMsgSetGraphType = 1624,   // parameter: the graph type
    kMsgEraseData = 1628,      // empty the data table, without repainting
};

struct InstanceMessage {
    int id = kMsgActivate;
    int param = 0;
    friend bool operator==(const InstanceMessage&, const InstanceMessage&) = default;
};

// The socket's path: $XDG_RUNTIME_DIR/tallyplot.socket when that folder is private to the
// user, else <tmp>/tallyplot-<uid>/tallyplot.socket, the folder made mode 0700 when missing.
// Empty when no private folder can be had (a folder of that name that is a link, belongs to
// someone else or is open to others is never used).
std::string InstanceSocketPath();

std::string FormatInstanceMessage(const InstanceMessage& message);
// nullopt for anything but a known message with an integer parameter, within a short line.
std::optional<InstanceMessage> ParseInstanceMessage(std::string_view line);

enum class SendResult {
    Delivered,    // the running program handled it
    NotRunning,   // no program listens at the path
    Failed,       // something listens but did not answer, or belongs to another user
};

// Sends one message to the program listening at socketPath and waits (a few seconds at
// most) for its answer, which goes to *pResult.
SendResult SendInstanceMessage(const std::string& socketPath, const InstanceMessage& message, int* pResult = nullptr);
