#pragma once
// Where the font files come from.
#include <string>
#include <vector>

struct FontSearchPaths {
    std::vector<std::string> dirs;   // searched in order for tahoma.ttf and tahomabd.ttf
    std::string fallbackRegular;     // used when no directory holds the Tahoma file
    std::string fallbackBold;
};

// $TALLYPLOT_FONT_DIR (when set), then Wine's font directory; DejaVu Sans as the fallback.
const FontSearchPaths& DefaultFontSearchPaths();

struct FontFile {
    std::string path;          // empty when no file was found at all
    bool isFallback = false;   // not a Tahoma file
};

// The file that draws a face of this weight: the Tahoma file from the first directory that has
// it, else the fallback of that weight, else (bold) the regular choices, which are then emboldened.
FontFile FindFontFile(bool bold, const FontSearchPaths& paths);
