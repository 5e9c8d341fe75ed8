/*
 * Declares the launcher window, which emits one signal for each of its four workspaces and one for
 * exit, for its owner to connect; it keeps the program folder only to open the guide.
 */
#pragma once

#include <QWidget>

// The launcher: four tiles that open the workspaces, the information icons and the footer band.
class TfrmAvvio final : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAvvio(const QString &programDir, QWidget *parent = nullptr);

signals:
    void clientiRequested();
    void ricetteRequested();
    void menuRequested();
    void preventiviRequested();
    // Emitted both by the exit icon and by any close of the window.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeTile(const QString &number, const QString &picture, const QString &label, const QString &name,
                      void (TfrmAvvio::*signal)());
    QWidget *makeSmallIcons();
    void walkWithArrows();
    void showInfo();
    void showGuide();
    void showCredits();

    QString m_programDir;
};
