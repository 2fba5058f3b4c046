/*
 * Finds a data folder by checking candidate places for a probe file that every complete copy
 * holds, and returns the first match with its '.' and '..' parts resolved. An installed program
 * tries beside itself first. A program lying under the build folder tries the source tree first.
 */
#include "platform/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct FolderPlaces {
    const char* besideProgram;   // relative to the program's folder
    const char* installed;
    const char* source;
    const char* probe;   // a file that every complete copy holds
};

bool RunsFromBuildTree()
{
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QString build = QDir::cleanPath(QStringLiteral(TALLYPLOT_BUILD_DIR));
    // The added '/' stops a sibling folder such as build2 from matching a build folder named
    // build.
    return program == build || program.startsWith(build + u'/');
}

QString FindFolder(const FolderPlaces& places)
{
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(places.besideProgram);
    const QString installed = QString::fromUtf8(places.installed);
    const QString source = QString::fromUtf8(places.source);
    const QStringList candidates =
        RunsFromBuildTree() ? QStringList{source, beside, installed} : QStringList{beside, installed, source};
    for (const QString& folder : candidates)
        if (QFileInfo::exists(folder + u'/' + QLatin1String(places.probe)))
            return QDir::cleanPath(folder);
    // When no candidate holds the probe file, the configured install folder is returned anyway,
    // without being checked.
    return installed;
}

}   // namespace

QString HelpFolder()
{
    return FindFolder({"../share/doc/tallyplot/help", TALLYPLOT_HELP_DIR, TALLYPLOT_SOURCE_HELP_DIR, "Tallyplot.html"});
}

QString ExamplesFolder()
{
    return FindFolder(
        {"../share/tallyplot/examples", TALLYPLOT_EXAMPLES_DIR, TALLYPLOT_SOURCE_EXAMPLES_DIR, "column.tsv"});
}
