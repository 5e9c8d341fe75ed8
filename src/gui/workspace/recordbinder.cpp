#include "gui/workspace/recordbinder.h"

#include "gui/widgets/fieldkeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const char *const kPrefixes[] = {"txt", "chk", "lbl", "mem"};

QString toStoredLineBreaks(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The memo's text with its breaks as line feeds. toPlainText() would also turn every non-breaking
// space (common in text pasted from a web page, and a byte of the code page) into a plain blank,
// quietly changing the record at each store.
QString memoText(const QTextDocument *document)
{
    QString text = document->toRawText();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // start of a frame
        case 0xFDD1: // end of a frame
            c = QLatin1Char('\n');
            break;
        default: break;
        }
    }
    return toStoredLineBreaks(text);
}

QString toScreenLineBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

RecordBinder::RecordBinder(const RecordLayout &layout, QWidget *window)
    : m_layout(&layout)
{
    for (const Field &field : layout.fields()) {
        QWidget *found = nullptr;
        for (const char *prefix : kPrefixes) {
            found = window->findChild<QWidget *>(QString::fromLatin1(prefix) + field.name);
            if (found)
                break;
        }
        m_controls.append(found);
    }
}

QWidget *RecordBinder::control(QStringView fieldName) const
{
    const int index = m_layout->indexOf(fieldName);
    return index < 0 ? nullptr : m_controls[index];
}

QStringList RecordBinder::unboundFields() const
{
    QStringList names;
    for (int i = 0; i < m_controls.size(); ++i) {
        if (!m_controls[i])
            names.append(m_layout->fields()[i].name);
    }
    return names;
}

Record RecordBinder::recordFromControls() const
{
    Record record(*m_layout);
    for (int i = 0; i < m_controls.size(); ++i) {
        QWidget *control = m_controls[i];
        if (!control)
            continue;
        if (auto *check = qobject_cast<QCheckBox *>(control))
            record.setText(i, check->isChecked() ? TextFields::kYes : TextFields::kNo);
        else
            record.setText(i, controlText(control));
    }
    return record;
}

void RecordBinder::showRecord(const Record &record) const
{
    for (int i = 0; i < m_controls.size(); ++i) {
        QWidget *control = m_controls[i];
        if (!control)
            continue;
        const QString text = record.text(i);
        if (auto *check = qobject_cast<QCheckBox *>(control)) {
            // Only "Sì" ticks: a damaged flag must not keep the tick of the record shown before.
            check->setChecked(text == TextFields::kYes);
        } else {
            setControlText(control, text);
        }
    }
}

QString RecordBinder::controlText(const QWidget *control)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memoText(memo->document());
    if (auto *memo = qobject_cast<const QTextEdit *>(control))
        return memoText(memo->document());
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return {};
}

void RecordBinder::setControlText(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        setTextWhole(edit, text);
    else if (auto *plainMemo = qobject_cast<QPlainTextEdit *>(control))
        plainMemo->setPlainText(toScreenLineBreaks(text));
    else if (auto *richMemo = qobject_cast<QTextEdit *>(control))
        richMemo->setPlainText(toScreenLineBreaks(text));
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        setTextWhole(combo->lineEdit(), text); // what setEditText() does, with no cut at the typing limit
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
}
