#pragma once

#include <QAnyStringView>
#include <QObject>
#include <QString>
#include <QWidget>

// The control named `name` inside `window`. A missing control is a fault of the window or of the
// test, and stops the run with its name rather than crashing on a null pointer later.
template <typename T = QWidget>
T *child(const QObject *window, QAnyStringView name)
{
    const QString objectName = name.toString();
    T *found = window->findChild<T *>(objectName);
    if (!found)
        qFatal("no control %s in %s", qPrintable(objectName), qPrintable(window->objectName()));
    return found;
}
