/*
 * Builds the shared front window of every document. It shows a picture, a heading and an
 * explanation from the Look, a layout slot for a subclass's choices, Annulla and an action button.
 * Annulla rejects the dialog. The action button only calls the subclass's produce, which decides
 * whether the window closes.
 */
#include "gui/documents/documentwindow.h"

#include "gui/widgets/artwork.h"
#include "gui/widgets/fieldkeys.h"
#include "gui/widgets/formhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DocumentWindow::DocumentWindow(const Look &look, QWidget *owner)
    : QDialog(owner, fixedDialogFlags())
{
    const QString name = QString::fromLatin1(look.objectName);
    setObjectName(name);
    setWindowTitle(QString::fromUtf8(look.caption));
    // The gradient rule's selector is the Look's objectName without a '#', which Qt style sheets
    // read as a class name; the two label rules select by object name.
    setStyleSheet(name
                  + QStringLiteral(" { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                   " stop:0 #DCEBFA, stop:1 #FFFFFF); }"
                                   "QLabel#lblTitolo { color: #1F4E79; font-weight: bold; font-size: 11pt; }"
                                   "QLabel#lblSpiegazione { color: #333333; }"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgDocumento"));
    picture->setPixmap(Artwork::pixmap(QString::fromLatin1(look.artwork), QSize(56, 56)));
    auto *heading = new QLabel(QString::fromUtf8(look.heading), this);
    heading->setObjectName(QStringLiteral("lblTitolo"));
    auto *explanation = new QLabel(QString::fromUtf8(look.explanation), this);
    explanation->setObjectName(QStringLiteral("lblSpiegazione"));
    explanation->setWordWrap(true);
    // The fixed width makes the explanation wrap at 340 pixels instead of widening the window.
    explanation->setFixedWidth(340);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(heading);
    texts->addWidget(explanation);
    // m_choices comes before the stretch, so choices a subclass adds sit right under the
    // explanation.
    m_choices = new QVBoxLayout;
    texts->addLayout(m_choices);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    QPushButton *btnAnnulla = makePushButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), 110);
    QPushButton *btnStampa = makePushButton(this, QStringLiteral("btnStampa"), QString::fromUtf8(look.action), 110);
    for (QPushButton *button : {btnAnnulla, btnStampa})
        clickOnEnter(button);
    connect(btnAnnulla, &QPushButton::clicked, this, &DocumentWindow::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &DocumentWindow::btnStampaClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnStampa);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // SetFixedSize keeps the window at its layout's size hint, also after choices are added, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    btnStampa->setFocus();
}

void DocumentWindow::btnStampaClick()
{
    // produce is pure virtual; whether the window then closes is up to each subclass.
    produce();
}

void DocumentWindow::btnAnnullaClick()
{
    reject();
}
