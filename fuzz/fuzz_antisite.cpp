// antisite.inf and antisite2.inf: the gate's prefix test and the editor's aligned lists.
// The input is the prefix file; its lines in reverse make the names file.
#include "AntiSite.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString folder = Fuzz::folder();
    const QList<QByteArray> lines = Fuzz::lines(input);
    QByteArray names;
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        names += *it + "\r\n";
    Fuzz::putFile(QLatin1String(AntiSite::PrefixesFile), input);
    Fuzz::putFile(QLatin1String(AntiSite::NamesFile), names);

    const AntiSite::Lists lists = AntiSite::load(folder);
    Fuzz::check(lists.prefixesFileFound && lists.namesFileFound, "both files are found");
    Fuzz::check(lists.prefixes.size() == lines.size(), "every prefix line is read");

    for (const QString &prefix : lists.prefixes) {
        // A prefix that is not valid text cannot be typed or sent by the engine.
        if (prefix.isEmpty() || prefix.contains(QChar::ReplacementCharacter))
            continue;
        Fuzz::check(AntiSite::examine(folder, prefix + QStringLiteral("/page")) ==
                        AntiSite::Verdict::Blocked,
                    "an address beginning with a listed prefix is blocked");
        break;
    }
    AntiSite::examine(folder, QStringLiteral("http://www.example.com/"));

    // The editor's OK with nothing changed keeps every prefix.
    Fuzz::check(AntiSite::save(folder, lists.names, lists.prefixes).ok, "the editor saves");
    Fuzz::check(AntiSite::load(folder).prefixes == lists.prefixes, "OK keeps the prefixes");
    return 0;
}
