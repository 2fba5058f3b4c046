#pragma once
// What the save command makes of the name its dialog hands back: the final file name, its
// folder and file parts as the preferences keep them, and the image kind it is saved as.
#include <QString>
#include <string>

// Offered after the bitmap filter, which stays first and the default.
inline constexpr const char* kPngFilter = "PNG Image (*.png)";

// The save dialog's filters: the bitmap of the display's kind (".bmp" on a colour display,
// ".2bp" otherwise), then PNG.
std::string SaveFilters(bool colorDisplay);

struct SaveName {
    std::string path;     // sanitized, with an image extension
    std::string folder;   // up to and including the last '/', or empty
    std::string file;     // after the last '/'
    bool png = false;
};

// A typed .png, or the PNG filter with no image extension typed, saves a PNG; a name
// without an image extension takes the chosen kind's.
SaveName MakeSaveName(const std::string& chosen, const std::string& selectedFilter, bool colorDisplay);

// Where the save dialog opens: the saved folder, unless it is the handheld's default or
// has gone, then the user's documents, then home.
QString InitialSaveFolder(const std::string& saveFolder);
