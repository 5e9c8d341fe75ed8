#pragma once

#include <QWidget>

#include <memory>

class PasswordStore;
class QLabel;
class QLineEdit;
class QPushButton;
class TfrmCambiaPassword;

// The login window, the main window of the program: only a correct password opens the launcher.
class TfrmPassword final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(PasswordStore &store, QWidget *parent = nullptr);
    ~TfrmPassword() override;

    TfrmCambiaPassword *changeWindow() const { return m_cambiaPassword.get(); }

signals:
    void accepted();
    void exitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void txtPasswordChange();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
    void cambiaPasswordClosed();

    PasswordStore &m_store;
    std::unique_ptr<TfrmCambiaPassword> m_cambiaPassword;
    QLineEdit *m_txtPassword = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdEsci = nullptr;
    QPushButton *m_btnCambiaPassword = nullptr;
};

// Changes the login password; shown from the login window, which comes back when this one closes.
class TfrmCambiaPassword final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(PasswordStore &store, QWidget *parent = nullptr);

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void fieldsChange();
    void cmdOKClick();

    PasswordStore &m_store;
    QLineEdit *m_txtPasswordOld = nullptr;
    QLineEdit *m_txtPasswordNew = nullptr;
    QLineEdit *m_txtConferma = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdEsci = nullptr;
};
