// history.txt through each of its readers: completion in both window kinds, the arrival check
// and the history window's load and save.
#include "FuzzSupport.h"
#include "History.h"

namespace {
bool startsWith(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseSensitive);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString folder = Fuzz::folder();
    const QList<QByteArray> lines = Fuzz::lines(input);

    Fuzz::putFile(QLatin1String(History::FileName), input);
    // Typed text taken from the input itself, so that it matches now and then.
    QString typed = QStringLiteral("http://");
    if (!lines.isEmpty()) {
        const QByteArray &line = lines.at(size % size_t(lines.size()));
        typed = QString::fromLocal8Bit(line.left(qsizetype(size % 7) + 1));
    }
    for (const bool chain : {false, true}) {
        const QString completed = History::completion(folder, typed, chain);
        Fuzz::check(completed.isEmpty() || startsWith(completed, typed) ||
                        QString::fromLocal8Bit(typed.toLocal8Bit()) != typed,
                    "a completion begins with what was typed");
    }

    const History::Listing listing = History::load(folder, 1000);
    Fuzz::check(listing.entries.size() <= lines.size(), "no more entries than lines");
    for (const QString &entry : listing.entries)
        Fuzz::check(!entry.isEmpty(), "no empty entries");

    // The window's Exit after the user deleted the first entry: every other line stays.
    QStringList kept = listing.entries;
    if (!kept.isEmpty())
        kept.removeFirst();
    if (!listing.truncated) {
        Fuzz::check(History::saveList(folder, kept, listing.entries).ok, "Exit saves");
        const History::Listing after = History::load(folder, 1000);
        Fuzz::check(after.entries.size() == kept.size(), "Exit keeps every other entry");
    }

    // Page arrival, first of an address already there, then of a new one.
    const QString address = QStringLiteral("http://fuzz.example/") + QString::number(size);
    Fuzz::check(History::addIfAbsent(folder, address), "arrival writes");
    const QByteArray before = Fuzz::fileBytes(QLatin1String(History::FileName));
    Fuzz::check(History::addIfAbsent(folder, address), "arrival of a known address");
    Fuzz::check(Fuzz::fileBytes(QLatin1String(History::FileName)) == before,
                "a known address is not added again");
    Fuzz::check(History::completion(folder, address, false) == address ||
                    History::completion(folder, address, false).startsWith(address),
                "an arrived address completes");
    return 0;
}
