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
        std::string line;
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
        {"0 0 tok-1\n", InstanceMessage{kMsgActivate, 0, "tok-1"}},              // a second start's token
        {"2 0 /a%20b%25c%0A\n", InstanceMessage{kMsgOpenFile, 0, "/a b%c\n"}},   // a path, its odd bytes escaped
        {"2 0 %c3%A9\n", InstanceMessage{kMsgOpenFile, 0, "\xC3\xA9"}},          // either case of hex digit
        {"2 0 /a b\n", std::nullopt},                                            // a bare space in the text
        {"2 0 /a%2\n", std::nullopt},                                            // a cut escape
        {"2 0 /a%zz\n", std::nullopt},
        {"2 0 \n", std::nullopt},       // an empty text
        {"1628 0 x\n", std::nullopt},   // a text where the message takes none
        {"2 0 " + std::string(kMaxInstanceText + 1, 'a') + "\n", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseInstanceMessage(c.line), c.message) << c.line;
    EXPECT_EQ(ParseInstanceMessage(FormatInstanceMessage({kMsgSetGraphType, 7})),
              (InstanceMessage{kMsgSetGraphType, 7}));
    // Every byte of a path survives the trip.
    std::string path = "/";
    for (int c = 1; c < 256; ++c)
        path += char(c);
    EXPECT_EQ(ParseInstanceMessage(FormatInstanceMessage({kMsgOpenFile, 0, path})),
              (InstanceMessage{kMsgOpenFile, 0, path}));
}

