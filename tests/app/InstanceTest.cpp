// One program per user: the second start hands over, and outside messages arrive over the
// user's private socket, from a second start or from tallyplot-send.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "AppFixture.h"
#include "app/InstanceServer.h"
#include "app/SingleInstance.h"
#include "app/TallyplotApp.h"
#include "platform/InstanceLink.h"

namespace {

// Sends from a helper thread while this thread keeps the server's event loop turning.
SendResult SendWhileServing(const std::string& path, const InstanceMessage& message, int* pResult)
{
    SendResult result = SendResult::Failed;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        result = SendInstanceMessage(path, message, pResult);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    sender.join();
    return result;
}

}   // namespace

TEST(InstanceLinkTest, MessagesParseOnlyInTheirOwnForm)
{
    const struct {
        const char* line;
        std::optional<InstanceMessage> message;
    } kCases[] = {
        {"1624 4\n", InstanceMessage{kMsgSetGraphType, 4}},
        {"1624 -9", InstanceMessage{kMsgSetGraphType, -9}},   // any type; the view reports what it lacks
        {"1628 0\n", InstanceMessage{kMsgEraseData, 0}},
        {"1023 0\n", InstanceMessage{kMsgFrameErase, 0}},
        {"0 0\n", InstanceMessage{kMsgActivate, 0}},
        {"1625 0\n", std::nullopt},   // not a message of ours
        {"1624\n", std::nullopt},     // no parameter
        {"1624 x\n", std::nullopt},
        {"1624 4 5\n", std::nullopt},
        {"1624 99999999999\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseInstanceMessage(c.line), c.message) << c.line;
    EXPECT_EQ(ParseInstanceMessage(FormatInstanceMessage({kMsgSetGraphType, 7})),
              (InstanceMessage{kMsgSetGraphType, 7}));
}

TEST(InstanceLinkTest, SocketLivesInAFolderOnlyTheUserCanEnter)
{
    const std::string path = InstanceSocketPath();
    ASSERT_FALSE(path.empty());
    const std::string folder = path.substr(0, path.rfind('/'));
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, geteuid());

    // A runtime folder open to others is not used; a private one is made under the temp folder.
    QTemporaryDir open, tmp;
    QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::WriteOther | QFile::ExeOther);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"), savedTmp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", open.path().toLocal8Bit());
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const std::string fallback = InstanceSocketPath();
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTmp);
    EXPECT_EQ(fallback, tmp.path().toStdString() + "/tallyplot-" + std::to_string(geteuid()) + "/tallyplot.socket");
}

