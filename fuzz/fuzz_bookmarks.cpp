// A Netscape bookmark file: the title and address scanners, entity decoding, and the import
// that writes a pick for each bookmark.
#include "FuzzSupport.h"
#include "Picks.h"
#include "PicksImport.h"
#include "ScriptedQuestions.h"
#include "TextLines.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    for (const QByteArray &bytes : Fuzz::lines(input)) {
        const QString line = QString::fromLocal8Bit(bytes);
        const QString title = PicksImport::scanTitle(line);
        const QString address = PicksImport::scanAddress(line);
        Fuzz::check(title.size() <= line.size() && address.size() <= line.size(),
                    "a scan is part of its line");
        Fuzz::check(PicksImport::decodeEntities(title).size() <= title.size() + 1,
                    "decoding never lengthens much");
    }

    // The import into an empty program folder, from a bookmark file in a folder beside it.
    Fuzz::clearFolder();
    const QString program = Fuzz::folder() + QStringLiteral("/program");
    QDir().mkpath(program);
    Fuzz::putFile(QStringLiteral("bookmarks.htm"), input);
    ScriptedQuestions questions; // every title asked again is cancelled
    const PicksImport::Result result = PicksImport::importBookmarks(
        Fuzz::folder() + QStringLiteral("/bookmarks.htm"), program, questions);
    const QStringList captions = Picks::pickCaptions(program);
    for (const QString &title : result.created) {
        Fuzz::check(captions.contains(title), "every pick reported written is there");
        // Read back as the menus and the Picks dialog read it: one address, the same for both.
        const QString pick = Picks::pickPath(program, title);
        const QStringList written = readTextLines(pick);
        Fuzz::check(written.size() == 2 && written.at(0) == QLatin1String("[InternetShortcut]") &&
                        written.at(1).startsWith(QLatin1String("URL=")),
                    "a pick written holds its two lines only");
        Fuzz::check(Picks::menuAddress(pick) == Picks::dialogAddress(pick),
                    "the menus and the Picks dialog read the same address");
    }
    Fuzz::check(QDir(Fuzz::folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 2,
                "the import writes inside the program folder only");
    return 0;
}
