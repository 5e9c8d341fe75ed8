#pragma once

#include "core/security/passwordstore.h"
#include "gui/shell/application.h"

#include <QAnyStringView>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// The program as a user starts it: a program folder holding the first-access password store, and
// the window flow started in it, the login window on screen.
class ProgramRun final
{
public:
    ProgramRun()
    {
        QFile store(m_folder.filePath(QStringLiteral("unins000.dll")));
        if (!store.open(QIODevice::WriteOnly))
            qFatal("cannot write the password store in %s", qPrintable(m_folder.path()));
        store.write(PasswordStore::initialStoreContents().toLatin1());
        store.close();
        m_flow = std::make_unique<WindowFlow>(m_folder.path());
        m_flow->start();
    }

    WindowFlow &flow() { return *m_flow; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<WindowFlow> m_flow;
};

// The program's top-level window named `objectName`, null while there is none.
inline QWidget *programWindow(QAnyStringView objectName)
{
    const QString name = objectName.toString();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name)
            return top;
    }
    return nullptr;
}
