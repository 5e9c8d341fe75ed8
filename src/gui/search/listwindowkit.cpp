/*
 * Builds the frame that the search and list windows share, and the small widgets they are made of.
 * ListDialog places a header row with the icon and the trimmed caption above a body layout.
 * Subclasses fill that body through body(), and the dialog paints its own gradient behind
 * everything. Each ListWindowKit helper creates one widget, parented and named as the windows
 * expect. The dialog's style sheet only colours panels whose object name is panAvvio or
 * panContainer.
 */
#include "gui/search/listwindowkit.h"

#include "gui/widgets/artwork.h"
#include "gui/widgets/formhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ListDialog::ListDialog(QWidget *owner, const QString &objectName, const QString &caption, const QString &icon)
    : QDialog(owner, fixedDialogFlags() | Qt::WindowCloseButtonHint) // closed by its close box too
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // The rounded white box applies only to widgets named panAvvio or panContainer, so a panel
    // built under any other name stays plain.
    setStyleSheet(QStringLiteral("QWidget#panAvvio, QWidget#panContainer { background: #FFFFFF;"
                                 " border: 1px solid #9AA7B4; border-radius: 8px; }"
                                 "QPushButton { min-width: 96px; padding: 5px 12px; }"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgIcona"));
    picture->setPixmap(Artwork::pixmap(icon, QSize(44, 44)));
    // The tables' captions begin with a space. The title label trims it, while the window title
    // keeps the caption as given.
    auto *title = new QLabel(caption.trimmed(), this);
    title->setObjectName(QStringLiteral("imgTitolo"));
    QFont titleFont(QStringLiteral("Liberation Serif"), 20);
    titleFont.setItalic(true);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: #F3D58A;"));

    auto *header = new QHBoxLayout;
    header->setSpacing(14);
    header->addWidget(picture);
    header->addWidget(title, 1);

    // The body gets stretch 1 in the outer layout, so the window's own parts take all the height
    // left under the header.
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 16);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addLayout(m_body, 1);
}

void ListDialog::paintEvent(QPaintEvent *)
{
    // Stops at 0 and 1 run black to white over the whole dialog, in place of the style's
    // background.
    paintTopDownGradient(this, {{0, Qt::black}, {1, Qt::white}});
}

namespace ListWindowKit {

QWidget *panel(QWidget *parent, const QString &objectName)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    // A plain QWidget draws no style-sheet background without this attribute, so the sheet's white
    // rounded box would not show.
    panel->setAttribute(Qt::WA_StyledBackground);
    return panel;
}

QLabel *text(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLineEdit *edit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // The style is built for the QLineEdit selector, so it matches this field's class.
    edit->setStyleSheet(focusFieldStyle(QStringLiteral("QLineEdit")));
    return edit;
}

QLabel *waitLabel(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), parent);
    label->setObjectName(QStringLiteral("lblAttendere"));
    label->setStyleSheet(QStringLiteral("color: #00008B; font-weight: bold;"));
    // Keeps its place while hidden, so nothing moves when it appears.
    QSizePolicy keepPlace = label->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    label->setSizePolicy(keepPlace);
    label->hide();
    return label;
}

QLabel *hiddenLabel(QWidget *parent, const QString &objectName)
{
    // It is created with no text; the windows that use it fill and read it themselves.
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

} // namespace ListWindowKit
