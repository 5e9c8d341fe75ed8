#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Modal windows run their own event loop, so a test can only reach them from a timer that fires
// inside that loop. These helpers poll for the active modal widget and hand it to the test.

// Calls handle once with the first modal widget that appears while the watcher lives.
class ModalWatcher final : public QObject
{
public:
    explicit ModalWatcher(std::function<void(QWidget *)> handle)
        : m_handle(std::move(handle))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            m_timer.stop();
            m_handle(modal);
        });
        m_timer.start(10);
    }

    bool fired() const { return !m_timer.isActive(); }

private:
    std::function<void(QWidget *)> m_handle;
    QTimer m_timer;
};

// Answers every QMessageBox that appears while it lives with its accepting button, recording
// what it said.
class MessageBoxAnswerer final : public QObject
{
public:
    struct Shown {
        QString text;
        QMessageBox::Icon icon;
    };

    MessageBoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == m_lastAnswered)
                return;
            m_lastAnswered = box;
            m_shown.append({box->text(), box->icon()});
            answer(box);
        });
        m_timer.start(10);
    }

    const QList<Shown> &shown() const { return m_shown; }

private:
    static void answer(QMessageBox *box)
    {
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons) {
            const QMessageBox::ButtonRole role = box->buttonRole(button);
            if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
                button->click();
                return;
            }
        }
        box->accept();
    }

    QTimer m_timer;
    QPointer<QMessageBox> m_lastAnswered;
    QList<Shown> m_shown;
};
