/*
 * Maps topic indices to page file names and turns a page name into a file: URL under HelpFolder.
 * It then asks the platform to open that URL; when that fails, it shows a message naming the
 * page's local path instead.
 */
#include "platform/Help.h"

#include <QDir>
#include <QUrl>
#include <iterator>

#include "platform/DataFolders.h"
#include "platform/Platform.h"
#include "resources/StringTable.h"

namespace {

// Listed in HelpTopic order, so kHelpColumn (2) gives "tpColumn.html"; a name added here must sit
// at the position of its enum value.
constexpr const char* kTopicNames[] = {
    "Bar", "Browser", "Column", "DescBar", "General", "GraphTypes", "Line", "Pie", "Scale", "Scatter", "Size", "Stock",
};
constexpr int kTopicCount = int(std::size(kTopicNames));
constexpr const char* kContentsFile = "Tallyplot.html";

}   // namespace

std::string HelpFileName(int topic)
{
    if (topic < 0 || topic >= kTopicCount)
        return {};
    return std::string("tp") + kTopicNames[topic] + ".html";
}

std::string HelpPageUrl(const std::string& fileName)
{
    return QUrl::fromLocalFile(HelpFolder() + "/" + QString::fromStdString(fileName)).toString().toStdString();
}

namespace {

void OpenHelpPage(const std::string& fileName)
{
    const std::string url = HelpPageUrl(fileName);
    if (ThePlatform().OpenHelp(url))
        return;
    // Turns the URL back into a local path with native separators, so the message shows a path the
    // user can open.
    const QString path = QDir::toNativeSeparators(QUrl(QString::fromStdString(url)).toLocalFile());
    ThePlatform().MessageBox(nullptr, FillText(kHelpNoBrowserText, {path.toStdString()}), "Tallyplot Help", kMbOk,
                             kMbIconExclamation);
}

}   // namespace

void ShowHelpContents() { OpenHelpPage(kContentsFile); }

void ShowHelpTopic(int topic)
{
    std::string fileName = HelpFileName(topic);
    if (!fileName.empty())
        OpenHelpPage(fileName);
}
