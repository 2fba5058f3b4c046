// tallyplot-render run as a program: exit codes, messages and the files it leaves.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/BmpReader.h"
#include "support/GoldenImage.h"

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(TestOutputPath("render-command")) /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The user's store must not colour the results: point it at an empty folder.
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }

    fs::path Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    // Runs the renderer with args, optionally feeding text on standard input; returns the exit code.
    int Run(const std::vector<std::string>& args, const std::string* input = nullptr)
    {
        std::string cmd = Quote(TALLYPLOT_RENDER_EXE);
        for (const std::string& a : args)
            cmd += " " + Quote(a);
        if (input)
            cmd += " < " + Quote(Write("stdin.txt", *input).string());
        cmd += " > " + Quote((dir / "stdout.txt").string()) + " 2> " + Quote((dir / "stderr.txt").string());
        const int status = std::system(cmd.c_str());
        out = ReadText(dir / "stdout.txt");
        err = ReadText(dir / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::optional<BmpFile> ReadOutput(const std::string& name) { return ReadBmp(ReadFileBytes((dir / name).c_str())); }

    fs::path dir;
    std::string out, err;
    const std::string table = "120\t95\t60\n135\t110\t72\n150\t98\t88\n170\t125\t95\n";
};

TEST_F(RenderCommand, EveryBitmapDepthHasTheImageRectangleSize)
{
    const fs::path in = Write("in.tsv", table);
    struct Case {
        int depth;
        size_t rowBytes;
        size_t tableBytes;
    } cases[] = {{1, 60, 8}, {2, 120, 16}, {4, 240, 64}, {8, 480, 1024}, {24, 1440, 0}};
    for (const Case& c : cases) {
        const std::string name = "d" + std::to_string(c.depth) + ".bmp";
        ASSERT_EQ(Run({"-t", "column", "--depth", std::to_string(c.depth), "-o", (dir / name).string(), in.string()}),
                  0)
            << err;
        std::optional<BmpFile> bmp = ReadOutput(name);
        ASSERT_TRUE(bmp) << name;
        EXPECT_EQ(bmp->width, 479);
        EXPECT_EQ(bmp->height, 178);
        EXPECT_EQ(bmp->bitsPerPixel, c.depth);
        EXPECT_EQ(bmp->fileSize, 14 + 40 + c.tableBytes + c.rowBytes * 178) << name;
        EXPECT_EQ(bmp->pixelOffset, 14 + 40 + c.tableBytes) << name;
    }
    // A .2bp file is the 2-bit grey bitmap whatever --depth says by default.
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "g.2bp").string(), in.string()}), 0) << err;
    EXPECT_EQ(ReadOutput("g.2bp")->bitsPerPixel, 2);
    EXPECT_EQ(ReadOutput("g.2bp")->fileSize, 14u + 40 + 16 + 120 * 178);
}

TEST_F(RenderCommand, PngMatchesTheTwentyFourBitBitmap)
{
    const fs::path in = Write("in.tsv", table);
    ASSERT_EQ(Run({"-t", "column", "-o", (dir / "a.png").string(), in.string()}), 0) << err;
    ASSERT_EQ(Run({"-t", "column", "--depth", "24", "-o", (dir / "a.bmp").string(), in.string()}), 0) << err;
    std::optional<Bitmap> png = ReadTestPng((dir / "a.png").string());
    ASSERT_TRUE(png);
    EXPECT_TRUE(*png == ReadOutput("a.bmp")->image);
    EXPECT_TRUE(MatchesGolden(*png, "column-grouped"));   // the same graph as the painter's golden
}

TEST_F(RenderCommand, StandardInputAndTheFinalLineBreak)
{
    const std::string withBreak = "1\t2\r\n3\t4\r\n", withoutBreak = "1\t2\n3\t4";
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "a.png").string(), "-"}, &withBreak), 0) << err;
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "b.png").string()}, &withoutBreak), 0) << err;
    EXPECT_EQ(ReadText(dir / "a.png"), ReadText(dir / "b.png"));
}

