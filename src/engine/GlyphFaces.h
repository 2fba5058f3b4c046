#pragma once
// Where the font files come from.
#include <string>
#include <vector>

struct FontSearchPaths {
    std::vector<std::string> dirs;   // searched in order for tahoma.ttf and tahomabd.ttf
    std::string fallbackRegular;     // used when no directory holds the Tahoma file
    std::string fallbackBold;
    std::vector<std::string> glyphFallbacks;   // after those two, for characters neither has
};

// $TALLYPLOT_FONT_DIR (when set), then Wine's font directory; DejaVu Sans as the fallback, and
// Droid Sans Fallback (CJK) for characters DejaVu Sans lacks too.
const FontSearchPaths& DefaultFontSearchPaths();

struct FontFile {
    std::string path;          // empty when no file was found at all
    bool isFallback = false;   // not a Tahoma file
};

// The file that draws a face of this weight: the Tahoma file from the first directory that has
// it, else the fallback of that weight, else (bold) the regular choices, which are then emboldened.
FontFile FindFontFile(bool bold, const FontSearchPaths& paths);

// The files that draw, in this order, a character that the face's own file (own) lacks: the
// fallback of the weight, for bold the regular fallback too, then the glyph fallbacks; files that
// are missing or are own left out.
std::vector<std::string> GlyphFallbackFiles(bool bold, const FontFile& own, const FontSearchPaths& paths);
