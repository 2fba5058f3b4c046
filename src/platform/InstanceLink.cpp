/*
 * Lets a second copy of the program pass one short request to a running copy, over a Unix-domain
 * stream socket that belongs to the user and the desktop session. InstanceSocketPath builds the
 * socket path from the session name. SendInstanceMessage connects, checks that the listener runs
 * as the same user, writes one line from FormatInstanceMessage, and waits for a reply line holding
 * one integer. ParseInstanceMessage is the inverse of FormatInstanceMessage and rejects any id
 * outside the five it knows.
 */
#include "platform/InstanceLink.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxLine = kMaxInstanceLine;
// Keeps the socket's path well inside the 108 bytes an address holds.
constexpr size_t kMaxSessionPart = 40;
// This limit applies to each wait for one reply byte in ReadLine, not to the whole reply.
constexpr int kReplyTimeoutMs = 5000;

// Uses lstat, so a symbolic link is rejected rather than followed. The folder must belong to the
// effective user and grant nothing to group or others.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Parses the whole text as a decimal int: empty text, a trailing character such as a space, or a
// value outside int range fails. A leading '-' is accepted, but '+' and whitespace are not.
bool ParseInt(std::string_view text, int& value)
{
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The uid at the other end of a connected local socket.
bool PeerUid(int fd, uid_t& uid)
{
#ifdef SO_PEERCRED
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    uid = cred.uid;
    return true;
#else
    gid_t gid;
    return getpeereid(fd, &uid, &gid) == 0;
#endif
}

// Keeps sending from where a partial send stopped. MSG_NOSIGNAL makes a closed peer return an
// error instead of raising SIGPIPE.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Reads one byte per recv, so nothing past the newline is taken from the socket; the newline
// itself is dropped. A line reaching kMaxLine bytes before its newline, a closed peer, an error or
// a timeout all give nullopt.
std::optional<std::string> ReadLine(int fd)
{
    std::string line;
    while (line.size() < kMaxLine) {
        pollfd pfd{fd, POLLIN, 0};
        int ready = poll(&pfd, 1, kReplyTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char c;
        ssize_t n = recv(fd, &c, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
    return std::nullopt;
}

// Printable ASCII from '!' to '~', except '%', which marks an escape; spaces and newlines are
// therefore always escaped and cannot split a line.
bool IsPlainByte(unsigned char c) { return c > ' ' && c <= '~' && c != '%'; }

// For example, "a b%" becomes "a%20b%25"; bytes of 0x80 and above are escaped too.
std::string EncodeText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (IsPlainByte(c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Stricter than EncodeText's output needs: a raw byte that should have been escaped fails, and so
// does '%' without two hex digits after it. Lower-case hex is accepted. The result must hold 1 to
// kMaxInstanceText bytes.
std::optional<std::string> DecodeText(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '%') {
            if (!IsPlainByte(c))
                return std::nullopt;
            out += char(c);
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    if (out.empty() || out.size() > kMaxInstanceText)
        return std::nullopt;
    return out;
}

bool TakesText(int id) { return id == kMsgActivate || id == kMsgOpenFile; }

// Owns one descriptor and closes it on every return path of SendInstanceMessage; copying is
// deleted so that no descriptor is closed twice.
class CSocket {
public:
    explicit CSocket(int fd) : m_fd(fd) {}
    ~CSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

}   // namespace

// A non-empty WAYLAND_DISPLAY wins. Otherwise DISPLAY is used with its screen dropped: "host:0.1"
// becomes "host:0", while "host.lan:0" stays whole because its dot comes before the colon. With
// neither set, the name is empty.
std::string InstanceSessionName()
{
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && wayland[0] != '\0')
        return wayland;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr)
        return {};
    std::string name = display;
    // host:display.screen: every screen of a display is one session.
    const size_t colon = name.rfind(':');
    const size_t dot = name.rfind('.');
    if (colon != std::string::npos && dot != std::string::npos && dot > colon)
        name.erase(dot);
    return name;
}

// Letters, digits and the characters . _ : - are kept, and every other byte becomes %XX. For
// example, "wayland-0" gives "tallyplot-wayland-0.socket".
std::string InstanceSocketName(const std::string& session)
{
    if (session.empty())
        return "tallyplot.socket";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string part;
    for (unsigned char c : session) {
        if (std::isalnum(c) != 0 || c == '.' || c == '_' || c == ':' || c == '-') {
            part += char(c);
        } else {
            part += '%';
            part += kHex[c >> 4];
            part += kHex[c & 15];
        }
    }
    // When the escaped part exceeds 40 bytes, it is replaced by 'h' and 16 hex digits of a 64-bit
    // hash of the raw session bytes.
    if (part.size() > kMaxSessionPart) {
        // FNV-1a: the same in every build, so that tallyplot-send finds the program.
        uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : session)
            hash = (hash ^ c) * 1099511628211ull;
        part = "h";
        for (int shift = 60; shift >= 0; shift -= 4)
            part += kHex[(hash >> shift) & 15];
    }
    return "tallyplot-" + part + ".socket";
}

// Uses XDG_RUNTIME_DIR only when it is absolute and private. Otherwise it uses tallyplot-<euid>
// under an absolute TMPDIR or /tmp, created with mode 0700. Any failure returns an empty path.
std::string InstanceSocketPath()
{
    const std::string name = InstanceSocketName(InstanceSessionName());
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        std::string folder = runtime;
        if (IsPrivateFolder(folder))
            return folder + "/" + name;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    std::string folder = base + "/tallyplot-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    if (!IsPrivateFolder(folder))
        return {};
    return folder + "/" + name;
}

// For example, id 3, param 7 and text "a b" give "3 7 a%20b\n". Empty text adds no third field.
std::string FormatInstanceMessage(const InstanceMessage& message)
{
    std::string line = std::to_string(message.id) + " " + std::to_string(message.param);
    if (!message.text.empty())
        line += " " + EncodeText(message.text);
    return line + "\n";
}

// Splits fields at single spaces, so "3  7" leaves an empty param and fails. Text is allowed only
// for the two ids that TakesText accepts.
std::optional<InstanceMessage> ParseInstanceMessage(std::string_view line)
{
    if (line.size() > kMaxLine)
        return std::nullopt;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(space + 1);
    const size_t textSpace = rest.find(' ');
    InstanceMessage message;
    if (!ParseInt(line.substr(0, space), message.id) || !ParseInt(rest.substr(0, textSpace), message.param))
        return std::nullopt;
    if (textSpace != std::string_view::npos) {
        std::optional<std::string> text = DecodeText(rest.substr(textSpace + 1));
        if (!TakesText(message.id) || !text)
            return std::nullopt;
        message.text = std::move(*text);
    }
    switch (message.id) {
    case kMsgActivate:
    case kMsgOpenFile:
    case kMsgFrameErase:
    case kMsgSetGraphType:
    case kMsgEraseData: return message;
    default: return std::nullopt;
    }
}

// Returns NotRunning when the path is empty or too long, when no socket file exists, or when
// nothing is listening. Returns Failed for other errors, for a peer of another user, and for a
// missing, late or non-integer reply.
SendResult SendInstanceMessage(const std::string& socketPath, const InstanceMessage& message, int* pResult)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return SendResult::NotRunning;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);

    CSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Fd() < 0)
        return SendResult::Failed;
    if (connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return errno == ENOENT || errno == ECONNREFUSED ? SendResult::NotRunning : SendResult::Failed;

    uid_t peer = 0;
    if (!PeerUid(socket.Fd(), peer) || peer != geteuid())
        return SendResult::Failed;
    if (!WriteAll(socket.Fd(), FormatInstanceMessage(message)))
        return SendResult::Failed;
    std::optional<std::string> reply = ReadLine(socket.Fd());
    int result = 0;
    if (!reply || !ParseInt(*reply, result))
        return SendResult::Failed;
    if (pResult != nullptr)
        *pResult = result;
    return SendResult::Delivered;
}
