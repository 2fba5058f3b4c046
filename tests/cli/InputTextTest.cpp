// Reading the renderer's input: whole files, and no further than the import's limit however
// long or endless the input is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "InputText.h"
#include "support/GoldenImage.h"

namespace fs = std::filesystem;

namespace {

// Files go into the shared test output folder; a file of the same name is overwritten, and the
// full path is returned for the case table.
fs::path WriteFile(const std::string& name, const std::string& bytes)
{
    const fs::path dir = fs::path(TestOutputPath("input-text"));
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
}

TEST(ReadInputText, StopsAtTheLimitOfWhatTheImportTakes)
{
    const std::string e = "\xC3\xA9";   // é: two bytes, one unit
    // The limit passed below is 1000 units: a trailing CR LF is not counted against it, so 1000 x
    // with CR LF passes while 1001 x with CR LF is too large, and /dev/zero must stop at the limit
    // too.
    const struct {
        const char* what;
        std::string path;
        InputRead result;
        size_t length;   // of the text read, when Ok
    } kCases[] = {
        {"an endless device", "/dev/zero", InputRead::TooLarge, 0},
        {"at the limit", WriteFile("at.txt", std::string(1000, 'x')).string(), InputRead::Ok, 1000},
        {"a final line break is dropped", WriteFile("break.txt", std::string(1000, 'x') + "\r\n").string(),
         InputRead::Ok, 1002},
        {"one unit over", WriteFile("over.txt", std::string(1001, 'x') + "\r\n").string(), InputRead::TooLarge, 0},
        {"two-byte characters count once", WriteFile("wide.txt", [&] {
             std::string s;
             // 1000 two-byte characters make 2000 bytes but only 1000 units, so they fit the limit
             // exactly.
             for (int i = 0; i < 1000; ++i)
                 s += e;
             return s;
         }()).string(), InputRead::Ok, 2000},
        {"a folder", fs::temp_directory_path().string(), InputRead::Failed, 0},
        {"no such file", "/nonexistent/cells.tsv", InputRead::Failed, 0},
    };
    for (const auto& c : kCases) {
        // The text and the reason are new for each case, so nothing read or reported earlier can
        // carry over.
        CInputText text;
        std::string reason;
        EXPECT_EQ(ReadInputText(c.path, 1000, text, reason), c.result) << c.what;
        if (c.result == InputRead::Ok) {
            EXPECT_EQ(text.View().size(), c.length) << c.what;
        } else {
            // Any result but Ok must leave the text empty and give a reason that names the path.
            EXPECT_TRUE(text.View().empty()) << c.what;
            EXPECT_NE(reason.find(c.path), std::string::npos) << c.what << ": " << reason;
        }
    }
}

}  // namespace
