#pragma once

// Archives and window steps shared by the tests of the search windows and the lists.

#include "core/records/archive.h"
#include "core/records/recordlayout.h"
#include "gui/customers/customerworkspace.h"
#include "gui/menus/menuwindow.h"
#include "gui/quotes/quoteworkspace.h"
#include "gui/recipes/recipeworkspace.h"
#include "gui/search/resultlist.h"
#include "gui/workspace/recordbinder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <utility>
#include <vector>

namespace SearchTesting {

using Values = std::vector<std::pair<const char *, QString>>;

// A program folder of its own and the four workspaces over it, the openers of the windows; the
// quote workspace works on the year archive named.
struct Workspaces {
    explicit Workspaces(const QString &quoteArchiveName)
        : recipes(dir.path())
        , menus(dir.path())
        , customers(dir.path())
        , quotes(dir.path())
    {
        quotes.setArchiveFile(file(quoteArchiveName));
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TfrmRicette recipes;
    TfrmMenu menus;
    TfrmFornitori customers;
    TfrmPreventivi quotes;
};

inline Record record(const RecordLayout &layout, const Values &values)
{
    Record result(layout);
    for (const auto &[field, value] : values)
        result.setText(QString::fromLatin1(field), value);
    return result;
}

// Appends the records as another program would: straight to the file.
inline void append(const QString &path, const RecordLayout &layout, const QList<Values> &records)
{
    TArchivio archive(path, layout.size());
    for (const Values &values : records)
        archive.append(record(layout, values).bytes());
    archive.close();
}

template <typename T = QWidget>
T *child(const QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return found;
}

inline QString text(const QWidget *window, const QString &control)
{
    return RecordBinder::controlText(child(window, control));
}

inline ResultList *list(const QWidget *window)
{
    return child<ResultList>(window, QStringLiteral("lstRecords"));
}

inline QStringList rows(const QWidget *window)
{
    return list(window)->texts();
}

// The first `width` characters of each row, trimmed: the name column of every archive's rows.
inline QStringList firstColumn(const QWidget *window, int width)
{
    QStringList names;
    for (const QString &row : rows(window))
        names.append(row.left(width).trimmed());
    return names;
}

// Double-clicks row `row` of the list as the user would.
inline void doubleClickRow(const QWidget *window, int row)
{
    ResultList *view = list(window);
    view->setCurrentRow(row);
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    const QPoint at(20, rect.center().y());
    // What the window system sends for a double click: press, release, double click, release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace SearchTesting
