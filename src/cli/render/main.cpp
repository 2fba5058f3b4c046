// tallyplot-render: draws one graph from a table of cells into a bitmap or PNG file.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "RenderOptions.h"
#include "Watch.h"
#include "base/FileReplace.h"
#include "data/DataTable.h"
#include "data/TableFile.h"
#include "data/WorkbookFile.h"
#include "graphs/GraphImage.h"
#include "graphs/PlotEngine.h"
#include "image/BitmapFile.h"
#include "image/PackedBitmap.h"
#include "image/PngFile.h"
#include "image/ScaledBitmap.h"
#include "resources/StringTable.h"
#include "settings/BarOptions.h"
#include "settings/ColumnOptions.h"
#include "settings/DescBarOptions.h"
#include "settings/IniProfileStore.h"
#include "settings/LineOptions.h"
#include "settings/Preferences.h"
#include "settings/RecordingProfileStore.h"
#include "settings/ScatterOptions.h"

namespace {

// A type without a graph object fails as a table that cannot be read does: nothing to draw.
enum ExitCode { kExitOk = 0, kExitImport = 1, kExitNoGraph = 1, kExitUsage = 2, kExitWrite = 3 };

// Plain stdio: iostreams would set up their locales at start-up, which a short run notices.
void Print(std::FILE* stream, const std::string& text) { std::fputs(text.c_str(), stream); }

// A one-shot run allocates its big buffers once. Kept on the heap (instead of separate
// mappings) a freed buffer's pages serve the next one, and with transparent huge pages the
// heap costs a few page faults instead of one per 4 KB, which on a virtual machine is most
// of the time a large table takes.
void PrepareHeap(size_t inputBytes)
{
    constexpr size_t kHugePage = size_t(2) << 20;
    if (inputBytes < (size_t(1) << 20))
        return;   // a small table touches less memory than one huge page would zero
    const size_t expected = std::min<size_t>(inputBytes * 8 + (size_t(8) << 20), size_t(1) << 31);
    mallopt(M_MMAP_THRESHOLD, int(std::min<size_t>(expected, size_t(1) << 30)));
    mallopt(M_TRIM_THRESHOLD, int(std::min<size_t>(2 * expected, size_t(1) << 30)));
    mallopt(M_TOP_PAD, int(std::min<size_t>(expected, size_t(1) << 30)));
    const auto start = reinterpret_cast<uintptr_t>(::sbrk(0));
    // More than the heap holds yet, so it grows by this and the pad (volatile: the compiler
    // would drop an allocation nothing uses).
    void* volatile grow = ::malloc(size_t(1) << 20);
    ::free(grow);
    const auto end = reinterpret_cast<uintptr_t>(::sbrk(0));
    const uintptr_t alignedStart = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (end > alignedStart)
        ::madvise(reinterpret_cast<void*>(alignedStart), end - alignedStart, MADV_HUGEPAGE);
}

// A regular file, or /dev/null (by the device number Linux always gives it, under any name),
// the usual way to ask for no settings at all.
bool IsFileOrNull(const struct stat& st)
{
    return S_ISREG(st.st_mode) || (S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3));
}

// Turns auto-ranging off where a range was given, in the options record of the type drawn.
bool ApplyAxisRanges(CPlotEngine& engine, int type, const RenderOptions& opts, std::string& error)
{
    if (!opts.range && !opts.xRange && !opts.yRange)
        return true;
    CGraph* graph = engine.Lookup(type);
    const std::string name = graph ? LoadText(GraphTypeNameId(type)) : std::string("this graph type");
    if ((opts.xRange || opts.yRange) && type != kGraphScatter) {
        error = std::string(opts.xRange ? "--xrange" : "--yrange") + " is for the XY Scatter/Line graph, not " + name;
        return false;
    }
    if (type == kGraphScatter) {
        auto& options = static_cast<CLineScatterOptions&>(graph->Options());
        const std::optional<AxisRangeOption> y = opts.yRange ? opts.yRange : opts.range;
        if (!opts.xRange || !y) {
            error = std::string(opts.xRange ? "--xrange" : "--yrange") +
                    " needs the other axis's range too: the XY Scatter/Line graph ranges both or neither";
            return false;
        }
        options.XMin = opts.xRange->min;
        options.XMax = opts.xRange->max;
        options.YMin = y->min;
        options.YMax = y->max;
        options.Options &= ~uint32_t(kScatterAutoRange);
        return true;
    }
    const AxisRangeOption& range = *opts.range;
    switch (type) {
    case kGraphColumn:
    case kGraphBar: {
        auto& options = static_cast<CColumnBarOptions&>(graph->Options());
        options.RangeMin = range.min;
        options.RangeMax = range.max;
        options.Options &= type == kGraphColumn ? ~uint32_t(kColumnAutoRange) : ~uint32_t(kBarAutoRange);
        return true;
    }
    case kGraphDescBar: {
        auto& options = static_cast<CDescBarOptions&>(graph->Options());
        options.RangeMin = range.min;
        options.RangeMax = range.max;
        options.Options &= ~uint32_t(kDescBarAutoRange);
        return true;
    }
    case kGraphLine: {
        auto& options = static_cast<CLineScatterOptions&>(graph->Options());
        options.YMin = range.min;
        options.YMax = range.max;
        options.Options &= ~uint32_t(kLineAutoRange);
        return true;
    }
    default: error = "--range: the " + name + " graph has no value axis to range"; return false;
    }
}

