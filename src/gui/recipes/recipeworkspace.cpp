/*
 * Builds and runs the recipe workspace, a record workspace over the recipe layout. The fields,
 * toolbar, photo column and allergen row are made here, while the generic record cycle of show,
 * clear, check, store and erase comes from the base class and is tailored by the overrides in this
 * file. Beside each recipe record it keeps two things the record bytes do not hold: a photo file
 * named by record number, and an allergen declaration in the allergen archive. besideRecord folds
 * both into one value that changes whenever either does. recordShown loads them, writeRecord and
 * recordStored save them, and recordErased removes them.
 */
#include "gui/recipes/recipeworkspace.h"

#include "core/numbers/numbertext.h"
#include "core/recipes/allergenarchive.h"
#include "core/recipes/recipemeanings.h"
#include "core/recipes/recipeguide.h"
#include "core/recipes/recipephotos.h"
#include "core/recipes/reciperecord.h"
#include "gui/documents/documentactions.h"
#include "gui/export/exportwindow.h"
#include "gui/export/rtfwindow.h"
#include "gui/photos/webcamwindow.h"
#include "gui/photos/zoomwindow.h"
#include "gui/recipes/allergenwindow.h"
#include "gui/recipes/coursepicker.h"
#include "gui/search/searchwiring.h"
#include "gui/widgets/guidewindow.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/eventhook.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"
#include "gui/widgets/photoframe.h"
#include "gui/widgets/picturedialog.h"
#include "gui/workspace/attachmentswindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The price shown on a blank record, in comma-decimal form.
const QString kZeroPrice = QStringLiteral("0,00");

const QString kLoadPhotoTitle = QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.");

const QColor kGradientTop(0x2E, 0x6C, 0xB5);
const QColor kGradientBottom(Qt::white);

using Tool = RecordWorkspace::Tool;
using ToolPanel = QList<Tool>;

// Toolbar buttons, panel by panel.

const QList<ToolPanel> kToolPanels = {
    {
        {"cmdNuovo", "nuovo", "Nuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica", "duplica", "Duplica",
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "salva", "Salva", "Salva la scheda corrente in archivio."},
        {"cmdElimina", "cancella", "Elimina", "Elimina definitivamente la scheda corrente dall'archivio."},
        {"cmdTrova", "trova", "Trova", "Trova una scheda in archivio."},
    },
    {
        {"cmdFile", "allega", "Allega file", "Allega file alla scheda corrente."},
        {"cmdStampa", "stampa", "Stampa", "Stampa la scheda corrente."},
        {"cmdWord", "word", "RTF", "Esporta la scheda corrente in un documento in formato RTF."},
    },
    RecordWorkspace::navigationTools(RecordWorkspace::RecordNoun::Scheda),
    {
        {"cmdEsporta", "esporta", "Esporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdSegnalate", "segnalate", "Segnalate", "Visualizza il riepilogo delle ricette segnalate."},
    },
    {
        {"cmdGuida", "guida_tb", "Guida", "Visualizza la guida in linea."},
        {"cmdEsci", "esci_tb", "Esci", "Esci dalla schermata di lavoro corrente."},
    },
};

// Photo buttons: beside the frame (icon only) and under it (icon and caption).
const Tool kPhotoSideButtons[] = {
    {"btnZoomFoto", "zoom", nullptr, "Visualizza la foto nelle sue dimensioni reali."},
    {"btnCancFoto", "cancella_x", nullptr, "Cancella la foto."},
};
const Tool kPhotoButtons[] = {
    {"btnCaricaFoto", "importa", "Carica foto", "Carica una foto esistente."},
    {"btnAcquisisciFoto", "webcam", "Acquisisci foto", "Acquisisci la foto da WebCam."},
    {"btnSalvaFoto", "salva", "Salva foto", "Salva la foto su disco."},
};

// Tab and Shift+Tab, which the course field lets through so focus can leave it.
bool isTabKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// Keys that the course hook lets pass, so pressing a modifier alone does not open the picker.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
    }
}

