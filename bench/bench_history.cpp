// History look-ups on a 1,000,000-line history.txt beside the command-line tools.
//
//   build/bin/bench_history [--runs 7]
//
// Build in Release. Writes a history.txt of varied addresses (the same every run) into a
// temporary folder and times, each as the median of the runs:
//   (a) completion of a prefix of a line near the end, beside grep -F -m1;
//   (b) the page-arrival check-and-append of a new address, beside grep -F -x (the file is cut
//       back after every run, so every run sees the full file);
//   (c) HistoryWindow::loadList() on the offscreen platform, beside sort -o /dev/null, run
//       with LC_ALL=C and with the environment's locale; the ratio is against LC_ALL=C;
//   (d) opening the window: loadList(), show() and events processed until the list has painted
//       once, then deleting one entry from the shown list;
//   (e) Exit's save: History::saveList() of the list less a few deletions, with a few addresses
//       added to the file meanwhile (the file is written afresh before every run).
// (d) and (e) have nothing to compare with; they are printed as they are.
// The tools are started with posix_spawn and timed by wall clock from start to exit, which
// includes their start-up; the history calls are timed in process. The file is in the page
// cache throughout: it has just been written, and every tool runs once before it is timed.

#include "BenchSupport.h"
#include "History.h"
#include "HistoryWindow.h"
#include "TestProgram.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QListView>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>


namespace {
constexpr int Lines = 1'000'000;

// Addresses as a browser collects them: a few hosts visited often and many seldom, http and
// https, paths, file names, query strings and fragments, some capitals and a few non-ASCII
// host names.
class AddressMaker
{
public:
    AddressMaker()
    {
        for (int i = 0; i < 30'000; ++i)
            m_hosts.append(makeHost());
    }

    QByteArray next()
    {
        // Squaring a uniform pick favours the first hosts, as a user's favourites.
        const double pick = uniform();
        const QByteArray &host = m_hosts.at(qsizetype(pick * pick * double(m_hosts.size())));
        QByteArray address = below(10) < 3 ? "http://" : "https://";
        address += host;
        const int segments = int(below(5));
        for (int i = 0; i < segments; ++i) {
            address += '/';
            address += segment();
        }
        if (segments > 0 && below(4) == 0)
            address += below(2) ? ".html" : ".php";
        else
            address += '/';
        if (below(10) < 3) {
            const int parameters = 1 + int(below(3));
            for (int i = 0; i < parameters; ++i) {
                address += i == 0 ? '?' : '&';
                address += word() + '=' + (below(2) ? word() : QByteArray::number(below(99999)));
            }
        }
        if (below(20) == 0)
            address += '#' + word();
        return address;
    }

private:
    quint64 below(quint64 bound) { return m_random() % bound; }
    double uniform() { return double(m_random() >> 11) / double(1ull << 53); }

    QByteArray word()
    {
        static const char *const Words[] = {
            "news",   "shop",    "blog",   "docs",    "mail",   "maps",    "video",   "forum",
            "wiki",   "store",   "cloud",  "data",    "code",   "music",   "photo",   "travel",
            "sport",  "food",    "game",   "book",    "art",    "tech",    "home",    "health",
            "search", "login",   "user",   "account", "help",   "support", "product", "item",
            "page",   "article", "story",  "world",   "local",  "weather", "market",  "finance",
            "review", "guide",   "recipe", "event",   "ticket", "hotel",   "flight",  "career"};
        return Words[below(std::size(Words))];
    }

    QByteArray segment()
    {
        switch (below(6)) {
        case 0: return QByteArray::number(below(1'000'000));
        case 1: return word() + '-' + word() + '-' + QByteArray::number(below(9999));
        case 2: {
            QByteArray title = word();
            title[0] = char(title[0] - 'a' + 'A');
            return title + '_' + word();
        }
        default: return word();
        }
    }

    QByteArray makeHost()
    {
        static const char *const Syllables[] = {
            "ka", "lo", "mi",  "ne",  "ra",  "to",  "vi",  "su",  "de",  "pa",  "go",
            "li", "ba", "che", "tor", "qua", "zen", "max", "net", "web", "sky", "sol"};
        static const char *const Domains[] = {"com",  "org",    "net", "de", "co.uk", "io",
                                              "fr",   "nl",     "jp",  "it", "edu",   "gov",
                                              "info", "com.au", "ca",  "es", "ch",    "se"};
        static const char *const Subdomains[] = {"www.", "www.",  "www.",  "",     "",       "m.",
                                                 "en.",  "blog.", "shop.", "api.", "static."};
        QByteArray name;
        const int syllables = 2 + int(below(3));
        for (int i = 0; i < syllables; ++i)
            name += Syllables[below(std::size(Syllables))];
        if (below(5) == 0)
            name += QByteArray::number(below(1000));
        if (below(200) == 0)
            name += "\xc3\xbc"; // an IDN host name as typed
        return Subdomains[below(std::size(Subdomains))] + name + '.' +
               Domains[below(std::size(Domains))];
    }

    std::mt19937_64 m_random{20240611};
    QList<QByteArray> m_hosts;
};

// Notes that a paint event reached the watched widget.
class PaintWatch : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = Bench::runsArgument(7);