namespace {

// Sets an environment variable for a scope; nullptr unsets it.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const char* value) : m_name(name), m_bWasSet(qEnvironmentVariableIsSet(name))
    {
        m_saved = qgetenv(name);
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~CScopedEnv()
    {
        if (m_bWasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_bWasSet;
    QByteArray m_saved;
};

}   // namespace

// Each graphical session of a user has its own program: the socket is named by the session.
TEST(InstanceLinkTest, SocketIsKeyedByTheGraphicalSession)
{
    const std::string longName(200, 'w');
    const struct {
        const char* what;
        const char* wayland;
        const char* display;
        std::string name;
    } kCases[] = {
        {"no session", nullptr, nullptr, "tallyplot.socket"},
        {"X11", nullptr, ":0", "tallyplot-:0.socket"},
        {"another X11 display", nullptr, ":1", "tallyplot-:1.socket"},
        {"a screen of a display is its session", nullptr, ":0.1", "tallyplot-:0.socket"},
        {"a remote display", nullptr, "host.example:10.0", "tallyplot-host.example:10.socket"},
        {"Wayland before its X11 server", "wayland-0", ":0", "tallyplot-wayland-0.socket"},
        {"an empty Wayland name", "", ":2", "tallyplot-:2.socket"},
        {"a Wayland socket by path", "/run/user/1000/wayland-1", nullptr,
         "tallyplot-%2Frun%2Fuser%2F1000%2Fwayland-1.socket"},
    };
    for (const auto& c : kCases) {
        CScopedEnv wayland("WAYLAND_DISPLAY", c.wayland), display("DISPLAY", c.display);
        EXPECT_EQ(InstanceSessionName().empty(), c.name == "tallyplot.socket") << c.what;
        EXPECT_TRUE(InstanceSocketPath().ends_with("/" + c.name)) << c.what << ": " << InstanceSocketPath();
    }
    // A long name is shortened to a hash, the same on every call and different for another.
    const std::string a = InstanceSocketName(longName), b = InstanceSocketName(longName + "x");
    EXPECT_LT(a.size(), 40u) << a;
    EXPECT_EQ(a, InstanceSocketName(longName));
    EXPECT_NE(a, b);
}

// tallyplot-send reaches the program of its own session only.
TEST_F(AppTest, TheSendCommandFindsTheProgramOfItsSession)
{
    Start();
    CScopedEnv wayland("WAYLAND_DISPLAY", nullptr), display("DISPLAY", ":7");
    CInstanceServer server([this](const InstanceMessage& m) { return frame->OnInstanceMessage(m); });
    ASSERT_TRUE(server.Listen(InstanceSocketPath()));
    const struct {
        const char* display;
        int exitCode;
    } kCases[] = {
        {":7", 0},     // this session
        {":7.1", 0},   // another screen of it
        {":8", 1},     // another session: no program there
    };
    for (const auto& c : kCases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", c.display);
        environment.remove("WAYLAND_DISPLAY");
        process.setProcessEnvironment(environment);
        process.start(TALLYPLOT_SEND_PROGRAM, {"type", "3"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.display;
    }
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
    EXPECT_EQ(fallback, tmp.path().toStdString() + "/tallyplot-" + std::to_string(geteuid()) + "/" +
                            InstanceSocketName(InstanceSessionName()));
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

// The second start's activation token goes with its hand-over (a Wayland compositor raises a
// window only for one), and a file it was given goes after it.
TEST_F(AppTest, SecondStartHandsOverItsTokenAndFile)
{
    Start();
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    const QString table = dir.filePath("sales table.tsv");
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Month\tSales\nJan\t3\nFeb\t5\n");
    file.close();

    std::vector<InstanceMessage> received;
    CInstanceServer first([&](const InstanceMessage& m) {
        received.push_back(m);
        return frame->OnInstanceMessage(m);
    });
    ASSERT_TRUE(first.Listen(path));
    CInstanceServer second([](const InstanceMessage&) { return 0; });
    auto startSecond = [&](const std::string& token, const std::string& handed) {
        StartDecision decision = StartDecision::RunHere;
        std::atomic<bool> done{false};
        std::thread starter([&] {
            decision = CSingleInstance(path, token, handed).Start(second);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        starter.join();
        QCoreApplication::processEvents();
        return decision;
    };

    EXPECT_EQ(startSecond("kwin-42_ab.c", ""), StartDecision::HandedOver);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (InstanceMessage{kMsgActivate, 0, "kwin-42_ab.c"}));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) << "a token is used once";

    received.clear();
    EXPECT_EQ(startSecond("", table.toStdString()), StartDecision::HandedOver);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (InstanceMessage{kMsgActivate, 0}));
    EXPECT_EQ(received[1], (InstanceMessage{kMsgOpenFile, 0, table.toStdString()}));
    ASSERT_TRUE(View().HasData());
    EXPECT_EQ(View().GetDataTable().GetRowCount(), 3);
    EXPECT_TRUE(platform.messages.empty());
}

// The receiver takes a handed path only as an absolute path to a regular file it can read;
// the start that sent anything else is told, and the window's table stays.
TEST_F(AppTest, AHandedPathIsCheckedByTheReceiver)
{
    Start();
    PasteText("a\t1\nb\t2");
    QTemporaryDir dir;
    const std::string path = dir.filePath("tallyplot.socket").toStdString();
    const std::string folder = dir.path().toStdString();
    ASSERT_EQ(mkfifo((folder + "/pipe.csv").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder + "/zero.csv").c_str()), 0);
    QFile(QString::fromStdString(folder + "/ok.csv")).open(QIODevice::WriteOnly);
    CInstanceServer server([this](const InstanceMessage& m) { return frame->OnInstanceMessage(m); });
    ASSERT_TRUE(server.Listen(path));
    const struct {
        const char* what;
        std::string path;
    } kCases[] = {
        {"a relative path", "ok.csv"},
        {"a missing file", folder + "/missing.csv"},
        {"a folder", folder},
        {"a named pipe, which would hold the window", folder + "/pipe.csv"},
        {"a link to a device", folder + "/zero.csv"},
    };
    for (const auto& c : kCases) {
        int result = -1;
        EXPECT_EQ(SendWhileServing(path, {kMsgOpenFile, 0, c.path}, &result), SendResult::Delivered) << c.what;
        EXPECT_EQ(result, 0) << c.what;
        QCoreApplication::processEvents();
        EXPECT_EQ(View().GetDataTable().GetRowCount(), 2) << c.what;
    }
    EXPECT_TRUE(platform.messages.empty());

    CInstanceServer second([](const InstanceMessage&) { return 0; });
    StartDecision decision = StartDecision::RunHere;
    std::atomic<bool> done{false};
    std::thread starter([&] {
        decision = CSingleInstance(path, "", folder + "/missing.csv").Start(second);
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    starter.join();
    EXPECT_EQ(decision, StartDecision::FileRefused);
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

// A line longer than a message may be is refused whole: "1624 " and zeros are the first
// kMaxInstanceLine bytes of a line whose number ends in 7, which must not switch to graph type 0.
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
        {"1624 " + std::string(kMaxInstanceLine - 5, '0') + "7\n", "0\n", 3},   // 2 bytes over: refused
        {"1624 " + std::string(kMaxInstanceLine - 7, '0') + "7\n", "1\n", 7},   // the longest line: taken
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
