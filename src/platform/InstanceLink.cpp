#include "platform/InstanceLink.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr const char* kSocketName = "tallyplot.socket";
constexpr size_t kMaxLine = 64;
constexpr int kReplyTimeoutMs = 5000;

bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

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

std::string InstanceSocketPath()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        std::string folder = runtime;
        if (IsPrivateFolder(folder))
            return folder + "/" + kSocketName;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    std::string folder = base + "/tallyplot-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    if (!IsPrivateFolder(folder))
        return {};
    return folder + "/" + kSocketName;
}

std::string FormatInstanceMessage(const InstanceMessage& message)
{
    return std::to_string(message.id) + " " + std::to_string(message.param) + "\n";
}

std::optional<InstanceMessage> ParseInstanceMessage(std::string_view line)
{
    if (line.size() > kMaxLine)
        return std::nullopt;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    InstanceMessage message;
    if (!ParseInt(line.substr(0, space), message.id) || !ParseInt(line.substr(space + 1), message.param))
        return std::nullopt;
    switch (message.id) {
    case kMsgActivate:
    case kMsgFrameErase:
    case kMsgSetGraphType:
    case kMsgEraseData: return message;
    default: return std::nullopt;
    }
}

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
