// Reading a table's bytes: whole regular files, no further than the limit however long or
// endless the input is, and never a wait on something that is not a file.
#include "data/InputText.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/GoldenImage.h"

namespace fs = std::filesystem;

namespace {

// Creates the folder on every call, so each file written below can rely on it existing.
fs::path TestFolder()
{
    const fs::path dir = fs::path(TestOutputPath("input-text"));
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps the length exactly that of bytes, and the temporary stream is closed at the
// end of the statement, so the file is complete before its path is read.
fs::path WriteFile(const std::string& name, const std::string& bytes)
{
    const fs::path path = TestFolder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(ReadInputText, ReadsRegularFilesUpToTheLimitAndRefusesTheRest)
{
    const fs::path fifo = TestFolder() / "cells.fifo";
    // mkfifo fails on a path that already exists, so a pipe left by an earlier run is removed
    // first.
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string path;
        InputRead result;
        size_t length;   // of the bytes read, when Ok
    } kCases[] = {
        {"at the limit", WriteFile("at.txt", std::string(1000, 'x')).string(), InputRead::Ok, 1000},
        {"one byte over: refused unread", WriteFile("over.txt", std::string(1001, 'x')).string(), InputRead::TooLarge,
         0},
        {"an empty file", WriteFile("empty.txt", "").string(), InputRead::Ok, 0},
        // Neither endless nor blocking input is read at all.
        {"an endless device", "/dev/zero", InputRead::Failed, 0},
        {"a named pipe with no writer", fifo.string(), InputRead::Failed, 0},
        {"a folder", fs::temp_directory_path().string(), InputRead::Failed, 0},
        {"no such file", "/nonexistent/cells.tsv", InputRead::Failed, 0},
    };
    // With a limit of 1000, the 1000-byte file is read whole and the 1001-byte one is refused;
    // every refusal must leave the text empty and give a reason.
    for (const auto& c : kCases) {
        CInputText text;
        std::string reason;
        EXPECT_EQ(ReadInputText(c.path, 1000, text, reason), c.result) << c.what;
        if (c.result == InputRead::Ok) {
            EXPECT_EQ(text.View().size(), c.length) << c.what;
        } else {
            EXPECT_TRUE(text.View().empty()) << c.what;
            EXPECT_FALSE(reason.empty()) << c.what;
        }
    }
    CInputText text;
    std::string reason;
    // The pipe and the device fail with the same reason text, since neither is a regular file.
    ReadInputText(fifo.string(), 1000, text, reason);
    EXPECT_EQ(reason, "Not a regular file (a device, pipe or socket)");
    ReadInputText("/dev/zero", 1000, text, reason);
    EXPECT_EQ(reason, "Not a regular file (a device, pipe or socket)");
}

TEST(ReadInputText, StopsWhenCancelled)
{
    // The flag is already set before the call, so even a three-byte file comes back Cancelled and
    // leaves no text.
    const std::atomic<bool> cancel{true};
    CInputText text;
    std::string reason;
    EXPECT_EQ(ReadInputText(WriteFile("cancel.txt", "1\t2").string(), 1000, text, reason, &cancel),
              InputRead::Cancelled);
    EXPECT_TRUE(text.View().empty());
}

}   // namespace
