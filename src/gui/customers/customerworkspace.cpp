#include "gui/customers/customerworkspace.h"

#include "gui/widgets/fieldkeys.h"
#include "core/numbers/formats.h"
#include "gui/widgets/formhelpers.h"
#include "gui/shell/guidewindow.h"
#include "gui/widgets/messages.h"
#include "core/shell/misc.h"
#include "gui/customers/checkwindows.h"
#include "core/customers/customerguide.h"
#include "core/customers/customerrecord.h"
#include "core/customers/provinces.h"
#include "core/customers/validators.h"
#include "gui/widgets/artwork.h"
#include "gui/workspace/attachmentswindow.h"
#include "core/records/textfields.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("fornitori");
constexpr int kFieldHeight = 24;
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

// The hint of each control shown in the status line.
const struct {
    const char *control;
    const char *hint;
} kHints[] = {
    {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"cmdFile", "Allega file alla scheda corrente."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdPDF", "Esporta la scheda in formato PDF."},
    {"cmdRicontatta", "Visualizza l'elenco dei Clienti da ricontattare."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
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

struct TfrmFornitori::FieldSpec {
    enum class Kind { Edit, Province, Flag };
    const char *field;   // record field; the control is its prefix plus this name
    const char *caption; // label above the field
    int stretch;         // share of the row; 0 keeps the field narrow at `width`
    int width = 0;
    const char *button = nullptr; // picture button right of the field
    const char *artwork = nullptr;
    Kind kind = Kind::Edit;
};

struct TfrmFornitori::BandSpec {
    const char *picture;
    QList<QList<FieldSpec>> rows;
};

TfrmFornitori::TfrmFornitori(const QString &programDir, QWidget *parent)
    : RecordWorkspace(customerLayout(), parent)
    , m_programDir(programDir)
{
    Formats::applyProcessWide();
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
    setUpHints();
    connectButtons();
}

QString TfrmFornitori::archivePath() const
{
    return QDir(m_programDir).filePath(kCustomerArchiveName);
}

void TfrmFornitori::buildWindow()
{
    using Kind = FieldSpec::Kind;
    const QList<BandSpec> bands = {
        {"cliente",
         {{{"Ditta", "Cognome e nome:", 1}, {"Titolare", "Denominazione Ditta:", 1}},
          {{"Recapito", "Recapito preferenziale:", 1},
           {"IndirizzoRes", "Via / Piazza e numero civico:", 1},
           {"ProvRes", "Prov.", 0, 72, nullptr, nullptr, Kind::Province}},
          {{"ComuneRes", "Città:", 2}, {"CapRes", "CAP:", 0, 72}, {"Pagamento", "Modalità di pagamento:", 3}}}},
        {"email",
         {{{"TelCasa", "Tel. casa:", 1}, {"TelUff", "Tel. ufficio:", 1}, {"TelCel", "Tel. cellulare:", 1}},
          {{"Fax", "PEC:", 1}, {"Email", "E-mail:", 1, 0, "btnEmail", "email"}}}},
        {"euro_piccolo",
         {{{"CodFisc", "Codice fiscale:", 1, 0, "btnCodFisc", "controlla"},
           {"Carta", "Carta di credito n.", 1, 0, "btnCarta", "controlla"},
           {"ScadeCarta", "Scadenza:", 1}},
          {{"PartitaIva", "Partita IVA:", 1, 0, "btnPartitaIva", "controlla"},
           {"Iban", "IBAN:", 2, 0, "btnIban", "controlla"}}}},
        {"mano",
         {{{"Articoli", "Segnalazioni del cliente:", 1}},
          {{"Offerte", "Intolleranze alimentari:", 1}, {"Ordine", "Preferenze:", 1}}}},
        {"sospesi",
         {{{"Questioni", "Questioni in sospeso:", 4},
           {"Ricontatta", "Da ricontattare", 0, 0, nullptr, nullptr, Kind::Flag}},
          {{"Note", "Note:", 1}}}},
    };

    // On tall screens the bands share the spare height by their number of rows.
    auto *fieldsColumn = new QVBoxLayout;
    fieldsColumn->setSpacing(7);
    for (const BandSpec &band : bands)
        fieldsColumn->addWidget(buildBand(band), int(band.rows.size()));

    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addLayout(fieldsColumn, 1);
    body->addWidget(buildCommandColumn(), 0, Qt::AlignTop);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 8);
    root->setSpacing(8);
    root->addLayout(body, 1);
    root->addWidget(buildFooter());

    buildHiddenLabels();
}

QFrame *TfrmFornitori::buildBand(const BandSpec &entry)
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
    for (const QList<FieldSpec> &row : entry.rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(14);
        for (const FieldSpec &field : row) {
            auto *block = buildFieldBlock(band, field);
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
QWidget *TfrmFornitori::buildFieldBlock(QWidget *band, const FieldSpec &entry)
{
    const QString field = QString::fromLatin1(entry.field);
    auto *block = new QWidget(band);
    block->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The check box has no caption above it: an empty one keeps it level with its neighbours.
    const bool flag = entry.kind == FieldSpec::Kind::Flag;
    auto *caption = new QLabel(flag ? QString() : QString::fromUtf8(entry.caption), block);
    caption->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(caption);
    auto *fieldRow = new QHBoxLayout;
    // The focus frame lives in the field's parent, four pixels around the field: leave it room.
    fieldRow->setContentsMargins(4, 0, 4, 4);
    fieldRow->setSpacing(8);
    layout->addLayout(fieldRow);

    if (flag) {
        m_chkRicontatta = new QCheckBox(QString::fromUtf8(entry.caption), block);
        m_chkRicontatta->setObjectName(QStringLiteral("chk") + field);
        m_chkRicontatta->setFixedHeight(kFieldHeight);
        fieldRow->addWidget(m_chkRicontatta);
        return block;
    }

    QWidget *control = nullptr;
    const int capacity = customerLayout().field(field).capacity;
    if (entry.kind == FieldSpec::Kind::Province) {
        m_txtProvRes = new QComboBox(block);
        m_txtProvRes->setEditable(true);
        m_txtProvRes->addItems(provinceCodes());
        m_txtProvRes->setInsertPolicy(QComboBox::NoInsert);
        // The box takes what is typed, not a code guessed from its first letter.
        m_txtProvRes->setCompleter(nullptr);
        m_txtProvRes->setMaxVisibleItems(16);
        m_txtProvRes->lineEdit()->setMaxLength(capacity);
        m_txtProvRes->setCurrentIndex(-1);
        control = m_txtProvRes;
    } else {
        auto *edit = new QLineEdit(block);
        edit->setMaxLength(capacity);
        control = edit;
    }
    control->setObjectName(QStringLiteral("txt") + field);
    control->setFixedHeight(kFieldHeight);
    if (entry.stretch == 0)
        block->setFixedWidth(entry.width);

    fieldRow->addWidget(control, 1);
    if (entry.button) {
        auto *button =
            makePictureButton(block, QString::fromLatin1(entry.button), QString::fromLatin1(entry.artwork), 18);
        button->setFixedSize(kFieldHeight + 2, kFieldHeight);
        fieldRow->addWidget(button);
    }
    return block;
}

QWidget *TfrmFornitori::buildCommandColumn()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("commandPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);

    // Groups: the card, searching, printing, the lists, help and exit.
    const struct {
        const char *name;
        const char *artwork;
        const char *caption;
        bool startsGroup;
    } commands[] = {
        {"cmdNuovo", "nuovo", "Nuovo", false},
        {"cmdDuplica", "duplica", "Duplica", false},
        {"cmdFile", "allega", "Allega file", false},
        {"cmdSalva", "salva", "Salva", false},
        {"cmdTrova", "trova", "Trova", true},
        {"cmdAnteprima", "anteprima", "Anteprima", true},
        {"cmdStampa", "stampa", "Stampa", false},
        {"cmdPDF", "pdf", "PDF", false},
        {"cmdRicontatta", "ricontatta", "Da ricontattare", true},
        {"cmdEsporta", "esporta", "Esporta", false},
        {"cmdGuida", "guida_tb", "Guida", true},
        {"cmdEsci", "esci_tb", "Esci", false},
    };
    for (const auto &command : commands) {
        if (command.startsGroup) {
            auto *separator = new QFrame(panel);
            separator->setFrameShape(QFrame::HLine);
            separator->setStyleSheet(QStringLiteral("color: #D5E0E6;"));
            layout->addSpacing(3);
            layout->addWidget(separator);
            layout->addSpacing(3);
        }
        QToolButton *button =
            makeToolButton(panel, QString::fromLatin1(command.name), QString::fromLatin1(command.artwork),
                           QString::fromUtf8(command.caption), 26);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedWidth(150);
        layout->addWidget(button);
    }
    return panel;
}

QWidget *TfrmFornitori::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_panInfo = new QLabel(readyText(), footer);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setMinimumWidth(200);
    layout->addWidget(m_panInfo, 1);

    auto *navigation = new QFrame(footer);
    navigation->setObjectName(QStringLiteral("navigationPanel"));
    auto *arrows = new QHBoxLayout(navigation);
    arrows->setContentsMargins(8, 2, 10, 2);
    arrows->setSpacing(4);
    for (const char *name : {"primo", "indietro", "avanti", "ultimo"}) {
        QString objectName = QString::fromLatin1(name);
        objectName[0] = objectName[0].toUpper();
        arrows->addWidget(
            makePictureButton(navigation, QStringLiteral("cmd") + objectName, QString::fromLatin1(name), 26));
    }
    arrows->addSpacing(8);
    arrows->addWidget(new QLabel(QStringLiteral("Scheda n."), navigation));
    auto *lblPosizione = new QLabel(navigation);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setAlignment(Qt::AlignCenter);
    arrows->addWidget(lblPosizione);
    layout->addWidget(navigation);
    return footer;
}

// The attachments of the card on screen: only the attachments window and navigation change them.
void TfrmFornitori::buildHiddenLabels()
{
    for (const char *family : {"File", "Desc"}) {
        for (int slot = 1; slot <= 3; ++slot) {
            auto *label = new QLabel(this);
            label->setObjectName(QStringLiteral("lbl") + numberedName(QString::fromLatin1(family), slot));
            label->hide();
            m_attachmentLabels.append(label);
        }
    }
}

QLineEdit *TfrmFornitori::edit(const char *name) const
{
    auto *found = findChild<QLineEdit *>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "TfrmFornitori", name);
    return found;
}

void TfrmFornitori::setUpInputRules()
{
    const struct {
        QLineEdit *field;
        QString (*rule)(QStringView);
    } typingRules[] = {
        {edit("txtCodFisc"), TextFields::trimmedUpperCase},
        {edit("txtIban"), TextFields::trimmedUpperCase},
        {m_txtProvRes->lineEdit(), TextFields::trimmedUpperCase},
        {edit("txtEmail"), TextFields::trimmed},
        {edit("txtFax"), TextFields::trimmed},
    };
    for (const auto &typing : typingRules)
        normaliseText(typing.field, typing.rule);
    // Card and VAT numbers are digits only; Enter is left to the chain that moves the focus.
    for (const char *digitsOnly : {"txtCarta", "txtPartitaIva"})
        new NumberKeys(edit(digitsOnly), NumberKeys::Accepts::Digits);
    m_txtProvRes->installEventFilter(this);
    edit("txtEmail")->installEventFilter(this);
}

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

void TfrmFornitori::setUpHints()
{
    m_hints = new StatusHints(m_panInfo);
    for (const auto &hint : kHints) {
        auto *control = findChild<QWidget *>(QString::fromLatin1(hint.control));
        Q_ASSERT_X(control, "TfrmFornitori", hint.control);
        m_hints->add(control, QString::fromUtf8(hint.hint));
    }
}

void TfrmFornitori::connectButtons()
{
    // Search, printing, the call-back list and the export come with their own windows.
    // clang-format off
    const QList<QPair<const char *, void (TfrmFornitori::*)()>> actions = {
        {"cmdFile", &TfrmFornitori::cmdFileClick},           {"cmdGuida", &TfrmFornitori::cmdGuidaClick},
        {"btnEmail", &TfrmFornitori::btnEmailClick},         {"btnCodFisc", &TfrmFornitori::btnCodFiscClick},
        {"btnPartitaIva", &TfrmFornitori::btnPartitaIvaClick}, {"btnCarta", &TfrmFornitori::btnCartaClick},
        {"btnIban", &TfrmFornitori::btnIbanClick},
    };
    // clang-format on
    for (const auto &[name, slot] : actions) {
        auto *button = findChild<QAbstractButton *>(QString::fromLatin1(name));
        Q_ASSERT_X(button, "TfrmFornitori", name);
        connect(button, &QAbstractButton::clicked, this, slot);
    }
}

void TfrmFornitori::cmdFileClick()
{
    TfrmAllegaCartella::open(this, m_programDir, kTag);
}

void TfrmFornitori::cmdGuidaClick()
{
    TfrmGuida::open(this, m_programDir, kCustomerGuideTitle, customerGuideText());
}

void TfrmFornitori::btnEmailClick()
{
    TMisc::Open(customerMailCommand(edit("txtEmail")->text()));
}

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

bool TfrmFornitori::checkBeforeStore()
{
    return requireText(edit("txtDitta"), kNameRequired);
}

void TfrmFornitori::clearRecord()
{
    for (const Field &field : customerLayout().fields()) {
        QWidget *control = binder().control(field.name);
        if (auto *check = qobject_cast<QCheckBox *>(control))
            check->setChecked(false);
        else if (control)
            RecordBinder::setControlText(control, {});
    }
    m_txtProvRes->setCurrentIndex(-1);
    m_txtProvRes->clearEditText();
}

QWidget *TfrmFornitori::firstField() const
{
    return edit("txtDitta");
}

void TfrmFornitori::clearForDuplicate()
{
    for (QLabel *label : std::as_const(m_attachmentLabels))
        label->clear();
}

bool TfrmFornitori::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtProvRes) {
        const auto reason = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut
            ? static_cast<QFocusEvent *>(event)->reason()
            : Qt::OtherFocusReason;
        // Opening and closing the drop-down list moves the focus too; that is not entering or leaving.
        if (reason != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn)
                txtProvResEnter();
            else if (event->type() == QEvent::FocusOut)
                txtProvResExit();
        }
        return false;
    }
    if (watched->objectName() == u"txtEmail") {
        if (event->type() == QEvent::FocusOut)
            txtEmailExit();
    }
    return false;
}

void TfrmFornitori::txtProvResEnter()
{
    if (m_txtProvRes->currentIndex() < 0)
        return;
    const QString typed = m_txtProvRes->currentText();
    m_txtProvRes->setCurrentIndex(-1);
    m_txtProvRes->setEditText(typed);
}

void TfrmFornitori::txtProvResExit()
{
    m_txtProvRes->setEditText(TextFields::trimmedUpperCase(m_txtProvRes->currentText()));
}

void TfrmFornitori::txtEmailExit()
{
    QLineEdit *email = edit("txtEmail");
    email->setText(TextFields::trimmed(email->text()));
}
