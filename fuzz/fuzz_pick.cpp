// A pick file: the menus' address rule, the dialog's address rule and the list of picks.
#include "FuzzSupport.h"
#include "Picks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString name = QStringLiteral("Fuzzed pick.url");
    Fuzz::putFile(name, input);
    const QString file = Fuzz::folder() + u'/' + name;

    const QString menu = Picks::menuAddress(file);
    const QString dialog = Picks::dialogAddress(file);
    Fuzz::check(!menu.contains(u'\n') && !menu.contains(u'\r'), "an address is one line");
    Fuzz::check(dialog.isEmpty() || input.contains("URL="), "the dialog reads only URL= lines");
    Fuzz::check(Picks::pickCaptions(Fuzz::folder()) == QStringList{QStringLiteral("Fuzzed pick")},
                "the pick is listed by its title");

    // A pick written for the address the dialog shows reads back the same both ways.
    if (!dialog.isEmpty()) {
        Fuzz::check(Picks::writePick(Fuzz::folder(), QStringLiteral("Fuzzed pick"), dialog).ok,
                    "the pick is written");
        Fuzz::check(Picks::menuAddress(file) == dialog, "the menus read what was written");
        Fuzz::check(Picks::dialogAddress(file) == dialog, "the dialog reads what was written");
    }
    return 0;
}
