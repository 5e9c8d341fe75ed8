/*
 * Builds the menu workspace on RecordWorkspace: a tool bar of grouped buttons, the heading fields,
 * a table of dish rows and a band for allergens and notes, all bound to the menu record layout.
 * Each dish row carries a hidden label holding the number of the recipe the dish was imported
 * from. These links live in MenuLinkArchive under the menu's number; they are read when a record
 * is shown, written after a store and erased with the record. A link is shown only while its dish
 * keeps the name saved with it. Print and preview receive per-dish allergen declarations from
 * dishAllergens.
 */
#include "gui/menus/menuwindow.h"

#include "core/menus/menuguide.h"
#include "core/menus/menumeanings.h"
#include "core/records/archive.h"
#include "core/records/textfields.h"
#include "gui/documents/documentactions.h"
#include "gui/export/exportwindow.h"
#include "gui/search/searchwiring.h"
#include "gui/widgets/guidewindow.h"
#include "gui/widgets/artwork.h"
#include "gui/widgets/formhelpers.h"

#include <QScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitleMissing =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il titolo del menu.");
const QString kImportHint = QStringLiteral("Importa i dati dall'archivio delle ricette.");

using Tool = RecordWorkspace::Tool;

// The tool bar, one white panel per group; the record number stands between the arrows.
const QList<QList<Tool>> kToolGroups = {
    {
        {"cmdNuovo", "nuovo", "Nuovo", "Predispone la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica", "duplica", "Duplica",
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "salva", "Salva", "Salva la scheda corrente in archivio."},
        {"cmdElimina", "cancella", "Elimina", "Elimina definitivamente la scheda corrente dall'archivio."},
        {"cmdTrova", "trova", "Trova", "Trova una scheda in archivio."},
    },
    {
        {"cmdAnteprima", "anteprima", "Anteprima", "Visualizza l'anteprima di stampa del menu corrente."},
        {"cmdStampa", "stampa", "Stampa", "Stampa il menu corrente."},
    },
    RecordWorkspace::navigationTools(RecordWorkspace::RecordNoun::Scheda),
    {
        {"cmdSegnalati", "segnalate", "Segnalati", "Visualizza il riepilogo dei menu segnalati."},
        {"cmdEsporta", "esporta", "Esporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    },
    {
        {"cmdGuida", "guida_tb", "Guida", "Visualizza la guida in linea."},
        {"cmdEsci", "esci_tb", "Esci", "Esci dalla schermata di lavoro corrente."},
    },
};
// Index of the navigation group in kToolGroups. buildToolBar puts a stretch after it and after the
// second-to-last group, so the five panels stand as three at the left, one in the middle and one
// at the right.
constexpr int kNavigationGroup = 2;

constexpr int kHeadingHeight = 34;
// The dish table is capped at kHeadingHeight plus kMaxRowPitch per row; ten rows, for instance,
// would cap it at 34 + 420 = 454 pixels.
constexpr int kMaxRowPitch = 42;
const QString kBandColour = QStringLiteral("#F2DCE0");

// Every rule selects by object name or role, so renaming a widget in the builders below drops its
// styling.
const char *const kWindowStyle = R"(
#TfrmMenu { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8E2C3F, stop:0.35 #D9A7AF, stop:1 #FFFFFF); }
QFrame#toolPanel { background: #FFFFFF; border: 1px solid #D8C3C7; border-radius: 10px; }
QFrame#toolPanel QToolButton { color: #4A1420; padding: 2px 4px; }
QFrame#toolPanel QToolButton:hover { background: #F6E9EB; border-radius: 6px; }
QLabel#lblPosizione { background: #FFFFFF; border: 1px solid #87CEEB; border-radius: 4px; color: #4A1420;
                      font-weight: bold; min-width: 54px; padding: 3px; }
QFrame#workArea { background: #EEF1F5; border: 1px solid #C9D1DC; border-radius: 12px; }
QFrame#workArea QLabel { color: #2B2F36; }
QFrame#workArea QLabel[role="caption"] { font-weight: bold; }
QLabel[role="rowNumber"] { color: #7E2434; font-weight: bold; }
QLabel#panInfo { background: #7E2434; color: #FFFFFF; padding: 4px 10px; }
)";

// A column heading: the artwork at its own size, centred. A narrower column keeps both ends of
// the artwork and crops the plain middle around the caption, so the lettering is never squeezed.
class HeadingPicture final : public QWidget
{
public:
    // `words` say what the picture shows, for assistive technology and the fields below it.
    HeadingPicture(const QString &objectName, const QString &artwork, const QString &words, QWidget *parent)
        : QWidget(parent)
        , m_artwork(artwork)
    {
        setObjectName(objectName);
        setAccessibleName(words);
        // Half the natural width is the narrowest the heading goes, 150 of 300 pixels, so the
        // cropped middle never falls below 150 − 72 = 78 pixels; the height stays at 28.
        setMinimumSize(kNaturalSize.width() / 2, kNaturalSize.height());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return kNaturalSize; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        // The pixmap is rendered again only when it is missing or the screen's pixel ratio has
        // changed. It is rendered at the natural size times that ratio, so it stays sharp.
        if (m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), ratio)) {
            m_picture = Artwork::pixmap(m_artwork, kNaturalSize * ratio);
            m_picture.setDevicePixelRatio(ratio);
        }
        const QPixmap &picture = m_picture;
        QPainter painter(this);
        const int natural = kNaturalSize.width();
        const int h = kNaturalSize.height();
        if (width() >= natural) {
            // When the column is wide enough, the picture is drawn once at its natural size and
            // centred, for example at x = 50 in a 400-pixel column.
            painter.drawPixmap((width() - natural) / 2, 0, picture);
            return;
        }
        // Source rectangles are in the pixmap's device pixels, hence every coordinate is
        // multiplied by the ratio.
        const auto source = [ratio](int x, int w) {
            return QRectF(x * ratio, 0, w * ratio, kNaturalSize.height() * ratio);
        };
        // When the column is narrower, both 36-pixel ends are copied whole and the middle takes
        // the centre of the artwork: at width 200 the middle is 128 pixels, taken from x = 86 to
        // 214 of the 300.
        const int middle = width() - 2 * kCap;
        painter.drawPixmap(QRectF(0, 0, kCap, h), picture, source(0, kCap));
        painter.drawPixmap(QRectF(kCap, 0, middle, h), picture, source((natural - middle) / 2, middle));
        painter.drawPixmap(QRectF(kCap + middle, 0, kCap, h), picture, source(natural - kCap, kCap));
    }