TEST_F(RenderCommand, CsvFilesDrawTheSameGraphAsTsv)
{
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "tsv.png").string(), Write("in.tsv", table).string()}), 0) << err;
    // Semicolons, quotes, a byte-order mark and CR LF rows: still the same cells.
    const std::string csv = "\xEF\xBB\xBF\"120\";95;60\r\n135;\"110\";72\r\n150;98;88\r\n170;125;95\r\n";
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "csv.png").string(), Write("in.csv", csv).string()}), 0) << err;
    EXPECT_EQ(ReadText(dir / "csv.png"), ReadText(dir / "tsv.png"));
    // --format wins over the name, and reads standard input too.
    ASSERT_EQ(Run({"-t", "1", "--format", "csv", "-o", (dir / "txt.png").string(), Write("in.txt", csv).string()}), 0);
    EXPECT_EQ(ReadText(dir / "txt.png"), ReadText(dir / "tsv.png"));
    ASSERT_EQ(Run({"-t", "1", "--format", "csv", "-o", (dir / "stdin.png").string()}, &csv), 0) << err;
    EXPECT_EQ(ReadText(dir / "stdin.png"), ReadText(dir / "tsv.png"));

    // An unterminated quote is an error naming the file and the line, and writes nothing.
    const fs::path bad = Write("bad.csv", "1,2\n\"3,4\n5,6\n");
    EXPECT_EQ(Run({"-t", "1", "-o", (dir / "bad.png").string(), bad.string()}), 1);
    EXPECT_NE(err.find(bad.string() + ": line 2: a quoted cell is not closed"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

// A heading row and a name column are labels: with the legend (which names the series) left
// out, the graph is exactly that of the numbers alone. Under --labels off (or the stored
// Labels=0) the labels are data again, read as 0 as before, legend and all.
TEST_F(RenderCommand, HeadingsAreLabelsUnlessLabelsAreOff)
{
    const std::string numbers = "120\t95\t60\n135\t110\t72\n150\t98\t88\n";
    const std::string labelled = "Region\tJan\tFeb\tMar\nNorth\t120\t95\t60\nSouth\t135\t110\t72\nEast\t150\t98\t88\n";
    const std::string zeros = "0\t0\t0\t0\n0\t120\t95\t60\n0\t135\t110\t72\n0\t150\t98\t88\n";
    const std::string headingsOnly = "Jan\tFeb\tMar\n120\t95\t60\n135\t110\t72\n150\t98\t88\n";
    const std::string namesOnly = "North\t120\t95\t60\nSouth\t135\t110\t72\nEast\t150\t98\t88\n";
    // Each type's default options without the legend.
    const std::vector<std::pair<std::string, std::string>> types = {
        {"column", "Column/Options=0x57"}, {"line", "Line/Options=0x687"},       {"pie", "Pie/Options=0x191"},
        {"bar", "Bar/Options=0x54"},       {"scatter", "Scatter/Options=0x687"},
    };
    for (const auto& entry : types) {
        // Named, not bound: clang 14 cannot capture a structured binding in the lambda below.
        const std::string& type = entry.first;
        const std::string& noLegend = entry.second;
        SCOPED_TRACE(type);
        const auto draw = [&](const std::string& name, const std::string& cells, std::vector<std::string> args) {
            const std::string file = type + "-" + name;
            args.insert(args.end(),
                        {"-t", type, "-o", (dir / (file + ".bmp")).string(), Write(file + ".tsv", cells).string()});
            EXPECT_EQ(Run(args), 0) << err;
            return ReadText(dir / (file + ".bmp"));
        };
        const std::string plain = draw("numbers", numbers, {"--set", noLegend});
        ASSERT_FALSE(plain.empty());
        // The category axes show the name column's names where the numbers stood; the pie
        // (without data labels) and the scatter draw no category names.
        const bool axisNames = type == "column" || type == "line" || type == "bar";
        const std::string named = draw("labelled", labelled, {"--set", noLegend});
        if (axisNames)
            EXPECT_NE(named, plain);
        else
            EXPECT_EQ(named, plain);
        EXPECT_EQ(
            draw("labelled-auto", labelled, {"--labels", "auto", "--set", "Preferences/Labels=0", "--set", noLegend}),
            named);
        EXPECT_EQ(draw("headings", headingsOnly, {"--set", noLegend}), plain);
        EXPECT_EQ(draw("names", namesOnly, {"--set", noLegend}), named);
        const std::string asData = draw("zeros", zeros, {});
        EXPECT_NE(asData, draw("numbers-legend", numbers, {}));
        EXPECT_EQ(draw("off", labelled, {"--labels", "off"}), asData);
        EXPECT_EQ(draw("off-set", labelled, {"--set", "Preferences/Labels=0"}), asData);
    }
    // The types with a text column of their own keep it: only the heading row goes.
    for (const std::string type : {"descbar", "stock"}) {
        SCOPED_TRACE(type);
        const std::string withHeading = "Day\tHigh\tLow\tClose\n2024-01-15\t12\t9\t10\n2024-01-16\t13\t10\t12\n";
        const std::string without = "2024-01-15\t12\t9\t10\n2024-01-16\t13\t10\t12\n";
        const auto draw = [&](const std::string& name, const std::string& cells) {
            const std::string file = type + "-" + name;
            EXPECT_EQ(Run({"-t", type, "-o", (dir / (file + ".bmp")).string(), Write(file + ".tsv", cells).string()}),
                      0)
                << err;
            return ReadText(dir / (file + ".bmp"));
        };
        EXPECT_EQ(draw("heading", withHeading), draw("plain", without));
    }
}

// Empty cells: --empty zero (or EmptyCells=0) draws what a 0 in each draws, byte for byte, as
// before; --empty gap (or EmptyCells=1) leaves them out, which a pie draws as a zero slice.
TEST_F(RenderCommand, EmptyCellsAsZeroOrGaps)
{
    // Value labels, so that a 0's flat bar on the zero line shows by its label.
    const auto draw = [this](const std::string& name, const std::string& type, const std::string& cells,
                             std::vector<std::string> args) {
        args.insert(args.end(), {"--set", "Column/Options=0x25F", "-t", type, "-o", (dir / (name + ".bmp")).string(),
                                 Write(name + ".tsv", cells).string()});
        EXPECT_EQ(Run(args), 0) << err;
        return ReadText(dir / (name + ".bmp"));
    };
    const std::string holes = "120\t95\t60\n135\t\t72\n150\t110\t \n128\t102\n";   // the last row short
    const std::string zeros = draw("zeros", "column", "120\t95\t60\n135\t0\t72\n150\t110\t0\n128\t102\t0\n", {});
    EXPECT_EQ(draw("zero", "column", holes, {"--empty", "zero"}), zeros);
    EXPECT_EQ(draw("zero-set", "column", holes, {"--set", "Preferences/EmptyCells=0"}), zeros);
    EXPECT_EQ(draw("zero-over-set", "column", holes, {"--set", "Preferences/EmptyCells=1", "--empty", "zero"}), zeros);
    const std::string gaps = draw("gap", "column", holes, {"--empty", "gap"});
    EXPECT_TRUE(gaps != zeros);
    EXPECT_EQ(draw("gap-set", "column", holes, {"--set", "Preferences/EmptyCells=1"}), gaps);

    const std::string slices = "12\t\t30\t 0\t8\n";
    const std::string pie = draw("pie-zeros", "pie", "12\t0\t30\t0\t8\n", {"--set", "Pie/Options=0x33"});
    EXPECT_EQ(draw("pie-gap", "pie", slices, {"--empty", "gap", "--set", "Pie/Options=0x33"}), pie);
}

// Numbers as shown by default; the old rule and a forced mark one option (or setting) away.
// Each graph is compared with the one drawn from the same numbers written plainly.
TEST_F(RenderCommand, NumbersAsShownPlainOrWithAForcedMark)
{
    setenv("LC_ALL", "C", 1);   // a locale that cannot tell: the table alone decides
    const auto draw = [this](const std::string& name, const std::string& cells, std::vector<std::string> args) {
        args.insert(args.end(),
                    {"-t", "column", "-o", (dir / (name + ".bmp")).string(), Write(name + ".tsv", cells).string()});
        EXPECT_EQ(Run(args), 0) << err;
        return ReadText(dir / (name + ".bmp"));
    };
    const std::string german = "1.234,5\t($2.000,25)\n2.000\t12%\n";
    EXPECT_EQ(draw("shown", german, {}), draw("shown-ref", "1234.5\t-2000.25\n2000\t12\n", {}));
    const std::string plain = draw("plain-ref", "1.234\t0\n2.000\t12\n", {});
    EXPECT_EQ(draw("plain", german, {"--numbers", "plain"}), plain);
    EXPECT_EQ(draw("plain-set", german, {"--set", "Preferences/Numbers=0"}), plain);
    EXPECT_EQ(draw("shown-over-set", german, {"--set", "Preferences/Numbers=0", "--numbers", "shown"}),
              draw("shown-ref2", "1234.5\t-2000.25\n2000\t12\n", {}));

    const std::string ambiguous = "1,200\t3,400\n";
    EXPECT_EQ(draw("undecided", ambiguous, {}), draw("point-ref", "1200\t3400\n", {}));
    const std::string comma = draw("comma-ref", "1.2\t3.4\n", {});
    EXPECT_EQ(draw("comma", ambiguous, {"--decimal", "comma"}), comma);
    // A German session settles what the cells cannot, installed or not; the cells still win.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(draw("german", ambiguous, {}), comma);
    EXPECT_EQ(draw("german-point", "1,200\t2.5\n", {}), draw("german-point-ref", "1200\t2.5\n", {}));
    EXPECT_EQ(draw("german-forced", ambiguous, {"--decimal", "point"}), draw("point-ref2", "1200\t3400\n", {}));
    unsetenv("LC_ALL");
}

TEST_F(RenderCommand, SpreadsheetCapturesDrawTheWorkbooksNumbers)
{
    // Calc's saves of one workbook under two locales, and its exact values. Stacked columns with
    // labels: each total label shows a row's sum to the last digit, so any cell read wrong shows.
    const std::string fixtures = std::string(TALLYPLOT_FIXTURES_DIR) + "/spreadsheet/";
    const std::vector<std::string> captures = {"en_US-comma.csv",   "en_US-semicolon.csv", "en_US-tab.txt",
                                               "en_US-unicode.txt", "de_DE-comma.csv",     "de_DE-semicolon.csv",
                                               "de_DE-tab.txt",     "de_DE-unicode.txt"};
    const std::vector<std::string> graph = {"-t", "1", "--set", "Column/Options=0x35F"};
    const char* const oldLocale = std::getenv("LC_ALL");
    const std::string savedLocale = oldLocale ? oldLocale : "";
    // The renderer's locale is the fallback mark; each of these tables settles its own.
    for (const std::string locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        setenv("LC_ALL", locale.c_str(), 1);
        const fs::path out = dir / locale;
        std::vector<std::string> args = graph;
        args.insert(args.end(), {"-o", out.string() + "/", fixtures + "values.tsv"});
        for (const std::string& capture : captures)
            args.push_back(fixtures + capture);
        ASSERT_EQ(Run(args), 0) << err;
        const std::string exact = ReadText(out / "values.png");
        ASSERT_FALSE(exact.empty());
        for (const std::string& capture : captures)
            EXPECT_EQ(ReadText(out / fs::path(capture).replace_extension(".png")), exact)
                << capture << " under " << locale;
    }
    if (oldLocale)
        setenv("LC_ALL", savedLocale.c_str(), 1);
    else
        unsetenv("LC_ALL");

    // The old rule reads `1,234.50` as 1: another graph, so the comparison above can fail.
    std::vector<std::string> plain = graph;
    plain.insert(plain.end(), {"--numbers", "plain", "-o", (dir / "plain.png").string(), fixtures + "en_US-comma.csv"});
    ASSERT_EQ(Run(plain), 0) << err;
    EXPECT_NE(ReadText(dir / "plain.png"), ReadText(dir / "en_US.UTF-8" / "values.png"));
}

TEST_F(RenderCommand, ManyInputsIntoAFolderReportEachFailureAndExitWithTheWorst)
{
    const fs::path a = Write("a.tsv", table);
    const fs::path b = Write("b.csv", "1,2\n3,4\n");
    const fs::path bad = Write("bad.csv", "1,\"2\n");
    // A pipe no one writes to and an endless device, which once held the batch for ever.
    const fs::path pipe = dir / "pipe.tsv", zero = dir / "zero.tsv";
    fs::remove(pipe);
    fs::remove(zero);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);
    const fs::path book = Write("book.xlsx", std::string("PK\x03\x04\x14\x00", 6));   // a broken workbook
    const fs::path out = dir / "out";                                                 // made by the run
    ASSERT_EQ(Run({"-t", "1", "-o", out.string() + "/", a.string(), (dir / "missing.tsv").string(), pipe.string(),
                   zero.string(), book.string(), b.string(), bad.string()}),
              1);
    EXPECT_TRUE(ReadTestPng((out / "a.png").string()));
    EXPECT_TRUE(ReadTestPng((out / "b.png").string()));
    EXPECT_FALSE(fs::exists(out / "missing.png"));
    EXPECT_FALSE(fs::exists(out / "bad.png"));
    EXPECT_NE(err.find("missing.tsv"), std::string::npos) << err;
    EXPECT_NE(err.find("bad.csv: line 1"), std::string::npos) << err;
    EXPECT_NE(err.find("pipe.tsv: Not a regular file"), std::string::npos) << err;
    EXPECT_NE(err.find("zero.tsv: Not a regular file"), std::string::npos) << err;
    EXPECT_NE(err.find("book.xlsx: not a spreadsheet workbook this program reads"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out / "book.png"));
    // The same image as a run of its own.
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "alone.png").string(), a.string()}), 0);
    EXPECT_EQ(ReadText(out / "a.png"), ReadText(dir / "alone.png"));

    // A file that cannot be written is worse than one that cannot be read, and the rest still render.
    fs::create_directories(dir / "out2" / "b.bmp");   // a folder where b's image should go
    ASSERT_EQ(Run({"-t", "1", "--format-out", "bmp", "-o", (dir / "out2").string() + "/",
                   (dir / "missing.tsv").string(), b.string(), a.string()}),
              3);
    EXPECT_NE(err.find("Unable to save bitmap image to specified file."), std::string::npos) << err;
    std::optional<BmpFile> bmp = ReadBmp(ReadFileBytes((dir / "out2" / "a.bmp").c_str()));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->bitsPerPixel, 4);

    // Every file fine: 0; and two inputs that would make the same image are refused before any work.
    EXPECT_EQ(Run({"-t", "1", "-o", (dir / "out3").string() + "/", a.string(), b.string()}), 0) << err;
    EXPECT_EQ(Run({"-t", "1", "-o", (dir / "out4").string() + "/", a.string(), Write("a.csv", "1").string()}), 2);
    EXPECT_NE(err.find("out4/a.png"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out4"));
}

TEST_F(RenderCommand, ScaleMakesEveryPixelABlock)
{
    const fs::path in = Write("in.tsv", table);
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "one.png").string(), in.string()}), 0) << err;
    ASSERT_EQ(Run({"-t", "1", "--scale", "3", "-o", (dir / "three.png").string(), in.string()}), 0) << err;
    std::optional<Bitmap> one = ReadTestPng((dir / "one.png").string());
    std::optional<Bitmap> three = ReadTestPng((dir / "three.png").string());
    ASSERT_TRUE(one && three);
    ASSERT_EQ(three->width, 3 * 479);
    ASSERT_EQ(three->height, 3 * 178);
    for (int y = 0; y < three->height; ++y)
        for (int x = 0; x < three->width; ++x)
            ASSERT_EQ(three->At(x, y), one->At(x / 3, y / 3)) << x << "," << y;
    EXPECT_EQ(Run({"--scale", "8", "--size", "8192x8192", "-o", (dir / "huge.png").string(), in.string()}), 2);
    EXPECT_NE(err.find("--scale"), std::string::npos) << err;
}

