#pragma once

#include <QApplication>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PasswordStore;
class TfrmAvvio;
class TfrmFornitori;
class TfrmMenu;
class TfrmMenuPreventivi;
class TfrmPassword;
class TfrmPreventivi;
class TfrmRicette;

// A QApplication whose general error box reports whatever no handler caught, so that an
// unexpected failure is explained to the user instead of ending the program.
class GuardedApplication final : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // What the box says about a failure that carries no text of its own.
    static QString unexpectedFailureText();
};

// Moves the user between the single windows of a run: login, launcher, workspaces. Only the login
// window is made at start, so that it appears at once; the others are made while the user reads the
// window before them (or when first needed, if that comes sooner) and then kept, shown and hidden,
// for the rest of the run.
class WindowFlow final : public QObject
{
    Q_OBJECT

public:
    explicit WindowFlow(const QString &programDir);
    ~WindowFlow() override;

    void start();

    TfrmPassword *login() const { return m_login.get(); }

    // Whether the run may end now: an open workspace whose record changed asks first, and the
    // user may keep it. The desktop asks this when its session ends.
    bool mayEndRun();

private:
    // Takes the steps, one per turn of the event loop, once `window` has painted itself for the
    // first time: windows are made ahead of need while the user reads the one on screen.
    void prepareAfterFirstPaint(QWidget *window, QList<std::function<void()>> steps);
    void prepareInTurn(QList<std::function<void()>> steps);

    TfrmAvvio &launcher();
    template <class Workspace>
    Workspace &workspace(std::unique_ptr<Workspace> &slot);
    TfrmMenuPreventivi &yearWindow();

    void openWorkspace(QWidget &workspace);
    void backToLauncher(QWidget *workspace);
    void showLauncher();
    void quit();

    QString m_programDir;
    std::unique_ptr<PasswordStore> m_passwordStore;
    std::unique_ptr<TfrmPassword> m_login;
    std::unique_ptr<TfrmAvvio> m_launcher;
    std::unique_ptr<TfrmFornitori> m_clienti;
    std::unique_ptr<TfrmRicette> m_ricette;
    std::unique_ptr<TfrmMenu> m_menu;
    std::unique_ptr<TfrmPreventivi> m_preventivi;
    std::unique_ptr<TfrmMenuPreventivi> m_anno;
};

// How the desktop knows the program: the class its windows carry, which matches the menu entry's
// StartupWMClass, the entry's name, and the icon of every window.
void presentToDesktop(QApplication &app);

// Italian texts for Qt's own dialogs (file, print, preview) and stand-ins for the page fonts.
void installItalianTranslations(QApplication &app, const QString &programDir);
void installFontSubstitutes();

// Qt's file dialogs remember their folders, side bar and column widths in a settings file of the
// toolkit ("QtProject.conf"): it is kept in the program folder, with the rest of the program's data,
// instead of the user's home.
void keepToolkitSettingsIn(const QString &programDir);
