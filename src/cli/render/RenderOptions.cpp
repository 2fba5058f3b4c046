/*
 * Turns the tallyplot-render argument list into a RenderOptions, or into a one-line error. A
 * getopt_long scan over a copy of the arguments hands each option's value to a small parser, which
 * either rejects it or stores it in opts. After the scan, the remaining words become inputs, and
 * cross-checks settle the folder mode, the output format and the bit depth. OutputPathInFolder
 * names each image in folder mode and also serves the duplicate check. UnknownSettingWarning words
 * the warning for an unmatched --set, and Shown escapes every user value quoted in a message.
 */
#include "RenderOptions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>

#include <getopt.h>

#include "base/AsciiCase.h"
#include "engine/GraphType.h"

namespace {

// Inclusive bounds for both the width and the height of --size and --target: 16x16 and 8192x8192
// pass, 15x100 fails.
constexpr int kMinSize = 16;
constexpr int kMaxSize = 8192;

// The whole text must be a decimal int: "12px", "" and "+3" fail (from_chars takes no plus sign),
// while "-4" passes.
bool ParseInt(std::string_view text, int& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The first x or X splits the text: "480x180" and "480X180" give 480 and 180, while "480" (no x),
// "x180" (empty width) and "10x180" (below 16) fail.
bool ParseSize(std::string_view text, int& w, int& h)
{
    const size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) &&
           w >= kMinSize && w <= kMaxSize && h >= kMinSize && h <= kMaxSize;
}

// Returns a graph type from 1 up, or 0 when the text names none. A number is checked only with
// IsGraphType; a name is compared without regard to ASCII case, and its index in kNames plus one
// is the type, so "Pie" gives 4 and "descbar" gives 3.
int ParseType(std::string_view text)
{
    static constexpr std::string_view kNames[] = {"column", "bar", "descbar", "pie", "scatter", "line", "stock"};
    int type = 0;
    if (ParseInt(text, type))
        return IsGraphType(type) ? type : 0;
    const std::string lower = AsciiLower(text);
    for (int i = 0; i < kGraphTypeCount; ++i)
        if (lower == kNames[i])
            return i + 1;
    return 0;
}

// The whole text must be a finite double: "2.5" and "-1e3" pass, while "inf", "nan", "1,5" and "
// 2" fail.
bool ParseDouble(std::string_view text, double& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// "MIN:MAX" with MIN below MAX, both finite.
bool ParseRange(std::string_view text, AxisRangeOption& range)
{
    // The split is at the first colon, so "-5:10" gives -5 and 10, and "1:2:3" fails on the max
    // "2:3". "3:3" fails the strict order, and the members are written as parsing goes, even when
    // it then fails.
    const size_t colon = text.find(':');
    return colon != std::string_view::npos && ParseDouble(text.substr(0, colon), range.min) &&
           ParseDouble(text.substr(colon + 1), range.max) && range.min < range.max;
}

bool ParseOutputFormat(std::string_view text, OutputFormat& format)
{
    if (text == "png")
        format = OutputFormat::Png;
    else if (text == "bmp")
        format = OutputFormat::Bmp;
    else if (text == "2bp")
        format = OutputFormat::TwoBitBmp;
    else
        return false;
    return true;
}

// "0x57" (or "-0x10") becomes "87"; anything else stays as written.
std::string DecimalFromHex(const std::string& value)
{
    std::string_view v = value;
    const bool negative = !v.empty() && v[0] == '-';
    if (negative)
        v.remove_prefix(1);
    if (v.size() < 3 || v[0] != '0' || (v[1] != 'x' && v[1] != 'X'))
        return value;
    uint32_t n = 0;
    // Only hex digits may follow the prefix, and the value must fit 32 bits, so "0x1FFFFFFFF" and
    // "0x-5" stay as written. The cast then wraps: "0xFFFFFFFF" gives "-1" and "-0x10" gives
    // "-16".
    auto [end, ec] = std::from_chars(v.data() + 2, v.data() + v.size(), n, 16);
    if (ec != std::errc() || end != v.data() + v.size())
        return value;
    // Colours such as 0xFFFFFF and flag words up to 0xFFFFFFFF are stored as 32-bit integers.
    const int32_t stored = static_cast<int32_t>(negative ? uint32_t(0) - n : n);
    return std::to_string(stored);
}

bool ParseOverride(const std::string& text, SettingOverride& o)
{
    const size_t slash = text.find('/');
    const size_t eq = text.find('=');
    // The first '/' and the first '=' must both appear, with a non-empty group before the slash
    // and at least one name character between them. "A/b=1" passes; "/b=1", "A/=1" and "A=1/b"
    // fail. The value may be empty, and "Graph/Color=0xFF" stores the value "255".
    if (slash == std::string::npos || eq == std::string::npos || slash == 0 || eq < slash + 2)
        return false;
    o.group = text.substr(0, slash);
    o.name = text.substr(slash + 1, eq - slash - 1);
    o.value = DecimalFromHex(text.substr(eq + 1));
    return true;
}

// A value as an error message quotes it: control characters written as escapes, so that the
// message stays one line whatever was typed.
std::string Shown(std::string_view value)
{
    // A tab becomes "\t", a carriage return "\x0d" and DEL "\x7f". Bytes from 0x80 up pass
    // unchanged, so UTF-8 text shows as typed.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Long options without a short form get codes past the characters.
enum : int {
    // 256 lies above every value a char can take, so these codes never meet a short option letter;
    // OptionName depends on that split.
    kOptVersion = 256,
    kOptDepth,
    kOptSize,
    kOptTarget,
    kOptSettings,
    kOptSet,
    kOptFormat,
    kOptFormatOut,
    kOptRange,
    kOptXRange,
    kOptYRange,
    kOptScale,
    kOptNumbers,
    kOptDecimal,
    kOptLabels,
    kOptEmpty,
    kOptListSettings,
    kOptWatch,
    kOptSheet,
    kOptCells
};

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kOptVersion},
    {"type", required_argument, nullptr, 't'},
    {"output", required_argument, nullptr, 'o'},
    {"depth", required_argument, nullptr, kOptDepth},
    {"size", required_argument, nullptr, kOptSize},
    {"target", required_argument, nullptr, kOptTarget},
    {"settings", required_argument, nullptr, kOptSettings},
    {"set", required_argument, nullptr, kOptSet},
    {"list-settings", no_argument, nullptr, kOptListSettings},
    {"format", required_argument, nullptr, kOptFormat},
    {"format-out", required_argument, nullptr, kOptFormatOut},
    {"range", required_argument, nullptr, kOptRange},
    {"xrange", required_argument, nullptr, kOptXRange},
    {"yrange", required_argument, nullptr, kOptYRange},
    {"scale", required_argument, nullptr, kOptScale},
    {"numbers", required_argument, nullptr, kOptNumbers},
    {"empty", required_argument, nullptr, kOptEmpty},
    {"decimal", required_argument, nullptr, kOptDecimal},
    {"labels", required_argument, nullptr, kOptLabels},
    {"watch", no_argument, nullptr, kOptWatch},
    {"sheet", required_argument, nullptr, kOptSheet},
    {"cells", required_argument, nullptr, kOptCells},
    {nullptr, 0, nullptr, 0},
};

// How an option is named in a message: its short form when it has one.
std::string OptionName(int code)
{
    // Codes below 256 are short letters, so 't' gives "-t". Other codes are looked up in
    // kLongOptions, where the all-null entry ending the table is skipped: kOptXRange gives
    // "--xrange", and an unlisted code gives "?".
    if (code < 256)
        return std::string("-") + char(code);
    for (const option& o : kLongOptions)
        if (o.name && o.val == code)
            return std::string("--") + o.name;
    return "?";
}

}   // namespace

bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& opts, std::string& error)
{
    // getopt_long wants argv as C strings it may reorder; our copies keep args untouched.
    std::vector<std::string> copies = args;
    // argv points into copies, which live until the function returns, so each optarg and operand
    // read below stays valid. programName fills argv[0], which the scan skips.
    std::vector<char*> argv;
    static char programName[] = "tallyplot-render";
    argv.push_back(programName);
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = int(argv.size()) - 1;

    optind = 0;   // GNU: start over, a fresh scan for every call
    opterr = 0;   // our own one-line messages
    bool depthGiven = false;
    std::optional<OutputFormat> formatOut;
    int code;
    // The leading ':' makes a missing value return ':' with optopt set to that option's code,
    // rather than '?'. An unknown option still returns '?', which the default case reports.
    while ((code = getopt_long(argc, argv.data(), ":ht:o:", kLongOptions, nullptr)) != -1) {
        const std::string value = optarg ? optarg : "";
        switch (code) {
        case 'h': opts.bHelp = true; break;
        case kOptVersion: opts.bVersion = true; break;
        case kOptListSettings: opts.bListSettings = true; break;
        case 't':
            // A 0 from ParseType both gets stored and signals failure, so an accepted -t is never
            // 0. A later -t overrides an earlier one, as repeated options do here apart from
            // --set.
            if (!(opts.nType = ParseType(value))) {
                error = "bad graph type '" + Shown(value) + "' (1..7, column, bar, descbar, pie, scatter, line, stock)";
                return false;
            }
            break;
        case 'o': opts.strOutput = value; break;
        case kOptDepth: {
            int depth = 0;
            // 1, 2, 4, 8 and 24 are the only depths. depthGiven records that the user chose one,
            // which the .2bp check at the end needs.
            if (!ParseInt(value, depth) || (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 24)) {
                error = "bad depth '" + Shown(value) + "' (1, 2, 4, 8 or 24)";
                return false;
            }
            opts.nDepth = depth;
            depthGiven = true;
            break;
        }
        case kOptSize:
        case kOptTarget: {
            const bool size = code == kOptSize;
            if (!ParseSize(value, size ? opts.nWidth : opts.nTargetWidth, size ? opts.nHeight : opts.nTargetHeight)) {
                error =
                    std::string("bad ") + (size ? "size" : "target") + " '" + Shown(value) + "' (WxH, each 16 to 8192)";
                return false;
            }
            break;
        }
        case kOptSettings: opts.strSettingsFile = value; break;
        case kOptSet: {
            SettingOverride o;
            if (!ParseOverride(value, o)) {
                error = "bad setting '" + Shown(value) + "' (GROUP/NAME=VALUE)";
                return false;
            }
            opts.overrides.push_back(o);
            break;
        }
        case kOptSheet:
            if (value.empty()) {
                error = "--sheet: no sheet named";
                return false;
            }
            opts.workbook.sheet = value;
            break;
        case kOptCells: {
            std::string sheet;
            CellRange range;
            // The parsed sheet and range only validate the text; the text itself is what
            // opts.workbook.cells keeps.
            if (!ParseCellRange(value, sheet, range)) {
                error = "bad range '" + Shown(value) + "' for --cells (A1:D20, or Sheet2!B2:E9)";
                return false;
            }
            opts.workbook.cells = value;
            break;
        }
        case kOptFormat:
            if (value == "csv") {
                opts.inputFormat = TableFormat::Csv;
            } else if (value == "tsv") {
                opts.inputFormat = TableFormat::Tsv;
            } else {
                error = "bad input format '" + Shown(value) + "' (csv or tsv)";
                return false;
            }
            break;
        case kOptFormatOut: {
            OutputFormat format;
            if (!ParseOutputFormat(value, format)) {
                error = "bad output format '" + Shown(value) + "' for --format-out (png, bmp or 2bp)";
                return false;
            }
            formatOut = format;
            break;
        }
        case kOptRange:
        case kOptXRange:
        case kOptYRange: {
            AxisRangeOption range;
            if (!ParseRange(value, range)) {
                error = "bad range '" + Shown(value) + "' for " + OptionName(code) + " (MIN:MAX, MIN below MAX)";
                return false;
            }
            (code == kOptRange ? opts.range : code == kOptXRange ? opts.xRange : opts.yRange) = range;
            break;
        }
        case kOptScale:
            // ParseInt may store the value in opts.nScale before the 1 to 8 check rejects it; the
            // call then returns false.
            if (!ParseInt(value, opts.nScale) || opts.nScale < 1 || opts.nScale > 8) {
                error = "bad scale '" + Shown(value) + "' for --scale (1 to 8)";
                return false;
            }
            break;
        case kOptNumbers:
            if (value != "shown" && value != "plain") {
                error = "bad number rule '" + Shown(value) + "' for --numbers (shown or plain)";
                return false;
            }
            opts.numbersAsShown = value == "shown";
            break;
        case kOptLabels:
            if (value != "auto" && value != "off") {
                error = "bad labels rule '" + Shown(value) + "' for --labels (auto or off)";
                return false;
            }
            opts.labels = value == "auto" ? LabelRule::Automatic : LabelRule::Off;
            break;
        case kOptEmpty:
            if (value != "gap" && value != "zero") {
                error = "bad empty-cell rule '" + Shown(value) + "' for --empty (gap or zero)";
                return false;
            }
            opts.emptyGaps = value == "gap";
            break;
        case kOptDecimal:
            if (value != "point" && value != "comma") {
                error = "bad decimal mark '" + Shown(value) + "' for --decimal (point or comma)";
                return false;
            }
            opts.decimalMark = value == "comma" ? DecimalMark::Comma : DecimalMark::Point;
            break;
        case kOptWatch: opts.bWatch = true; break;
        // For example, "--size" as the last word gives "option --size needs a value".
        case ':': error = "option " + OptionName(optopt) + " needs a value"; return false;
        default:
            // An unknown long option leaves optopt 0; the word itself is the last one read.
            error = "unknown option '" +
                    Shown(optopt ? std::string("-") + char(optopt) : std::string(argv[optind - 1])) + "'";
            return false;
        }
    }
    // By default GNU getopt_long moves the words that are not options behind those that are, so
    // everything from optind on is an input, in order.
    for (int i = optind; i < argc; ++i)
        opts.inputs.push_back(argv[i]);
    // With no input, strInput stays empty, which means standard input.
    if (!opts.inputs.empty())
        opts.strInput = opts.inputs.front();
    // Help, version and the settings list need no output, so the output checks are skipped; a bad
    // option value has already stopped the parse.
    if (opts.bHelp || opts.bVersion || opts.bListSettings)
        return true;
    if (opts.strOutput.empty()) {
        error = "no output file (-o PATH, or -o FOLDER/ for many inputs)";
        return false;
    }
    // A trailing '/' alone selects folder mode: "-o out/" writes one image per input, while "-o
    // out" is a file path without an extension and is refused below.
    opts.bOutputFolder = opts.strOutput.back() == '/';
    if (opts.bOutputFolder) {
        opts.format = formatOut.value_or(OutputFormat::Png);
        if (opts.inputs.empty()) {
            error = "no input files for the output folder '" + Shown(opts.strOutput) + "'";
            return false;
        }
        // Each input's output path must be new: "a/data.tsv" and "b/data.csv" both map to
        // "out/data.png" and are refused. "-" is refused first, since it has no name to derive a
        // path from.
        std::set<std::string> outputs;
        for (const std::string& input : opts.inputs) {
            if (input == "-") {
                error = "standard input ('-') cannot be written into an output folder";
                return false;
            }
            const std::string output = OutputPathInFolder(opts.strOutput, input, opts.format);
            if (!outputs.insert(output).second) {
                error = "two inputs would both be written to '" + Shown(output) + "'";
                return false;
            }
        }
    } else if (opts.inputs.size() > 1) {
        error = "more than one input file: '" + Shown(opts.inputs[1]) + "' (write many with -o FOLDER/)";
        return false;
    } else if (EndsWithNoCase(opts.strOutput, ".png")) {
        opts.format = OutputFormat::Png;
    } else if (EndsWithNoCase(opts.strOutput, ".2bp")) {
        opts.format = OutputFormat::TwoBitBmp;
    } else if (EndsWithNoCase(opts.strOutput, ".bmp")) {
        opts.format = OutputFormat::Bmp;
    } else {
        error = "output '" + Shown(opts.strOutput) + "' must end in .bmp, .2bp or .png (or / for a folder)";
        return false;
    }
    // In folder mode, --format-out already chose the format. For a single file it may only repeat
    // what the extension says, so "-o g.bmp --format-out png" fails.
    if (!opts.bOutputFolder && formatOut && *formatOut != opts.format) {
        error = "--format-out disagrees with the output's extension '" + Shown(opts.strOutput) + "'";
        return false;
    }
    if (opts.bWatch && opts.bOutputFolder) {
        error = "--watch follows one input file into one image, not an output folder";
        return false;
    }
    if (opts.bWatch && (opts.strInput.empty() || opts.strInput == "-")) {
        error = "--watch needs an input file to follow, not standard input";
        return false;
    }
    // A .2bp file forces depth 2. An explicit --depth 2 passes, any other explicit depth fails,
    // and the default 4 is replaced without a message.
    if (opts.format == OutputFormat::TwoBitBmp) {
        if (depthGiven && opts.nDepth != 2) {
            error = "a .2bp file is always 2 bits per pixel";
            return false;
        }
        opts.nDepth = 2;
    }
    return true;
}

