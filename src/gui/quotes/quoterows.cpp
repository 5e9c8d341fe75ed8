/*
 * Builds the quote's article rows as a stack of pages. Each page is a grid holding kRowsPerPage
 * rows, with arrow buttons to the neighbouring pages. The constructor first builds every page,
 * which fills m_rows by overall row number. It then wires each row's number fields, Enter steps,
 * focus frame and hints, and finally shows page 1. Typing in a figure clears that row's amount and
 * emits figureTyped, leaving the recalculation to whoever listens.
 */
#include "gui/quotes/quoterows.h"

#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"
#include "core/numbers/numbertext.h"
#include "core/quotes/quotemeanings.h"
#include "core/records/recordlayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Grid columns of a page: the back arrow, the row's own columns, the forward arrow.
enum Column { BackArrow, Number, Quantity, Course, Description, Price, Discount, Amount, Exempt, Import, ForwardArrow };

// Pairs a grid column with the record field whose caption heads it. The Number, Import and arrow
// columns have no title.
struct ColumnTitle {
    Column column;
    const char *field; // the column is headed by its field's caption
    Qt::Alignment alignment;
};

// clang-format off
const ColumnTitle kColumnTitles[] = {
    {Quantity, "Quant", Qt::AlignLeft},       {Course, "Codice", Qt::AlignLeft},
    {Description, "Desc", Qt::AlignLeft},     {Price, "Prezzo", Qt::AlignLeft},
    {Discount, "PercSconto", Qt::AlignLeft},  {Amount, "Importo", Qt::AlignRight},
    {Exempt, "Es", Qt::AlignHCenter},
};
// clang-format on

QChar pageLetter(int page)
{
    // Pages are lettered from A: page 1 gives 'A' and page 3 gives 'C'. The letter ends the arrow
    // buttons' object names.
    return QChar(u'A' + (page - 1));
}

QLineEdit *makeRowEdit(QWidget *page, QStringView family, int number, int width)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(numberedName(family, number));
    // A width of 0 leaves the edit free to grow, which the description column uses together with
    // the grid's column stretch.
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

} // namespace

QuoteRowPages::QuoteRowPages(FocusFrame *focusFrame, StatusHints *hints, QWidget *parent)
    : QStackedWidget(parent)
{
    // Every page is built first, because buildPage fills m_rows and connectRow then walks all of
    // it.
    for (int page = 1; page <= kPageCount; ++page)
        addWidget(buildPage(page, hints));
    for (QuoteRow &row : m_rows)
        connectRow(row, focusFrame, hints);
    showPage(1);
}

QWidget *QuoteRowPages::buildPage(int page, StatusHints *hints)
{
    auto *panel = new QFrame(this);
    // Page numbers are padded to two digits, so page 3 becomes "grpPage03".
    panel->setObjectName(QStringLiteral("grpPage%1").arg(page, 2, 10, QLatin1Char('0')));
    panel->setProperty("rowPage", true);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(Description, 1);
    grid->setColumnMinimumWidth(BackArrow, 40);
    grid->setColumnMinimumWidth(ForwardArrow, 40);
    addColumnTitles(grid, panel);

    // Grid row 0 holds the titles, so this page's rows go into grid rows 1 upward. Page 2 starts
    // at overall row kRowsPerPage + 1.
    const int firstRow = (page - 1) * kRowsPerPage + 1;
    for (int i = 0; i < kRowsPerPage; ++i)
        addRow(grid, i + 1, firstRow + i, panel);

    const struct {
        bool present;
        const char *name;
        const char *artwork;
        const char *hint;
        int target;
        Column column;
    } arrows[] = {
        {page > 1, "imgIndietro_", "indietro", "Visualizza i cinque articoli precedenti.", page - 1, BackArrow},
        {page < kPageCount, "imgAvanti_", "avanti", "Visualizza i prossimi cinque articoli.", page + 1, ForwardArrow},
    };
    // The first page has no back arrow and the last has no forward arrow. Each arrow spans every
    // row of its column.
    for (const auto &arrow : arrows) {
        if (!arrow.present)
            continue;
        auto *button = makePictureButton(panel, QString::fromLatin1(arrow.name) + pageLetter(page),
                                         QString::fromLatin1(arrow.artwork), 32);
        hints->add(button, QString::fromUtf8(arrow.hint));
        // The target is copied into a plain int so the lambda does not depend on the local arrows
        // array after this function returns.
        const int target = arrow.target;
        connect(button, &QToolButton::clicked, this, [this, target] { turnToPage(target); });
        grid->addWidget(button, 1, arrow.column, kRowsPerPage, 1, Qt::AlignCenter);
    }
    return panel;
}