// Field names in this file are UTF-8 literals, converted here for object-name lookups.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QLabel *makeCaption(QWidget *parent, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("captionLabel"));
    return label;
}

// Width of every toolbar button, and also the minimum width of the record-number label.
constexpr int kToolWidth = 64;

QFrame *makePanel(QWidget *parent, const QString &objectName)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(objectName);
    // The selector names only this frame, so the white background does not spread to the buttons
    // inside it.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 8px; }").arg(objectName));
    return panel;
}

} // namespace

TfrmRicette::TfrmRicette(const QString &programDir, QWidget *parent)
    : RecordWorkspace(recipeLayout(), programDir, parent)
    , m_placeholder(Artwork::placeholderDish())
{
    setObjectName(QStringLiteral("TfrmRicette"));
    setWindowTitle(QStringLiteral(" Tavolenza - Archivio ricette"));
    setWindowFlag(Qt::Window);

    statusLine()->setStyleSheet(
        QStringLiteral("QLabel#panInfo { background: #1F5FA8; color: white; padding: 5px 12px; font-weight: bold; }"));

    // Fields are created first and found later by object name. buildFieldGrid, setUpKeyboard and
    // clearRecord all reach them through line(), which finds nothing before this runs.
    buildFields();
    QWidget *toolbar = buildToolbar();
    QWidget *workArea = buildWorkArea();
    makeAttachmentLabels();

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("panPagina"));
    auto *content = new QVBoxLayout(page);
    content->setContentsMargins(12, 10, 12, 10);
    content->setSpacing(10);
    content->addWidget(toolbar);
    content->addWidget(workArea, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The page scrolls as one piece, while the status line stays below it outside the scroll area.
    layout->addWidget(scrolled(page), 1);
    layout->addWidget(statusLine());

    setUpKeyboard();
    bindRecord();
    setFailureBoxes({Messages::Kind::Error, Messages::Kind::Error, Messages::Kind::Error, Messages::Kind::Error,
                     Messages::Kind::Plain, Messages::Kind::Error});
    // Starts on a blank record: allergens not declared, price 0,00 and the placeholder photo.
    clearRecord();
}

QList<RecordWorkspace::ButtonAction> TfrmRicette::buttonActions()
{
    // Each key is the object name of a button built in this file: cmdAllergeni in
    // buildAllergenRow, impPortata in buildFieldGrid, and the photo and toolbar buttons in the
    // tables above.
    QList<ButtonAction> actions = {
        {"impPortata", [this] { impPortataClick(); }},
        {"btnCaricaFoto", [this] { btnCaricaFotoClick(); }},
        {"btnSalvaFoto", [this] { btnSalvaFotoClick(); }},
        {"btnCancFoto", [this] { btnCancFotoClick(); }},
        {"cmdGuida", [this] { cmdGuidaClick(); }},
        {"cmdFile", [this] { cmdFileClick(); }},
        {"cmdAllergeni", [this] { cmdAllergeniClick(); }},
        {"cmdStampa", [this] { DocumentActions::recipeCard(this, hasOwnPhoto() ? photo() : QImage(), m_allergens); }},
        {"cmdEsporta", [this] { runModal(new TfrmExpRicette(this, programDir(), archivePath())); }},
        {"cmdWord", [this] { cmdWordClick(); }},
        {"btnAcquisisciFoto", [this] { TfrmWebCam::open(this, programDir()); }},
        {"btnZoomFoto", [this] { TfrmZoom::open(this, photo()); }},
    };
    actions += SearchWiring::recipeWorkspace(this);
    return actions;
}

QString TfrmRicette::archivePath() const
{
    return QDir(programDir()).filePath(kRecipeArchiveName);
}

QLineEdit *TfrmRicette::line(const QString &fieldName) const
{
    // Returns null when no line edit has that name. The memos are QPlainTextEdit and are not found
    // this way.
    return findChild<QLineEdit *>(QStringLiteral("txt") + fieldName);
}

