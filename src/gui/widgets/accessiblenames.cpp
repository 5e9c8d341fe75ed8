#include "gui/widgets/accessiblenames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QRect>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

bool isInput(const QWidget *widget)
{
    // The line edit inside an editable drop-down is named with its box.
    if (qobject_cast<const QComboBox *>(widget->parentWidget()))
        return false;
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

// A caption as a screen reader says it: on one line, without the colon that ends it on screen.
QString spoken(const QString &caption)
{
    QString words = caption.simplified();
    while (words.endsWith(QLatin1Char(':')))
        words.chop(1);
    return words.trimmed();
}

struct Placed {
    QWidget *widget;
    QRect rect; // in the window's coordinates
};

class CaptionFinder
{
public:
    explicit CaptionFinder(QWidget *window)
    {
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(window))
                continue;
            const Placed placed{widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())};
            if (isInput(widget))
                m_inputs.append(placed);
            else if (isCaption(widget))
                m_captions.append(placed);
        }
    }

    const QList<Placed> &inputs() const { return m_inputs; }

    // The caption on the left of `input`, on its line, with no other input between them.
    std::optional<QString> onTheLeft(const Placed &input) const
    {
        const Placed *best = nearest(input, true, [&input](const QRect &caption) {
            const int middle = caption.center().y();
            if (caption.right() > input.rect.left() || middle < input.rect.top() || middle > input.rect.bottom())
                return std::numeric_limits<int>::max();
            return input.rect.left() - caption.right();
        });
        if (!best)
            return std::nullopt;
        return captionText(*best);
    }

    // The heading above `input`'s column; `between` tells whether other inputs stand between them.
    std::optional<QString> above(const Placed &input, bool *between) const
    {
        const Placed *best = nearest(input, false, [&input](const QRect &caption) {
            const bool overlaps = caption.left() < input.rect.right() && caption.right() > input.rect.left();
            if (!overlaps || caption.bottom() > input.rect.top())
                return std::numeric_limits<int>::max();
            return input.rect.top() - caption.bottom();
        });
        if (!best)
            return std::nullopt;
        *between = std::any_of(m_inputs.cbegin(), m_inputs.cend(), [&](const Placed &other) {
            return other.widget != input.widget && other.rect.top() < input.rect.top()
                && other.rect.top() > best->rect.bottom() && other.rect.left() < input.rect.right()
                && other.rect.right() > input.rect.left();
        });
        return captionText(*best);
    }

private:
    // The caption nearest by `distance`; when `blockedByInputs`, none if an input stands nearer.
    template <class Distance>
    const Placed *nearest(const Placed &input, bool blockedByInputs, Distance distance) const
    {
        const Placed *best = nullptr;
        int bestDistance = std::numeric_limits<int>::max();
        for (const Placed &caption : m_captions) {
            const int d = distance(caption.rect);
            if (d < bestDistance) {
                best = &caption;
                bestDistance = d;
            }
        }
        // A caption past another input on the line is that input's caption.
        if (best && blockedByInputs) {
            for (const Placed &other : m_inputs) {
                if (other.widget != input.widget && distance(other.rect) < bestDistance)
                    return nullptr;
            }
        }
        return best;
    }

    // A label's text, or the words of a picture heading; a row's number ("3.") is no caption.
    static QString captionText(const QWidget *widget)
    {
        if (qobject_cast<const QAbstractButton *>(widget))
            return {};
        const auto *label = qobject_cast<const QLabel *>(widget);
        const QString words = spoken(label && !label->text().isEmpty() ? label->text() : widget->accessibleName());
        static const QRegularExpression rowNumber(QStringLiteral("^\\d+\\.?$"));
        return rowNumber.match(words).hasMatch() ? QString() : words;
    }
    static bool isCaption(const QWidget *widget) { return !captionText(widget).isEmpty(); }
    static QString captionText(const Placed &placed) { return captionText(placed.widget); }

    QList<Placed> m_captions;
    QList<Placed> m_inputs;
};

// "03" of "txtQuant03": the row of a numbered family, as a number.
QString rowNumber(const QWidget *input)
{
    static const QRegularExpression trailingDigits(QStringLiteral("(\\d\\d)$"));
    const QRegularExpressionMatch match = trailingDigits.match(input->objectName());
    return match.hasMatch() ? QString::number(match.captured(1).toInt()) : QString();
}

QString nameFor(const CaptionFinder &finder, const Placed &input)
{
    if (const std::optional<QString> left = finder.onTheLeft(input))
        return *left;
    bool between = false;
    if (const std::optional<QString> heading = finder.above(input, &between)) {
        const QString row = rowNumber(input.widget);
        return between && !row.isEmpty() ? *heading + QLatin1Char(' ') + row : *heading;
    }
    return spoken(input.widget->property("statusHint").toString());
}

} // namespace

void nameControlsAfterCaptions(QWidget *window)
{
    // A page not shown yet has not laid out its controls: it is named when it is shown.
    for (QStackedWidget *pages : window->findChildren<QStackedWidget *>()) {
        if (pages->property("namedOnShow").toBool())
            continue;
        pages->setProperty("namedOnShow", true);
        QObject::connect(pages, &QStackedWidget::currentChanged, window,
                         [window] { nameControlsAfterCaptions(window); });
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        QWidget *buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(spoken(label->text()));
    }
    const CaptionFinder finder(window);
    for (const Placed &input : finder.inputs()) {
        if (input.widget->accessibleName().isEmpty())
            input.widget->setAccessibleName(nameFor(finder, input));
    }
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const QString hint = control->property("statusHint").toString();
        if (hint.isEmpty())
            continue;
        auto *button = qobject_cast<QAbstractButton *>(control);
        if (button && button->text().isEmpty() && control->accessibleName().isEmpty())
            control->setAccessibleName(spoken(hint));
        if (control->accessibleDescription().isEmpty())
            control->setAccessibleDescription(hint);
    }
}
