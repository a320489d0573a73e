#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The page's own menu, opened with the right button: what it holds for the place clicked.
namespace PageMenu {

enum class Item
{
    Separator,
    Back,
    Forward,
    Reload,
    OpenLinkInNewWindow,
    CopyLinkAddress,
    SaveLinkAs,
    SaveImageAs,
    CopyImage,
    CopyImageAddress,
    Cut,
    Copy,
    Paste,
    SearchFor,
    SelectAll,
    ViewSource,
    PageProperties,
};

// What is under the pointer.
struct Context
{
    QUrl link;
    QUrl image;
    QString selection;
    bool editable = false; // a form field
    bool canGoBack = false;
    bool canGoForward = false;
};

struct Entry
{
    Item item = Item::Separator;
    QString text;
    bool enabled = true;
};

// Link, image, selection and field items for what was clicked, or Back, Forward and Reload on
// the bare page; then, always, Select All, View Source Code and Page Properties.
QList<Entry> entries(const Context &context);

// The selection as the search item shows it: blanks folded, cut short with an ellipsis.
QString searchText(const QString &selection);

// The address that searches searchPage for the selection: put in place of "%s" where the
// address has one, else given as its "q" query item, the name search sites use.
QUrl searchAddress(const QString &searchPage, const QString &selection);

} // namespace PageMenu
