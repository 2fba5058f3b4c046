/*
 * Tests the command-line parser that fills RenderOptions, plus two helpers beside it:
 * OutputPathInFolder, which names files written into an output folder, and UnknownSettingWarning,
 * which words the warning for a --set key nobody reads. Most tests pass an argument vector to
 * ParseRenderOptions through the Parse helper and check single fields of the result. The
 * error-case table also checks the error message text. One test builds Preferences and CPlotEngine
 * over a recording store, so that the names they read can be compared with the names that end up
 * in the store.
 */
#include "RenderOptions.h"

#include <gtest/gtest.h>

#include "graphs/PlotEngine.h"
#include "settings/IniProfileStore.h"
#include "settings/Preferences.h"
#include "settings/RecordingProfileStore.h"

namespace {

// Builds a fresh RenderOptions for every call, so no value from an earlier parse can leak into a
// later one. The options are returned even when the parse fails, so a test can inspect what was
// filled before the failure.
RenderOptions Parse(std::vector<std::string> args, bool expectOk = true)
{
    RenderOptions opts;
    std::string error;
    // The check does not stop the test, and it prints the parser's error text only when success
    // differs from expectOk.
    EXPECT_EQ(ParseRenderOptions(args, opts, error), expectOk) << error;
    return opts;
}

TEST(RenderOptions, TypesByNumberAndName)
{
    EXPECT_EQ(Parse({"-t", "1", "-o", "a.bmp"}).nType, 1);
    // The name form and the joined "--type=" form reach the same numbers as the numeric form:
    // "Stock" gives 7 and "descbar" gives 3.
    EXPECT_EQ(Parse({"--type", "Stock", "-o", "a.bmp"}).nType, 7);
    EXPECT_EQ(Parse({"--type=descbar", "-o", "a.bmp"}).nType, 3);
    EXPECT_EQ(Parse({"-o", "a.bmp"}).nType, 0);   // the stored type
}

TEST(RenderOptions, OutputFormatFollowsTheExtension)
{
    EXPECT_EQ(Parse({"-o", "a.png"}).format, OutputFormat::Png);
    // The upper-case "A.2BP" still selects the two-bit format, so the extension is matched without
    // regard to case, and that format sets the depth to 2.
    RenderOptions twoBit = Parse({"-o", "A.2BP"});
    EXPECT_EQ(twoBit.format, OutputFormat::TwoBitBmp);
    EXPECT_EQ(twoBit.nDepth, 2);
    // An explicit --depth is kept for a .bmp output, in place of the default of 4.
    RenderOptions bmp = Parse({"--depth", "8", "-o", "a.bmp"});
    EXPECT_EQ(bmp.nDepth, 8);
    EXPECT_EQ(Parse({"-o", "a.bmp"}).nDepth, 4);   // what a deep-colour display gives
}

TEST(RenderOptions, SizesInputAndOverrides)
{
    RenderOptions opts =
        Parse({"--size", "640x200", "--target=800x600", "in.tsv", "-o", "a.bmp", "--set", "Column/Options=0x57",
               "--set", "Preferences/ScreenBkg=0xFFFFFFFF", "--set", "Preferences/Title=a=b"});
    EXPECT_EQ(opts.nWidth, 640);
    EXPECT_EQ(opts.nHeight, 200);
    EXPECT_EQ(opts.nTargetWidth, 800);
    EXPECT_EQ(opts.nTargetHeight, 600);
    EXPECT_EQ(opts.strInput, "in.tsv");
    // This is a fatal assertion, so the index checks below never read past the end of the
    // overrides.
    ASSERT_EQ(opts.overrides.size(), 3u);
    EXPECT_EQ(opts.overrides[0].group, "Column");
    EXPECT_EQ(opts.overrides[0].name, "Options");
    // Hex values are stored as decimal text: 0x57 = 5×16 + 7 = 87.
    EXPECT_EQ(opts.overrides[0].value, "87");
    EXPECT_EQ(opts.overrides[1].value, "-1");    // a 32-bit stored integer
    EXPECT_EQ(opts.overrides[2].value, "a=b");   // only the first '=' separates
    // A lone "-" is kept as the input name and is not taken for an option; the error cases below
    // treat it as standard input.
    EXPECT_EQ(Parse({"-", "-o", "a.bmp"}).strInput, "-");
}

TEST(RenderOptions, CommandLineFormsUsersExpect)
{
    EXPECT_EQ(Parse({"-oout.png", "in.tsv"}).strOutput, "out.png");   // value joined to -o
    EXPECT_EQ(Parse({"--output=out.png"}).strOutput, "out.png");
    EXPECT_EQ(Parse({"-o", "a.bmp", "--", "-in.tsv"}).strInput, "-in.tsv");   // after --, a file name
    EXPECT_EQ(Parse({"in.tsv", "-o", "a.bmp", "-t", "pie"}).nType, 4);        // options after the file
    // A second parse starts afresh.
    EXPECT_EQ(Parse({"-t", "2", "-o", "a.bmp"}).nType, 2);
}

TEST(RenderOptions, UsageErrorsNameTheBadOptionOrValue)
{
    // Pairs an argument list with a piece of text that the error must contain, such as the
    // offending option or its quoted value.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"in.tsv"}, "-o"},   // output is required
        {{"-t", "8", "-o", "a.bmp"}, "'8'"},
        {{"-t", "donut", "-o", "a.bmp"}, "'donut'"},
        {{"--depth", "3", "-o", "a.bmp"}, "'3'"},
        {{"--depth", "4", "-o", "a.2bp"}, ".2bp"},
        {{"--size", "480", "-o", "a.bmp"}, "'480'"},
        {{"--size", "8x8", "-o", "a.bmp"}, "'8x8'"},   // below 16 pixels
        {{"--target", "9000x100", "-o", "a.bmp"}, "'9000x100'"},
        {{"-o", "a.gif"}, "a.gif"},
        {{"--set", "Width=5", "-o", "a.bmp"}, "'Width=5'"},
        {{"--frobnicate", "-o", "a.bmp"}, "'--frobnicate'"},
        {{"-o"}, "-o"},
        {{"a.tsv", "b.tsv", "-o", "a.bmp"}, "'b.tsv'"},
        {{"--\n", "-o", "a.bmp"}, "'--\\n'"},   // control characters shown escaped (found by fuzzing)
        {{"-t", "pie\r\x01", "-o", "a.bmp"}, "'pie\\x0d\\x01'"},
        {{"-o", "a\n.gif"}, "a\\n.gif"},
        {{"-o", "a.bmp", "--settings"}, "--settings"},   // a long option's missing value
        {{"-x", "-o", "a.bmp"}, "'-x'"},                 // an unknown short option
        {{"--format", "xls", "-o", "a.bmp"}, "'xls'"},
        {{"--format-out", "gif", "-o", "out/", "a.tsv"}, "--format-out"},
        {{"--format-out", "bmp", "-o", "a.png"}, "--format-out"},   // disagrees with the name
        {{"-o", "out/"}, "out/"},                                   // a folder needs input files
        {{"-o", "out/", "a.tsv", "-"}, "'-'"},
        {{"-o", "out/", "x/a.tsv", "y/a.csv"}, "out/a.png"},   // both would write one file
        {{"--range", "5:5", "-o", "a.png"}, "--range"},
        {{"--range", "9:1", "-o", "a.png"}, "'9:1'"},
        {{"--xrange", "1", "-o", "a.png"}, "--xrange"},
        {{"--yrange", "nan:1", "-o", "a.png"}, "--yrange"},
        {{"--range", "0:inf", "-o", "a.png"}, "--range"},
        {{"--scale", "9", "-o", "a.png"}, "--scale"},
        {{"--scale", "0", "-o", "a.png"}, "--scale"},
        {{"--numbers", "locale", "-o", "a.png"}, "--numbers"},
        {{"--decimal", ".", "-o", "a.png"}, "--decimal"},
        {{"--labels", "on", "-o", "a.png"}, "--labels"},
        {{"--labels", "", "-o", "a.png"}, "--labels"},
        {{"--empty", "gaps", "-o", "a.png"}, "--empty"},
        {{"--empty", "", "-o", "a.png"}, "--empty"},
        {{"--watch", "-o", "a.png"}, "standard input"},        // nothing to follow
        {{"--watch", "-o", "a.png", "-"}, "standard input"},   // a stream never changes again
        {{"--watch", "-o", "out/", "a.tsv"}, "output folder"},
    };
    // Every case must fail, and its error must name the culprit, so a message can be reworded only
    // while it keeps that text.
    for (const Case& c : cases) {
        RenderOptions opts;
        std::string error;
        EXPECT_FALSE(ParseRenderOptions(c.args, opts, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // Control characters in the arguments appear escaped in the message, for example "\n" as
        // "\\n" and "\r" as "\\x0d", so a message never runs onto a second line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(RenderOptions, InputFormatByNameOrByExtension)
{
    // inputFormat stays empty unless --format is given, even when the input has a recognised
    // extension.
    EXPECT_FALSE(Parse({"-o", "a.bmp", "in.csv"}).inputFormat);   // left to the extension
    EXPECT_EQ(Parse({"--format", "csv", "-o", "a.bmp"}).inputFormat, TableFormat::Csv);
    // An explicit --format wins over the ".csv" extension of the input.
    EXPECT_EQ(Parse({"--format=tsv", "-o", "a.bmp", "in.csv"}).inputFormat, TableFormat::Tsv);
}

TEST(RenderOptions, NumberRuleAndDecimalMark)
{
    const RenderOptions none = Parse({"-o", "a.bmp"});
    EXPECT_FALSE(none.numbersAsShown);   // left to the stored preference
    EXPECT_EQ(none.decimalMark, DecimalMark::Undecided);
    // "plain" sets the rule explicitly, while the options from no flag leave it unset for the
    // stored preference to decide.
    EXPECT_EQ(Parse({"--numbers", "plain", "-o", "a.bmp"}).numbersAsShown, false);
    EXPECT_EQ(Parse({"--numbers=shown", "-o", "a.bmp"}).numbersAsShown, true);
    EXPECT_EQ(Parse({"--decimal", "comma", "-o", "a.bmp"}).decimalMark, DecimalMark::Comma);
    EXPECT_EQ(Parse({"--decimal", "point", "-o", "a.bmp"}).decimalMark, DecimalMark::Point);
    EXPECT_FALSE(none.labels);   // left to the stored preference
    EXPECT_EQ(Parse({"--labels", "off", "-o", "a.bmp"}).labels, LabelRule::Off);
    EXPECT_EQ(Parse({"--labels=auto", "-o", "a.bmp"}).labels, LabelRule::Automatic);
    EXPECT_FALSE(none.emptyGaps);   // left to the stored preference
    EXPECT_EQ(Parse({"--empty", "gap", "-o", "a.bmp"}).emptyGaps, true);
    EXPECT_EQ(Parse({"--empty=zero", "-o", "a.bmp"}).emptyGaps, false);
}

TEST(RenderOptions, OutputFolderRangesAndScale)
{
    // The trailing slash on "out/" marks an output folder, and then each remaining argument is an
    // input, including "c", which has no extension.
    RenderOptions opts = Parse({"-o", "out/", "a.tsv", "dir/b.csv", "c"});
    EXPECT_TRUE(opts.bOutputFolder);
    EXPECT_EQ(opts.format, OutputFormat::Png);   // the default in a folder
    ASSERT_EQ(opts.inputs.size(), 3u);
    // The folder is joined to the input's file name with its folder dropped and its extension
    // replaced: "dir/b.csv" becomes "out/b.png".
    EXPECT_EQ(OutputPathInFolder(opts.strOutput, opts.inputs[1], opts.format), "out/b.png");
    EXPECT_EQ(OutputPathInFolder("o/", "c", OutputFormat::TwoBitBmp), "o/c.2bp");
    // A name that starts with a dot is kept whole as the stem, so the extension is appended after
    // it and not put in its place.
    EXPECT_EQ(OutputPathInFolder("o/", "x/.hidden", OutputFormat::Bmp), "o/.hidden.bmp");
    RenderOptions twoBit = Parse({"--format-out", "2bp", "-o", "out/", "a.tsv"});
    EXPECT_EQ(twoBit.format, OutputFormat::TwoBitBmp);
    EXPECT_EQ(twoBit.nDepth, 2);
    EXPECT_EQ(Parse({"--format-out", "png", "-o", "a.PNG"}).format, OutputFormat::Png);   // agreeing is fine

    RenderOptions ranged =
        Parse({"--range", "-5:1e3", "--xrange=0.5:2", "--yrange", "-2:-1", "--scale", "8", "-o", "a.png"});
    ASSERT_TRUE(ranged.range && ranged.xRange && ranged.yRange);
    EXPECT_EQ(ranged.range->min, -5.0);
    EXPECT_EQ(ranged.range->max, 1000.0);
    EXPECT_EQ(ranged.xRange->min, 0.5);
    EXPECT_EQ(ranged.yRange->max, -1.0);
    EXPECT_EQ(ranged.nScale, 8);
    // With no flags there is no range at all and the scale is 1.
    EXPECT_FALSE(Parse({"-o", "a.png"}).range);
    EXPECT_EQ(Parse({"-o", "a.png"}).nScale, 1);
}

TEST(RenderOptions, HelpAndVersionNeedNoOutput)
{
    // These flags succeed without -o, which every other parse requires.
    EXPECT_TRUE(Parse({"--help"}).bHelp);
    EXPECT_TRUE(Parse({"-h"}).bHelp);
    EXPECT_TRUE(Parse({"--version"}).bVersion);
    EXPECT_TRUE(Parse({"--list-settings"}).bListSettings);
}

// The names the renderer knows are those its records read: every name they save back is
// among them, and so are the shared titles, which no record of their own holds.
TEST(RenderOptions, TheRecordsReadEveryNameTheyKeep)
{
    // The path does not exist and the store is read-only, so reads find nothing and the defaults
    // apply.
    CIniProfileStore store("/nonexistent/tallyplot.conf", CIniProfileStore::Mode::ReadOnly);
    // Reads go through the recorder, and ReadKeys() later yields the names that were asked for.
    CRecordingProfileStore recorder(store);
    {
        // The inner block ends the lives of both objects before store.Keys() is read, so anything
        // they write back on the way out is counted.
        Preferences prefs(recorder);
        CPlotEngine engine(recorder);
    }
    const std::vector<std::pair<std::string, std::string>> saved = store.Keys();
    // A lower bound on the count keeps the loop below from passing on an empty store.
    EXPECT_GT(saved.size(), 20u);
    for (const auto& key : saved)
        EXPECT_TRUE(recorder.ReadKeys().contains(key)) << key.first << "/" << key.second;
    // The shared titles are checked as reads on their own, because they never appear among the
    // saved keys.
    for (const char* title : {"Title", "XaxisLabel", "YaxisLabel"})
        EXPECT_TRUE(recorder.ReadKeys().contains({"Preferences", title})) << title;
}

TEST(RenderOptions, UnknownSettingsAreNamed)
{
    // Three names are enough for the warning to match against, including a group-only match and a
    // match that differs only in case.
    const std::set<std::pair<std::string, std::string>> known = {
        {"Column", "Label"}, {"Column", "Options"}, {"Preferences", "Type"}};
    // Each case holds a description, an override and the exact warning expected, where an empty
    // warning means the key is known.
    const struct {
        const char* what;
        SettingOverride o;
        std::string warning;
    } cases[] = {
        {"known", {"Column", "Options", "1"}, ""},
        {"a misspelt name",
         {"Column", "Optons", "1"},
         "--set Column/Optons: no setting 'Optons' in group 'Column'; ignored"},
        {"a name in the wrong group",
         {"Preferences", "Label", "1"},
         "--set Preferences/Label: no setting 'Label' in group 'Preferences'; ignored"},
        {"a name in the wrong case",
         {"Column", "options", "1"},
         "--set Column/options: no setting 'options' in group 'Column' (did you mean 'Column/Options'?); ignored"},
        {"an unknown group", {"Colum", "Options", "1"}, "--set Colum/Options: no settings group 'Colum'; ignored"},
        {"a group in the wrong case",
         {"column", "Bogus", "1"},
         "--set column/Bogus: no settings group 'column' (did you mean 'Column'?); ignored"},
        {"both in the wrong case",
         {"preferences", "TYPE", "1"},
         "--set preferences/TYPE: no settings group 'preferences' (did you mean 'Preferences/Type'?); ignored"},
        {"a control character stays on one line",
         {"Column", "A\nB", "1"},
         "--set Column/A\\nB: no setting 'A\\nB' in group 'Column'; ignored"},
    };
    // A suggestion is offered only when the name matches a known name apart from case. It gives
    // the group alone when only the group matches, as in "column" leading to 'Column', and the
    // full key when both parts match, as in 'Preferences/Type'. A misspelling such as "Optons"
    // gets no suggestion.
    for (const auto& c : cases)
        EXPECT_EQ(UnknownSettingWarning(c.o, known), c.warning) << c.what;
}

}   // namespace
