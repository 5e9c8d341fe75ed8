/*
 * Shows one archive in a read-only grid and writes it to a spreadsheet in the program folder,
 * either as the .xls table or as an .xlsx workbook. The constructor builds the grid, tool bar and
 * status line from the sheet description, and each show the program asks for reloads the model
 * from the archive path. Each export button confirms first, then picks the rows and description to
 * write and runs SheetExport under a progress dialog that can cancel. The outcome is reported on
 * the status line or in a message. The four Tfrm classes differ only in the archive description
 * they pass.
 */
#include "gui/export/exportwindow.h"

#include "core/export/allergensheet.h"
#include "core/export/archivetablemodel.h"
#include "core/export/sheetexport.h"
#include "core/shell/misc.h"
#include "gui/widgets/guidewindow.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kReadyText = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString kAskToExport =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
                   "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kExported =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kCannotExport = QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                             "dati.\n\r\n\rAccertarsi che il file di Excel non sia già aperto.");
const QString kCancelled = QStringLiteral("Esportazione annullata: il file precedente è rimasto com'era.");

// One tool button: its object name, its artwork name, its caption and the hint that StatusHints
// puts on the status line.
struct ToolEntry {
    const char *name;
    const char *artwork;
    const char *caption;
    const char *hint;
};

// clang-format off
const ToolEntry kExportButtons[] = {
    {"cmdEsporta", "foglio_xls", "Excel (.xls)", "Esporta l'archivio in formato Microsoft Excel."},
    {"cmdEsportaXlsx", "foglio_xlsx", "Excel (.xlsx)",
     "Esporta l'archivio in una cartella di lavoro di Excel (.xlsx), con importi e date pronti per i calcoli."},
};
const ToolEntry kWindowButtons[] = {
    {"cmdGuida", "guida_tb", "Guida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "esci_tb", "Esci", "Esci da questo ambiente di lavoro."},
};
// clang-format on

constexpr int kNumberColumnWidth = 56;
constexpr int kGridRowHeight = 24;
constexpr int kHeaderPadding = 24;
// The sheet's widths are for a spreadsheet's font; the grid is a little tighter.
int gridWidth(int sheetWidth)
{
    // Three quarters of the sheet width, never under 60: a sheet width of 200 gives 150, and one
    // of 60 gives 45, which is raised to 60.
    return std::max(60, sheetWidth * 3 / 4);
}

// The class and object name of each archive's export window.
QString windowName(SheetKind kind)
{
    // Quotes falls through to the quotes window's name, as does any kind not listed.
    switch (kind) {
    case SheetKind::Recipes: return QStringLiteral("TfrmExpRicette");
    case SheetKind::Menus: return QStringLiteral("TfrmExpMenu");
    case SheetKind::Customers: return QStringLiteral("TfrmExpFornitori");
    case SheetKind::Quotes: break;
    }
    return QStringLiteral("TfrmExpPreventivi");
}

} // namespace

