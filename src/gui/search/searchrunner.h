#pragma once

#include "core/search/archivesearch.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <functional>

// Runs an archive search on a worker thread, so that the window stays responsive while a large
// archive is scanned. The worker owns a copy of the request and touches no window: a window that
// closes meanwhile cancels the search and is destroyed at once, and the worker stops at the next
// record, its rows thrown away.
class SearchRunner final : public QObject
{
    Q_OBJECT

public:
    explicit SearchRunner(QObject *parent);
    ~SearchRunner() override;

    // How the rows are found: ArchiveSearch::run unless told otherwise.
    using Scan = std::function<ResultRows(const SearchRequest &request, const std::function<bool()> &cancelled)>;
    void start(const SearchRequest &request, Scan scan = {});
    void cancel();
    // From start() until its rows or its failure are delivered, or it is cancelled.
    bool isRunning() const { return m_running; }

signals:
    void finished(const ResultRows &rows);
    // The archive could be neither opened nor created, or could not be read.
    void failed();

private:
    struct Outcome {
        ResultRows rows;
        bool failed = false;
    };

    void deliver();

    QFutureWatcher<Outcome> m_watcher;
    bool m_running = false;
};
