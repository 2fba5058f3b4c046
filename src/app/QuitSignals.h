#pragma once
// SIGTERM (what a session end sends), SIGINT and SIGHUP, turned into a signal of the event
// loop: the handler only writes the signal's number into a pipe that the loop watches, so
// the program then ends as Exit ends it, its settings written and its socket removed.
// One object at a time; it restores the previous handlers when destroyed.
#include <QObject>
#include <csignal>

class QSocketNotifier;

class CQuitSignals : public QObject {
    Q_OBJECT
public:
    explicit CQuitSignals(QObject* parent = nullptr);
    ~CQuitSignals() override;
    // False when the pipe or the handlers could not be set up (the signals then end the
    // program at once, as without this object).
    bool IsInstalled() const { return m_pNotifier != nullptr; }

signals:
    void QuitRequested(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_pNotifier = nullptr;
    struct sigaction m_previous[3] = {};
};