// CustomizeWindowHint drops the default decorations, so the window gets only a title, a maximise
// button and a close button. m_sheet is held by reference, so the description given must outlive
// the window.
ExportWindow::ExportWindow(const SheetDescription &sheet, QWidget *owner, const QString &programDir,
                           const QString &archivePath)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                  | Qt::WindowCloseButtonHint)
    , m_sheet(sheet)
    , m_programDir(programDir)
    , m_archivePath(archivePath)
{
    setObjectName(windowName(sheet.kind));
    setWindowTitle(sheet.caption);
    setStyleSheet(QStringLiteral("ExportWindow { background: #E4EBF3; }"));

    // The status line has to exist before buildToolbar runs, because the buttons' hints are
    // written into it.
    m_panInfo = new QLabel(kReadyText, this);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setStyleSheet(
        QStringLiteral("QLabel#panInfo { background: #1F5FA8; color: white; padding: 5px 12px; font-weight: bold; }"));

    m_model = new ArchiveTableModel(sheet, this);
    m_grdRecords = new QTableView(this);
    m_grdRecords->setObjectName(QStringLiteral("grdRecords"));
    m_grdRecords->setModel(m_model);
    m_grdRecords->setAlternatingRowColors(true);
    m_grdRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdRecords->setWordWrap(false);
    m_grdRecords->verticalHeader()->hide();
    // Fixed row heights keep a grid of a hundred thousand rows from measuring every one of them.
    m_grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grdRecords->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    m_grdRecords->horizontalHeader()->setHighlightSections(false);
    // Grid column 0 holds the record number, so sheet column c appears as grid column c + 1, hence
    // the offset in the loop.
    m_grdRecords->setColumnWidth(0, kNumberColumnWidth);
    const QFontMetrics headerFont(m_grdRecords->horizontalHeader()->font());
    for (int c = 0; c < sheet.columns.size(); ++c) {
        const SheetColumn &column = sheet.columns[c];
        // Each column takes the wider of its scaled sheet width and its header text plus 24
        // pixels: a 100-wide column with an 80-pixel header gets max(75, 104) = 104.
        const int headerWidth = headerFont.horizontalAdvance(column.gridHeader) + kHeaderPadding;
        m_grdRecords->setColumnWidth(c + 1, std::max(gridWidth(column.width), headerWidth));
    }
    m_grdRecords->setStyleSheet(QStringLiteral("QTableView#grdRecords { background: white; "
                                               "alternate-background-color: #EEF4FA; gridline-color: #C9D6E3; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(12, 10, 12, 10);
    content->setSpacing(10);
    content->addWidget(buildToolbar());
    content->addWidget(m_grdRecords, 1);
    layout->addLayout(content, 1);
    layout->addWidget(m_panInfo);

    resize(fittedToScreen(this, QSize(1100, 640)));
    centreOnScreen(this);
}

QWidget *ExportWindow::buildToolbar()
{
    auto *toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("panStrumenti"));
    toolbar->setStyleSheet(QStringLiteral("QFrame#panStrumenti { background: white; border-radius: 8px; }"));
    auto *hints = new StatusHints(m_panInfo);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    // add makes one button, registers its hint and places it, then returns it so the caller can
    // connect its click.
    const auto add = [&](const ToolEntry &entry) {
        QToolButton *button = makeToolButton(toolbar, QString::fromLatin1(entry.name),
                                             QString::fromLatin1(entry.artwork), QString::fromUtf8(entry.caption), 32);
        button->setMinimumWidth(84);
        hints->add(button, QString::fromUtf8(entry.hint));
        row->addWidget(button);
        return button;
    };
    connect(add(kExportButtons[0]), &QToolButton::clicked, this, &ExportWindow::cmdEsportaClick);
    connect(add(kExportButtons[1]), &QToolButton::clicked, this, &ExportWindow::cmdEsportaXlsxClick);
    // The stretch pushes Guida and Esci to the right end, apart from the two export buttons.
    row->addStretch(1);
    connect(add(kWindowButtons[0]), &QToolButton::clicked, this, &ExportWindow::cmdGuidaClick);
    // Esci closes the dialog as the title bar's close button would.
    connect(add(kWindowButtons[1]), &QToolButton::clicked, this, &QDialog::close);
    return toolbar;
}

QString ExportWindow::targetPath(Format format) const
{
    // The file name comes from the sheet description for the chosen format, and the file always
    // goes into the program folder rather than beside the archive.
    return QDir(m_programDir).filePath(format == Format::Xls ? m_sheet.xlsFileName() : m_sheet.xlsxFileName());
}

void ExportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows the program asks for reload the grid; a show sent by the window system keeps the
    // rows already loaded. Each time the window is opened it therefore reads the archive afresh.
    if (!event->spontaneous())
        fillGrid();
}

void ExportWindow::fillGrid()
{
    m_model->load(m_archivePath);
    // Resetting the text here keeps an earlier "File salvato" line from surviving a reload.
    m_panInfo->setText(kReadyText);
}

void ExportWindow::cmdEsportaClick()
{
    exportTo(Format::Xls);
}

void ExportWindow::cmdEsportaXlsxClick()
{
    exportTo(Format::Xlsx);
}