void TfrmRicette::buildFields()
{
    const QString lineStyle = focusFieldStyle(QStringLiteral("QLineEdit"));
    // The captioned texts, one-line fields first, then the memos; the flag has a box of its own.
    const auto texts = [](bool memos) {
        QStringList names;
        for (const FieldMeaning &meaning : kRecipeMeanings) {
            if (meaning.caption && meaning.kind != ValueKind::Flag && (meaning.kind == ValueKind::Memo) == memos)
                names.append(QStringLiteral("txt") + QLatin1StringView(meaning.field));
        }
        return names;
    };
    for (const QString &name : texts(false)) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setStyleSheet(lineStyle);
    }
    for (const QString &name : texts(true)) {
        auto *memo = new QPlainTextEdit(this);
        memo->setObjectName(name);
        memo->setTabChangesFocus(true);
        memo->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid #87CEEB; background: white; }"));
        // m_memos follows table order. buildFieldGrid takes index 0 as Ingredienti and index 1 as
        // Preparazione, so the table must list the memos in that order.
        m_memos.append(memo);
    }
    // Portata is read-only. Its text comes from the course picker, and the key hook in
    // setUpKeyboard turns typing into opening the picker.
    line(QStringLiteral("Portata"))->setReadOnly(true);
    QLineEdit *price = line(QStringLiteral("Prezzo"));
    // Only typed keys reach the price; pasted or dropped text would get round the key filter.
    price->setContextMenuPolicy(Qt::NoContextMenu);
    price->setAcceptDrops(false);

    m_chkSegnalata = new QCheckBox(FieldMeanings::captionOf(recipeMeaning(u"Segnalata"), CaptionUse::Window), this);
    m_chkSegnalata->setObjectName(QStringLiteral("chkSegnalata"));
    m_chkSegnalata->setIcon(Artwork::icon(QStringLiteral("segnalate")));
    m_chkSegnalata->setIconSize(QSize(24, 24));
}

QWidget *TfrmRicette::buildToolbar()
{
    auto *toolbar = new QWidget(this);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (int p = 0; p < kToolPanels.size(); ++p) {
        // A stretch placed before the last panel pushes it to the right edge.
        if (p == kToolPanels.size() - 1)
            row->addStretch(1);
        QFrame *panel = makePanel(toolbar, QStringLiteral("panStrumenti%1").arg(p + 1));
        row->addWidget(panel);
        fillToolPanel(panel, kToolPanels[p], QMargins(6, 4, 6, 4), kToolWidth);
    }
    // The record number keeps the width of a button and its own height, centred among them.
    positionLabel()->setMinimumWidth(kToolWidth);
    // This relies on fillToolPanel having already put the position label inside a widget that has
    // a layout.
    positionLabel()->parentWidget()->layout()->setAlignment(positionLabel(), Qt::AlignVCenter);
    positionLabel()->setStyleSheet(
        QStringLiteral("QLabel#lblPosizione { border: 1px solid #87CEEB; border-radius: 4px; background: #F4F8FC;"
                       " color: #1F3A5F; font-size: 14pt; font-weight: bold; padding: 2px 6px; }"));
    return toolbar;
}

QWidget *TfrmRicette::buildWorkArea()
{
    auto *area = new QFrame(this);
    area->setObjectName(QStringLiteral("panLavoro"));
    area->setStyleSheet(QStringLiteral("QFrame#panLavoro { background: #E4EBF3; border-radius: 10px; }"
                                       "QLabel#captionLabel { color: #1F3A5F; font-weight: bold; }"));
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(16, 14, 16, 14);
    columns->setSpacing(20);
    columns->addLayout(buildFieldGrid(), 3);
    columns->addLayout(buildPhotoColumn(), 2);
    return area;
}