    // A program folder, and a frame to open entries in, as the tests wire them.
    TestProgram program;
    const QString folder = program.folder.path();
    const QByteArray file = QFile::encodeName(History::path(folder));

    AddressMaker maker;
    QSet<QByteArray> seen;
    seen.reserve(Lines);
    QList<QByteArray> lines;
    lines.reserve(Lines);
    while (lines.size() < Lines) {
        QByteArray address = maker.next();
        if (!seen.contains(address)) {
            seen.insert(address);
            lines.append(std::move(address));
        }
    }
    QByteArray content;
    for (const QByteArray &line : lines)
        content += line + "\r\n";
    {
        QFile out(History::path(folder));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()) {
            std::fprintf(stderr, "cannot write %s\n", file.constData());
            return 2;
        }
    }
    std::printf("history.txt: %d lines, %.1f MB; %d cores; median of %d runs\n", Lines,
                double(content.size()) / 1e6, QThread::idealThreadCount(), runs);

    // (a) A prefix found nowhere before its own line, so both scans go nearly to the end.
    QByteArray prefix;
    for (qsizetype i = Lines - 100; i < Lines && prefix.isEmpty(); ++i) {
        const QByteArray candidate = lines.at(i).left(lines.at(i).size() * 2 / 3);
        if (content.indexOf(candidate) == content.indexOf("\n" + lines.at(i)) + 1)
            prefix = candidate;
    }
    const QString typed = QString::fromUtf8(prefix);
    QString completed;
    Bench::runTool({"grep", "-F", "-m1", "--", prefix, file});
    const double grepFirst = Bench::median(runs, [&] {
        Bench::runTool({"grep", "-F", "-m1", "--", prefix, file});
    });
    const double first =
        Bench::median(runs, [&] { completed = History::completion(folder, typed, false); });
    std::printf("(a) typed \"%s\" completes to \"%s\"\n", prefix.constData(),
                completed.toUtf8().constData());
    Bench::report("    completion", first, "grep -F -m1", grepFirst, 1.0);
    const double chain =
        Bench::median(runs, [&] { completed = History::completion(folder, typed, true); });
    Bench::report("    completion, whole chain", chain, "grep -F -m1", grepFirst, 1.0);

