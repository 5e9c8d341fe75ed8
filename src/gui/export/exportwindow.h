#pragma once

#include "core/export/sheetdescription.h"

#include <QDialog>

class ArchiveTableModel;
class QLabel;
class QTableView;

// The export window of one archive: the whole archive in a grid, and two buttons that write it to
// a spreadsheet file in the program folder, the HTML table that every office suite opens (".xls")
// and a real workbook (".xlsx") whose numbers and dates can be summed and sorted. The four
// archives share this window; their description says what differs.
class ExportWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Format { Xls, Xlsx };

    // `archivePath` is the archive to export (for the quotes, the year archive that the quote
    // workspace has open); the files go into `programDir`.
    ExportWindow(const SheetDescription &sheet, QWidget *owner, const QString &programDir, const QString &archivePath);

    const SheetDescription &sheet() const { return m_sheet; }
    QString targetPath(Format format) const;

public slots:
    void cmdEsportaClick();
    void cmdEsportaXlsxClick();
    void cmdGuidaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildToolbar();
    void fillGrid();
    void exportTo(Format format);

    const SheetDescription &m_sheet;
    QString m_programDir;
    QString m_archivePath;
    ArchiveTableModel *m_model = nullptr;
    QTableView *m_grdRecords = nullptr;
    QLabel *m_panInfo = nullptr;
};

// The status line's text after an export: the full path of the file written, so that the user
// knows where to look for it.
QString writtenFileStatus(const QString &path);

// The four windows by the names the program gives them.
class TfrmExpRicette final : public ExportWindow
{
    Q_OBJECT
public:
    TfrmExpRicette(QWidget *owner, const QString &programDir, const QString &archivePath);
};

class TfrmExpMenu final : public ExportWindow
{
    Q_OBJECT
public:
    TfrmExpMenu(QWidget *owner, const QString &programDir, const QString &archivePath);
};

class TfrmExpFornitori final : public ExportWindow
{
    Q_OBJECT
public:
    TfrmExpFornitori(QWidget *owner, const QString &programDir, const QString &archivePath);
};

class TfrmExpPreventivi final : public ExportWindow
{
    Q_OBJECT
public:
    TfrmExpPreventivi(QWidget *owner, const QString &programDir, const QString &archivePath);
};
