#pragma once

#include <QDialog>
#include <QString>

#include "core/customers/validators.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The four identifier check windows share one layout: an explanation, one edit, "Controlla" and
// "Chiudi". They only inform the user; nothing is written back to the opener.
class IdentifierCheckWindow : public QDialog
{
    Q_OBJECT

public:
    QLineEdit *edit() const { return m_edit; }

protected:
    enum class KeyFilter { AnyKey, DigitsOnly };

    struct Setup {
        QString objectName;
        QString caption;
        QString title;
        QString editName;
        int maxLength;
        KeyFilter keys;
        bool normalisesWhileTyping; // trim and upper-case after every keystroke
    };

    IdentifierCheckWindow(const Setup &setup, const QString &value, QWidget *parent);

    virtual Validators::Report check(const QString &text) const = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnControllaClick();
    void btnChiudiClick();

private:
    void buildControls(const Setup &setup);
    bool txtKeyDown(QKeyEvent *event);

    QLabel *m_lblTitolo = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_btnControlla = nullptr;
    QPushButton *m_btnChiudi = nullptr;
    KeyFilter m_keys = KeyFilter::AnyKey;
    bool m_normalisesWhileTyping = false;
};

class TfrmCodFisc final : public IdentifierCheckWindow
{
    Q_OBJECT

public:
    explicit TfrmCodFisc(const QString &value, QWidget *parent = nullptr);

protected:
    Validators::Report check(const QString &text) const override;
};

class TfrmPartitaIva final : public IdentifierCheckWindow
{
    Q_OBJECT

public:
    explicit TfrmPartitaIva(const QString &value, QWidget *parent = nullptr);

protected:
    Validators::Report check(const QString &text) const override;
};

class TfrmCarta final : public IdentifierCheckWindow
{
    Q_OBJECT

public:
    explicit TfrmCarta(const QString &value, QWidget *parent = nullptr);

protected:
    Validators::Report check(const QString &text) const override;
};

class TfrmIban final : public IdentifierCheckWindow
{
    Q_OBJECT

public:
    explicit TfrmIban(const QString &value, QWidget *parent = nullptr);

protected:
    Validators::Report check(const QString &text) const override;
};

// Openers used by the customer and quote workspaces: each shows its window modally over the
// owner with the trimmed text in the edit, and frees it when it closes.
namespace IdentifierChecks {

// A codice fiscale field holding only digits is a firm's partita IVA and is checked as one.
void openCodiceFiscale(QWidget *owner, const QString &text);
void openPartitaIva(QWidget *owner, const QString &text);
void openCarta(QWidget *owner, const QString &text);
void openIban(QWidget *owner, const QString &text);

} // namespace IdentifierChecks