// The input's directory part is dropped, then its last extension, unless that dot is the name's
// first character. With folder "out/", "runs/may.data.tsv" and PNG give "out/may.data.png", and
// ".hidden" gives "out/.hidden.png". folder is joined as given, so it must end in '/'.
std::string OutputPathInFolder(const std::string& folder, const std::string& input, OutputFormat format)
{
    const size_t slash = input.find_last_of('/');
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    const char* extension = format == OutputFormat::Png ? ".png" : format == OutputFormat::Bmp ? ".bmp" : ".2bp";
    return folder + name + extension;
}

// Returns an empty string for an exact match. Otherwise the scan records whether the group exists
// exactly as typed. It takes as a hint the first group that differs only in ASCII case, and a pair
// whose name also matches that way replaces the hint with "GROUP/NAME".
std::string UnknownSettingWarning(const SettingOverride& o, const std::set<std::pair<std::string, std::string>>& known)
{
    if (known.contains({o.group, o.name}))
        return {};
    // Groups and names are matched exactly; one that differs only in case is the likely meaning.
    bool groupKnown = false;
    std::string likely;
    for (const auto& [group, name] : known) {
        groupKnown = groupKnown || group == o.group;
        if (AsciiLower(group) == AsciiLower(o.group) && (likely.empty() || AsciiLower(name) == AsciiLower(o.name)))
            likely = AsciiLower(name) == AsciiLower(o.name) ? group + "/" + name : group;
    }
    std::string text = "--set " + Shown(o.group + "/" + o.name) + ": ";
    if (groupKnown) {
        text += "no setting '" + Shown(o.name) + "' in group '" + Shown(o.group) + "'";
        // When the group is spelled exactly, a bare group hint would only repeat it, so only a
        // GROUP/NAME hint is kept.
        if (likely.find('/') == std::string::npos)
            likely.clear();
    } else {
        text += "no settings group '" + Shown(o.group) + "'";
    }
    // With known ("Graph","Width") and "--set graph/width=9", the text is "--set graph/width: no
    // settings group 'graph' (did you mean 'Graph/Width'?); ignored".
    if (!likely.empty())
        text += " (did you mean '" + likely + "'?)";
    return text + "; ignored";
}