QLayout *TfrmRicette::buildFieldGrid()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Columns 0 and 2 hold captions and columns 1 and 3 hold fields. Only the field columns take
    // extra width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto caption = [this](const char *field) {
        return makeCaption(this, FieldMeanings::labelOf(recipeMeaning(field), CaptionUse::Window));
    };
    auto add = [&](const char *field, int row, int column, int span = 1) {
        grid->addWidget(caption(field), row, column);
        grid->addWidget(line(text(field)), row, column + 1, 1, span);
    };

    // Nome spans columns 1 and 2, which leaves column 3 for the Segnalata box.
    add("Nome", 0, 0, 2);
    addHint(m_chkSegnalata, QStringLiteral("Spunta questa casella per segnalare la ricetta."));
    grid->addWidget(m_chkSegnalata, 0, 3);

    grid->addWidget(caption("Portata"), 1, 0);
    auto *course = new QHBoxLayout;
    course->setSpacing(4);
    course->addWidget(line(QStringLiteral("Portata")), 1);
    course->addWidget(makeTool(this, {"impPortata", "importa", nullptr, "Importa una portata."}, 20));
    grid->addLayout(course, 1, 1);
    add("Nazionalita", 1, 2);
    add("Difficolta", 2, 0);
    add("Vino", 2, 2);
    add("Tempo", 3, 0);
    add("Calorie", 3, 2);

    // Ingredients on the left; the menu description above the preparation on the right, the
    // order in which Tab and Enter walk them.
    auto *left = new QVBoxLayout;
    left->addWidget(caption("Ingredienti"));
    left->addWidget(m_memos[0], 1);
    auto *right = new QVBoxLayout;
    right->addWidget(caption("Descrizione"));
    right->addWidget(line(QStringLiteral("Descrizione")));
    right->addSpacing(4);
    right->addWidget(caption("Preparazione"));
    right->addWidget(m_memos[1], 1);
    grid->addLayout(left, 4, 0, 1, 2);
    grid->addLayout(right, 4, 2, 1, 2);
    grid->setRowStretch(4, 1);

    add("Prezzo", 5, 0);
    add("Fonte", 5, 2);
    // Servizio and Note span columns 1 to 3, the full width to the right of their captions.
    add("Servizio", 6, 0, 3);
    add("Note", 7, 0, 3);
    // The allergen row spans all four columns.
    grid->addLayout(buildAllergenRow(), 8, 0, 1, 4);
    return grid;
}

// The button that opens the allergen dialog and, beside it, what the recipe declares.
QLayout *TfrmRicette::buildAllergenRow()
{
    auto *button = makePushButton(this, QStringLiteral("cmdAllergeni"), QStringLiteral("Allergeni"), 110);
    addHint(button, QStringLiteral("Indica gli allergeni contenuti nella ricetta."));
    m_lblAllergeni = new QLabel(this);
    m_lblAllergeni->setObjectName(QStringLiteral("lblAllergeni"));
    m_lblAllergeni->setTextFormat(Qt::PlainText);
    m_lblAllergeni->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(button);
    row->addWidget(m_lblAllergeni, 1);
    return row;
}

