/*
 * Builds the right-click menu as a flat list of entries for what lies under the pointer, and turns
 * a selection into the search item's label and a search address. Groups are added in a fixed
 * order: link, image, then either field editing or selection items, then Back, Forward and Reload
 * only when nothing came before, and last the page group, which every menu has. The group helper
 * puts a separator before each group but the first. Because of this, the list never starts with a
 * separator and never has two in a row.
 */
#include "PageMenu.h"

#include <QUrlQuery>

namespace PageMenu {

namespace {
// Folded selections longer than this are cut to it. For example, 25 folded characters become the
// first 20, trimmed, plus an ellipsis, while exactly 20 stay whole.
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
    // Trimming after the cut drops a trailing blank, so the ellipsis sits against the last word.
    return folded.left(SearchTextLength).trimmed() + QChar(0x2026);
}

QUrl searchAddress(const QString &searchPage, const QString &selection)
{
    const QString terms = selection.simplified();
    // Every "%s" is replaced by the percent-encoded terms. StrictMode makes a malformed result an
    // invalid QUrl rather than repairing it.
    if (searchPage.contains(QLatin1String("%s"))) {
        QString address = searchPage;
        address.replace(QLatin1String("%s"), QString::fromLatin1(QUrl::toPercentEncoding(terms)));
        return QUrl(address, QUrl::StrictMode);
    }
    QUrl address(searchPage);
    QUrlQuery query(address);
    // Any q item already in the address is removed first, so the search carries a single q.
    query.removeAllQueryItems(QStringLiteral("q"));
    // Encoded by hand: the query would leave "+" and "&" of the terms as they are.
    query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(terms)));
    address.setQuery(query);
    return address;
}

QList<Entry> entries(const Context &context)
{
    QList<Entry> items;
    const auto group = [&items](std::initializer_list<Entry> entries) {
        if (!items.isEmpty())
            items.append(separator());
        items.append(entries);
    };
    // An invalid or empty link or image counts as absent, so its group is not offered.
    const bool onLink = context.link.isValid() && !context.link.isEmpty();
    const bool onImage = context.image.isValid() && !context.image.isEmpty();
    // A selection of blanks only counts as no selection.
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
    // In a field, Cut and Copy are shown but disabled without a selection, and Paste is always
    // enabled. Outside a field, a selection offers Copy and Search instead.
    if (context.editable) {
        group({entry(Item::Cut, QStringLiteral("Cut"), selected),
               entry(Item::Copy, QStringLiteral("Copy"), selected),
               entry(Item::Paste, QStringLiteral("Paste"))});
    } else if (selected) {
        group({entry(Item::Copy, QStringLiteral("Copy")),
               entry(Item::SearchFor,
                     QStringLiteral("Search for \"%1\"").arg(searchText(context.selection)))});
    }
    // This group is used only when nothing else was added. Back and Forward are disabled when the
    // history does not allow them.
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
