// Building the quote workspace's window: blocks, rows, tool bar, and the rules every field follows.
#include "gui/quotes/quoteworkspace.h"

#include "core/numbers/numbertext.h"
#include "core/quotes/quotemeanings.h"
#include "core/records/textfields.h"
#include "gui/quotes/quoterows.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/provincebox.h"

#include <QScrollArea>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Blocks, tool panels and row pages are styled by the dynamic properties set on them when they are
// created; the grand total, position label and info panel are styled by object name.
const char *const kStyle = R"(
QFrame[block="true"] { background: #E6EDF5; border: 1px solid #B8C7D9; border-radius: 8px; }
QFrame[toolPanel="true"] { background: white; border: 1px solid #C5D3E3; border-radius: 10px; }
QFrame[rowPage="true"] { background: #EEF3F8; border: 1px solid #B8C7D9; border-radius: 8px; }
QLabel[blockTitle="true"] { color: #8A4B08; font-weight: bold; font-size: 11pt; }
QLabel[columnTitle="true"] { color: #1F4E79; font-weight: bold; }
QLineEdit { border: 1px solid #87CEEB; background: white; padding: 1px 3px; }
QComboBox { border: 1px solid #87CEEB; background: white; padding: 1px 3px; }
QLabel[amount="true"] { background: #F7FAFC; border: 1px solid #C9D6E3; padding: 1px 4px; }
QLabel#txtTotFattura { font-weight: bold; color: #8A4B08; }
QLabel#lblPosizione { background: white; border: 1px solid #C5D3E3; border-radius: 4px; color: #1F4E79;
                      font-weight: bold; padding: 2px 8px; }
QLabel#panInfo { background: #1F4E79; color: white; padding: 4px 10px; }
QToolButton { color: #1F4E79; }
)";

using Tool = RecordWorkspace::Tool;

// Tool bar groups, left to right; the navigation group carries lblPosizione in its middle.
const QList<QList<Tool>> kToolGroups = {
    {
        {"cmdNuovo", "nuovo", "Nuovo", "Predispone la schermata per l'emissione di un nuovo preventivo."},
        {"cmdSalva", "salva", "Salva", "Salva o aggiorna il preventivo corrente."},
        {"cmdTrova", "trova", "Trova", "Trova un preventivo in archivio."},
        {"cmdSospese", "sospesi", "Sospesi", "Visualizza il riepilogo dei preventivi in sospeso."},
    },
    {
        {"cmdStampa", "stampa", "Stampa", "Stampa il preventivo corrente."},
        {"cmdAnteprima", "anteprima", "Anteprima", "Visualizza l'anteprima di stampa del preventivo corrente."},
        {"cmdPDF", "pdf", "PDF", "Esporta il preventivo corrente in formato PDF."},
        {"cmdEsporta", "esporta", "Excel", "Esporta i preventivi in archivio in un file di Microsoft Excel."},
        {"cmdFatturaElettronica", "fattura", "Fattura elettronica",
         "Crea la fattura elettronica del preventivo corrente per il Sistema di Interscambio."},
    },
    {
        {"cmdNumerazione", "numerazione", "Numerazione",
         "Imposta il numero iniziale per la numerazione dei preventivi."},
        {"cmdGuida", "guida_tb", "Guida", "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", "esci_tb", "Esci", "Esci da questa schermata di lavoro."},
    },
    RecordWorkspace::navigationTools(RecordWorkspace::RecordNoun::Preventivo),
};

// The rows of the issuer and customer blocks: caption, edit, and the edit's picture button.
// clang-format off
const QList<TfrmPreventivi::BlockLine> kIssuerLines = {
    {"txtDitta"}, // its two buttons stand in a row of their own
    {"txtViaDitta"},
    {}, // CAP, Città, Prov.
    {"txtIvaDitta", "btnIvaDitta", "controlla"},
    {"txtCodFiscDitta", "btnCodFiscDitta", "controlla"},
    {"txtLibero01"},
    {"txtLibero02"},
};
// Unlike the issuer's first line, the customer name carries its own picture button, impCliente.
const QList<TfrmPreventivi::BlockLine> kCustomerLines = {
    {"txtCliente", "impCliente", "cliente"},
    {"txtViaCliente"},
    {}, // CAP, Città, Prov.
    {"txtIvaCliente", "btnIvaCliente", "controlla"},
    {"txtCodFiscCliente", "btnCodFiscCliente", "controlla"},
    {"txtRiferimenti"},
};
// clang-format on

const QList<RecordWorkspace::Hint> kHints = {
    {"cmdCalcola", "Effettua il calcolo dei totali."},
    {"cmdDatiComputer", "Apri la finestra per l'inserimento dei dati del trasporto."},
    {"impCliente", "Importa i dati del cliente dall'archivio anagrafico."},
    {"impOggi", "Inserisci la data corrente."},
    {"chkSaldata", "Contrassegna come preventivo in sospeso."},
    {"btnIvaDitta", "Controlla il numero di partita IVA."},
    {"btnIvaCliente", "Controlla il numero di partita IVA."},
    {"btnCodFiscDitta", "Controlla il codice fiscale."},
    {"btnCodFiscCliente", "Controlla il codice fiscale."},
    {"btnCancDitta", "Cancella i dati della Ditta emittente."},
    {"btnLogo", "Carica il logo della Ditta emittente."},
};

// Enter walks the header of the quote in this order, and from the last field back to the first.
// clang-format off
const char *const kEnterChain[] = {
    "txtDitta",     "txtViaDitta",     "txtCapDitta",       "txtCittaDitta",  "txtProvDitta",  "txtIvaDitta",
    "txtCodFiscDitta", "txtLibero01",  "txtLibero02",       "txtCliente",     "txtViaCliente", "txtCapCliente",
    "txtCittaCliente", "txtProvCliente", "txtIvaCliente",   "txtCodFiscCliente", "txtRiferimenti", "txtNumFatt",
    "txtData",      "txtPagamento",    "txtBanca",          "txtIban",        "txtNote",
};
// clang-format on

const char *const kUpperCaseFields[] = {"txtCodFiscDitta", "txtCodFiscCliente", "txtIban"};

// Hidden labels that hold the event details with the quote; they are created in the customer block
// and never shown.
const char *const kEventLabels[] = {"memVeicolo",          "memMarca",         "memColore",
                                    "memImmatricolazione", "memAlimentazione", "memTarga"};

// Returns the frame and passes the inner grid back through the reference. Column 1 stretches so
// the edits take the spare width, and the trailing stretch keeps the lines at the top when a block
// is made taller to match its neighbours.
QFrame *makeBlock(QWidget *parent, const QString &title, QGridLayout *&grid)
{
    auto *block = new QFrame(parent);
    block->setProperty("block", true);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(4);
    auto *heading = new QLabel(title, block);
    heading->setProperty("blockTitle", true);
    layout->addWidget(heading);
    grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    return block;
}

// The caption of the field an edit shows ("txtLibero01": "Campo libero 1:").
QString windowLabel(const QString &control)
{
    // Drops the three-letter control prefix to reach the stored field name, e.g.
    // "txtTotImponibile" gives "TotImponibile", whose window caption becomes the label.
    const QString field = control.mid(3);
    return FieldMeanings::asLabel(FieldMeanings::captionOfField(quoteMeaning(field), field, CaptionUse::Window));
}

QLabel *fieldLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

void TfrmPreventivi::buildControls()
{
    // The style sheet is set on the window before any child exists, so every control built below
    // inherits it.
    setStyleSheet(QString::fromUtf8(kStyle));

    // The focus frame has to exist before any block is built, because makeEdit and makeProvinceBox
    // register each control with it.
    m_focusFrame = new FocusFrame(this);

    m_lblFile = new QLabel(this);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    m_lblFile->hide();

    // The three blocks share one height, that of the tallest; the window's spare height stays below.
    auto *blockRow = new QWidget(this);
    // With the Maximum vertical policy the row never grows past its size hint, so spare height is
    // not shared into the blocks.
    blockRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *blocks = new QHBoxLayout(blockRow);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(10);
    // The stretch factors 5, 5 and 4 split the width between the issuer, customer and number
    // blocks.
    blocks->addWidget(buildIssuerBlock(), 5);
    blocks->addWidget(buildCustomerBlock(), 5);
    blocks->addWidget(buildNumberBlock(), 4);

    // Built after the focus frame, which the rows share with the header edits.
    m_rows = new QuoteRowPages(m_focusFrame, statusHints(), this);
    // Spare height on large screens goes below the quote, not between its rows.
    m_rows->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto *work = new QVBoxLayout;
    work->setContentsMargins(12, 6, 12, 8);
    work->setSpacing(8);
    work->addWidget(buildToolBar());
    work->addWidget(blockRow);
    work->addWidget(m_rows);
    work->addWidget(buildTotalsBlock());
    work->addStretch();

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("panPagina"));
    page->setLayout(work);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tool bar, blocks, rows and totals scroll together, while the status line stays fixed
    // below the scroll area.
    layout->addWidget(scrolled(page), 1);
    layout->addWidget(statusLine());
}

QWidget *TfrmPreventivi::buildToolBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The stretch is added just before the last group, the navigation tools, so that group is
    // pushed to the right edge.
    for (const QList<Tool> &group : kToolGroups) {
        // The navigation panel stands apart at the right.
        if (&group == &kToolGroups.back())
            layout->addStretch();
        auto *panel = new QFrame(bar);
        panel->setProperty("toolPanel", true);
        fillToolPanel(panel, group, QMargins(6, 2, 6, 2));
        layout->addWidget(panel);
    }
    // Set after the panels are filled, since the position label belongs to the navigation group.
    positionLabel()->setMinimumWidth(56);
    return bar;
}

// Every edit made here is registered with the focus frame.
QLineEdit *TfrmPreventivi::makeEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    m_focusFrame->add(edit);
    return edit;
}

ProvinceBox *TfrmPreventivi::makeProvinceBox(QWidget *parent, const QString &name)
{
    // Loaded values are put in capitals too, as every change is.
    auto *box = new ProvinceBox(parent, NormaliseAfter::AnyChange);
    // The fixed width of 62 keeps the province box narrow beside the city edit.
    box->setObjectName(name);
    box->setFixedWidth(62);
    m_focusFrame->add(box);
    return box;
}

// The control names come from the suffix, e.g. "Ditta" gives txtCapDitta, txtCittaDitta and
// txtProvDitta. The CAP caption goes in column 0 and the rest of the line spans columns 1 and 2.
void TfrmPreventivi::addPlaceLine(QGridLayout *grid, int row, QWidget *parent, const QString &suffix)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    QLineEdit *cap = makeEdit(parent, QStringLiteral("txtCap") + suffix);
    cap->setFixedWidth(64);
    line->addWidget(cap);
    line->addWidget(fieldLabel(parent, windowLabel(QStringLiteral("txtCitta") + suffix)));
    line->addWidget(makeEdit(parent, QStringLiteral("txtCitta") + suffix), 1);
    line->addWidget(fieldLabel(parent, windowLabel(QStringLiteral("txtProv") + suffix)));
    line->addWidget(makeProvinceBox(parent, QStringLiteral("txtProv") + suffix));
    grid->addWidget(fieldLabel(parent, windowLabel(QStringLiteral("txtCap") + suffix)), row, 0);
    grid->addLayout(line, row, 1, 1, 2);
}

// The rows of a block, from the top; the CAP / Città / Prov. line where a row has no caption.
void TfrmPreventivi::addBlockLines(QGridLayout *grid, QWidget *block, const QString &suffix,
                                   const QList<BlockLine> &lines)
{
    // The grid row is the line's index, so the empty entry at index 2 puts the CAP / Città / Prov.
    // line on row 2.
    for (int row = 0; row < lines.size(); ++row) {
        const BlockLine &line = lines[row];
        if (!line.edit) {
            addPlaceLine(grid, row, block, suffix);
            continue;
        }
        const QString edit = QString::fromLatin1(line.edit);
        grid->addWidget(fieldLabel(block, windowLabel(edit)), row, 0);
        grid->addWidget(makeEdit(block, edit), row, 1);
        // Only lines with a button get a third column; the artwork names its icon.
        if (line.button)
            grid->addWidget(
                makePictureButton(block, QString::fromLatin1(line.button), QString::fromLatin1(line.artwork)), row, 2);
    }
}

QWidget *TfrmPreventivi::buildIssuerBlock()
{
    QGridLayout *grid = nullptr;
    QFrame *block = makeBlock(this, QStringLiteral("Ditta emittente"), grid);
    addBlockLines(grid, block, QStringLiteral("Ditta"), kIssuerLines);
    auto *issuerButtons = new QHBoxLayout;
    issuerButtons->setSpacing(0);
    issuerButtons->addWidget(makePictureButton(block, QStringLiteral("btnCancDitta"), QStringLiteral("cancella")));
    issuerButtons->addWidget(makePictureButton(block, QStringLiteral("btnLogo"), QStringLiteral("logo_tb")));
    // Put in row 0, column 2, beside txtDitta, which is free because the first issuer line has no
    // button.
    grid->addLayout(issuerButtons, 0, 2);
    return block;
}

QWidget *TfrmPreventivi::buildCustomerBlock()
{
    QGridLayout *grid = nullptr;
    QFrame *block = makeBlock(this, QStringLiteral("Cliente"), grid);
    addBlockLines(grid, block, QStringLiteral("Cliente"), kCustomerLines);

    auto *cmdDatiComputer =
        new QPushButton(Artwork::icon(QStringLiteral("eventi")), QStringLiteral("Altre informazioni"), block);
    cmdDatiComputer->setObjectName(QStringLiteral("cmdDatiComputer"));
    cmdDatiComputer->setFocusPolicy(Qt::NoFocus);
    cmdDatiComputer->setCursor(Qt::PointingHandCursor);
    // Row 6 is the first free row after the six customer lines.
    grid->addWidget(cmdDatiComputer, 6, 1, Qt::AlignLeft);

    for (const char *name : kEventLabels) {
        auto *hidden = new QLabel(block);
        hidden->setObjectName(QString::fromLatin1(name));
        hidden->hide();
    }
    return block;
}

QWidget *TfrmPreventivi::buildNumberBlock()
{
    QGridLayout *grid = nullptr;
    QFrame *block = makeBlock(this, QStringLiteral("Preventivo"), grid);
    // The five edits take rows 0 to 4, and impOggi goes in row 1, column 2, beside the date.
    const char *const lines[] = {"txtNumFatt", "txtData", "txtPagamento", "txtBanca", "txtIban"};
    int row = 0;
    for (const char *line : lines) {
        const QString name = QString::fromLatin1(line);
        grid->addWidget(fieldLabel(block, windowLabel(name)), row, 0);
        grid->addWidget(makeEdit(block, name), row, 1);
        ++row;
    }
    grid->addWidget(makePictureButton(block, QStringLiteral("impOggi"), QStringLiteral("oggi")), 1, 2);
    // Looked up by name after creation, since makeEdit is used for all five and only two need
    // members.
    m_txtNumFatt = control<QLineEdit>(QStringLiteral("txtNumFatt"));
    m_txtData = control<QLineEdit>(QStringLiteral("txtData"));
    m_txtNumFatt->setMaximumWidth(180);
    m_txtData->setMaximumWidth(120);
    return block;
}

QWidget *TfrmPreventivi::buildTotalsBlock()
{
    auto *block = new QFrame(this);
    block->setProperty("block", true);
    auto *grid = new QGridLayout(block);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    // The note spans columns 1 to 3 of row 0. The paid box sits under it in column 1, with the VAT
    // caption in column 2 and the VAT line in column 3.
    m_txtNote = makeEdit(block, QStringLiteral("txtNote"));
    m_chkSaldata = new QCheckBox(FieldMeanings::captionOf(quoteMeaning(u"Saldata"), CaptionUse::Window), block);
    m_chkSaldata->setObjectName(QStringLiteral("chkSaldata"));
    grid->addWidget(fieldLabel(block, windowLabel(QStringLiteral("txtNote"))), 0, 0);
    grid->addWidget(m_txtNote, 0, 1, 1, 3);
    grid->addWidget(m_chkSaldata, 1, 1);

    m_txtPercIva = makeEdit(block, QStringLiteral("txtPercIva"));
    m_txtPercIva->setFixedWidth(64);
    m_txtPercIva->setAlignment(Qt::AlignRight);
    auto *cmdCalcola = new QPushButton(Artwork::icon(QStringLiteral("calcola")), QStringLiteral("Calcola"), block);
    cmdCalcola->setObjectName(QStringLiteral("cmdCalcola"));
    cmdCalcola->setFocusPolicy(Qt::NoFocus);
    cmdCalcola->setCursor(Qt::PointingHandCursor);
    auto *vatLine = new QHBoxLayout;
    vatLine->addWidget(m_txtPercIva);
    vatLine->addWidget(new QLabel(QStringLiteral("%"), block));
    vatLine->addSpacing(8);
    vatLine->addWidget(cmdCalcola);
    vatLine->addStretch();
    grid->addWidget(fieldLabel(block, windowLabel(QStringLiteral("txtPercIva"))), 1, 2);
    grid->addLayout(vatLine, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Two lines of totals: the taxable side, then what is exempt and the grand total.
    const struct {
        const char *name;
        int row;
        int column;
    } totals[] = {
        {"txtTotImponibile", 0, 4}, {"txtTotImposta", 0, 6}, {"txtTotIva", 0, 8},
        {"txtTotEsente", 1, 4},     {"txtTotFattura", 1, 8},
    };
    // The loop fills m_totals in array order, the same order calculate() writes the totals back
    // in; each total starts at "0,00".
    for (std::size_t i = 0; i < m_totals.size(); ++i) {
        auto *label = new QLabel(QStringLiteral("0,00"), block);
        label->setObjectName(QString::fromLatin1(totals[i].name));
        label->setProperty("amount", true);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedWidth(118);
        grid->addWidget(fieldLabel(block, windowLabel(QString::fromLatin1(totals[i].name))), totals[i].row,
                        totals[i].column);
        grid->addWidget(label, totals[i].row, totals[i].column + 1);
        m_totals[i] = label;
    }
    return block;
}

// m_txtCliente is only found here, so firstField returns null until the constructor has run this.
void TfrmPreventivi::applyFieldRules()
{
    m_txtCliente = control<QLineEdit>(QStringLiteral("txtCliente"));
    // Tax codes and IBAN are kept trimmed and in capitals after every change, values loaded from
    // the settings or the archive included.
    for (const char *name : kUpperCaseFields)
        normaliseText(control<QLineEdit>(QString::fromLatin1(name)), TextFields::trimmedUpperCase,
                      NormaliseAfter::AnyChange);
    addHints(kHints);

    // A key in the VAT rate or in a figure of the rows drops the totals computed before it.
    const auto clearTotals = [this] {
        for (QLabel *total : m_totals)
            total->clear();
    };
    auto *vatKeys = new NumberKeys(m_txtPercIva, NumberKeys::Accepts::DigitsAndComma, m_txtNote);
    // Any key in the VAT rate empties the five totals.
    vatKeys->setOnAnyKey(clearTotals);
    // On leaving the field the VAT rate is rewritten in the form normalizeQuoteNumber gives it.
    onFieldExit(m_txtPercIva, this,
                [this] { m_txtPercIva->setText(NumberText::normalizeQuoteNumber(m_txtPercIva->text())); });
    // QuoteRowPages emits figureTyped when a quantity, price or discount is typed, so the totals
    // are emptied then as well.
    connect(m_rows, &QuoteRowPages::figureTyped, this, clearTotals);
}

void TfrmPreventivi::applyEnterChains()
{
    QList<QWidget *> chain;
    // Every name in kEnterChain is created by the block builders, so no entry here is null; the
    // province boxes go in as plain widgets.
    for (const char *name : kEnterChain)
        chain.append(control(QString::fromLatin1(name)));
    auto *enterChain = new EnterChain(this);
    enterChain->setChain(chain, true);
}
