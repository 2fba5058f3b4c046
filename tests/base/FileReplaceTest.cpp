// Writing a file through a temporary file and a rename: links at the path, and signals that
// arrive while the temporary file exists.
#include "base/FileReplace.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/GoldenImage.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

bool Write(const fs::path& p, std::string_view text, std::string* reason = nullptr)
{
    return WriteFileReplacing(p.string(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, reason);
}

// Every name in the folder, links included.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir =
            fs::path(TestOutputPath("file-replace")) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
    }
    fs::path dir;
};

TEST_F(FileReplace, WritesThroughLinksToTheFileTheyName)
{
    struct Case {
        const char* what;
        const char* link;       // the path written, in a/
        const char* pointsTo;   // as the link holds it
        const char* target;     // the file that must get the bytes, under dir
    };
    const Case cases[] = {
        {"a relative link beside its file", "a/l1", "file", "a/file"},
        {"a relative link into another folder", "a/l2", "../b/file", "b/file"},
        {"an absolute link", "a/l3", "ABS", "b/file"},
        {"a link to a link", "a/l4", "l2", "b/file"},
        {"a dangling link creates the file it names", "a/l5", "../b/new", "b/new"},
    };
    WriteText(dir / "a/file", "old");
    WriteText(dir / "b/file", "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pointsTo = std::string(c.pointsTo) == "ABS" ? (dir / "b/file").string() : c.pointsTo;
        fs::create_symlink(pointsTo, dir / c.link);
        ASSERT_TRUE(Write(dir / c.link, c.what));
        EXPECT_TRUE(fs::is_symlink(dir / c.link));
        EXPECT_EQ(fs::read_symlink(dir / c.link).string(), pointsTo);
        EXPECT_EQ(ReadText(dir / c.target), c.what);
    }
    // No temporary file left beside the links or the targets.
    EXPECT_EQ(Names(dir / "a"), (std::set<std::string>{"file", "l1", "l2", "l3", "l4", "l5"}));
    EXPECT_EQ(Names(dir / "b"), (std::set<std::string>{"file", "new"}));
}

TEST_F(FileReplace, ALinkThatCannotBeResolvedChangesNothing)
{
    fs::create_symlink("loop2", dir / "a/loop1");
    fs::create_symlink("loop1", dir / "a/loop2");
    fs::create_symlink("../b/missing/file", dir / "a/nofolder");
    std::string reason;
    EXPECT_FALSE(Write(dir / "a/loop1", "x", &reason));
    EXPECT_EQ(reason, std::strerror(ELOOP));
    EXPECT_FALSE(Write(dir / "a/nofolder", "x", &reason));
    EXPECT_EQ(reason, std::strerror(ENOENT));
    EXPECT_EQ(Names(dir / "a"), (std::set<std::string>{"loop1", "loop2", "nofolder"}));
    EXPECT_TRUE(Names(dir / "b").empty());
}

// The child ends itself with the signal while its temporary file exists.
int g_signal = 0;
void RaiseWhileWriting(const char* tempPath)
{
    if (::access(tempPath, F_OK) != 0)
        ::_exit(90);   // no temporary file: the test would prove nothing
    ::raise(g_signal);
    ::_exit(91);   // the signal did not end the program
}

TEST_F(FileReplace, ASignalDuringTheWriteRemovesTheTemporaryFile)
{
    const struct {
        int signal;
        const char* what;
    } cases[] = {{SIGINT, "Ctrl+C"}, {SIGTERM, "kill"}, {SIGHUP, "the terminal closed"}};
    const fs::path target = dir / "a/image.bmp";
    WriteText(target, "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RemoveTemporaryFileOnSignals();
            g_signal = c.signal;
            SetFileReplaceTestHook(RaiseWhileWriting);
            Write(target, std::string(1 << 20, 'x'));
            ::_exit(92);   // the hook never ran
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(ReadText(target), "old");
        EXPECT_EQ(Names(dir / "a"), (std::set<std::string>{"image.bmp"}));
    }
}

TEST_F(FileReplace, AnIgnoredSignalStaysIgnored)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGHUP, SIG_IGN);   // as nohup leaves it
        RemoveTemporaryFileOnSignals();
        ::raise(SIGHUP);
        // Once a file has been written too (the handlers are set then).
        const bool first = Write(dir / "a/out", "first");
        ::raise(SIGHUP);
        ::_exit(first && Write(dir / "a/out", "new") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(dir / "a/out"), "new");
}

}   // namespace
