/*
 * Turns the save dialog's answer into a SaveName. The sanitized name gets an image extension when
 * it has none, PNG is chosen by a typed .png or by the PNG filter, and the name is split at its
 * last '/'. The code also builds the filter string and picks the folder where the dialog opens.
 */
#include "app/SaveName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/AsciiCase.h"
#include "image/FileName.h"

namespace {

constexpr const char* kHandheldSaveFolder = "\\My Documents";

// The last three characters after a dot, lower-cased; empty without one.
std::string ThreeLetterExtension(const std::string& name)
{
    // The dot must be fourth from the end: "a.BMP" gives "bmp", while "bmp" alone or "x.jpeg"
    // gives an empty string.
    if (name.size() < 4 || name[name.size() - 4] != '.')
        return {};
    return AsciiLower(std::string_view(name).substr(name.size() - 3));
}

bool HasImageExtension(const std::string& name)
{
    const std::string ext = ThreeLetterExtension(name);
    return ext == "bmp" || ext == "2bp";
}

bool HasPngExtension(const std::string& name) { return ThreeLetterExtension(name) == "png"; }

}   // namespace

std::string SaveFilters(bool colorDisplay)
{
    return std::string(colorDisplay ? "Bitmap Image (*.bmp)" : "4 Color/Greyscale Bitmap (*.2bp)") + ";;" + kPngFilter;
}

SaveName MakeSaveName(const std::string& chosen, const std::string& selectedFilter, bool colorDisplay)
{
    SaveName result;
    std::string name = SanitizeFileName(chosen);
    // A typed extension wins over the filter: "plot.bmp" with the PNG filter stays a bitmap, and
    // "plot" with the PNG filter becomes a PNG.
    result.png = HasPngExtension(name) || (!HasImageExtension(name) && selectedFilter == kPngFilter);
    if (!HasImageExtension(name) && !HasPngExtension(name))
        name += result.png ? ".png" : colorDisplay ? ".bmp" : ".2bp";
    const size_t slash = name.rfind('/');
    // For example "/tmp/plot.png" gives the folder "/tmp/" and the file "plot.png".
    result.folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    result.file = slash == std::string::npos ? name : name.substr(slash + 1);
    result.path = std::move(name);
    return result;
}

QString InitialSaveFolder(const std::string& saveFolder)
{
    QString folder = QString::fromStdString(saveFolder);
    // The handheld's default folder is passed over even when a folder of that name exists.
    if (saveFolder != kHandheldSaveFolder && !folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
