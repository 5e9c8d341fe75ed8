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

    enum class KeyFilter { AnyKey, DigitsOnly };

    // What tells the four windows apart.
    struct Setup {
        const char *objectName;
        const char *caption;
        const char *title;
        const char *editName;
        int maxLength;
        KeyFilter keys;
        bool normalisesWhileTyping; // trim and upper-case after every keystroke
        Validators::Report (*check)(const QString &text);
    };

protected:
    IdentifierCheckWindow(const Setup &setup, const QString &value, QWidget *parent);

    void showEvent(QShowEvent *event) override;

private slots:
    void btnControllaClick();
    void btnChiudiClick();

private:
    void buildControls(const Setup &setup);

    QLabel *m_lblTitolo = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_btnControlla = nullptr;
    QPushButton *m_btnChiudi = nullptr;
    KeyFilter m_keys = KeyFilter::AnyKey;
    bool m_normalisesWhileTyping = false;
    Validators::Report (*m_check)(const QString &text) = nullptr;
};

class TfrmCodFisc final : public IdentifierCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(const QString &value, QWidget *parent = nullptr);
};

class TfrmPartitaIva final : public IdentifierCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(const QString &value, QWidget *parent = nullptr);
};

class TfrmCarta final : public IdentifierCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCarta(const QString &value, QWidget *parent = nullptr);
};

class TfrmIban final : public IdentifierCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmIban(const QString &value, QWidget *parent = nullptr);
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
