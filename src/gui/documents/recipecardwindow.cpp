/*
 * Prints the recipe card from a window whose two radio buttons choose between the card with the
 * dish photo and the card without it. The choice is kept in m_withPhoto and mirrored as "con" or
 * "senza" in the hidden lblMemory label. produce reads that choice to pick the card's template,
 * fills the template from the recipe as it stands, its photo and its allergens, sends it to the
 * printer and closes the window.
 */
#include "gui/documents/recipecardwindow.h"

#include "core/documents/carddocuments.h"
#include "gui/documents/documentoutput.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const DocumentWindow::Look kLook{
    "TfrmStampaRicette",
    " Stampa scheda",
    "stampa",
    "Stampa della scheda ricetta",
    "La scheda riassume i dati della ricetta su un foglio A4; ingredienti e preparazione si stampano con "
    "l'esportazione in formato RTF. Scegliere se stampare anche la foto della pietanza.",
    "Stampa"};

// The picture printed when the workspace gives none: a white sheet of the photo frame's shape.
QImage whitePicture()
{
    QImage white(366, 274, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

} // namespace

TfrmStampaRicette::TfrmStampaRicette(RecordSource record, const QImage &photo, QWidget *owner,
                                     const AllergenDeclaration &allergens)
    : DocumentWindow(kLook, owner)
    , m_record(std::move(record))
    , m_photo(photo.isNull() ? whitePicture() : photo)
    , m_allergens(allergens)
{
    // Hidden labels named imgBianco and imgLogo keep the white picture and the photo to be
    // printed; they are never shown.
    auto *imgBianco = new QLabel(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setPixmap(QPixmap::fromImage(whitePicture()));
    imgBianco->hide();
    auto *imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(QPixmap::fromImage(m_photo));
    imgLogo->hide();

    m_lblMemory = new QLabel(this);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();
    // setWithPhoto writes to m_lblMemory, so the label has to exist before this call; it starts
    // the choice at "con", matching optUno, which is checked below.
    setWithPhoto(true);

    m_optUno = new QRadioButton(QStringLiteral("Stampa dati con foto."), this);
    m_optUno->setObjectName(QStringLiteral("optUno"));
    m_optUno->setChecked(true);
    m_optDue = new QRadioButton(QStringLiteral("Stampa dati senza foto."), this);
    m_optDue->setObjectName(QStringLiteral("optDue"));
    connect(m_optUno, &QRadioButton::clicked, this, &TfrmStampaRicette::optUnoClick);
    connect(m_optDue, &QRadioButton::clicked, this, &TfrmStampaRicette::optDueClick);
    choices()->addWidget(m_optUno);
    choices()->addWidget(m_optDue);
}

void TfrmStampaRicette::optUnoClick()
{
    setWithPhoto(true);
}

void TfrmStampaRicette::optDueClick()
{
    setWithPhoto(false);
}

void TfrmStampaRicette::setWithPhoto(bool withPhoto)
{
    m_withPhoto = withPhoto;
    m_lblMemory->setText(withPhoto ? QStringLiteral("con") : QStringLiteral("senza"));
}

bool TfrmStampaRicette::withPhoto() const
{
    return m_withPhoto;
}

void TfrmStampaRicette::produce()
{
    const CardDocument::Card card =
        withPhoto() ? CardDocument::Card::RecipeWithPhoto : CardDocument::Card::RecipeWithoutPhoto;
    // One timestamp serves both the card's filling and the prepared document's date, so the two
    // cannot disagree across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    PageTemplate page = CardDocument::designedTemplate(card);
    CardDocument::fill(page, card, m_record(), now, m_photo);
    CardDocument::fillAllergens(page, m_allergens);
    DocumentOutput::print(this, prepare(page, now.date()));
    // The window closes with an accepted result once the print call returns.
    accept();
}
