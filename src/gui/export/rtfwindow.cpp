/*
 * A fixed-size dialog that exports the recipe open in its parent window to an RTF document in the
 * program folder. open builds the dialog, records the caller, runs it modally and returns the path
 * carried by documentWritten. btnStampaClick does the work only for the recipe workspace: it
 * confirms, reads the parent's fields into a record, builds the RTF text, replaces the file and
 * offers to open it. paintEvent draws the steel blue to white background behind the white heading.
 */
#include "gui/export/rtfwindow.h"

#include "core/export/recipertf.h"
#include "core/records/atomicfile.h"
#include "core/records/textfields.h"
#include "core/shell/misc.h"
#include "core/recipes/reciperecord.h"
#include "gui/workspace/recordbinder.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAskToExport = QStringLiteral("Questa procedura esporterà la scheda corrente in un documento in formato "
                                            "RTF.\r\n\r\nSi conferma la creazione del file?");
const QString kExported =
    QStringLiteral("Il file RTF è stato creato con successo.\r\n\r\nSi vuole aprire il documento?");
const QString kCannotExport = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già aperto.");

const QColor kSteelBlue(0x46, 0x82, 0xB4);

// A word-wrapped label with its own style sheet, used for the heading and for the two paragraphs.
QLabel *makeText(QWidget *parent, const QString &text, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

constexpr int kButtonWidth = 130;

} // namespace

TfrmCreaRTF::TfrmCreaRTF(QWidget *owner, const QString &programDir)
    : QDialog(owner, fixedDialogFlags())
    , m_programDir(programDir)
{
    setObjectName(QStringLiteral("TfrmCreaRTF"));
    setWindowTitle(QStringLiteral(" Esporta scheda in RTF"));
    ignoreEscape(this);

    auto *imgWord = new QLabel(this);
    imgWord->setObjectName(QStringLiteral("imgWord"));
    imgWord->setPixmap(Artwork::pixmap(QStringLiteral("word"), QSize(64, 64)));
    imgWord->setFixedSize(64, 64);

    const QString white = QStringLiteral("color: white;");
    auto *heading = makeText(this, QStringLiteral("Esporta scheda in RTF"),
                             QStringLiteral("color: white; font-size: 15pt; font-weight: bold;"));
    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(imgWord, 0, Qt::AlignTop);
    top->addWidget(heading, 1, Qt::AlignVCenter);

    QPushButton *btnAnnulla =
        makePushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), kButtonWidth);
    QPushButton *btnStampa =
        makePushButton(this, QStringLiteral("btnStampa"), QStringLiteral("Esporta e stampa"), kButtonWidth);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmCreaRTF::btnStampaClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnStampa);

    // m_memory is filled here, so setCaller and btnStampaClick can dereference it without
    // checking.
    m_memory.emplace(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(makeText(this,
                               QStringLiteral("Premere il pulsante Esporta e stampa per esportare la scheda corrente "
                                              "in un documento in formato RTF."),
                               white));
    layout->addWidget(makeText(this,
                               QStringLiteral("Il documento si apre con un programma di videoscrittura, nel quale può "
                                              "essere modificato prima della stampa."),
                               QStringLiteral("color: #1F3A5F;")));
    layout->addStretch(1);
    layout->addLayout(buttons);
    setFixedSize(377, 292);
    centreOnScreen(this);
}

QString TfrmCreaRTF::open(QWidget *owner, const QString &programDir, Caller caller)
{
    auto *window = new TfrmCreaRTF(owner, programDir);
    window->setCaller(caller);
    QString written;
    // The lambda stores the path in the local written. runModal does not return until the dialog
    // is done, so by the return below written holds the path, or stays empty when no file was
    // written.
    connect(window, &TfrmCreaRTF::documentWritten, window, [&written](const QString &path) { written = path; });
    runModal(window);
    return written;
}

void TfrmCreaRTF::setCaller(Caller caller)
{
    m_memory->set(caller);
}

QString TfrmCreaRTF::documentPath() const
{
    return QDir(m_programDir).filePath(RecipeRtf::kFileName);
}

void TfrmCreaRTF::btnStampaClick()
{
    // Any caller but the recipe workspace makes the button do nothing and leaves the dialog open.
    if (m_memory->window() != Caller::Window::Ricette)
        return;
    if (!Messages::confirm(this, kAskToExport)) {
        close();
        return;
    }
    // The recipe as it stands in the opener's fields, saved or not.
    const Record recipe = RecordBinder(recipeLayout(), parentWidget()).recordFromControls();
    const QByteArray document = RecipeRtf::document([&recipe](const QString &field) { return recipe.text(field); });
    // On failure, the message suggests the document is open elsewhere, and the window closes with
    // no path emitted.
    if (!AtomicFile::replace(documentPath(), document)) {
        Messages::plain(this, kCannotExport);
        close();
        return;
    }
    // The signal is emitted before the question, so open() returns the path even when the user
    // declines to open the document.
    emit documentWritten(documentPath());
    if (Messages::confirm(this, kExported))
        TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(documentPath()) + QLatin1Char('"'));
    close();
}

void TfrmCreaRTF::paintEvent(QPaintEvent *)
{
    // The blue top under the white heading fades to white where the dark paragraph and the buttons
    // sit.
    paintTopDownGradient(this, {{0, kSteelBlue}, {1, Qt::white}});
}
