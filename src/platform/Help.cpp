#include "platform/Help.h"

#include <QUrl>
#include <iterator>

#include "platform/DataFolders.h"
#include "platform/Platform.h"

namespace {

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

void ShowHelpContents() { ThePlatform().OpenHelp(HelpPageUrl(kContentsFile)); }

void ShowHelpTopic(int topic)
{
    std::string fileName = HelpFileName(topic);
    if (!fileName.empty())
        ThePlatform().OpenHelp(HelpPageUrl(fileName));
}
