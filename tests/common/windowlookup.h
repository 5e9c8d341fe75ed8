#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

// The control named `name` inside `window`. A missing control is a fault of the window or of the
// test, and stops the run with its name rather than crashing on a null pointer later.
template <typename T = QWidget>
T *child(const QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return found;
}

template <typename T = QWidget>
T *child(const QObject *window, const char *name)
{
    return child<T>(window, QString::fromLatin1(name));
}