TEST_F(AppTest, SecondStartHandsOverToTheFirst)
{
    Start();
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    CInstanceServer first([this](const InstanceMessage& m) { return frame->OnInstanceMessage(m); });
    EXPECT_EQ(CSingleInstance(path).Start(first), StartDecision::RunHere);
    EXPECT_TRUE(first.IsListening());

    // The second start runs in another process in life; here its hand-over runs on a thread
    // while this one serves.
    CInstanceServer second([](const InstanceMessage&) { return 0; });
    StartDecision decision = StartDecision::RunHere;
    std::atomic<bool> done{false};
    frame->showMinimized();
    std::thread starter([&] {
        decision = CSingleInstance(path).Start(second);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    starter.join();
    EXPECT_EQ(decision, StartDecision::HandedOver);
    EXPECT_FALSE(second.IsListening());
    EXPECT_FALSE(frame->isMinimized());
}

TEST_F(AppTest, LeftoverSocketOfAnEndedProgramIsReplaced)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    // A socket file with no one listening, as a crash leaves it.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    CInstanceServer server([](const InstanceMessage&) { return 1; });
    EXPECT_EQ(CSingleInstance(path).Start(server), StartDecision::RunHere);
    EXPECT_TRUE(server.IsListening());
    int result = 0;
    EXPECT_EQ(SendWhileServing(path, {kMsgActivate, 0}, &result), SendResult::Delivered);
    EXPECT_EQ(result, 1);
}

TEST_F(AppTest, OutsideMessagesArriveFromTheSendCommand)
{
    Start();
    SetClipboardText("1\t2");
    View().OnPaste();
    CInstanceServer server([this](const InstanceMessage& m) { return frame->OnInstanceMessage(m); });
    ASSERT_TRUE(server.Listen(InstanceSocketPath()));

    auto send = [](const QStringList& arguments) {
        QProcess process;
        process.start(TALLYPLOT_SEND_PROGRAM, arguments);
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    EXPECT_EQ(send({"type", "4"}), 0);
    EXPECT_EQ(View().GetGraphType(), 4);
    EXPECT_EQ(send({"erase"}), 0);
    EXPECT_FALSE(View().HasData());
    View().OnPaste();
    EXPECT_EQ(send({"frame-erase"}), 0);
    EXPECT_FALSE(View().HasData());

    for (const QStringList& wrong :
         {QStringList{}, QStringList{"type"}, QStringList{"type", "four"}, QStringList{"paste"}})
        EXPECT_EQ(send(wrong), 2) << wrong.join(' ').toStdString();

    server.Close();
    EXPECT_EQ(send({"erase"}), 1) << "no program running";
}

namespace {

// A raw client of the instance socket: connects, sends bytes as given, and reads what comes
// back while the server's event loop turns. A client made with fdAtLeast holds a descriptor
// numbered from there up, above a lowered limit on open files, and connects when told.
class CRawClient {
public:
    explicit CRawClient(const std::string& path, int fdAtLeast = 0) : m_strPath(path)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fdAtLeast > 0) {
            const int high = fcntl(m_fd, F_DUPFD_CLOEXEC, fdAtLeast);
            close(m_fd);
            m_fd = high;
            return;
        }
        connected = Connect();
    }
    ~CRawClient() { close(m_fd); }

    // A full backlog refuses at once rather than blocking: the server's loop turns and it is
    // tried again.
    bool Connect()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, m_strPath.c_str());
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                return true;
            if (errno != EAGAIN)
                return false;
            QTest::qWait(10);
        }
        return false;
    }
    void Send(const std::string& bytes)
    {
        EXPECT_EQ(send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    // What the server sent until it closed the connection; nullopt when it did not close it
    // within timeoutMs.
    std::optional<std::string> ReadUntilClosed(int timeoutMs)
    {
        std::string reply;
        bool closed = false;
        (void)QTest::qWaitFor(
            [&] {
                char buffer[256];
                const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0)
                    reply.append(buffer, size_t(n));
                closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
                return closed;
            },
            timeoutMs);
        return closed ? std::optional<std::string>(reply) : std::nullopt;
    }
    bool ClosedByServer() const
    {
        char c;
        const ssize_t n = recv(m_fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

    bool connected = false;

private:
    std::string m_strPath;
    int m_fd = -1;
};

// Lowers this process's soft limit on open files so that exactly `spare` more can be opened,
// and puts the limit back when it goes.
class CFileLimit {
public:
    explicit CFileLimit(int spare)
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        int fd = 0;
        for (int nFree = 0;; ++fd) {
            if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
                if (nFree == spare)
                    break;
                ++nFree;
            }
        }
        m_nLimit = fd;
    }
    ~CFileLimit() { Restore(); }

    // Numbers from here up are free to hold descriptors made before Lower().
    int Above() const { return m_nLimit + 16; }
    bool Lower()
    {
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(m_nLimit);
        return setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    void Restore() { setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved{};
    int m_nLimit = 0;
};

bool IsSocketFile(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// A refused message may be tried again: connections the server is letting go still hold
// their places for a moment.
SendResult SendUntilServed(const std::string& path, const InstanceMessage& message, int* pResult)
{
    SendResult result = SendResult::Failed;
    for (int attempt = 0; attempt < 50; ++attempt) {
        result = SendWhileServing(path, message, pResult);
        if (result == SendResult::Delivered)
            break;
        QTest::qWait(100);
    }
    return result;
}

}   // namespace

// A line longer than a message may be is refused whole: "1624 " and 59 zeros are the first
// 64 bytes of a line whose number is 07, which must not switch to graph type 0.
TEST_F(AppTest, AnOverlongLineIsRefusedWhole)
{
    Start();
    View().SetGraphType(3);
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    CInstanceServer server([this](const InstanceMessage& m) { return frame->OnInstanceMessage(m); });
    ASSERT_TRUE(server.Listen(path));
    const struct {
        std::string line;
        std::string reply;
        int type;
    } kCases[] = {
        {"1624 " + std::string(59, '0') + "7\n", "0\n", 3},   // 66 bytes: refused
        {"1624 " + std::string(57, '0') + "7\n", "1\n", 7},   // 64 bytes with the line break: taken
    };
    for (const auto& c : kCases) {
        CRawClient client(path);
        ASSERT_TRUE(client.connected);
        client.Send(c.line);
        EXPECT_EQ(client.ReadUntilClosed(5000), c.reply) << c.line.size() << " bytes";
        EXPECT_EQ(View().GetGraphType(), c.type) << c.line.size() << " bytes";
    }
}

// Connections that stay silent are closed, so that idle clients cannot pile up.
TEST_F(AppTest, ASilentConnectionIsClosed)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    CInstanceServer server([](const InstanceMessage&) { return 1; }, nullptr, 200);
    ASSERT_TRUE(server.Listen(path));
    CRawClient silent(path), halfLine(path);
    ASSERT_TRUE(silent.connected && halfLine.connected);
    halfLine.Send("1624 ");
    EXPECT_EQ(silent.ReadUntilClosed(3000), "");
    EXPECT_EQ(halfLine.ReadUntilClosed(3000), "");
    EXPECT_EQ(CInstanceServer::kIdleTimeoutMs, 5000) << "a few seconds in the program";
}

// More idle clients than the server serves at once: those beyond the cap are closed
// unanswered, the server keeps to the files it may open and keeps listening, and once the
// clients go a second start finds it.
TEST_F(AppTest, IdleClientsBeyondTheCapAreRefused)
{
    Start();
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    CInstanceServer server([this](const InstanceMessage& m) { return frame->OnInstanceMessage(m); }, nullptr, 60000);
    ASSERT_TRUE(server.Listen(path));
    constexpr int kClients = CInstanceServer::kMaxConnections + 36;
    // Room for the connections served and a few more, not for every client.
    CFileLimit limit(CInstanceServer::kMaxConnections + 16);
    std::vector<std::unique_ptr<CRawClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<CRawClient>(path, limit.Above()));
    ASSERT_TRUE(limit.Lower());
    int nConnected = 0;
    for (auto& client : clients)
        nConnected += client->Connect() ? 1 : 0;
    EXPECT_EQ(nConnected, kClients);
    auto closed = [&] {
        return int(std::count_if(clients.begin(), clients.end(), [](const auto& c) { return c->ClosedByServer(); }));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed() >= kClients - CInstanceServer::kMaxConnections; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(closed(), kClients - CInstanceServer::kMaxConnections) << "the first ones are served";
    EXPECT_TRUE(server.IsListening());
    EXPECT_TRUE(IsSocketFile(path));
    limit.Restore();

    clients.clear();
    frame->showMinimized();
    EXPECT_EQ(SendUntilServed(path, {kMsgActivate, 0}, nullptr), SendResult::Delivered);
    EXPECT_FALSE(frame->isMinimized());
}

// With no file handle to spare, a waiting client stays queued instead of the server closing
// and removing its socket; it is answered once handles are free again.
TEST_F(AppTest, RunningOutOfFileHandlesKeepsTheSocket)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    CInstanceServer server([](const InstanceMessage& m) { return m.id == kMsgSetGraphType ? m.param : 1; });
    ASSERT_TRUE(server.Listen(path));
    CFileLimit limit(0);
    CRawClient waiting(path, limit.Above());
    ASSERT_TRUE(limit.Lower());
    ASSERT_TRUE(waiting.Connect());
    waiting.Send("1624 5\n");
    QTest::qWait(300);
    EXPECT_TRUE(server.IsListening());
    EXPECT_TRUE(IsSocketFile(path));
    limit.Restore();

    EXPECT_EQ(waiting.ReadUntilClosed(5000), "5\n");
    CInstanceServer second([](const InstanceMessage&) { return 0; });
    StartDecision decision = StartDecision::RunHere;
    std::atomic<bool> done{false};
    std::thread starter([&] {
        decision = CSingleInstance(path).Start(second);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    starter.join();
    EXPECT_EQ(decision, StartDecision::HandedOver);
}

// A socket another program listens at is never taken over or removed: not by a second
// server listening at the same path, nor by an earlier server closing after its socket
// file was replaced.
TEST_F(AppTest, ASocketOthersListenAtIsLeftAlone)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    CInstanceServer first([](const InstanceMessage&) { return 1; }), second([](const InstanceMessage&) { return 2; });
    ASSERT_TRUE(first.Listen(path));
    EXPECT_FALSE(second.Listen(path));
    int result = 0;
    EXPECT_EQ(SendWhileServing(path, {kMsgActivate, 0}, &result), SendResult::Delivered);
    EXPECT_EQ(result, 1);

    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_TRUE(second.Listen(path));
    first.Close();
    EXPECT_TRUE(IsSocketFile(path));
    EXPECT_EQ(SendWhileServing(path, {kMsgActivate, 0}, &result), SendResult::Delivered);
    EXPECT_EQ(result, 2);
}

TEST(StartupLimitTest, SoftLimitOnOpenFilesIsRaisedToTheHardOne)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = std::min<rlim_t>(saved.rlim_max, 256);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    CTallyplotApp::RaiseOpenFileLimit();
    rlimit raised{};
    getrlimit(RLIMIT_NOFILE, &raised);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(raised.rlim_cur, saved.rlim_max);
}
