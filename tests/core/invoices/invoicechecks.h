#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What every produced invoice file goes through in the tests: the exchange system's arithmetic
// and nature checks, the official schema, and a flat reading of its values.
namespace InvoiceChecks {

// The leaf elements of the file in document order, each as "Parent/Element" = text.
struct Value {
    QString path; // every element from the root's first child, joined by "/"
    QString text;
};
QList<Value> values(const QByteArray &xml);
// The texts of every leaf whose path ends with `suffix` ("DatiRiepilogo/Imposta").
QStringList valuesAt(const QByteArray &xml, const QString &suffix);

// The exchange system's checks, each failure in words; empty when the file passes them all.
QStringList exchangeSystemFailures(const QByteArray &xml);

// Validation by xmllint against the official schema: an empty text when the file is valid, the
// tool's complaint otherwise. `skipReason` is set instead when the schema or xmllint is missing.
QString schemaFailures(const QByteArray &xml, QString *skipReason);

} // namespace InvoiceChecks