    // (b) An address the generator makes but the file does not hold.
    QByteArray arriving;
    while (arriving.isEmpty() || seen.contains(arriving))
        arriving = maker.next();
    const QString address = QString::fromUtf8(arriving);
    const auto cutBack = [&] { QFile::resize(History::path(folder), content.size()); };
    Bench::runTool({"grep", "-F", "-x", "--", arriving, file});
    const double grepExact = Bench::median(runs, [&] {
        Bench::runTool({"grep", "-F", "-x", "--", arriving, file});
    });
    const double arrival = Bench::median(
        runs, [&] { History::addIfAbsent(folder, address); }, cutBack);
    cutBack();
    std::printf("(b) new address \"%s\"\n", arriving.constData());
    Bench::report("    addIfAbsent", arrival, "grep -F -x", grepExact, 1.0);

    // (c) A new window each run, so no run pays for clearing the previous list.
    HistoryWindow *window = nullptr;
    int listed = 0;
    const double load = Bench::median(
        runs,
        [&] {
            window->loadList();
            listed = window->list()->model()->rowCount();
        },
        [&] {
            delete window;
            window = new HistoryWindow(folder, program.questions, program.frame);
        });
    delete window;
    window = nullptr;
    const QByteArray locale = qgetenv("LC_ALL").isEmpty()
                                  ? (qgetenv("LANG").isEmpty() ? "POSIX" : qgetenv("LANG"))
                                  : qgetenv("LC_ALL");
    Bench::runTool({"sort", "-o", "/dev/null", file}, {"LC_ALL=C"});
    const double sortC = Bench::median(runs, [&] {
        Bench::runTool({"sort", "-o", "/dev/null", file}, {"LC_ALL=C"});
    });
    const double sortDefault = Bench::median(runs, [&] {
        Bench::runTool({"sort", "-o", "/dev/null", file});
    });
    std::printf("(c) loadList: %d entries; sort uses a thread a core, loadList two threads\n"
                "    sort with the environment's locale (%s): %.1f ms\n",
                listed, locale.constData(), sortDefault);
    Bench::report("    loadList", load, "LC_ALL=C sort", sortC, 2.0);

    // (d) The list's viewport painting is the sign that showing is done.
    PaintWatch painted;
    const double shown = Bench::median(
        runs,
        [&] {
            window->loadList();
            window->show();
            while (!painted.seen)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            listed = window->list()->model()->rowCount();
        },
        [&] {
            delete window;
            window = new HistoryWindow(folder, program.questions, program.frame);
            window->list()->viewport()->installEventFilter(&painted);
            painted.seen = false;
        });
    std::printf("(d) open the window (loadList, show, first paint): %d entries: %.1f ms\n", listed,
                shown);
    const double deleted = Bench::median(runs, [&] {
        QAbstractItemView *list = window->list();
        list->setCurrentIndex(list->model()->index(list->model()->rowCount() / 2, 0));
        window->deleteSelected();
        QCoreApplication::processEvents();
    });
    std::printf("    delete one entry from the shown list: %.2f ms (%d left)\n", deleted,
                window->list()->model()->rowCount());
    delete window;

    // (e) What the list would hold after a few deletions, and addresses arriving meanwhile.
    const QStringList loaded = History::load(folder, Lines).entries;
    QStringList kept = loaded;
    for (int i = 0; i < 10; ++i)
        kept.removeAt(kept.size() * (i + 1) / 11);
    QByteArray meanwhile;
    for (int i = 0; i < 10;) {
        const QByteArray next = maker.next();
        if (!seen.contains(next)) {
            seen.insert(next);
            meanwhile += next + "\r\n";
            ++i;
        }
    }
    const auto writeFile = [&] {
        QFile out(History::path(folder));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() ||
            out.write(meanwhile) != meanwhile.size()) {
            std::fprintf(stderr, "cannot write %s\n", file.constData());
            std::exit(2);
        }
    };
    bool saved = false;
    const double save = Bench::median(
        runs, [&] { saved = History::saveList(folder, kept, loaded).ok; }, writeFile);
    std::printf("(e) Exit's save (saveList) of %lld entries%s: %.1f ms\n",
                static_cast<long long>(kept.size()), saved ? "" : " FAILED", save);
    return 0;
}
