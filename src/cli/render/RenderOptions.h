#pragma once
// The command line of tallyplot-render.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/ShownNumber.h"
#include "data/TableFile.h"
#include "data/TableHeadings.h"
#include "data/WorkbookCells.h"

enum class OutputFormat { Bmp, TwoBitBmp, Png };

struct SettingOverride {
    std::string group;
    std::string name;
    std::string value;   // hex integers already turned into decimal
};

// A value range given as MIN:MAX, MIN below MAX.
struct AxisRangeOption {
    double min = 0.0;
    double max = 0.0;
};

struct RenderOptions {
    std::string strInput;                     // empty or "-": standard input; with an output folder, the first input
    std::vector<std::string> inputs;          // every input named (many only with an output folder)
    bool bOutputFolder = false;               // -o ends in '/': one image per input in that folder
    std::optional<TableFormat> inputFormat;   // none: by the input's extension, or a workbook
    WorkbookSelection workbook;               // the cells of a workbook input
    std::optional<bool> numbersAsShown;       // none: the stored Numbers preference
    std::optional<bool> emptyGaps;            // none: the stored EmptyCells preference
    DecimalMark decimalMark = DecimalMark::Undecided;   // Undecided: from the table, then the locale
    std::optional<LabelRule> labels;                    // none: the stored Labels preference
    std::string strOutput;
    OutputFormat format = OutputFormat::Bmp;
    int nType = 0;                             // 0: the stored Type
    int nDepth = 4;                            // bits per pixel of a .bmp
    int nWidth = 0, nHeight = 0;               // 0: the stored size
    int nTargetWidth = 0, nTargetHeight = 0;   // 0: the graph size
    std::string strSettingsFile;               // empty: the user's store
    std::vector<SettingOverride> overrides;
    std::optional<AxisRangeOption> range;    // the value axis
    std::optional<AxisRangeOption> xRange;   // the scatter graph's axes
    std::optional<AxisRangeOption> yRange;
    int nScale = 1;        // every pixel an N x N block
    bool bWatch = false;   // render again whenever the input changes, until interrupted
    bool bHelp = false;
    bool bVersion = false;
    bool bListSettings = false;   // print every GROUP/NAME that --set knows (for the bash completion)
};

// False with a one-line message naming the bad option or value.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& opts, std::string& error);
std::string RenderUsage();

// The output file of one input when writing into a folder: the folder, the input's name
// without its extension, and the format's extension.
std::string OutputPathInFolder(const std::string& folder, const std::string& input, OutputFormat format);

// What to warn of a --set whose group or name no settings record reads, so that it changes
// nothing; empty when known holds it. known: every (group, name) the records read.
std::string UnknownSettingWarning(const SettingOverride& o, const std::set<std::pair<std::string, std::string>>& known);
