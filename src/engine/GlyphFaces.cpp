/*
 * Finds the font files that draw text: one face file for a weight, searched for in directories and
 * then among fallbacks, and an ordered list of further files for characters that face file lacks.
 * DefaultFontSearchPaths builds its path set on the first call and returns that same object after.
 * FindFontFile and GlyphFallbackFiles only test whether files exist. A caller picks the face file
 * first and passes it to GlyphFallbackFiles, which leaves it out of the list.
 */
#include "engine/GlyphFaces.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

bool IsFile(const std::string& path)
{
    // With an error_code, a failed check gives false instead of throwing. An empty path is turned
    // away before the filesystem is asked.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}   // namespace

const FontSearchPaths& DefaultFontSearchPaths()
{
    // A function-local static built by a lambda is initialised once, so the environment is read
    // only on the first call. Later changes to the variable are not seen.
    static const FontSearchPaths paths = [] {
        FontSearchPaths p;
        // The environment's directory is searched ahead of the fixed one, and only when it is set
        // and not empty.
        if (const char* dir = std::getenv("TALLYPLOT_FONT_DIR"); dir && *dir)
            p.dirs.push_back(dir);
        p.dirs.push_back("/usr/share/wine/fonts");
        p.fallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        p.fallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        p.glyphFallbacks.push_back("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
        return p;
    }();
    return paths;
}

FontFile FindFontFile(bool bold, const FontSearchPaths& paths)
{
    // Bold starts at pass 0 (bold file names and the bold fallback) and falls through to pass 1
    // (regular). Regular runs pass 1 only. For example, bold with no bold file anywhere but a
    // regular fallback present returns that regular fallback with isFallback true.
    for (int pass = bold ? 0 : 1; pass < 2; ++pass) {
        const bool boldFile = pass == 0;
        for (const std::string& dir : paths.dirs) {
            std::string path = dir + (boldFile ? "/tahomabd.ttf" : "/tahoma.ttf");
            if (IsFile(path))
                return {path, false};
        }
        const std::string& fallback = boldFile ? paths.fallbackBold : paths.fallbackRegular;
        if (IsFile(fallback))
            return {fallback, true};
    }
    // Empty path and isFallback false: no candidate exists, so the font has no face.
    return {};
}

std::vector<std::string> GlyphFallbackFiles(bool bold, const FontFile& own, const FontSearchPaths& paths)
{
    std::vector<std::string> files;
    // Skips own's file, missing files and any path already listed, so a path that appears twice in
    // paths, or that equals own, is listed at most once.
    auto add = [&](const std::string& path) {
        if (path != own.path && IsFile(path) && std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(path);
    };
    // For bold, the bold fallback comes ahead of the regular one.
    if (bold)
        add(paths.fallbackBold);
    add(paths.fallbackRegular);
    for (const std::string& path : paths.glyphFallbacks)
        add(path);
    return files;
}
