/*
 * Builds the regular-customer card workspace on top of RecordWorkspace and wires its buttons. The
 * constructor lays out five bands of captioned fields from a local table, then the command column
 * and the navigation footer. Later steps find the controls again by objectName: typing rules, the
 * Enter chain and focus frames, and the name-to-handler map in buttonActions. The identifier
 * buttons pass the raw field text to the check windows. Print, preview and PDF read the card as it
 * stands on screen through DocumentActions.
 */
#include "gui/customers/customerworkspace.h"

#include "core/customers/customerguide.h"
#include "core/customers/customermeanings.h"
#include "core/records/textfields.h"
#include "core/shell/misc.h"
#include "gui/customers/checkwindows.h"
#include "gui/documents/documentactions.h"
#include "gui/export/exportwindow.h"
#include "gui/search/searchwiring.h"
#include "gui/widgets/guidewindow.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/provincebox.h"
#include "gui/workspace/attachmentswindow.h"

#include <QScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One height for edits, the province box, the check box and the picture buttons keeps every row
// level; the buttons are only 2 px wider than tall.
constexpr int kFieldHeight = 24;
// This message is passed to requireText when the card is stored without the Ditta field.
const QString kNameRequired =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del Cliente.");

// The order in which Enter walks the fields, the last one going back to the first.
// clang-format off
const char *const kEnterChain[] = {
    "txtDitta",     "txtTitolare", "txtRecapito",   "txtIndirizzoRes", "txtProvRes",  "txtComuneRes",
    "txtCapRes",    "txtPagamento", "txtTelCasa",   "txtTelUff",       "txtTelCel",   "txtFax",
    "txtEmail",     "txtCodFisc",  "txtCarta",      "txtScadeCarta",   "txtPartitaIva", "txtIban",
    "txtArticoli",  "txtOfferte",  "txtOrdine",     "txtQuestioni",    "txtNote",
};
// clang-format on

