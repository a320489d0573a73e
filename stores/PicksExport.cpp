#include "PicksExport.h"

#include "Picks.h"

#include <QDir>

namespace PicksExport {
QList<Bookmark> picksOf(const QString &programFolder)
{
    QList<Bookmark> bookmarks;
    for (const QString &title : Picks::pickCaptions(programFolder)) {
        const QString address = Picks::dialogAddress(Picks::pickPath(programFolder, title));
        if (!address.isEmpty())
            bookmarks.append({title, address});
    }
    return bookmarks;
}

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            if (c.category() != QChar::Other_Control)
                out += c;
        }
    }
    return out;
}

QByteArray toBytes(const QList<Bookmark> &bookmarks)
{
    QString text = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                  "<!-- This is an automatically generated file.\n"
                                  "     It will be read and overwritten.\n"
                                  "     DO NOT EDIT! -->\n"
                                  "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                  "charset=UTF-8\">\n"
                                  "<TITLE>Bookmarks</TITLE>\n"
                                  "<H1>Bookmarks</H1>\n"
                                  "<DL><p>\n");
    for (const Bookmark &bookmark : bookmarks) {
        text += QLatin1String("    <DT><A HREF=\"") + escaped(bookmark.address) +
                QLatin1String("\">") + escaped(bookmark.title) + QLatin1String("</A>\n");
    }
    text += QLatin1String("</DL><p>\n");
    return text.toUtf8();
}

SaveResult save(const QString &file, const QList<Bookmark> &bookmarks)
{
    return saveFileAtomically(file, toBytes(bookmarks));
}
} // namespace PicksExport
