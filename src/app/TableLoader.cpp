/*
 * Runs each load on its own std::thread and posts the outcome back to the loader's thread as a
 * queued call. Each load gets a rising id, and only the id in m_nCurrent has its outcome handed to
 * done. A cancelled or replaced worker runs to its end, is joined when its outcome arrives, and is
 * then dropped. A single-shot timer shows a window-modal progress box if the load is still current
 * after the delay, and the box's Cancel calls Cancel.
 */
#include "app/TableLoader.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>

CTableLoader::CTableLoader(QWidget* owner) : QObject(owner), m_pOwner(owner) {}

CTableLoader::~CTableLoader()
{
    // Every cancel flag is raised before any join, so the workers stop side by side rather than
    // one after another.
    for (Worker& worker : m_workers)
        worker.cancel->store(true);
    for (Worker& worker : m_workers)
        worker.thread.join();
    // Outcomes they posted are dropped with this object.
}

void CTableLoader::Start(Job job, const QString& progressText, Done done)
{
    Cancel();
    const int id = ++m_nLastId;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_nCurrent = id;
    m_done = std::move(done);
    m_strProgress = progressText;
    // The thread captures this, so the loader must outlive it; the destructor joins every worker
    // for that reason.
    std::thread thread([this, id, cancel, job = std::move(job)] {
        auto outcome = std::make_shared<TableLoadOutcome>();
        try {
            *outcome = job(*cancel);
        } catch (const std::bad_alloc&) {
            *outcome = {};
            // Running out of memory is reported as a paste failure instead of ending the thread.
            outcome->paste = kPasteOutOfMemory;
        }
        // Queued to this object, so when the loader is destroyed first the call is dropped with
        // it.
        QMetaObject::invokeMethod(
            this, [this, id, outcome] { OnFinished(id, outcome); }, Qt::QueuedConnection);
    });
    m_workers.push_back({id, std::move(cancel), std::move(thread)});
    QTimer::singleShot(kProgressDelayMs, this, [this, id] { ShowProgress(id); });
}

void CTableLoader::Cancel()
{
    if (m_nCurrent == 0)
        return;
    for (Worker& worker : m_workers) {
        if (worker.id == m_nCurrent)
            worker.cancel->store(true);
    }
    // The worker stays in m_workers until its outcome arrives and it is joined.
    m_nCurrent = 0;
    m_done = nullptr;
    HideProgress();
}

void CTableLoader::WaitUntilIdle()
{
    // Workers leave m_workers only in OnFinished, so this waits until each queued outcome has been
    // handled.
    while (!m_workers.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void CTableLoader::OnFinished(int id, std::shared_ptr<TableLoadOutcome> outcome)
{
    const auto it = std::find_if(m_workers.begin(), m_workers.end(), [id](const Worker& w) { return w.id == id; });
    if (it != m_workers.end()) {
        it->thread.join();   // its last step was to post this
        m_workers.erase(it);
    }
    if (id != m_nCurrent)
        return;
    m_nCurrent = 0;
    HideProgress();
    // done is moved out before it runs, so a Start called from inside done can store a new
    // callback without destroying the one that is running.
    const Done done = std::move(m_done);
    m_done = nullptr;
    done(std::move(*outcome));
}

void CTableLoader::ShowProgress(int id)
{
    // Nothing is shown when the load has ended, has been replaced, or already has a box.
    if (id != m_nCurrent || m_pProgress)
        return;
    auto* progress = new QProgressDialog(m_strProgress, QStringLiteral("Cancel"), 0, 0, m_pOwner);
    progress->setWindowTitle(QStringLiteral("Tallyplot"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    connect(progress, &QProgressDialog::canceled, this, &CTableLoader::Cancel);
    m_pProgress = progress;
    progress->show();
}

void CTableLoader::HideProgress()
{
    if (m_pProgress) {
        m_pProgress->hide();
        // Uses deleteLater because Cancel, and so this code, can run from inside the box's own
        // canceled signal.
        m_pProgress->deleteLater();
        m_pProgress = nullptr;
    }
}
