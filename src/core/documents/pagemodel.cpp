/*
 * Holds a template as an ordered list of variant objects plus a name-to-position index, lets
 * callers fill named text boxes and pictures, and turns a template into a one-page prepared
 * document with "[DATE]" expanded. The index stores positions in the vector, so objects enter only
 * through add; fitPicture computes where a scaled picture lands in its box.
 */
#include "core/documents/pagemodel.h"

#include "core/numbers/formats.h"

#include <type_traits>

PageTemplate::PageTemplate(QPageLayout::Orientation orientation)
    : m_orientation(orientation)
{
}

void PageTemplate::add(PageObject object)
{
    // Every variant kind has a name member, so one generic lambda reads it. Unnamed objects are
    // drawn but never found, and a repeated name points the index at the later object, so the
    // earlier one can no longer be found by name.
    const QString name = std::visit([](const auto &kind) { return kind.name; }, object);
    if (!name.isEmpty())
        m_index.insert(name, m_page.objects.size());
    m_page.objects.push_back(std::move(object));
}

template <typename Kind>
Kind *PageTemplate::find(const QString &name)
{
    const auto found = m_index.constFind(name);
    if (found == m_index.constEnd())
        return nullptr;
    // get_if gives null when the named object is of another kind, for example when textBox is
    // asked for a Picture's name.
    return std::get_if<Kind>(&m_page.objects[*found]);
}

TextBox *PageTemplate::textBox(const QString &name)
{
    return find<TextBox>(name);
}

const TextBox *PageTemplate::textBox(const QString &name) const
{
    return const_cast<PageTemplate *>(this)->find<TextBox>(name);
}

Picture *PageTemplate::picture(const QString &name)
{
    return find<Picture>(name);
}

void PageTemplate::setText(const QString &name, const QString &text)
{
    TextBox *box = textBox(name);
    Q_ASSERT_X(box, "PageTemplate::setText", qPrintable(name));
    if (box)
        box->lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void PageTemplate::setImage(const QString &name, const QImage &image)
{
    Picture *target = picture(name);
    Q_ASSERT_X(target, "PageTemplate::setImage", qPrintable(name));
    if (target)
        target->image = image;
}

void expandPlaceholders(PageObject &object, const QDate &today)
{
    auto *box = std::get_if<TextBox>(&object);
    if (!box || !box->style.expand)
        return;
    static const QString date = QStringLiteral("[DATE]");
    for (QString &line : box->lines) {
        if (line.contains(date))
            line.replace(date, Formats::dateText(today));
    }
}

PreparedDocument prepare(const PageTemplate &page, const QDate &today)
{
    PreparedDocument document;
    document.orientation = page.orientation();
    // The objects are copied, so expansion never touches the template and the same template can be
    // prepared again for another date.
    Page prepared{page.objects()};
    for (PageObject &object : prepared.objects)
        expandPlaceholders(object, today);
    document.pages.push_back(std::move(prepared));
    return document;
}

QRectF fitPicture(const QSizeF &natural, const QRectF &box, bool centred)
{
    if (natural.isEmpty() || box.isEmpty())
        return {};
    // Example: a natural size of 200×100 in a 50×50 box scales to 50×25; it sits at the box's
    // top-left, or is moved so that its centre is the box's centre.
    const QSizeF size = natural.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF placed(box.topLeft(), size);
    if (centred)
        placed.moveCenter(box.center());
    return placed;
}
