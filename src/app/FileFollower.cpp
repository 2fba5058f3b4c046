/*
 * Turns the file system watcher's notices about one file and its folder into one Changed() signal,
 * sent once kQuietMs pass without another notice. Follow() records the absolute path and a stamp,
 * then watches the folder and the file; a file notice always restarts the quiet timer, a folder
 * notice only when the stamp differs and the file exists.
 */
#include "app/FileFollower.h"

#include <QFileInfo>

#include <sys/stat.h>

CFileFollower::CFileFollower(QObject* parent) : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        if (IsFollowing())
            emit Changed();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CFileFollower::OnFileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CFileFollower::OnFolderChanged);
}

void CFileFollower::Follow(const QString& path)
{
    Stop();
    m_strPath = QFileInfo(path).absoluteFilePath();
    m_stamp = StampOf(m_strPath);
    // The folder stays watched, so a rename over the file or its re-creation is seen after the
    // watcher has dropped the file.
    m_watcher.addPath(QFileInfo(m_strPath).absolutePath());
    WatchFileAgain();
}

void CFileFollower::Stop()
{
    m_quiet.stop();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_strPath.clear();
}

CFileFollower::Stamp CFileFollower::StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Milliseconds from seconds and nanoseconds: 5 s and 250,000,000 ns give 5250.
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000,
            quint64(st.st_ino)};
}

void CFileFollower::WatchFileAgain()
{
    if (IsFollowing() && !m_watcher.files().contains(m_strPath) && QFileInfo::exists(m_strPath))
        m_watcher.addPath(m_strPath);
}

void CFileFollower::OnFileChanged()
{
    // Written in place: changed whatever its stamp says (a write within the clock's step
    // keeps the time).
    m_stamp = StampOf(m_strPath);
    WatchFileAgain();
    m_quiet.start();
}

void CFileFollower::OnFolderChanged()
{
    // Other files of the folder change too; only a new version of this one counts.
    WatchFileAgain();
    const Stamp stamp = StampOf(m_strPath);
    if (stamp == m_stamp)
        return;
    m_stamp = stamp;
    if (stamp.exists)
        m_quiet.start();
}
