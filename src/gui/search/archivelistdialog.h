#pragma once

#include "gui/search/listwindowkit.h"
#include "gui/search/picking.h"
#include "gui/search/resultpanel.h"
#include "gui/search/searchrunner.h"

#include <optional>

// What the search windows and the lists have in common below their look: they scan one archive on
// a worker thread, show the rows on the panel panContainer, and a double click on a row writes its
// record into the window that opened them.
class ArchiveListDialog : public ListDialog
{
    Q_OBJECT

public:
    ~ArchiveListDialog() override;

public slots:
    void lstRecordsDblClick(int row);

protected:
    struct Look {
        QString objectName;
        QString caption;
        QString icon;
        QString printTitle;
        ResultPanel::Extra extra;
    };

    // The panel is made here, the window places it.
    ArchiveListDialog(QWidget *owner, const Look &look, const Picking::Source &source);

    ResultPanel *resultPanel() const { return m_panContainer; }
    bool isScanning() const;
    // `allergenMarks`: the scan given ends each recipe's row with its allergens.
    void startScan(const QList<FilterText> &filters, const QString &requiredFlag, bool sorted,
                   SearchRunner::Scan scan = {}, bool allergenMarks = false);
    // How the texts of the rows of the last scan are made.
    RowTexts scannedTexts() const { return RowTexts(m_scanned); }
    void runModal();
    // A fixed size `height` high, as wide as whole rows need where the screen leaves room for them,
    // but never narrower than the window's own design.
    void fitToRows(int height);
    // Stops a scan still running and lets the rows go with the window.
    void done(int result) override;

    // The rows of a finished scan; a scan that could not read the archive.
    virtual void scanFinished(const ResultRows &rows) = 0;
    virtual void scanFailed() = 0;
    // What a pick writes; empty closes the window without writing anything.
    virtual std::optional<PickAction> pickAction() const = 0;

private:
    Picking::Source m_source;
    SearchRequest m_scanned;
    ResultPanel *m_panContainer = nullptr;
    SearchRunner *m_runner = nullptr;
};