private:
    static constexpr QSize kNaturalSize{300, 28};
    static constexpr int kCap = 36; // rounded end and its ornament
    QString m_artwork;
    QPixmap m_picture;
};

// A field's caption on the window, with its colon.
QString windowLabel(QStringView field)
{
    return FieldMeanings::labelOf(menuMeaning(field), CaptionUse::Window);
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The role property is what the style sheet's QLabel[role="caption"] rule matches to make the
    // text bold.
    label->setProperty("role", QStringLiteral("caption"));
    return label;
}

} // namespace

TfrmMenu::TfrmMenu(const QString &programDir, QWidget *parent)
    : RecordWorkspace(menuLayout(), programDir, parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("TfrmMenu"));
    setWindowTitle(QStringLiteral(" Tavolenza - Stampa menu"));
    // A plain QWidget subclass needs this attribute for the #TfrmMenu background in kWindowStyle
    // to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kWindowStyle));

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("panPagina"));
    auto *content = new QVBoxLayout(page);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(buildToolBar());
    content->addWidget(buildRecordArea(), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrolled(page), 1);
    layout->addWidget(statusLine());

    // bindRecord, the failure boxes, the hints and the Enter chain come after the builders, since
    // they work on the fields those create; duplicate failures use the warning box.
    bindRecord();
    FailureBoxes boxes;
    boxes.duplicate = Messages::Kind::Warning;
    setFailureBoxes(boxes);
    setDuplicateOpensArchive(true);
    addDishHints();
    chainEnterKey();
}

QList<RecordWorkspace::ButtonAction> TfrmMenu::buttonActions()
{
    // Each object name from kToolGroups is paired with its handler here; print, preview and export
    // open other windows, and the search wiring appends its own pairs.
    QList<ButtonAction> actions = {
        {"cmdGuida", [this] { cmdGuidaClick(); }},
        {"cmdStampa", [this] { DocumentActions::menuPrint(this, dishAllergens()); }},
        {"cmdAnteprima", [this] { DocumentActions::menuPreview(this, dishAllergens()); }},
        {"cmdEsporta", [this] { runModal(new TfrmExpMenu(this, programDir(), archivePath())); }},
    };
    actions += SearchWiring::menuWorkspace(this);
    return actions;
}

QString TfrmMenu::archivePath() const
{
    return QDir(programDir()).filePath(kMenuArchiveName);
}

