/*
 * A fixed-size, title-only dialog that shows a bold title over read-only help text, with a picture
 * and link that open Guida.pdf from the program directory and a close button. The static open()
 * builds it over its owner, fills it through setGuide and runs it modally, after which it deletes
 * itself.
 */
#include "gui/widgets/guidewindow.h"

#include "gui/widgets/formhelpers.h"
#include "core/shell/misc.h"
#include "gui/widgets/artwork.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGuida::TfrmGuida(const QString &programDir, QWidget *parent)
    : QDialog(parent, fixedDialogFlags())
    , m_programDir(programDir)
{
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    setFixedSize(676, 598);

    m_lblTitolo = new QLabel(this);
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont titleFont = m_lblTitolo->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_lblTitolo->setFont(titleFont);
    m_lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));

    m_txtGuida = new QPlainTextEdit(this);
    m_txtGuida->setObjectName(QStringLiteral("txtGuida"));
    m_txtGuida->setReadOnly(true);
    QFont textFont = m_txtGuida->font();
    textFont.setPointSize(11);
    m_txtGuida->setFont(textFont);

    const PictureLink pdf =
        makePictureLink(this, QStringLiteral("imgPDF"), QStringLiteral("pdf"), QStringLiteral("lnkPDF"),
                        QStringLiteral("Visualizza guida in formato PDF"), [this] { openPdfGuide(); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(pdf.picture);
    bottom->addWidget(pdf.link);
    bottom->addStretch();
    bottom->addWidget(makeCloseButton(this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_lblTitolo);
    // Stretch factor 1 gives the text all the height the title and bottom row leave.
    layout->addWidget(m_txtGuida, 1);
    layout->addLayout(bottom);
}

void TfrmGuida::setGuide(const QString &title, const QString &text)
{
    m_lblTitolo->setText(title);
    // Paragraphs are kept with CR LF CR LF between them.
    QString screenText = text;
    // Each CR LF becomes one line break, so the CR LF CR LF between paragraphs shows as a single
    // empty line.
    m_txtGuida->setPlainText(screenText.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void TfrmGuida::openPdfGuide()
{
    // The PDF is looked for in the directory given to the constructor, and passed in native form
    // between double quotes.
    const QString path = QDir(m_programDir).filePath(QStringLiteral("Guida.pdf"));
    TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

void TfrmGuida::open(QWidget *owner, const QString &programDir, const QString &title, const QString &text)
{
    auto *guide = new TfrmGuida(programDir, owner);
    guide->setGuide(title, text);
    runModal(guide);
}