TEST_F(RenderCommand, RangesSetTheValueAxis)
{
    const fs::path in = Write("in.tsv", table);
    const fs::path xy = Write("xy.tsv", "1\t10\n2\t30\n3\t20\n");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exit;
        const char* mentions;
    } cases[] = {
        {"column", {"-t", "column", "--range", "0:400"}, 0, ""},
        {"bar, negative minimum", {"-t", "bar", "--range=-100:400"}, 0, ""},
        {"descriptive bar", {"-t", "descbar", "--range", "0:1e3"}, 0, ""},
        {"line", {"-t", "line", "--range", "50:250"}, 0, ""},
        {"scatter, both axes", {"-t", "scatter", "--xrange", "0:5", "--yrange", "0:50"}, 0, ""},
        {"scatter, --range as the Y axis", {"-t", "scatter", "--xrange", "0:5", "--range", "0:50"}, 0, ""},
        {"scatter needs both", {"-t", "scatter", "--xrange", "0:5"}, 2, "--xrange"},
        {"a pie has no value axis", {"-t", "pie", "--range", "0:5"}, 2, "--range"},
        {"the scatter's axes only", {"-t", "column", "--yrange", "0:5"}, 2, "--yrange"},
        {"reversed", {"-t", "column", "--range", "400:0"}, 2, "--range"},
        {"not numbers", {"-t", "column", "--range", "a:b"}, 2, "--range"},
    };
    ASSERT_EQ(Run({"-t", "column", "-o", (dir / "auto.png").string(), in.string()}), 0);
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        const fs::path output = dir / "ranged.png";
        fs::remove(output);
        for (const std::string& a :
             {std::string("-o"), output.string(), c.args[1] == "scatter" ? xy.string() : in.string()})
            args.push_back(a);
        ASSERT_EQ(Run(args), c.exit) << c.what << ": " << err;
        if (c.exit == 0) {
            EXPECT_TRUE(ReadTestPng(output.string())) << c.what;
        } else {
            EXPECT_NE(err.find(c.mentions), std::string::npos) << c.what << ": " << err;
            EXPECT_FALSE(fs::exists(output)) << c.what;
        }
    }
    // The range is used: a wider range draws the same columns shorter.
    ASSERT_EQ(Run({"-t", "column", "--range", "0:200", "-o", (dir / "200.png").string(), in.string()}), 0);
    ASSERT_EQ(Run({"-t", "column", "--range", "0:2000", "-o", (dir / "2000.png").string(), in.string()}), 0);
    std::optional<Bitmap> narrow = ReadTestPng((dir / "200.png").string());
    std::optional<Bitmap> wide = ReadTestPng((dir / "2000.png").string());
    ASSERT_TRUE(narrow && wide);
    auto white = [](const Bitmap& b) { return std::count(b.pixels.begin(), b.pixels.end(), kWhite); };
    EXPECT_GT(white(*wide), white(*narrow) + 2000);
}

