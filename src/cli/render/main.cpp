// tallyplot-render: draws one graph from a table of cells into a bitmap or PNG file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RenderOptions.h"
#include "data/DataTable.h"
#include "data/LineBreaks.h"
#include "data/TextConvert.h"
#include "graphs/GraphImage.h"
#include "graphs/PlotEngine.h"
#include "image/BitmapFile.h"
#include "image/PackedBitmap.h"
#include "image/PngFile.h"
#include "resources/StringTable.h"
#include "settings/IniProfileStore.h"
#include "settings/Preferences.h"

namespace {

enum ExitCode { kExitOk = 0, kExitImport = 1, kExitUsage = 2, kExitWrite = 3 };

std::optional<std::string> ReadAll(const std::string& input, std::string& reason)
{
    if (input.empty() || input == "-") {
        std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        if (std::cin.bad()) {
            reason = "standard input: read error";
            return std::nullopt;
        }
        return text;
    }
    std::FILE* f = std::fopen(input.c_str(), "rb");
    if (!f) {
        reason = input + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    const bool failed = std::ferror(f);
    const int error = errno;
    std::fclose(f);
    if (failed) {
        reason = input + ": " + std::strerror(error);
        return std::nullopt;
    }
    return text;
}

std::string FormatWriteError(const std::string& path, const std::string& reason)
{
    std::string text = LoadText(1018);
    const std::string detail = path + ": " + reason;
    if (size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, detail);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    RenderOptions opts;
    std::string error;
    if (!ParseRenderOptions(args, opts, error)) {
        std::cerr << "tallyplot-render: " << error << "\n";
        return kExitUsage;
    }
    if (opts.bHelp) {
        std::cout << RenderUsage();
        return kExitOk;
    }
    if (opts.bVersion) {
        std::cout << "tallyplot-render " << TALLYPLOT_VERSION << "\n";
        return kExitOk;
    }

    if (!opts.strSettingsFile.empty() && ::access(opts.strSettingsFile.c_str(), R_OK) != 0) {
        std::cerr << "tallyplot-render: cannot read settings file '" << opts.strSettingsFile
                  << "': " << std::strerror(errno) << "\n";
        return kExitUsage;
    }
    // Read-only: the engine's records save themselves when it goes, and that must not reach the file.
    CIniProfileStore store(opts.strSettingsFile.empty() ? UserStorePath() : opts.strSettingsFile,
                           CIniProfileStore::Mode::ReadOnly);
    for (const SettingOverride& o : opts.overrides)
        store.Set(o.group, o.name, o.value);

    std::string reason;
    std::optional<std::string> text = ReadAll(opts.strInput, reason);
    CDataTable table;
    int result = text ? table.PasteFromText(Utf8ToUtf16(NormalizeLineBreaks(*text))) : int(kPasteUnreadable);
    if (result != kPasteOk) {
        std::cerr << PasteErrorMessage(result) << "\n";
        if (!reason.empty())
            std::cerr << reason << "\n";
        return kExitImport;
    }

    Preferences prefs(store);
    prefs.ApplyToMirrors();
    const int type = opts.nType ? opts.nType : prefs.Type;
    const int width = opts.nWidth ? opts.nWidth : prefs.Width;
    const int height = opts.nHeight ? opts.nHeight : prefs.Height;
    const int targetWidth = opts.nTargetWidth ? opts.nTargetWidth : width;
    const int targetHeight = opts.nTargetHeight ? opts.nTargetHeight : height;

    Bitmap image;
    {
        CPlotEngine engine(store);
        engine.BroadcastImageSize(width, height);
        engine.BroadcastData(&table);
        image = RenderGraphImage(engine, type, width, height, targetWidth, targetHeight, prefs.ScreenBkg);
    }

    bool written;
    if (opts.format == OutputFormat::Png)
        written = WritePngFile(opts.strOutput, image, &reason);
    else
        written = WriteBitmapFile(opts.strOutput, PackBitmap(image, opts.nDepth), &reason) == 1;
    if (!written) {
        std::cerr << FormatWriteError(opts.strOutput, reason) << "\n";
        return kExitWrite;
    }
    return kExitOk;
}