QWidget *TfrmMenu::buildToolBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 10, 14, 8);
    row->setSpacing(12);
    for (int group = 0; group < kToolGroups.size(); ++group) {
        auto *panel = new QFrame(bar);
        panel->setObjectName(QStringLiteral("toolPanel"));
        fillToolPanel(panel, kToolGroups[group], QMargins(8, 4, 8, 4), 64);
        row->addWidget(panel);
        if (group == kNavigationGroup || group == kToolGroups.size() - 2)
            row->addStretch();
    }
    return bar;
}

QWidget *TfrmMenu::buildRecordArea()
{
    auto *holder = new QWidget(this);
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(14, 4, 14, 12);

    auto *workArea = new QFrame(holder);
    workArea->setObjectName(QStringLiteral("workArea"));
    // Line edits in the work area take focusFieldStyle over a pale blue; those in the foot band
    // take it over white.
    workArea->setStyleSheet(focusFieldStyle(QStringLiteral("QLineEdit"), QColor(0xF0, 0xF8, 0xFF)));
    auto *column = new QVBoxLayout(workArea);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(12);
    column->addWidget(buildHeadingFields());
    column->addWidget(buildDishTable(), 1);
    column->addWidget(buildFootBand());
    // The panel grows with the window only as far as its rows open up; the background shows below.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    outer->addWidget(workArea, 1);
    outer->addStretch(0);
    return holder;
}

QLineEdit *TfrmMenu::makeEdit(const QString &objectName, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

QWidget *TfrmMenu::buildHeadingFields()
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    m_txtTitolo = makeEdit(QStringLiteral("txtTitolo"), area);
    QFont titleFont = m_txtTitolo->font();
    // The title is drawn 1.3 times larger and bold, as the field that identifies the menu.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    m_txtTitolo->setFont(titleFont);
    m_chkSegnalato = new QCheckBox(FieldMeanings::captionOf(menuMeaning(u"Segnalato"), CaptionUse::Window), area);
    m_chkSegnalato->setObjectName(QStringLiteral("chkSegnalato"));
    m_txtStagione = makeEdit(QStringLiteral("txtStagione"), area);
    m_txtCoperto = makeEdit(QStringLiteral("txtCoperto"), area);
    m_txtCoperto->setAlignment(Qt::AlignRight);
    m_txtCoperto->setMaximumWidth(120);
    m_txtAvvertenze = makeEdit(QStringLiteral("txtAvvertenze"), area);

    // Row 0 holds the title across columns 1 to 5, with the Segnalato box at column 6. Row 1 holds
    // season, cover charge and warnings, the last spanning columns 5 and 6.
    grid->addWidget(caption(windowLabel(u"Titolo"), area), 0, 0);
    grid->addWidget(m_txtTitolo, 0, 1, 1, 5);
    grid->addWidget(m_chkSegnalato, 0, 6);
    grid->addWidget(caption(windowLabel(u"Stagione"), area), 1, 0);
    grid->addWidget(m_txtStagione, 1, 1);
    grid->addWidget(caption(windowLabel(u"Coperto") + QStringLiteral(" €"), area), 1, 2);
    grid->addWidget(m_txtCoperto, 1, 3);
    grid->addWidget(caption(windowLabel(u"Avvertenze"), area), 1, 4);
    grid->addWidget(m_txtAvvertenze, 1, 5, 1, 2);
    // Only the season and warnings columns stretch, 2 to 4; the cover charge stays within its
    // 120-pixel cap.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(5, 4);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return area;
}