TEST_F(RenderCommand, SizeTargetAndSettingsOverrides)
{
    const fs::path in = Write("in.tsv", table);
    ASSERT_EQ(Run({"-t", "1", "--size", "300x100", "--target", "640x480", "-o", (dir / "a.bmp").string(), in.string()}),
              0);
    EXPECT_EQ(ReadOutput("a.bmp")->width, 299);
    EXPECT_EQ(ReadOutput("a.bmp")->height, 98);
    ASSERT_EQ(Run({"-t", "1", "--set", "Preferences/Width=0x100", "-o", (dir / "b.bmp").string(), in.string()}), 0);
    EXPECT_EQ(ReadOutput("b.bmp")->width, 255);
    const fs::path ini = Write("settings.ini", "[Preferences]\nWidth=200\nHeight=100\nType=1\n");
    ASSERT_EQ(Run({"--settings", ini.string(), "-o", (dir / "c.bmp").string(), in.string()}), 0) << err;
    EXPECT_EQ(ReadOutput("c.bmp")->width, 199);
    EXPECT_EQ(ReadOutput("c.bmp")->height, 98);
}

TEST_F(RenderCommand, NeverWritesTheSettingsStore)
{
    const std::string settings = "[Column]\nOptions=351\n";
    const fs::path ini = Write("settings.ini", settings);
    ASSERT_EQ(Run({"--settings", ini.string(), "-t", "1", "--set", "Preferences/Title=Changed", "-o",
                   (dir / "a.bmp").string(), Write("in.tsv", table).string()}),
              0);
    EXPECT_EQ(ReadText(ini), settings);
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "b.bmp").string(), (dir / "in.tsv").string()}), 0);
    EXPECT_FALSE(fs::exists(dir / "config"));   // the user's store was read, never created
}

