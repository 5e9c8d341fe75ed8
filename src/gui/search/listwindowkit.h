#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// The look shared by the search windows, the dish picker and the lists: a fixed window on a
// black-to-white gradient, a header with an icon and the title, white panels, and plain push buttons.
class ListDialog : public QDialog
{
    Q_OBJECT

protected:
    // `icon` is the artwork shown beside the title.
    ListDialog(QWidget *owner, const QString &objectName, const QString &caption, const QString &icon);

    // The header (magnifier and title) is in place; the window's own parts go below it.
    QVBoxLayout *body() const { return m_body; }

    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_body = nullptr;
};

namespace ListWindowKit {

// A white panel with rounded corners, named as the window's protocol names it.
QWidget *panel(QWidget *parent, const QString &objectName);
// A static text, wrapped when long.
QLabel *text(QWidget *parent, const QString &text);
// A one-line field with the focus highlight of the program's forms.
QLineEdit *edit(QWidget *parent, const QString &objectName);
// "Ricerca schede in corso. Attendere...", hidden until a search starts.
QLabel *waitLabel(QWidget *parent);
// A label that carries data between windows and is never shown (lblMemory, lblConta).
QLabel *hiddenLabel(QWidget *parent, const QString &objectName);

} // namespace ListWindowKit
