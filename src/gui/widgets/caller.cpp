/*
 * Turns each opener window into the text its hidden lblMemory label shows, and keeps that label in
 * step with the remembered caller. tag() looks the window up in kWindowTags, and set() stores the
 * caller and rewrites the label together.
 */
#include "gui/widgets/caller.h"

#include <QLabel>

namespace {

// clang-format off
struct WindowTag {
    Caller::Window window;
    const char *tag; // in a numbered family the stem, followed by the row's two digits
};
constexpr WindowTag kWindowTags[] = {
    {Caller::Window::None,         ""},
    {Caller::Window::Avvio,        "avvio"},
    {Caller::Window::Ricette,      "ricette"},
    {Caller::Window::Menu,         "menu"},
    {Caller::Window::MenuDish,     "menu_"},
    {Caller::Window::Fornitori,    "fornitori"},
    {Caller::Window::Preventivi,   "preventivi"},
    {Caller::Window::QuoteArticle, "pre_art_"},
};
// clang-format on

} // namespace

bool Caller::hasRows(Window window)
{
    return window == Window::MenuDish || window == Window::QuoteArticle;
}

QString Caller::tag() const
{
    for (const WindowTag &entry : kWindowTags) {
        if (entry.window != window)
            continue;
        const QString stem = QString::fromLatin1(entry.tag);
        // Row families get the row as two digits, for example MenuDish with row 4 gives "menu_04".
        return hasRows(window) ? stem + QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')) : stem;
    }
    // A window missing from the table gives an empty tag.
    return {};
}

CallerMemory::CallerMemory(QWidget *window, Caller initial)
    : m_lblMemory(new QLabel(window))
{
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();
    set(initial);
}

void CallerMemory::set(Caller caller)
{
    m_caller = caller;
    m_lblMemory->setText(caller.tag());
}