TEST_F(RenderCommand, ATypeWithoutAGraphFailsWithTheEngineMessage)
{
    // A stored type outside 1..7 has no graph object, as after an outside edit of the store.
    const fs::path in = Write("in.tsv", table);
    const fs::path ini = Write("settings.ini", "[Preferences]\nType=8\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"--set past the last type", {"--set", "Preferences/Type=9"}},
        {"--set zero", {"--set", "Preferences/Type=0"}},
        {"--set negative", {"--set", "Preferences/Type=-1"}},
        {"a stored type", {"--settings", ini.string()}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", (dir / "a.png").string(), in.string()});
        EXPECT_EQ(Run(args), 1) << c.what;
        EXPECT_EQ(err.find("Error. Plot engine not installed.\n"), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find("Preferences/Type is"), std::string::npos) << c.what << ": " << err;
        EXPECT_FALSE(fs::exists(dir / "a.png")) << c.what;
    }
    EXPECT_EQ(Run({"--set", "Preferences/Type=9", "-o", (dir / "out/").string(), in.string()}), 1);
    EXPECT_FALSE(fs::exists(dir / "out"));   // nothing made for the images that cannot be drawn
    // -t chooses a drawable type whatever is stored.
    EXPECT_EQ(Run({"--settings", ini.string(), "-t", "1", "-o", (dir / "a.png").string(), in.string()}), 0) << err;
}

TEST_F(RenderCommand, UnknownSettingsAreWarnedOfAndIgnored)
{
    const fs::path in = Write("in.tsv", table);
    ASSERT_EQ(Run({"-t", "1", "--set", "Column/Options=0x35F", "--set", "Preferences/Title=T", "--set",
                   "Preferences/XaxisLabel=X", "-o", (dir / "a.png").string(), in.string()}),
              0);
    EXPECT_EQ(err, "");   // every name a record reads is known, the shared titles too
    ASSERT_EQ(Run({"-t", "1", "--set", "Colum/Options=1", "--set", "Column/Optons=1", "-o", (dir / "b.png").string(),
                   in.string()}),
              0);
    EXPECT_EQ(err, "tallyplot-render: warning: --set Colum/Options: no settings group 'Colum'; ignored\n"
                   "tallyplot-render: warning: --set Column/Optons: no setting 'Optons' in group 'Column'; ignored\n");
    EXPECT_TRUE(fs::exists(dir / "b.png"));
}

TEST_F(RenderCommand, AnOutputLinkKeepsPointingAtTheNewImage)
{
    const fs::path in = Write("in.tsv", table);
    fs::create_directory(dir / "images");
    const fs::path target = Write("images/graph.png", "old");
    fs::create_symlink("images/graph.png", dir / "latest.png");
    ASSERT_EQ(Run({"-t", "1", "-o", (dir / "latest.png").string(), in.string()}), 0) << err;
    EXPECT_TRUE(fs::is_symlink(dir / "latest.png"));
    EXPECT_TRUE(ReadTestPng(target.string()));
}

// strace stops the renderer with the signal at the one fchmod of its write, while the
// temporary file holds the whole image: no timing involved.
TEST_F(RenderCommand, ASignalWhileWritingLeavesNoTemporaryFile)
{
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs strace, and ptrace allowed";
    const fs::path in = Write("in.tsv", table);
    fs::create_directory(dir / "out");
    const fs::path target = Write("out/a.bmp", "old");
    const struct {
        const char* sig;
        int number;
    } cases[] = {{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}};
    for (const auto& [sig, number] : cases) {
        const std::string cmd = "strace -o /dev/null -e trace=fchmod -e inject=fchmod:signal=" + std::string(sig) +
                                " " + Quote(TALLYPLOT_RENDER_EXE) + " -t 1 -o " + Quote(target.string()) + " " +
                                Quote(in.string()) + " 2>/dev/null";
        const int status = std::system(cmd.c_str());
        // strace ends by the signal that ended the renderer; the shell may report it as 128 + n.
        const int ended = WIFSIGNALED(status) ? WTERMSIG(status) : WIFEXITED(status) ? WEXITSTATUS(status) - 128 : -1;
        EXPECT_EQ(ended, number) << sig;
        EXPECT_EQ(ReadText(target), "old") << sig;
        for (const auto& entry : fs::directory_iterator(dir / "out"))
            EXPECT_EQ(entry.path().filename(), "a.bmp") << sig << " left behind: " << entry.path();
    }
}

TEST_F(RenderCommand, ExitCodesAndMessages)
{
    const fs::path in = Write("in.tsv", table);
    EXPECT_EQ(Run({"-t", "1", in.string()}), 2);
    EXPECT_NE(err.find("-o"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    EXPECT_EQ(Run({"-t", "1", "-o", (dir / "a.bmp").string(), (dir / "missing.tsv").string()}), 1);
    // The file and the reason, not the desktop's clipboard texts.
    EXPECT_EQ(err, "tallyplot-render: " + (dir / "missing.tsv").string() + ": No such file or directory\n");
    EXPECT_FALSE(fs::exists(dir / "a.bmp"));

    EXPECT_EQ(Run({"--settings", (dir / "none.ini").string(), "-o", (dir / "a.bmp").string(), in.string()}), 2);
    // Settings that are no file would be read without end (/dev/zero) or fail to read: refused
    // at once; /dev/null stays the way to ask for no settings.
    const struct {
        std::string settings;
        int exit;
    } kSettings[] = {{"/dev/zero", 2}, {dir.string(), 2}, {"/dev/null", 0}};
    for (const auto& c : kSettings) {
        EXPECT_EQ(Run({"--settings", c.settings, "-o", (dir / "s.bmp").string(), in.string()}), c.exit) << c.settings;
        if (c.exit == 2) {
            EXPECT_NE(err.find("'" + c.settings + "' is not a regular file"), std::string::npos) << err;
        }
    }

    const fs::path blocker = Write("file", "x");   // a path through a file can never be created
    EXPECT_EQ(Run({"-t", "1", "-o", (blocker / "a.bmp").string(), in.string()}), 3);
    EXPECT_NE(err.find("Unable to save bitmap image to specified file."), std::string::npos) << err;
    EXPECT_NE(err.find((blocker / "a.bmp").string()), std::string::npos) << err;

    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.find("Usage: tallyplot-render"), std::string::npos);
    for (const char* option : {"--format ", "--format-out", "--range", "--xrange", "--yrange", "--scale", "FOLDER/"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_NE(out.find("1.51"), std::string::npos);
}

// Polls until done() holds, for at most 10 seconds: a loaded machine decides how long a
// render takes, not the test.
bool WaitFor(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(RenderCommand, WatchDrawsEachChangeUntilInterrupted)
{
    // What each table draws, rendered once without watching.
    const std::string tableB = "10\n20\n300\n", tableC = "5\t6\n7\t80\n";
    std::string expected[3];
    const std::string tables[3] = {table, tableB, tableC};
    for (int i = 0; i < 3; ++i) {
        const fs::path ref = dir / ("ref" + std::to_string(i) + ".bmp");
        ASSERT_EQ(Run({"-t", "1", "-o", ref.string(), Write("ref.tsv", tables[i]).string()}), 0) << err;
        expected[i] = ReadText(ref);
    }
    ASSERT_NE(expected[1], expected[2]);

    const fs::path in = Write("in.tsv", table);
    const fs::path image = dir / "out.bmp";
    const fs::path errors = dir / "watch-stderr.txt";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        ::execl(TALLYPLOT_RENDER_EXE, TALLYPLOT_RENDER_EXE, "--watch", "-t", "1", "-o", image.c_str(), in.c_str(),
                static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto ImageIs = [&](const std::string& want) { return [&, want] { return ReadText(image) == want; }; };
    // The folder is watched before the first image is written.
    EXPECT_TRUE(WaitFor(ImageIs(expected[0])));

    // Replaced by a rename, as editors and scripts save.
    Write("in.tsv.new", tableB);
    fs::rename(dir / "in.tsv.new", in);
    EXPECT_TRUE(WaitFor(ImageIs(expected[1])));

    // A file of no table: one line naming it, and the last image stays.
    fs::rename(Write("in.tsv.bad", std::string("PK\3\4\0\0", 6)), in);
    EXPECT_TRUE(WaitFor([&] { return ReadText(errors).find(in.string() + ": ") != std::string::npos; }))
        << ReadText(errors);
    EXPECT_EQ(ReadText(image), expected[1]);

    // Written again in place.
    std::ofstream(in, std::ios::binary | std::ios::trunc) << tableC;
    EXPECT_TRUE(WaitFor(ImageIs(expected[2])));

    ASSERT_EQ(::kill(pid, SIGINT), 0);
    int status = -1;
    const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
}

TEST_F(RenderCommand, AFailedWriteLeavesAnExistingFileAndNoTemporaries)
{
    const fs::path in = Write("in.tsv", table);
    fs::create_directory(dir / "out");
    const fs::path target = Write("out/a.bmp", "old");
    ASSERT_EQ(chmod((dir / "out").c_str(), 0555), 0);
    const int code = Run({"-t", "1", "-o", target.string(), in.string()});
    chmod((dir / "out").c_str(), 0755);
    if (geteuid() != 0) {   // root writes anywhere; the rest still holds
        EXPECT_EQ(code, 3);
        EXPECT_EQ(ReadText(target), "old");
    }
    for (const auto& entry : fs::directory_iterator(dir / "out"))
        EXPECT_EQ(entry.path().filename(), "a.bmp") << "left behind: " << entry.path();
}

}   // namespace

// A workbook draws the graph of the same cells as text: its numbers exact, its dates and texts
// labels. The reader runs as tallyplot-workbook, found in the build tree.
TEST_F(RenderCommand, WorkbooksDrawTheirCells)
{
    const std::string fixtures = std::string(TALLYPLOT_FIXTURES_DIR) + "/workbook/";
    const std::string sales = "Month\tNorth\tSouth\tTotal\nJan\t1.5\t2\t3.5\nFév\t0.1\t\t0.3\n"
                              "Mär\t-250\t1e-07\t-249.9999999\n2024-01-15\t12345678.25\t7\t12345685.25\n";
    ASSERT_EQ(Run({"-t", "1", "--settings", "/dev/null", "-o", (dir / "tsv.png").string(),
                   Write("sales.tsv", sales).string()}),
              0)
        << err;
    for (const char* file : {"calc.ods", "calc.xlsx", "calc.fods"}) {
        ASSERT_EQ(Run({"-t", "1", "--settings", "/dev/null", "-o", (dir / "wb.png").string(), fixtures + file}), 0)
            << file << ": " << err;
        EXPECT_EQ(ReadText(dir / "wb.png"), ReadText(dir / "tsv.png")) << file;
    }

    // --sheet and --cells choose the cells; --cells may name the sheet.
    const std::string offset = "x\ty\n1\t10\n2\t20\n";
    ASSERT_EQ(Run({"-t", "6", "--settings", "/dev/null", "-o", (dir / "offset.png").string(),
                   Write("offset.tsv", offset).string()}),
              0);
    const std::vector<std::vector<std::string>> choices = {{"--sheet", "Offset"},
                                                           {"--sheet", "2"},
                                                           {"--cells", "Offset!C3:D5"},
                                                           {"--sheet", "offset", "--cells", "D5:C3"}};
    for (const auto& choice : choices) {
        std::vector<std::string> args = {"-t", "6", "--settings", "/dev/null", "-o", (dir / "chosen.png").string()};
        args.insert(args.end(), choice.begin(), choice.end());
        args.push_back(fixtures + "openpyxl.xlsx");
        ASSERT_EQ(Run(args), 0) << choice[1] << ": " << err;
        EXPECT_EQ(ReadText(dir / "chosen.png"), ReadText(dir / "offset.png")) << choice[1];
    }
}

TEST_F(RenderCommand, UnreadableWorkbooksAreErrorsNamingTheFile)
{
    const std::string fixtures = std::string(TALLYPLOT_FIXTURES_DIR) + "/workbook/";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{fixtures + "damaged.xlsx"}, 1, fixtures + "damaged.xlsx: not a spreadsheet workbook this program reads"},
        {{fixtures + "empty.xlsx"}, 1, fixtures + "empty.xlsx: the file is empty"},
        {{fixtures + "calc-biff.xls"}, 1, "calc-biff.xls: binary .xls is not read; save it as .xlsx or .ods"},
        {{"--sheet", "Costs", fixtures + "calc.ods"}, 1, "calc.ods: the workbook has no sheet 'Costs'"},
        {{"--cells", "Offset!A1:B1", fixtures + "calc.ods"},
         1,
         "calc.ods: the cells A1:B1 of the sheet 'Offset' are empty"},
        {{"--cells", "A1-B2", fixtures + "calc.ods"}, 2, "bad range 'A1-B2' for --cells"},
        // --format makes it text, which a workbook is not.
        {{"--format", "tsv", fixtures + "calc.ods"}, 1, "calc.ods: not a text table"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"-t", "1", "--settings", "/dev/null", "-o", (dir / "out.png").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        fs::remove(dir / "out.png");
        EXPECT_EQ(Run(args), c.status) << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "out.png")) << c.message;
    }
}