void QuoteRowPages::addColumnTitles(QGridLayout *grid, QWidget *page)
{
    for (const ColumnTitle &title : kColumnTitles) {
        auto *label = new QLabel(FieldMeanings::labelOf(quoteMeaning(title.field), CaptionUse::Window), page);
        label->setProperty("columnTitle", true);
        grid->addWidget(label, 0, title.column, title.alignment | Qt::AlignBottom);
    }
}

void QuoteRowPages::addRow(QGridLayout *grid, int gridRow, int number, QWidget *page)
{
    // number counts rows from 1 across all pages, so its slot in m_rows is number - 1.
    QuoteRow &row = m_rows[number - 1];
    auto *numberLabel = new QLabel(QString::number(number) + QLatin1Char('.'), page);
    numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numberLabel->setMinimumWidth(26);
    row.quantity = makeRowEdit(page, u"txtQuant", number, 62);
    row.course = makeRowEdit(page, u"txtCodice", number, 170);
    row.description = makeRowEdit(page, u"txtDesc", number, 0);
    row.price = makeRowEdit(page, u"txtPrezzo", number, 100);
    row.discount = makeRowEdit(page, u"txtPercSconto", number, 62);
    for (QLineEdit *figure : {row.quantity, row.price, row.discount})
        figure->setAlignment(Qt::AlignRight);
    // The amount is a label that starts at 0,00; typing in any of the row's figures clears it.
    row.amount = new QLabel(QStringLiteral("0,00"), page);
    row.amount->setObjectName(numberedName(u"txtImporto", number));
    row.amount->setProperty("amount", true);
    row.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.amount->setFixedWidth(118);
    row.exempt = new QCheckBox(page);
    row.exempt->setObjectName(numberedName(u"chkEs", number));
    row.importDish = makePictureButton(page, numberedName(u"impMag", number), QStringLiteral("importa"), 22);

    grid->addWidget(numberLabel, gridRow, Number);
    grid->addWidget(row.quantity, gridRow, Quantity);
    grid->addWidget(row.course, gridRow, Course);
    grid->addWidget(row.description, gridRow, Description);
    grid->addWidget(row.price, gridRow, Price);
    grid->addWidget(row.discount, gridRow, Discount);
    grid->addWidget(row.amount, gridRow, Amount, Qt::AlignVCenter);
    grid->addWidget(row.exempt, gridRow, Exempt, Qt::AlignCenter);
    grid->addWidget(row.importDish, gridRow, Import);
}

void QuoteRowPages::connectRow(QuoteRow &row, FocusFrame *focusFrame, StatusHints *hints)
{
    const struct {
        QLineEdit *field;
        QWidget *enterTarget;
        QString (*normalize)(const QString &);
    } figures[] = {
        {row.quantity, row.course, &NumberText::normalizeQuoteNumber},
        {row.price, row.discount, &NumberText::normalizeQuotePrice},
        {row.discount, row.exempt, &NumberText::normalizeQuoteNumber},
    };
    QLabel *amount = row.amount;
    for (const auto &figure : figures) {
        auto *keys = new NumberKeys(figure.field, NumberKeys::Accepts::DigitsAndComma, figure.enterTarget);
        // Any key in a figure empties the row's amount so that it no longer shows a value computed
        // from the old figures. figureTyped then tells the owner to recompute.
        keys->setOnAnyKey([this, amount] {
            amount->clear();
            emit figureTyped();
        });
        QLineEdit *field = figure.field;
        const auto normalize = figure.normalize;
        onFieldExit(field, [field, normalize] { field->setText(normalize(field->text())); });
    }

    // The course and description fields have no NumberKeys, so their Enter steps come from this
    // chain: course moves to description, and description moves to price.
    auto *enterChain = new EnterChain(this);
    enterChain->addStep(row.course, row.description);
    enterChain->addStep(row.description, row.price);

    for (QLineEdit *edit : {row.quantity, row.course, row.description, row.price, row.discount})
        focusFrame->add(edit);
    hints->add(row.exempt, QStringLiteral("Contrassegna come articolo esente da IVA."));
    hints->add(row.importDish, QStringLiteral("Importa i dati dell'archivio delle ricette."));
}

void QuoteRowPages::showPage(int page)
{
    // Out-of-range pages are clamped: 0 shows page 1, and kPageCount + 1 shows the last page.
    setCurrentIndex(qBound(1, page, kPageCount) - 1);
}

void QuoteRowPages::turnToPage(int page)
{
    showPage(page);
    // Focus goes to the quantity of the shown page's first row. currentPage() is used so that a
    // clamped target still focuses a visible row.
    row((currentPage() - 1) * kRowsPerPage + 1).quantity->setFocus(Qt::OtherFocusReason);
}
