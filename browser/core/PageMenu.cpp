#include "PageMenu.h"

namespace PageMenu {

namespace {
constexpr qsizetype SearchTextLength = 20;

Entry entry(Item item, const QString &text, bool enabled = true)
{
    return {item, text, enabled};
}

Entry separator()
{
    return {};
}
} // namespace

QString searchText(const QString &selection)
{
    const QString folded = selection.simplified();
    if (folded.size() <= SearchTextLength)
        return folded;
    return folded.left(SearchTextLength).trimmed() + QChar(0x2026);
}

QList<Entry> entries(const Context &context)
{
    QList<Entry> items;
    const auto group = [&items](std::initializer_list<Entry> entries) {
        if (!items.isEmpty())
            items.append(separator());
        items.append(entries);
    };
    const bool onLink = context.link.isValid() && !context.link.isEmpty();
    const bool onImage = context.image.isValid() && !context.image.isEmpty();
    const bool selected = !context.selection.trimmed().isEmpty();
    if (onLink) {
        group({entry(Item::OpenLinkInNewWindow, QStringLiteral("Open Link in New Window")),
               entry(Item::CopyLinkAddress, QStringLiteral("Copy Link Address")),
               entry(Item::SaveLinkAs, QStringLiteral("Save Link As..."))});
    }
    if (onImage) {
        group({entry(Item::SaveImageAs, QStringLiteral("Save Image As...")),
               entry(Item::CopyImage, QStringLiteral("Copy Image")),
               entry(Item::CopyImageAddress, QStringLiteral("Copy Image Address"))});
    }
    if (context.editable) {
        group({entry(Item::Cut, QStringLiteral("Cut"), selected),
               entry(Item::Copy, QStringLiteral("Copy"), selected),
               entry(Item::Paste, QStringLiteral("Paste"))});
    } else if (selected) {
        group({entry(Item::Copy, QStringLiteral("Copy")),
               entry(Item::SearchFor,
                     QStringLiteral("Search for \"%1\"").arg(searchText(context.selection)))});
    }
    if (items.isEmpty()) {
        group({entry(Item::Back, QStringLiteral("Back"), context.canGoBack),
               entry(Item::Forward, QStringLiteral("Forward"), context.canGoForward),
               entry(Item::Reload, QStringLiteral("Reload"))});
    }
    group({entry(Item::SelectAll, QStringLiteral("Select All")),
           entry(Item::ViewSource, QStringLiteral("View Source Code")),
           entry(Item::PageProperties, QStringLiteral("Page Properties"))});
    return items;
}

} // namespace PageMenu