// The help text is one string whose lines each end in a newline. It describes what kLongOptions
// accepts and the checks above, so it changes along with them.
std::string RenderUsage()
{
    return "Usage: tallyplot-render [OPTIONS] -o OUTPUT [FILE]\n"
           "       tallyplot-render [OPTIONS] -o FOLDER/ FILE...\n"
           "Draws a Tallyplot graph of a table of cells into a bitmap or PNG file; with an output\n"
           "folder, one image for each input file, named after it.\n"
           "\n"
           "  FILE                      the cells as UTF-8 text: TAB between cells (.tsv, .txt), or\n"
           "                            CSV (.csv); '-' or no FILE reads standard input (TSV)\n"
           "                            or a spreadsheet workbook (.ods, .fods, .xlsx, .gnumeric,\n"
           "                            Excel 2003 XML .xls): its first sheet's used range, or:\n"
           "      --sheet NAME|N        the workbook's sheet of that name, or the N-th (1: the first)\n"
           "      --cells RANGE         the workbook's cells A1:D20, or Sheet2!B2:E9 (its sheet too)\n"
           "      --format csv|tsv      read the input as CSV or TSV whatever its name or content\n"
           "      --numbers shown|plain numbers as the spreadsheet shows them (1,234.50, $5, (7),\n"
           "                            12%), or the leading plain decimal of each cell (default:\n"
           "                            the stored Numbers preference, shown unless changed)\n"
           "      --empty gap|zero      an empty cell is a missing value, left out of the graph,\n"
           "                            or zero (default: the stored EmptyCells preference)\n"
           "      --decimal point|comma the decimal mark of the cells (default: decided from the\n"
           "                            table, else the locale's LC_NUMERIC)\n"
           "      --labels auto|off     auto: a first row and a first column holding no numbers\n"
           "                            are headings and names, not data; off: every cell is data\n"
           "                            (default: the stored Labels preference, auto unless changed)\n"
           "  -t, --type TYPE           1..7, or column, bar, descbar, pie, scatter, line, stock\n"
           "                            (default: the stored Type)\n"
           "  -o, --output PATH         .bmp, .2bp or .png, by the extension (required); a PATH\n"
           "                            ending in / is a folder (created when missing) that\n"
           "                            receives FOLDER/NAME.png for each input NAME.tsv\n"
           "      --format-out FORMAT   png, bmp or 2bp: the images written into a folder (png)\n"
           "      --depth N             bits per pixel of a .bmp: 1, 2, 4, 8 or 24 (default 4, what a\n"
           "                            deep-colour display gives); .2bp is always 2\n"
           "      --size WxH            the graph size (default: the stored Width and Height)\n"
           "      --target WxH          the area the image is centred in (default: the graph size)\n"
           "      --range MIN:MAX       the value axis spans MIN to MAX (auto-ranging off); column,\n"
           "                            bar, descbar, line, and the scatter graph's Y axis\n"
           "      --xrange MIN:MAX, --yrange MIN:MAX\n"
           "                            the scatter graph's X and Y axes (both, auto-ranging off)\n"
           "      --scale N             every pixel of the image becomes an N x N block (1 to 8)\n"
           "      --settings FILE       read settings from this INI file (same groups and names as\n"
           "                            the store) instead of the user's store\n"
           "      --set GROUP/NAME=VALUE   override one stored value; repeatable; integers may be\n"
           "                            written in hex (0x57); an unknown group or name is warned of\n"
           "      --list-settings       list every GROUP/NAME that --set knows, one a line\n"
           "      --watch               draw the image again whenever FILE changes (also when it is\n"
           "                            replaced by a rename), until interrupted; a failed read is\n"
           "                            reported and the last image kept (not with standard input\n"
           "                            or an output folder)\n"
           "  -h, --help                show this help\n"
           "      --version             show the version\n"
           "\n"
           "The image is the graph's image rectangle: one pixel narrower and two pixels shorter\n"
           "than the graph size (479 x 178 for 480 x 180). The settings store is never written.\n"
           "\n"
           "Exit status: 0 success; 1 the cells could not be read, or the stored Type is no\n"
           "graph type (\"Error. Plot engine not installed.\"); 2 usage error;\n"
           "3 the output could not be written. With many inputs, a file that fails is reported\n"
           "and the rest are still drawn; the status is the highest of the files'. With --watch,\n"
           "SIGINT or SIGTERM ends the run with 0.\n";
}