// Reads one input into the table, draws it and writes the image; the exit status of that file.
int RenderOne(CPlotEngine& engine, const RenderOptions& opts, const NumberRule& rule, const std::string& input,
              const std::string& output, int type, int targetWidth, int targetHeight, Color background)
{
    const bool fromStdin = input.empty() || input == "-";
    const std::string name = fromStdin ? std::string("standard input") : input;
    std::string reason;
    CDataTable table;
    table.SetNumberRule(rule);
    const TableFileLoad load = LoadTableFile(input, opts.inputFormat, opts.workbook, table);
    int result = kPasteUnreadable;
    switch (load.read) {
    case InputRead::Ok: result = load.paste; break;
    case InputRead::TooLarge: result = kPasteOutOfMemory; break;
    case InputRead::Failed:
    case InputRead::Cancelled: reason = load.reason; break;
    }
    if (result != kPasteOk) {
        // One line naming the input and the reason: the clipboard's texts would send a user of
        // the command line looking in the wrong place.
        if (reason.empty())
            reason = result == kPasteOutOfMemory ? "more cells than a table can hold, or no memory for them"
                                                 : "the cells could not be read";
        Print(stderr, "tallyplot-render: " + name + ": " + reason + "\n");
        return kExitImport;
    }

    engine.BroadcastData(&table);
    Bitmap image = RenderGraphImage(engine, type, targetWidth, targetHeight, background);
    engine.BroadcastData(nullptr);
    if (opts.nScale > 1)
        image = ScaledBitmap(image, opts.nScale);

    bool written;
    if (opts.format == OutputFormat::Png)
        written = WritePngFile(output, image, &reason);
    else
        written = WriteBitmapFile(output, image, opts.nDepth, &reason) == 1;
    if (!written) {
        Print(stderr, FillText(LoadText(kTextSaveFailed), {output + ": " + reason}) + "\n");
        return kExitWrite;
    }
    return kExitOk;
}

}   // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    RenderOptions opts;
    std::string error;
    if (!ParseRenderOptions(args, opts, error)) {
        Print(stderr, "tallyplot-render: " + error + "\n");
        return kExitUsage;
    }
    if (opts.bHelp) {
        Print(stdout, RenderUsage());
        return kExitOk;
    }
    if (opts.bVersion) {
        Print(stdout, std::string("tallyplot-render ") + TALLYPLOT_VERSION + "\n");
        return kExitOk;
    }
    if (opts.bListSettings) {
        // The names are those the records read, so this list and the --set warning never differ.
        CIniProfileStore empty("/dev/null", CIniProfileStore::Mode::ReadOnly);
        CRecordingProfileStore recorder(empty);
        Preferences prefs(recorder);
        CPlotEngine engine(recorder);
        std::string names;
        for (const auto& key : recorder.ReadKeys())
            names += key.first + "/" + key.second + "\n";
        Print(stdout, names);
        return kExitOk;
    }

    if (!opts.strSettingsFile.empty()) {
        // Settings are a file: a device or a pipe (/dev/zero) could be read without end.
        struct stat settingsStat {};
        if (::access(opts.strSettingsFile.c_str(), R_OK) != 0) {
            Print(stderr, "tallyplot-render: cannot read settings file '" + opts.strSettingsFile +
                              "': " + std::strerror(errno) + "\n");
            return kExitUsage;
        }
        if (::stat(opts.strSettingsFile.c_str(), &settingsStat) != 0 || !IsFileOrNull(settingsStat)) {
            Print(stderr, "tallyplot-render: settings file '" + opts.strSettingsFile + "' is not a regular file\n");
            return kExitUsage;
        }
    }
    // Read-only: the engine's records save themselves when it goes, and that must not reach the file.
    CIniProfileStore store(opts.strSettingsFile.empty() ? UserStorePath() : opts.strSettingsFile,
                           CIniProfileStore::Mode::ReadOnly);
    for (const SettingOverride& o : opts.overrides)
        store.Set(o.group, o.name, o.value);

    // Big buffers are prepared for the largest input.
    size_t largest = 0;
    for (const std::string& input : opts.inputs) {
        struct stat inputStat {};
        if (input != "-" && ::stat(input.c_str(), &inputStat) == 0)
            largest = std::max(largest, size_t(inputStat.st_size));
    }
    if (opts.inputs.size() > 1) {
        // Every image's buffers and the compressor's state are freed and made again: kept
        // in the heap rather than returned to the system, their pages are touched only once.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
    }
    PrepareHeap(largest);

    // Settings, fonts and the graph objects are made once for every input. The records read
    // through the recorder, which so learns every group and name they know.
    CRecordingProfileStore recorder(store);
    Preferences prefs(recorder);
    prefs.ApplyToMirrors();
    const int type = opts.nType ? opts.nType : prefs.Type;
    const int width = opts.nWidth ? opts.nWidth : prefs.Width;
    const int height = opts.nHeight ? opts.nHeight : prefs.Height;
    const int targetWidth = opts.nTargetWidth ? opts.nTargetWidth : width;
    const int targetHeight = opts.nTargetHeight ? opts.nTargetHeight : height;
    NumberRule rule = prefs.NumberReading();
    rule.asShown = opts.numbersAsShown.value_or(rule.asShown);
    rule.emptyGaps = opts.emptyGaps.value_or(rule.emptyGaps);
    rule.forced = opts.decimalMark;
    // The scaled image stays within what one allocation and the file formats take.
    if (int64_t(width) * opts.nScale > 65535 || int64_t(height) * opts.nScale > 65535 ||
        int64_t(width) * height * opts.nScale * opts.nScale > (int64_t(1) << 28)) {
        Print(stderr, "tallyplot-render: --scale " + std::to_string(opts.nScale) + " makes the " +
                          std::to_string(width) + "x" + std::to_string(height) + " graph too large\n");
        return kExitUsage;
    }

    // Only the type drawn is made, unless --set named settings: their warning needs every
    // record to have read its names.
    CPlotEngine engine(recorder, opts.overrides.empty() ? type : 0);
    engine.SetLabelRule(opts.labels.value_or(prefs.LabelReading()));
    for (const SettingOverride& o : opts.overrides) {
        const std::string warning = UnknownSettingWarning(o, recorder.ReadKeys());
        if (!warning.empty())
            Print(stderr, "tallyplot-render: warning: " + warning + "\n");
    }
    if (!engine.Lookup(type)) {
        // The desktop shows this text in place of the graph; a script needs the failure.
        Print(stderr, LoadText(kTextNoEngine) + "\n");
        Print(stderr,
              "Preferences/Type is " + std::to_string(type) + ": the graph types are 1 to 7 (-t TYPE chooses one)\n");
        return kExitNoGraph;
    }
    if (!ApplyAxisRanges(engine, type, opts, error)) {
        Print(stderr, "tallyplot-render: " + error + "\n");
        return kExitUsage;
    }
    engine.BroadcastImageSize(width, height);
    // From here on an image may be written: an interrupted run leaves no temporary file.
    RemoveTemporaryFileOnSignals();

    if (opts.bWatch) {
        // Each render's failure is its own line on standard error; the watch goes on.
        return WatchAndRender(opts.strInput, [&] {
            RenderOne(engine, opts, rule, opts.strInput, opts.strOutput, type, targetWidth, targetHeight,
                      prefs.ScreenBkg);
        });
    }
    if (!opts.bOutputFolder)
        return RenderOne(engine, opts, rule, opts.strInput, opts.strOutput, type, targetWidth, targetHeight,
                         prefs.ScreenBkg);
    if (::mkdir(opts.strOutput.c_str(), 0777) != 0 && errno != EEXIST) {
        Print(stderr, FillText(LoadText(kTextSaveFailed), {opts.strOutput + ": " + std::strerror(errno)}) + "\n");
        return kExitWrite;
    }
    int worst = kExitOk;
    for (const std::string& input : opts.inputs) {
        const std::string output = OutputPathInFolder(opts.strOutput, input, opts.format);
        worst = std::max(
            worst, RenderOne(engine, opts, rule, input, output, type, targetWidth, targetHeight, prefs.ScreenBkg));
    }
    return worst;
}