QWidget *TfrmMenu::buildDishTable()
{
    // Grid columns by role. Row 0 holds the headings, so dish k sits in grid row k and in m_rows
    // at k − 1.
    enum Column { Number, Name, Import, Description, Price };
    auto *table = new QWidget(this);
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    // Each heading is worded as its column's field is captioned.
    const auto heading = [table](const char *name, const char *artwork, const char *field) {
        return new HeadingPicture(QString::fromLatin1(name), QString::fromLatin1(artwork),
                                  FieldMeanings::captionOf(menuMeaning(field), CaptionUse::Window), table);
    };
    // The dish-name heading spans the Name and Import columns, over both the name field and its
    // import button; the number column has no heading.
    grid->addWidget(heading("imgColPietanza", "col_pietanza", "Nome"), 0, Name, 1, 2);
    grid->addWidget(heading("imgColDescrizione", "col_descrizione", "Descrizione"), 0, Description);
    grid->addWidget(heading("imgColPrezzo", "col_prezzo", "Prezzo"), 0, Price);

    for (int k = 1; k <= kDishRows; ++k) {
        DishRow row;
        row.txtNome = makeEdit(numberedName(u"txtNome", k), table);
        row.impPietanza = makePictureButton(table, numberedName(u"impPietanza", k), QStringLiteral("importa"));
        row.txtDescrizione = makeEdit(numberedName(u"txtDescrizione", k), table);
        row.txtPrezzo = makeEdit(numberedName(u"txtPrezzo", k), table);
        row.txtPrezzo->setAlignment(Qt::AlignRight);
        row.lblRicetta = new QLabel(table);
        row.lblRicetta->setObjectName(numberedName(u"lblRicetta", k));
        // lblRicetta is never shown: its text is the linked recipe's number, or empty when the
        // dish has no link.
        row.lblRicetta->hide();
        // A name typed over is another dish: it keeps no link to the recipe it replaced.
        connect(row.txtNome, &QLineEdit::textEdited, row.lblRicetta, &QLabel::clear);

        auto *number = new QLabel(QString::number(k), table);
        number->setProperty("role", QStringLiteral("rowNumber"));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(number, k, Number);
        grid->addWidget(row.txtNome, k, Name);
        grid->addWidget(row.impPietanza, k, Import);
        grid->addWidget(row.txtDescrizione, k, Description);
        grid->addWidget(row.txtPrezzo, k, Price);
        m_rows.append(row);
    }
    grid->setColumnStretch(Name, 3);
    grid->setColumnStretch(Description, 6);
    grid->setColumnStretch(Price, 1);
    // Name, description and price share spare width in the ratio 3 : 6 : 1, and price never goes
    // under 160 pixels.
    grid->setColumnMinimumWidth(Price, 160);
    // Spare height opens the rows up to a comfortable pitch; beyond it the rows stay together.
    for (int k = 1; k <= kDishRows; ++k)
        grid->setRowStretch(k, 1);
    // The maximum height is what stops the stretched rows: past kMaxRowPitch per row, the table
    // grows no more.
    table->setMaximumHeight(kHeadingHeight + kDishRows * kMaxRowPitch);
    return table;
}

QWidget *TfrmMenu::buildFootBand()
{
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("footBand"));
    band->setStyleSheet(
        QStringLiteral("QFrame#footBand { background: %1; border: 1px solid #D9B5BC; border-radius: 8px; }")
            .arg(kBandColour)
        + focusFieldStyle(QStringLiteral("QLineEdit"), Qt::white));
    auto *grid = new QGridLayout(band);
    grid->setContentsMargins(12, 8, 12, 10);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    m_txtAllergeni = makeEdit(QStringLiteral("txtAllergeni"), band);
    m_txtNote = makeEdit(QStringLiteral("txtNote"), band);
    grid->addWidget(caption(windowLabel(u"Allergeni"), band), 0, 0);
    grid->addWidget(caption(windowLabel(u"Note"), band), 0, 1);
    grid->addWidget(m_txtAllergeni, 1, 0);
    grid->addWidget(m_txtNote, 1, 1);
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return band;
}

void TfrmMenu::addDishHints()
{
    addHint(m_chkSegnalato, QStringLiteral("Spunta questa casella per segnalare il menu."));
    // Every row's import button gets the same hint.
    for (const DishRow &row : std::as_const(m_rows))
        addHint(row.impPietanza, kImportHint);
}

void TfrmMenu::chainEnterKey()
{
    // Enter moves through the heading fields, then through each row's name, description and price
    // in row order, then through allergens and notes; the check box and the import buttons are
    // left out.
    QList<QWidget *> chain = {m_txtTitolo, m_txtStagione, m_txtCoperto, m_txtAvvertenze};
    for (const DishRow &row : std::as_const(m_rows))
        chain << row.txtNome << row.txtDescrizione << row.txtPrezzo;
    chain << m_txtAllergeni << m_txtNote;
    (new EnterChain(this))->setChain(chain);
}

void TfrmMenu::fillDishRow(int k, const QString &name, const QString &description, const QString &price)
{
    // k counts from 1, as the row labels do; a number outside the rows changes nothing.
    if (k < 1 || k > m_rows.size())
        return;
    const DishRow &row = m_rows[k - 1];
    // Values are trimmed before they reach the fields, and lblRicetta is not touched here.
    RecordBinder::setControlText(row.txtNome, TextFields::trimmed(name));
    RecordBinder::setControlText(row.txtDescrizione, TextFields::trimmed(description));
    RecordBinder::setControlText(row.txtPrezzo, TextFields::trimmed(price));
}

