/*
 * Lets the user declare which allergens of the table a recipe contains, or that it contains none,
 * together with a free note. The constructor builds one check box per table entry in a two-column
 * grid and fills them from the declaration passed in. Ticking any allergen clears "Nessun
 * allergene", and ticking that box clears every allergen, so the two never stay ticked together.
 * OK refuses to close while neither is ticked. edit runs the dialog modally and copies
 * declaration() back only when the dialog was accepted.
 */
#include "gui/recipes/allergenwindow.h"

#include "core/recipes/allergenarchive.h"
#include "core/records/recordlayout.h"
#include "gui/widgets/formhelpers.h"
#include "gui/widgets/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBoxColumns = 2;

const QString kNothingDeclared =
    QStringLiteral("Attenzione: spuntare gli allergeni contenuti nella ricetta, oppure la casella \"Nessun "
                   "allergene\" se non ne contiene nessuno.");

} // namespace

TfrmAllergeni::TfrmAllergeni(QWidget *owner, const AllergenDeclaration &declaration)
    : QDialog(owner, fixedDialogFlags())
{
    setObjectName(QStringLiteral("TfrmAllergeni"));
    setWindowTitle(QStringLiteral(" Allergeni della ricetta"));

    auto *intro = new QLabel(QStringLiteral("Spuntare gli allergeni contenuti nella ricetta:"), this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    // Rows per column are rounded up so every entry fits in kBoxColumns columns. With 14 entries
    // this is (14 + 1) / 2 = 7 rows; with 15 it would be 8.
    const int rows = (kAllergenCount + kBoxColumns - 1) / kBoxColumns;
    for (const Allergen &allergen : kAllergens) {
        auto *box =
            new QCheckBox(QStringLiteral("%1  %2").arg(allergen.number).arg(QString::fromUtf8(allergen.name)), this);
        box->setObjectName(QStringLiteral("chk") + numberedName(u"Allergene", allergen.number));
        box->setToolTip(QString::fromUtf8(allergen.fullName));
        // Only ticking clears the none box. Unticking an allergen leaves it as it is, so the user
        // can end with nothing ticked, which OK then refuses.
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                m_chkNessuno->setChecked(false);
        });
        // Placement is column-major by number. With 7 rows, number 1 goes to row 0 column 0,
        // number 7 to row 6 column 0, and number 8 to row 0 column 1.
        grid->addWidget(box, (allergen.number - 1) % rows, (allergen.number - 1) / rows);
        // Boxes are appended in table order, and showDeclaration and declaration() treat index k
        // as allergen number k + 1. That holds only while the table lists the numbers from 1
        // upwards in order.
        m_allergens.append(box);
    }
    // The allergen lambdas above dereference this box when toggled. It exists before
    // showDeclaration first ticks any of them.
    m_chkNessuno = new QCheckBox(QStringLiteral("Nessun allergene"), this);
    m_chkNessuno->setObjectName(QStringLiteral("chkNessuno"));
    connect(m_chkNessuno, &QCheckBox::toggled, this, &TfrmAllergeni::chkNessunoToggled);

    auto *noteCaption = new QLabel(QStringLiteral("Nota (ad esempio \"può contenere tracce di…\"):"), this);
    m_txtNota = new QLineEdit(this);
    m_txtNota->setObjectName(QStringLiteral("txtNota"));
    // The note is capped at the length the allergen archive can hold.
    m_txtNota->setMaxLength(kAllergenNoteCapacity);

    auto *ok = makePushButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"), 90);
    auto *cancel = makePushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), 90);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmAllergeni::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(m_chkNessuno);
    layout->addSpacing(6);
    layout->addWidget(noteCaption);
    layout->addWidget(m_txtNota);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // This runs after every connection, so the ticks made here already trigger the mutual
    // clearing.
    showDeclaration(declaration);
}

void TfrmAllergeni::showDeclaration(const AllergenDeclaration &declaration)
{
    for (int k = 0; k < m_allergens.size(); ++k)
        m_allergens[k]->setChecked(declaration.contains(k + 1));
    // This is set after the allergens so their toggles cannot clear it again. It is ticked only
    // for a declared recipe with no numbers, so a recipe that is not declared opens with nothing
    // ticked.
    m_chkNessuno->setChecked(declaration.declared() && declaration.numbers().isEmpty());
    m_txtNota->setText(declaration.note());
}

bool TfrmAllergeni::anyAllergenTicked() const
{
    for (const QCheckBox *box : m_allergens) {
        if (box->isChecked())
            return true;
    }
    return false;
}

void TfrmAllergeni::chkNessunoToggled(bool on)
{
    if (!on)
        return;
    for (QCheckBox *box : std::as_const(m_allergens))
        box->setChecked(false);
}

AllergenDeclaration TfrmAllergeni::declaration() const
{
    // With nothing ticked the result is "not declared". Otherwise an empty number list, possible
    // only with the none box on, is the declaration of no allergens.
    if (!anyAllergenTicked() && !m_chkNessuno->isChecked())
        return AllergenDeclaration::notDeclared();
    QList<int> numbers;
    for (int k = 0; k < m_allergens.size(); ++k) {
        if (m_allergens[k]->isChecked())
            numbers.append(k + 1);
    }
    // The note is stored without surrounding spaces.
    return AllergenDeclaration::of(numbers, m_txtNota->text().trimmed());
}

// A dialog closed with nothing ticked would silently declare nothing: the user is asked to say
// which, or to press Annulla.
void TfrmAllergeni::btnOKClick()
{
    if (!anyAllergenTicked() && !m_chkNessuno->isChecked()) {
        Messages::warning(this, kNothingDeclared);
        return;
    }
    accept();
}

bool TfrmAllergeni::edit(QWidget *owner, AllergenDeclaration &declaration)
{
    // The lambda writes into this call's locals by reference, so it must run before edit returns.
    // Reading accepted right after runModal relies on that.
    auto *window = new TfrmAllergeni(owner, declaration);
    bool accepted = false;
    connect(window, &QDialog::accepted, window, [&] {
        declaration = window->declaration();
        accepted = true;
    });
    runModal(window);
    return accepted;
}
