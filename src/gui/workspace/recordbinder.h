#pragma once

#include "core/records/recordlayout.h"

#include <QHash>
#include <QStringList>

class QWidget;

// Ties each field of a record layout to the window control that edits it. A control is found by
// its objectName: one of the prefixes txt, chk, lbl, mem followed by the field name.
class RecordBinder final
{
public:
    RecordBinder(const RecordLayout &layout, QWidget *window);

    const RecordLayout &layout() const { return *m_layout; }
    QWidget *control(QStringView fieldName) const;
    QStringList unboundFields() const; // fields without a control: a window bug, caught by tests

    Record recordFromControls() const;
    void showRecord(const Record &record) const;

    static QString controlText(const QWidget *control);
    static void setControlText(QWidget *control, const QString &text);

private:
    const RecordLayout *m_layout;
    QList<QWidget *> m_controls; // in field order, null where unbound
};
