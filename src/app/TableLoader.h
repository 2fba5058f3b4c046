#pragma once
// Reading and importing a large table away from the interface thread, so that the window
// stays alive: the table is handed back whole when it is complete, and until then the shown
// graph and data stay as they were. After half a second a progress box offers Cancel, which
// drops the load and leaves everything as it was.
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/DataTable.h"
#include "data/InputText.h"
#include "data/WorkbookCells.h"

class QWidget;

// What a load gives back: a filled table, or why there is none.
struct TableLoadOutcome {
    InputRead read = InputRead::Ok;   // the reading; reason says why when not Ok
    PasteResult paste = kPasteOk;     // the import, when the reading went well
    std::string reason;
    std::unique_ptr<CDataTable> table;     // filled when both went well
    std::vector<std::string> sheetNames;   // a workbook's sheets; empty for a text table
    WorkbookSelection selection;           // the workbook's cells that were read
};

class CTableLoader : public QObject {
    Q_OBJECT
public:
    // Runs on the worker; checks cancel now and then.
    using Job = std::function<TableLoadOutcome(const std::atomic<bool>& cancel)>;
    using Done = std::function<void(TableLoadOutcome)>;

    // The progress box is a child of owner.
    explicit CTableLoader(QWidget* owner);
    // Cancels what still runs and waits for it.
    ~CTableLoader() override;

    // Runs job on a worker thread and hands its outcome to done on the interface thread,
    // unless it is cancelled first. A load still running is cancelled: the last one asked for
    // wins. progressText is what the progress box says.
    void Start(Job job, const QString& progressText, Done done);
    // Drops the running load: its outcome is never handed over.
    void Cancel();
    bool IsBusy() const { return m_nCurrent != 0; }
    // The progress box while it is shown, else nullptr.
    QProgressDialog* Progress() const { return m_pProgress; }
    // Processes events until every worker has ended and the last outcome was handed over.
    void WaitUntilIdle();

    // How long a load runs before the progress box shows.
    static constexpr int kProgressDelayMs = 500;

private:
    struct Worker {
        int id;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::thread thread;
    };

    void OnFinished(int id, std::shared_ptr<TableLoadOutcome> outcome);
    void ShowProgress(int id);
    void HideProgress();

    QWidget* m_pOwner;
    std::vector<Worker> m_workers;   // running, or ended and not yet joined
    int m_nCurrent = 0;              // the load whose outcome is wanted; 0 for none
    int m_nLastId = 0;
    Done m_done;
    QString m_strProgress;
    QPointer<QProgressDialog> m_pProgress;
};