void ExportWindow::cmdGuidaClick()
{
    TfrmGuida::open(this, m_programDir, m_sheet.guideTitle, m_sheet.guideText);
}

void ExportWindow::exportTo(Format format)
{
    // Declining the question leaves the file and the status line untouched.
    if (!Messages::confirm(this, kAskToExport))
        return;
    const QString path = targetPath(format);
    // The recipe workbook carries the allergens too; the .xls table stays as it always was.
    const bool withAllergens = format == Format::Xlsx && m_sheet.kind == SheetKind::Recipes;
    // Both row sources are built over the same archive, with the row count taken from the grid's
    // model; only the one chosen below is passed to the writer.
    const ArchiveRows archiveRows(m_sheet, m_archivePath, m_model->rowCount());
    const AllergenSheet::Rows allergenRows(m_archivePath, m_model->rowCount());
    const SheetRows &rows = withAllergens ? static_cast<const SheetRows &>(allergenRows) : archiveRows;
    const SheetDescription &sheet = withAllergens ? AllergenSheet::recipesWithAllergens() : m_sheet;
    ExportResult result;
    {
        // The braces end the busy cursor and the progress dialog before any message box appears,
        // so neither stays over the result.
        BusyCursor busy;
        // Shows itself only when the export takes long enough to need it.
        QProgressDialog progress(QStringLiteral("Esportazione delle schede in corso..."), QStringLiteral("Annulla"), 0,
                                 std::max(1, rows.count()), this);
        // The maximum passed above is at least 1, because a range of 0 to 0, which an empty
        // archive would give, turns QProgressDialog into a busy indicator.
        progress.setObjectName(QStringLiteral("dlgAvanzamento"));
        progress.setWindowTitle(windowTitle());
        // Window modality blocks this window while the export runs, so its buttons cannot start a
        // second export.
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        // The callback moves the bar to the number of rows written and answers whether to go on:
        // false once Annulla has been pressed.
        const ExportProgress report = [&progress](int written) {
            progress.setValue(written);
            return !progress.wasCanceled();
        };
        // The .xls branch always writes m_sheet, because rows is then the plain archive; only the
        // .xlsx branch may use the allergen description.
        result = format == Format::Xls ? SheetExport::writeXls(m_sheet, rows, path, report)
                                       : SheetExport::writeXlsx(sheet, rows, path, report);
    }
    // Cancelled is reported on the status line only, while Failed and Unreadable each show a box;
    // all three return before the success text.
    switch (result.status) {
    case ExportResult::Status::Cancelled: m_panInfo->setText(kCancelled); return;
    case ExportResult::Status::Failed: Messages::plain(this, kCannotExport); return;
    case ExportResult::Status::Unreadable: Messages::plain(this, Messages::accessFailureText()); return;
    case ExportResult::Status::Written: break;
    }
    m_panInfo->setText(writtenFileStatus(path));
    if (Messages::confirm(this, kExported))
        TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

QString writtenFileStatus(const QString &path)
{
    // absoluteFilePath spells out a relative program folder in full, and toNativeSeparators gives
    // the platform's own separators.
    return QStringLiteral("File salvato: ") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

TfrmExpRicette::TfrmExpRicette(QWidget *owner, const QString &programDir, const QString &archivePath)
    : ExportWindow(sheetDescription(SheetKind::Recipes), owner, programDir, archivePath)
{
}

TfrmExpMenu::TfrmExpMenu(QWidget *owner, const QString &programDir, const QString &archivePath)
    : ExportWindow(sheetDescription(SheetKind::Menus), owner, programDir, archivePath)
{
}

TfrmExpFornitori::TfrmExpFornitori(QWidget *owner, const QString &programDir, const QString &archivePath)
    : ExportWindow(sheetDescription(SheetKind::Customers), owner, programDir, archivePath)
{
}

TfrmExpPreventivi::TfrmExpPreventivi(QWidget *owner, const QString &programDir, const QString &archivePath)
    : ExportWindow(sheetDescription(SheetKind::Quotes), owner, programDir, archivePath)
{
}
