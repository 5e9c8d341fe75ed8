#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal message boxes that the code under test opens, and remembers what they said.
// Create it before the action that shows boxes; every box is answered with the next queued answer
// (by button text, e.g. "No"), or with its first button when none is queued. Other modal dialogs are
// handed to `onDialog` when set, and left alone otherwise.
class ModalWatcher final : public QObject
{
public:
    struct Box {
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
    };

    ModalWatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(10);
    }

    void queueAnswer(const QString &buttonText) { m_answers.append(buttonText); }
    std::function<void(QDialog *)> onDialog;

    const QList<Box> &boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList all;
        for (const Box &box : m_boxes)
            all.append(box.text);
        return all;
    }
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().text; }
    void clear() { m_boxes.clear(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_handled)
            return;
        // The notice shown while an archive is waited for is no question: the waiting answers it.
        if (modal->objectName() == QLatin1String("msgAttesa"))
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_handled = box;
            Box seen{box->text(), box->icon(), {}};
            QAbstractButton *chosen = nullptr;
            const QString wanted = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
            for (QAbstractButton *button : box->buttons()) {
                seen.buttons.append(button->text());
                if (!chosen && (wanted.isEmpty() || button->text() == wanted))
                    chosen = button;
            }
            m_boxes.append(seen);
            if (chosen)
                chosen->click();
            else
                box->reject();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && onDialog) {
            m_handled = dialog;
            onDialog(dialog);
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_handled;
    QStringList m_answers;
    QList<Box> m_boxes;
};