const char *const kStyle = R"(
TfrmFornitori { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2C7A6E, stop:0.45 #CFE6E1, stop:1 #FFFFFF); }
QFrame#band { background: #E9EFF3; border: 1px solid #B7C9D3; border-radius: 8px; }
QFrame#band QLabel { color: #23475A; }
QFrame#commandPanel, QFrame#navigationPanel { background: #FFFFFF; border: 1px solid #B7C9D3; border-radius: 10px; }
QFrame#commandPanel QToolButton { color: #1E3D4F; padding: 2px 4px; }
QLineEdit { border: 1px solid #87CEEB; background: #FFFFFF; padding: 1px 3px; }
QComboBox { border: 1px solid #87CEEB; background: #FFFFFF; padding: 1px 3px; }
QCheckBox { color: #7A1F2B; font-weight: bold; }
QLabel#panInfo { background: #1F5A8C; color: #FFFFFF; padding: 5px 12px; border-radius: 6px; }
QLabel#lblPosizione { background: #FFFFFF; border: 1px solid #87CEEB; color: #1E3D4F; font-weight: bold;
                      min-width: 56px; padding: 2px 6px; }
)";

using Tool = RecordWorkspace::Tool;

// The command column, group by group: the card, searching, printing, the lists, help and exit.
const QList<QList<Tool>> kCommandGroups = {
    {
        {"cmdNuovo", "nuovo", "Nuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", "duplica", "Duplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdFile", "allega", "Allega file", "Allega file alla scheda corrente."},
        {"cmdSalva", "salva", "Salva", "Salva la scheda corrente in archivio."},
        {"cmdElimina", "cancella", "Elimina", "Elimina definitivamente la scheda corrente dall'archivio."},
    },
    {
        {"cmdTrova", "trova", "Trova", "Trova una scheda in archivio."},
    },
    {
        {"cmdAnteprima", "anteprima", "Anteprima", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", "stampa", "Stampa", "Stampa la scheda corrente."},
        {"cmdPDF", "pdf", "PDF", "Esporta la scheda in formato PDF."},
    },
    {
        {"cmdRicontatta", "ricontatta", "Da ricontattare", "Visualizza l'elenco dei Clienti da ricontattare."},
        {"cmdEsporta", "esporta", "Esporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    },
    {
        {"cmdGuida", "guida_tb", "Guida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "esci_tb", "Esci", "Esci da questa schermata di lavoro."},
    },
};

// The hints target controls created in buildWindow, so they are added last in the constructor.
const QList<RecordWorkspace::Hint> kFieldHints = {
    {"chkRicontatta", "Annota che il Cliente è da ricontattare per questioni in sospeso."},
    {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
    {"btnCodFisc", "Controlla il codice fiscale."},
    {"btnPartitaIva", "Controlla il numero di partita IVA."},
    {"btnCarta", "Controlla il numero di carta di credito."},
    {"btnIban", "Controlla l'IBAN."},
};

} // namespace

QString customerMailCommand(const QString &address)
{
    return QStringLiteral("\"mailto:") + TextFields::trimmed(address) + QLatin1Char('"');
}

// One entry of the band table: which record field, how it shares its row and what goes beside it.
struct TfrmFornitori::FieldEntry {
    enum class Kind { Edit, Province, Flag };
    // The prefix is "txt" for edits and the province box and "chk" for the flag. The caption comes
    // from customerMeaning of this name.
    const char *field; // record field; the control is its prefix plus this name, its caption the field's
    int stretch;       // share of the row; 0 keeps the field narrow at `width`
    // The width is read only when stretch is 0, where it fixes the whole block, margins included.
    int width = 0;
    // The objectName of an optional button; no button is made when this is null. The artwork names
    // its picture.
    const char *button = nullptr; // picture button right of the field
    const char *artwork = nullptr;
    Kind kind = Kind::Edit;
};

// One framed band: a picture at its left and rows of fields, laid out top to bottom.
struct TfrmFornitori::BandEntry {
    const char *picture;
    QList<QList<FieldEntry>> rows;
};

// Every later step in the constructor relies on the controls that buildWindow creates and names.
// edit() asserts on any name it cannot find.
TfrmFornitori::TfrmFornitori(const QString &programDir, QWidget *parent)
    : RecordWorkspace(customerLayout(), programDir, parent)
{
    // The Qt::Window flag makes the workspace a top-level window even when it has a parent.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("TfrmFornitori"));
    setWindowTitle(QStringLiteral(" Tavolenza - Clienti abituali"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle));

    buildWindow();
    bindRecord();
    setFailureBoxes({});
    setDuplicateOpensArchive(true);

    setUpInputRules();
    setUpEnterChainAndFocus();
    addHints(kFieldHints);
}

// The archive file sits directly in the program directory under kCustomerArchiveName.
QString TfrmFornitori::archivePath() const
{
    return QDir(programDir()).filePath(kCustomerArchiveName);
}

void TfrmFornitori::buildWindow()
{
    using Kind = FieldEntry::Kind;
    // Only ProvRes and CapRes have stretch 0, so they keep their 72 px width while the other
    // fields share the rest of the row.
    const QList<BandEntry> bands = {
        {"cliente",
         {{{"Ditta", 1}, {"Titolare", 1}},
          {{"Recapito", 1}, {"IndirizzoRes", 1}, {"ProvRes", 0, 72, nullptr, nullptr, Kind::Province}},
          {{"ComuneRes", 2}, {"CapRes", 0, 72}, {"Pagamento", 3}}}},
        {"email", {{{"TelCasa", 1}, {"TelUff", 1}, {"TelCel", 1}}, {{"Fax", 1}, {"Email", 1, 0, "btnEmail", "email"}}}},
        {"euro_piccolo",
         {{{"CodFisc", 1, 0, "btnCodFisc", "controlla"}, {"Carta", 1, 0, "btnCarta", "controlla"}, {"ScadeCarta", 1}},
          {{"PartitaIva", 1, 0, "btnPartitaIva", "controlla"}, {"Iban", 2, 0, "btnIban", "controlla"}}}},
        {"mano", {{{"Articoli", 1}}, {{"Offerte", 1}, {"Ordine", 1}}}},
        {"sospesi", {{{"Questioni", 4}, {"Ricontatta", 0, 0, nullptr, nullptr, Kind::Flag}}, {{"Note", 1}}}},
    };

    // On tall screens the bands share the spare height by their number of rows.
    auto *fieldsColumn = new QVBoxLayout;
    // The bands have 3, 2, 2, 2 and 2 rows, so the first band gets 3/11 of any spare height and
    // each of the others gets 2/11.
    fieldsColumn->setSpacing(7);
    for (const BandEntry &band : bands)
        fieldsColumn->addWidget(buildBand(band), int(band.rows.size()));

    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addLayout(fieldsColumn, 1);
    // The command column gets no stretch and sits at the top, so all extra width goes to the
    // fields.
    body->addWidget(buildCommandColumn(), 0, Qt::AlignTop);

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("panPagina"));
    auto *content = new QVBoxLayout(page);
    content->setContentsMargins(14, 10, 14, 0);
    content->addLayout(body, 1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->setSpacing(8);
    // The page holding the bands and commands takes all the stretch; the footer stays below it at
    // its natural height.
    root->addWidget(scrolled(page), 1);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(14, 0, 14, 0);
    footer->addWidget(buildFooter());
    root->addLayout(footer);

    makeAttachmentLabels();
}

// Each row is laid out with the stretch value of its fields. A stretch before the first row and
// after every row spreads the rows evenly when the band is taller than it needs.
QFrame *TfrmFornitori::buildBand(const BandEntry &entry)
{
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("band"));

    auto *picture = new QLabel(band);
    picture->setPixmap(Artwork::pixmap(QString::fromLatin1(entry.picture), QSize(30, 30)));
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    picture->setFixedWidth(38);

    auto *rows = new QVBoxLayout;
    rows->setSpacing(3);
    rows->addStretch(1);
    for (const QList<FieldEntry> &row : entry.rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(14);
        for (const FieldEntry &field : row) {
            auto *block = buildFieldBlock(band, field);
            // For example, in the row ComuneRes 2, CapRes 0, Pagamento 3, CapRes keeps 72 px and
            // the other two split the remaining width 2:3.
            line->addWidget(block, field.stretch);
        }
        rows->addLayout(line);
        rows->addStretch(1);
    }

    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 6, 12, 4);
    layout->setSpacing(8);
    layout->addWidget(picture);
    layout->addLayout(rows, 1);
    return band;
}

// A caption over its field, with the field's picture button at its right. The block is a plain
// container so that the focus frame, drawn in the band behind the field, is never clipped.
QWidget *TfrmFornitori::buildFieldBlock(QWidget *band, const FieldEntry &entry)
{
    // The control is named from the same field name as the caption lookup, so the record binding
    // and the table stay in step.
    const QString field = QString::fromLatin1(entry.field);
    auto *block = new QWidget(band);
    block->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The check box has no caption above it: an empty one keeps it level with its neighbours.
    const bool flag = entry.kind == FieldEntry::Kind::Flag;
    // The same meaning gives the caption above an edit and the check box's own text.
    const FieldMeaning &meaning = customerMeaning(field);
    auto *caption = new QLabel(flag ? QString() : FieldMeanings::labelOf(meaning, CaptionUse::Window), block);
    caption->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(caption);
    auto *fieldRow = new QHBoxLayout;
    // The focus frame lives in the field's parent, four pixels around the field: leave it room.
    fieldRow->setContentsMargins(4, 0, 4, 4);
    fieldRow->setSpacing(8);
    layout->addLayout(fieldRow);

    if (flag) {
        // Only the Ricontatta entry in the table is a Flag, so this member is set exactly once.
        m_chkRicontatta = new QCheckBox(FieldMeanings::captionOf(meaning, CaptionUse::Window), block);
        m_chkRicontatta->setObjectName(QStringLiteral("chk") + field);
        m_chkRicontatta->setFixedHeight(kFieldHeight);
        fieldRow->addWidget(m_chkRicontatta);
        return block;
    }

    QWidget *control = nullptr;
    if (entry.kind == FieldEntry::Kind::Province)
        control = new ProvinceBox(block, NormaliseAfter::Typing);
    else
        control = new QLineEdit(block);
    control->setObjectName(QStringLiteral("txt") + field);
    control->setFixedHeight(kFieldHeight);
    // With a 72 px block, the 4 px margins on each side of the field row leave 64 px for the field
    // itself.
    if (entry.stretch == 0)
        block->setFixedWidth(entry.width);

    fieldRow->addWidget(control, 1);
    if (entry.button) {
        auto *button =
            makePictureButton(block, QString::fromLatin1(entry.button), QString::fromLatin1(entry.artwork), 18);
        // The button is as tall as the field so the two line up in the row.
        button->setFixedSize(kFieldHeight + 2, kFieldHeight);
        fieldRow->addWidget(button);
    }
    return block;
}

// The command groups are stacked top to bottom, with a separator line between groups. The group's
// address is compared with the first group's so that no separator is drawn above the first group.
QWidget *TfrmFornitori::buildCommandColumn()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("commandPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);

    for (const QList<Tool> &group : kCommandGroups) {
        if (&group != &kCommandGroups.front()) {
            auto *separator = new QFrame(panel);
            separator->setFrameShape(QFrame::HLine);
            separator->setStyleSheet(QStringLiteral("color: #D5E0E6;"));
            layout->addSpacing(3);
            layout->addWidget(separator);
            layout->addSpacing(3);
        }
        for (const Tool &command : group) {
            // The widget from makeTool is treated as a QToolButton so its text can sit beside the
            // icon. The fixed 150 px width lines every command up in one column.
            auto *button = static_cast<QToolButton *>(makeTool(panel, command, 26));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setFixedWidth(150);
            layout->addWidget(button);
        }
    }
    return panel;
}

// The status line takes all the stretch, which pushes the navigation panel to the bottom right.
QWidget *TfrmFornitori::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    statusLine()->setMinimumWidth(200);
    layout->addWidget(statusLine(), 1);

    auto *navigation = new QFrame(footer);
    navigation->setObjectName(QStringLiteral("navigationPanel"));
    auto *arrows = new QHBoxLayout(navigation);
    arrows->setContentsMargins(8, 2, 10, 2);
    arrows->setSpacing(4);
    // The arrows at the bottom right are pictures without captions; the record number follows them.
    for (const Tool &arrow : navigationTools(RecordNoun::Scheda, ArrowCaptions::Hidden)) {
        // The position slot is left out of the arrow loop and added after the "Scheda n." caption,
        // so the number reads after its label.
        if (qstrcmp(arrow.name, kPositionSlot.name) != 0)
            arrows->addWidget(makeTool(navigation, arrow, 26));
    }
    arrows->addSpacing(8);
    arrows->addWidget(new QLabel(QStringLiteral("Scheda n."), navigation));
    arrows->addWidget(makeTool(navigation, kPositionSlot));
    layout->addWidget(navigation);
    return footer;
}

// Only QLineEdit children are found. In builds without asserts, a missing name returns null.
QLineEdit *TfrmFornitori::edit(const char *name) const
{
    auto *found = findChild<QLineEdit *>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "TfrmFornitori", name);
    return found;
}

// Each rule is a text function handed to normaliseText for its field. The codice fiscale and the
// IBAN are trimmed and upper-cased; e-mail and fax are only trimmed.
void TfrmFornitori::setUpInputRules()
{
    const struct {
        QLineEdit *field;
        QString (*rule)(QStringView);
    } typingRules[] = {
        {edit("txtCodFisc"), TextFields::trimmedUpperCase},
        {edit("txtIban"), TextFields::trimmedUpperCase},
        {edit("txtEmail"), TextFields::trimmed},
        {edit("txtFax"), TextFields::trimmed},
    };
    for (const auto &typing : typingRules)
        normaliseText(typing.field, typing.rule);
    // Card and VAT numbers are digits only; Enter is left to the chain that moves the focus.
    for (const char *digitsOnly : {"txtCarta", "txtPartitaIva"})
        new NumberKeys(edit(digitsOnly), NumberKeys::Accepts::Digits);
    // The hook returns false, so the focus-out event still reaches the edit after the address is
    // trimmed.
    hookEvents(edit("txtEmail"), this, [this](QEvent *event) {
        if (event->type() == QEvent::FocusOut)
            txtEmailExit();
        return false;
    });
}

// One list drives both the Enter order and the focus frames, so every field in the chain also gets
// a frame. A name not found trips the assert.
void TfrmFornitori::setUpEnterChainAndFocus()
{
    QList<QWidget *> chain;
    for (const char *name : kEnterChain) {
        auto *field = findChild<QWidget *>(QString::fromLatin1(name));
        Q_ASSERT_X(field, "TfrmFornitori", name);
        chain.append(field);
    }
    auto *enter = new EnterChain(this);
    enter->setChain(chain);
    auto *frames = new FocusFrame(this);
    for (QWidget *field : std::as_const(chain))
        frames->add(field);
}

// Each entry ties a control's objectName to its handler. The search wiring's own entries are
// appended after the local ones.
QList<RecordWorkspace::ButtonAction> TfrmFornitori::buttonActions()
{
    // Search, the call-back list and the export come with their own windows.
    QList<ButtonAction> actions = {
        {"cmdFile", [this] { cmdFileClick(); }},
        {"cmdGuida", [this] { cmdGuidaClick(); }},
        {"btnEmail", [this] { btnEmailClick(); }},
        {"btnCodFisc", [this] { btnCodFiscClick(); }},
        {"btnPartitaIva", [this] { btnPartitaIvaClick(); }},
        {"btnCarta", [this] { btnCartaClick(); }},
        {"btnIban", [this] { btnIbanClick(); }},
        {"cmdStampa", [this] { DocumentActions::customerCardPrint(this); }},
        {"cmdAnteprima", [this] { DocumentActions::customerCardPreview(this); }},
        {"cmdPDF", [this] { DocumentActions::customerCardPdf(this, programDir()); }},
        {"cmdEsporta", [this] { runModal(new TfrmExpFornitori(this, programDir(), archivePath())); }},
    };
    actions += SearchWiring::customerWorkspace(this);
    return actions;
}

// The attachments are replaced only when the dialog returns a result that tests true; otherwise
// the card keeps the ones it had.
void TfrmFornitori::cmdFileClick()
{
    if (const auto files = TfrmAllegaCartella::open(this, programDir(), {Caller::Window::Fornitori}, attachments()))
        setAttachments(*files);
}

void TfrmFornitori::cmdGuidaClick()
{
    TfrmGuida::open(this, programDir(), kCustomerGuideTitle, customerGuideText());
}

// The address is taken as it stands on screen; customerMailCommand trims it.
void TfrmFornitori::btnEmailClick()
{
    TMisc::Open(customerMailCommand(edit("txtEmail")->text()));
}

// The raw field text is passed on; the opener trims control characters and chooses the window.
void TfrmFornitori::btnCodFiscClick()
{
    IdentifierChecks::openCodiceFiscale(this, edit("txtCodFisc")->text());
}

void TfrmFornitori::btnPartitaIvaClick()
{
    IdentifierChecks::openPartitaIva(this, edit("txtPartitaIva")->text());
}

void TfrmFornitori::btnCartaClick()
{
    IdentifierChecks::openCarta(this, edit("txtCarta")->text());
}

void TfrmFornitori::btnIbanClick()
{
    IdentifierChecks::openIban(this, edit("txtIban")->text());
}

// The card is stored only when requireText accepts the Ditta field; otherwise kNameRequired is the
// message used.
bool TfrmFornitori::checkBeforeStore()
{
    return requireText(edit("txtDitta"), kNameRequired);
}

// Ditta is both the first field of the Enter chain and the field the workspace names as
// identifying the card.
QWidget *TfrmFornitori::firstField() const
{
    return edit("txtDitta");
}

// For a duplicate only the attachments are cleared; the other fields stay filled from the card
// that was copied.
void TfrmFornitori::clearForDuplicate()
{
    clearAttachments();
}

const FieldMeaning *TfrmFornitori::identifyingField() const
{
    return &customerMeaning("Ditta");
}

// The trimmed text is written back into the field, so the stored address has no surrounding blanks
// even if it was pasted in.
void TfrmFornitori::txtEmailExit()
{
    QLineEdit *email = edit("txtEmail");
    email->setText(TextFields::trimmed(email->text()));
}
