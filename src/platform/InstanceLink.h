#pragma once
// How other programs, and a second start, reach the running Tallyplot of the same user and
// graphical session: a local socket in a folder that only that user can enter, one line per
// message ("<message> <parameter>[ <text>]\n", the text's bytes below '!', above '~' and '%'
// written as %XX), answered with the handler's result on one line.
// Plain POSIX, so that the small companion command needs no toolkit.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

enum InstanceMessageId : int {
    kMsgActivate = 0,          // a second start: come to the foreground; text: its activation token, if any
    kMsgOpenFile = 2,          // a second start given a file; text: the file's absolute path
    kMsgFrameErase = 1023,     // to the main window, which forwards it as kMsgEraseData
    kMsgSetGraphType = 1624,   // parameter: the graph type
    kMsgEraseData = 1628,      // empty the data table, without repainting
};

struct InstanceMessage {
    InstanceMessage() = default;
    InstanceMessage(int messageId, int parameter, std::string messageText = {})
        : id(messageId), param(parameter), text(std::move(messageText))
    {}

    int id = kMsgActivate;
    int param = 0;
    std::string text;   // only kMsgActivate and kMsgOpenFile carry one
    friend bool operator==(const InstanceMessage&, const InstanceMessage&) = default;
};

// The longest text a message carries (a path), and so the longest line.
constexpr size_t kMaxInstanceText = 4096;
constexpr size_t kMaxInstanceLine = 32 + 3 * kMaxInstanceText;

// The graphical session a program belongs to, from its environment: $WAYLAND_DISPLAY, else
// $DISPLAY less its screen number (":0.1" is the session of ":0"); empty without either.
std::string InstanceSessionName();
// The socket's file name for a session: "tallyplot.socket" for none, else
// "tallyplot-<session>.socket", the session's bytes outside [A-Za-z0-9._:-] written as %XX
// and a long name shortened to a hash of it, so that any session gets a name of its own.
std::string InstanceSocketName(const std::string& session);
// The socket's path for this user and session: $XDG_RUNTIME_DIR/<name> when that folder is
// private to the user, else <tmp>/tallyplot-<uid>/<name>, the folder made mode 0700 when
// missing. Empty when no private folder can be had (a folder of that name that is a link,
// belongs to someone else or is open to others is never used).
std::string InstanceSocketPath();

std::string FormatInstanceMessage(const InstanceMessage& message);
// nullopt for anything but a known message with an integer parameter (and a text only where
// the message takes one), within kMaxInstanceLine.
std::optional<InstanceMessage> ParseInstanceMessage(std::string_view line);

enum class SendResult {
    Delivered,    // the running program handled it
    NotRunning,   // no program listens at the path
    Failed,       // something listens but did not answer, or belongs to another user
};

// Sends one message to the program listening at socketPath and waits (a few seconds at
// most) for its answer, which goes to *pResult.
SendResult SendInstanceMessage(const std::string& socketPath, const InstanceMessage& message, int* pResult = nullptr);