QLayout *TfrmRicette::buildPhotoColumn()
{
    m_imgFoto = new PhotoFrame(this);
    m_imgFoto->setObjectName(QStringLiteral("imgFoto"));
    m_imgFoto->setStyleSheet(QStringLiteral("PhotoFrame#imgFoto { border: 1px solid #87CEEB; }"));

    auto *imgBianco = new QLabel(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPixmap(QPixmap::fromImage(m_placeholder));
    imgBianco->hide();

    auto *side = new QVBoxLayout;
    side->setSpacing(4);
    for (const Tool &entry : kPhotoSideButtons)
        side->addWidget(makeTool(this, entry, 24));
    side->addStretch(1);

    auto *framed = new QHBoxLayout;
    framed->setSpacing(6);
    framed->addWidget(m_imgFoto, 1);
    framed->addLayout(side);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (const Tool &entry : kPhotoButtons) {
        auto *button = static_cast<QToolButton *>(makeTool(this, entry, 24));
        // Under the frame, the buttons show their caption beside the icon and keep a raised look.
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    column->addLayout(framed);
    column->addLayout(buttons);
    column->addStretch(1);
    return column;
}

void TfrmRicette::setUpKeyboard()
{
    QList<QWidget *> tabOrder;
    // The fields in tab order. Segnalata has no txt widget because the flag is excluded in
    // buildFields, so its lookup fails and the check box takes its place.
    for (const char *name : {"Nome", "Segnalata", "Portata", "Nazionalita", "Difficolta", "Vino", "Tempo", "Calorie",
                             "Ingredienti", "Descrizione", "Preparazione", "Prezzo", "Fonte", "Servizio", "Note"}) {
        QWidget *field = findChild<QWidget *>(QStringLiteral("txt") + text(name));
        tabOrder.append(field ? field : m_chkSegnalata);
    }
    for (int i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);

    auto *enter = new EnterChain(this);
    // Each step goes from a line edit, found with line(), to the widget after it in its group. The
    // memos Ingredienti and Preparazione and the read-only Portata start no step, so each ends its
    // group. The last group wraps from Note back to Nome.
    const QList<QStringList> chains = {
        {QStringLiteral("Nome"), QStringLiteral("Portata")},
        {QStringLiteral("Nazionalita"), QStringLiteral("Difficolta"), QStringLiteral("Vino"), QStringLiteral("Tempo"),
         QStringLiteral("Calorie"), QStringLiteral("Ingredienti")},
        {QStringLiteral("Descrizione"), QStringLiteral("Preparazione")},
        {QStringLiteral("Prezzo"), QStringLiteral("Fonte"), QStringLiteral("Servizio"), QStringLiteral("Note"),
         QStringLiteral("Nome")},
    };
    for (const QStringList &chain : chains) {
        for (int i = 0; i + 1 < chain.size(); ++i)
            enter->addStep(line(chain[i]), findChild<QWidget *>(QStringLiteral("txt") + chain[i + 1]));
    }

    QLineEdit *price = line(QStringLiteral("Prezzo"));
    (new NumberKeys(price, NumberKeys::Accepts::DigitsAndComma))->claimShortcuts();
    // Leaving the price reformats it. prepareStore does the same when saving while focus is still
    // in the field.
    onFieldExit(price, this, [this] { txtPrezzoExit(); });

    QLineEdit *course = line(QStringLiteral("Portata"));
    hookEvents(course, this, [this, course](QEvent *event) {
        // Accepting ShortcutOverride makes keys that have a window shortcut arrive here as key
        // presses, where the rest of this hook handles them.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isTabKey(key) || isModifierKey(key))
            return false;
        // Backspace or Delete empties the course. Any other key opens the picker and is consumed,
        // so typed text never reaches the field.
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            course->clear();
        else
            impPortataClick();
        return true;
    });
}

QImage TfrmRicette::photo() const
{
    return m_imgFoto->image();
}

bool TfrmRicette::hasOwnPhoto() const
{
    // Compared by cache key, not by pixels. The placeholder and copies sharing its data count as
    // no photo, while a loaded picture that looks the same still counts as the recipe's own.
    return photo().cacheKey() != m_placeholder.cacheKey();
}

void TfrmRicette::setPhoto(const QImage &photo)
{
    // A null image shows the placeholder. Resetting m_photoFileShown marks the frame as changed
    // from any stored photo file, so the next recordStored writes or removes the file. recordShown
    // sets it back right after loading.
    m_imgFoto->setImage(photo.isNull() ? m_placeholder : photo);
    m_photoFileShown = 0;
}

// "Allergeni non indicati" stands out: a guest must never take it for "no allergens".
void TfrmRicette::setAllergens(const AllergenDeclaration &declaration)
{
    m_allergens = declaration;
    m_lblAllergeni->setText(declaration.summary());
    m_lblAllergeni->setStyleSheet(declaration.declared()
                                      ? QStringLiteral("QLabel#lblAllergeni { color: #1F3A5F; }")
                                      : QStringLiteral("QLabel#lblAllergeni { color: #B00020; font-weight: bold; }"));
}

void TfrmRicette::cmdAllergeniClick()
{
    AllergenDeclaration declaration = m_allergens;
    // Edits a copy, so Annulla leaves m_allergens and the label as they were.
    if (TfrmAllergeni::edit(this, declaration))
        setAllergens(declaration);
}

int TfrmRicette::writeRecord(TArchivio &archive, int current, const Record &record)
{
    // The declaration is stored in the same call as the record bytes.
    return AllergenArchive::storeRecipe(archive, programDir(), current, record.bytes(), m_allergens);
}

void TfrmRicette::recordErased(int number)
{
    // The photo file goes first, and a failed remove is not reported.
    QFile::remove(RecipePhotos::photoPath(programDir(), number));
    // A failure to erase the declaration is swallowed, so it does not stop the erase of the record
    // itself.
    try {
        AllergenArchive::erase(programDir(), number);
    } catch (const ArchiveError &) {
        // A declaration left behind holds only for the erased recipe's bytes: no other recipe shows it.
    }
}

const FieldMeaning *TfrmRicette::identifyingField() const
{
    return &recipeMeaning("Nome");
}

void TfrmRicette::clearRecord()
{
    setAllergens(AllergenDeclaration::notDeclared());
    clearFields();
    // Set after clearFields so that the blank record shows 0,00 instead of an empty price.
    line(QStringLiteral("Prezzo"))->setText(kZeroPrice);
    setPhoto({});
}

void TfrmRicette::clearForDuplicate()
{
    // A duplicate keeps the typed fields and the allergen declaration, but starts without
    // attachments and with the placeholder photo.
    clearAttachments();
    setPhoto({});
}

QWidget *TfrmRicette::firstField() const
{
    return line(QStringLiteral("Nome"));
}

void TfrmRicette::prepareStore()
{
    QWidget *focused = focusWidget();
    // Leaving the field normally formats the price; do it here too, as the window may not be active.
    if (focused == line(QStringLiteral("Prezzo")))
        txtPrezzoExit();
    if (focused)
        focused->clearFocus();
}

bool TfrmRicette::checkBeforeStore()
{
    // clang-format off
    const QList<QPair<const char *, QString>> required = {
        {"Nome", QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome della ricetta.")},
        {"Portata", QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la portata.")},
        {"Descrizione", QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la descrizione da "
                                       "inserire nel menu.")},
    };
    // clang-format on
    for (const auto &[field, warning] : required) {
        // The first empty field stops the check, in the order Nome, Portata, Descrizione, each
        // with its own warning.
        if (!requireText(line(text(field)), warning))
            return false;
    }
    return true;
}

void TfrmRicette::recordShown(int number, const Record &record)
{
    setAllergens(readAllergens(number, record));
    setPhoto(RecipePhotos::read(RecipePhotos::photoPath(programDir(), number)));
    // Set after setPhoto, which zeroes it, so the frame counts as showing this record's file even
    // when that file was missing or unreadable.
    m_photoFileShown = number;
}

// Bound to the recipe's bytes as read from the archive. An allergen archive that cannot be read
// shows the recipe as not declared, which is what the screen then says.
AllergenDeclaration TfrmRicette::readAllergens(int number, const Record &record) const
{
    try {
        return AllergenArchive::read(programDir(), number, record.bytes());
    } catch (const ArchiveError &) {
        return AllergenDeclaration::notDeclared();
    }
}

// The photo is the recipe's too: a picture loaded, captured or cancelled is a change to store. Every
// new picture in the frame is a new image, so its key tells it from the one shown. So is the
// allergen declaration.
QByteArray TfrmRicette::besideRecord() const
{
    // For example, loading a new picture gives the frame an image with a new cache key, so this
    // value differs from the one taken when the record was shown.
    return QByteArray::number(photo().cacheKey()) + AllergenArchive::encoded(m_allergens);
}

// A recipe gets the photo on screen as its photo file; a photo file the user did not change stays as
// it is, also when it could not be shown.
void TfrmRicette::recordStored(int number)
{
    const QString path = RecipePhotos::photoPath(programDir(), number);
    const QFileInfo file(path);
    // An unchanged photo of this same record whose file is present is not rewritten. A symbolic
    // link counts as present even when its target is gone.
    if (m_photoFileShown == number && (file.exists() || file.isSymLink()))
        return;
    // The placeholder is never a recipe's photo: a photo cancelled goes with its file.
    if (!hasOwnPhoto()) {
        // With the placeholder in the frame, the file is deleted if present and nothing is
        // written.
        if ((file.exists() || file.isSymLink()) && !QFile::remove(path)) {
            reportUnsavedPhoto(file.fileName(), QStringLiteral("il file non può essere eliminato"));
            return;
        }
        m_photoFileShown = number;
        return;
    }
    QString reason;
    if (!RecipePhotos::write(photo(), path, &reason)) {
        reportUnsavedPhoto(file.fileName(), reason);
        return;
    }
    // Set only on success. After a failure the old value stays, so the next store tries the photo
    // file again.
    m_photoFileShown = number;
}

// The photo stays in the frame, so that storing again saves it once the cause is removed.
void TfrmRicette::reportUnsavedPhoto(const QString &fileName, const QString &reason)
{
    Messages::warning(this,
                      QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file \"%1\": %2."
                                     "\n\r\n\rLa foto è ancora visibile nella scheda: eliminata la causa, "
                                     "premere di nuovo Salva.")
                          .arg(fileName, reason));
}

void TfrmRicette::txtPrezzoExit()
{
    QLineEdit *price = line(QStringLiteral("Prezzo"));
    // Runs when the field is left and from prepareStore, so a price typed and then saved is
    // normalized first.
    price->setText(NumberText::normalizeRecipePrice(price->text()));
}

void TfrmRicette::impPortataClick()
{
    TfrmImportaPortata picker(this);
    // With the caller set to Ricette, the picker writes the chosen course into this window's
    // txtPortata.
    picker.setCaller({Caller::Window::Ricette});
    picker.exec();
}

void TfrmRicette::btnCaricaFotoClick()
{
    const QString chosen = choosePictureFile(this, kLoadPhotoTitle, programDir(), QStringLiteral("dlgCaricaFoto"));
    // Cancelling the file dialog keeps the current photo. A chosen file replaces it, and a read
    // that gives a null image shows the placeholder.
    if (!chosen.isEmpty())
        setPhoto(RecipePhotos::read(chosen));
}

void TfrmRicette::btnSalvaFotoClick()
{
    const QString chosen = chooseJpegSaveFile(this, programDir(), QStringLiteral("dlgSalvaFoto"));
    if (chosen.isEmpty())
        return;
    QString reason;
    // Writes a copy to the file the user chose. The recipe's own photo file is left as it is.
    if (!RecipePhotos::write(photo(), chosen, &reason))
        reportUnsavedPhoto(QFileInfo(chosen).fileName(), reason);
}

void TfrmRicette::btnCancFotoClick()
{
    // Only the frame changes here. recordStored removes the file when the record is next stored.
    setPhoto({});
}

void TfrmRicette::cmdFileClick()
{
    // Only a returned list replaces the attachments. An empty optional leaves them as they were.
    if (const auto files = TfrmAllegaCartella::open(this, programDir(), {Caller::Window::Ricette}, attachments()))
        setAttachments(*files);
}

void TfrmRicette::cmdWordClick()
{
    const QString written = TfrmCreaRTF::open(this, programDir(), {Caller::Window::Ricette});
    // An empty path means nothing was written, and the status line keeps its text.
    if (!written.isEmpty())
        statusLine()->setText(writtenFileStatus(written));
}

void TfrmRicette::cmdGuidaClick()
{
    TfrmGuida::open(this, programDir(), kRecipeGuideTitle, recipeGuideText());
}

void TfrmRicette::paintEvent(QPaintEvent *)
{
    // Same vertical blue-to-white gradient behind the workspace. The event argument is not used.
    paintTopDownGradient(this, {{0, kGradientTop}, {1, kGradientBottom}});
}
