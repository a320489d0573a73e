#pragma once

#include "SaveFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The picks written as a Netscape bookmark file, the format other browsers import.
namespace PicksExport {
struct Bookmark
{
    QString title;
    QString address;

    bool operator==(const Bookmark &other) const = default;
};

// Every pick of the program folder, in the pick list's order, with the address the Picks
// dialog shows; picks without an address are left out.
QList<Bookmark> picksOf(const QString &programFolder);

// Text for an HTML element or a double-quoted attribute: & < > " ' as references, control
// characters (which no importer takes) left out.
QString escaped(const QString &text);

// The whole file, UTF-8: the DOCTYPE importers look for, the title, and one DT line a
// bookmark with the address in HREF and the title as the link's text.
QByteArray toBytes(const QList<Bookmark> &bookmarks);

SaveResult save(const QString &file, const QList<Bookmark> &bookmarks);
} // namespace PicksExport
