#pragma once
// The command line of tallyplot-render.
#include <optional>
#include <string>
#include <vector>

#include "data/TableFile.h"

enum class OutputFormat { Bmp, TwoBitBmp, Png };

struct SettingOverride {
    std::string group;
    std::string name;
    std::string value;   // hex integers already turned into decimal
};

struct RenderOptions {
    std::string strInput;          // empty or "-": standard input
    std::optional<TableFormat> inputFormat;   // none: by the input's extension
    std::string strOutput;
    OutputFormat format = OutputFormat::Bmp;
    int nType = 0;                 // 0: the stored Type
    int nDepth = 4;                // bits per pixel of a .bmp
    int nWidth = 0, nHeight = 0;   // 0: the stored size
    int nTargetWidth = 0, nTargetHeight = 0;   // 0: the graph size
    std::string strSettingsFile;   // empty: the user's store
    std::vector<SettingOverride> overrides;
    bool bHelp = false;
    bool bVersion = false;
};

// False with a one-line message naming the bad option or value.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& opts, std::string& error);
std::string RenderUsage();
