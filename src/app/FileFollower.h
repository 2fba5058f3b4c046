#pragma once
// Follows one table file: Changed() is emitted shortly after the file is written in place,
// replaced by a rename (as editors and scripts save), or created again after it was gone.
// A burst of changes (a file written in pieces) gives one signal once it has been quiet for
// kQuietMs.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class CFileFollower : public QObject {
    Q_OBJECT
public:
    explicit CFileFollower(QObject* parent = nullptr);

    // Starts following path (an absolute path), dropping the file followed before.
    void Follow(const QString& path);
    void Stop();
    bool IsFollowing() const { return !m_strPath.isEmpty(); }
    QString Path() const { return m_strPath; }

    static constexpr int kQuietMs = 200;

signals:
    void Changed();

private:
    // What tells one version of the file from another without reading it.
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = -1;   // milliseconds
        quint64 inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);

    void OnFileChanged();
    void OnFolderChanged();
    // The file is watched again once it is back: a rename over it, or a delete, drops it from
    // the watcher.
    void WatchFileAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    QString m_strPath;
    Stamp m_stamp;
};