MenuLinks TfrmMenu::dishLinks() const
{
    MenuLinks links;
    // Only the first kMenuDishCount rows can carry a link, however many rows the table has.
    for (int k = 0; k < m_rows.size() && k < kMenuDishCount; ++k) {
        // An empty or non-numeric label reads as 0 and gives no link; a label "12" beside "
        // Risotto " gives recipe 12 with dish "Risotto".
        const int recipe = m_rows[k].lblRicetta->text().toInt();
        if (recipe > 0)
            links[k] = {recipe, TextFields::trimmed(m_rows[k].txtNome->text())};
    }
    return links;
}

void TfrmMenu::showLinks(const MenuLinks &links)
{
    for (int k = 0; k < m_rows.size() && k < kMenuDishCount; ++k) {
        // A stored link is shown only if its dish name equals the row's current trimmed name, so a
        // renamed dish loses its link.
        const bool holds = links[k].recipe > 0 && links[k].dish == TextFields::trimmed(m_rows[k].txtNome->text());
        m_rows[k].lblRicetta->setText(holds ? QString::number(links[k].recipe) : QString());
    }
}

QList<AllergenDeclaration> TfrmMenu::dishAllergens() const
{
    // Names are passed as typed, one per row, empty rows included.
    QStringList dishes;
    for (const DishRow &row : m_rows)
        dishes << row.txtNome->text();
    try {
        return MenuAllergens::declarationsOf(programDir(), dishes, dishLinks());
    } catch (const ArchiveError &) {
        // If the archives cannot be read, the answer is still one default declaration per row, so
        // callers get an entry for every dish.
        return QList<AllergenDeclaration>(dishes.size());
    }
}

// The recipe each dish comes from counts in the question about unsaved changes.
QByteArray TfrmMenu::besideRecord() const
{
    // Only the recipe numbers take part, each followed by a semicolon. Typing over a dish name
    // clears its label and so its link, which changes this value.
    QByteArray links;
    for (const DishLink &link : dishLinks())
        links += QByteArray::number(link.recipe) + ';';
    return links;
}

void TfrmMenu::clearRecord()
{
    clearFields();
    // The hidden labels are reset through showLinks with empty links, after the fields are
    // cleared.
    showLinks({});
}

void TfrmMenu::recordShown(int number, const Record & /*record*/)
{
    try {
        // showLinks compares each link with the name on screen, so it needs the record's fields
        // already filled; an archive that cannot be read shows no links.
        showLinks(MenuLinkArchive::read(programDir(), number));
    } catch (const ArchiveError &) {
        showLinks({});
    }
}

// The links are stored after the menu; a menu stored without them (a stop in between, a failing
// file) still finds its dishes' recipes by name, so their failure does not fail the store.
int TfrmMenu::writeRecord(TArchivio &archive, int current, const Record &record)
{
    // A positive number means the store succeeded. The links are keyed by the number the store
    // returns, not by current.
    const int number = RecordWorkspace::writeRecord(archive, current, record);
    if (number > 0) {
        try {
            MenuLinkArchive::write(programDir(), number, dishLinks());
        } catch (const ArchiveError &) {
        }
    }
    return number;
}

void TfrmMenu::recordErased(int number)
{
    try {
        MenuLinkArchive::erase(programDir(), number);
    } catch (const ArchiveError &) {
        // A link left behind holds only while its dish keeps its name, and the erased menu has none.
    }
}

const FieldMeaning *TfrmMenu::identifyingField() const
{
    // The title identifies a menu; it is the same field that checkBeforeStore requires.
    return &menuMeaning("Titolo");
}

void TfrmMenu::cmdGuidaClick()
{
    TfrmGuida::open(this, programDir(), MenuGuide::title(), MenuGuide::text());
}

bool TfrmMenu::checkBeforeStore()
{
    // The store goes ahead only when requireText answers true for the title field, with
    // kTitleMissing as its message.
    return requireText(m_txtTitolo, kTitleMissing);
}

QWidget *TfrmMenu::firstField() const
{
    return m_txtTitolo;
}

void TfrmMenu::clearForDuplicate()
{
    // Only the Segnalato box is reset here, so a duplicate starts unmarked.
    m_chkSegnalato->setChecked(false);
}
