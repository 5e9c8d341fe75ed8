/*
 * Runs a search on a worker thread through QtConcurrent and reports on the runner's own thread
 * once the watcher finishes. start cancels any earlier search first, the worker turns an
 * ArchiveError into a failed outcome, and deliver emits finished or failed at most once per start.
 */
#include "gui/search/searchrunner.h"

#include "core/records/archive.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

SearchRunner::SearchRunner(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &SearchRunner::deliver);
}

SearchRunner::~SearchRunner()
{
    cancel();
}

void SearchRunner::start(const SearchRequest &request, Scan scan)
{
    cancel();
    m_running = true;
    if (!scan)
        scan = [](const SearchRequest &asked, const std::function<bool()> &cancelled) {
            return ArchiveSearch::run(asked, cancelled);
        };
    m_watcher.setFuture(QtConcurrent::run([request, scan](QPromise<Outcome> &promise) {
        Outcome outcome;
        try {
            outcome.rows = scan(request, [&promise] { return promise.isCanceled(); });
        } catch (const ArchiveError &) {
            outcome.failed = true;
        }
        promise.addResult(std::move(outcome));
    }));
}

void SearchRunner::cancel()
{
    m_running = false;
    if (m_watcher.isRunning())
        m_watcher.cancel();
}

void SearchRunner::deliver()
{
    const QFuture<Outcome> future = m_watcher.future();
    // A cancelled search still ends with the watcher's finished signal; a cleared m_running, the
    // cancelled flag or an absent result keeps it from being delivered.
    if (!m_running || future.isCanceled() || future.resultCount() == 0)
        return;
    m_running = false;
    const Outcome outcome = future.result();
    if (outcome.failed)
        emit failed();
    else
        emit finished(outcome.rows);
}
