// The engine view's load state, fed what the engine reports in the orders it was seen to
// report them, without the engine: what the view raises and what it has the engine do.
#include "LoadTracker.h"

#include <QTest>

namespace {
using Report = LoadTracker::LoadReport;

// Plays the engine's side of a sequence of events and logs everything the tracker asks for.
//
// A step is an event, then " -> " and what it made the tracker ask for, split by " | ".
// Events:
//   write URL / reload / stop       the program writes an address, reloads, stops
//   deferred                        the queued call deferredLoadDue asked for arrives
//   accept [frame] URL [during: E; E]
//   refuse [frame] URL [during: E; E]
//                                   the engine asks about a navigation; the events after
//                                   "during:" happen inside BeforeNavigate
//   start URL                       the engine announces a load
//   succeed URL / stopped URL       the engine ends a load
//   fail URL / abort URL / internal error URL / http error URL / error page URL / silent end URL
//                                   the engine ends a load with an error: a connection error,
//                                   aborted (-3), an internal one, the server's error status,
//                                   its own error page shown, no error at all
//   commit URL                      the engine's address changes to URL
//   progress N
//   created URL / onload URL        the document's script: created, load event
//   title read [T] / title unreadable / earlier title read [T]
//                                   the answer to the last (or the one before) title read
//   engine title [T] / renderer gone
//   main request / image request / frame request
//   check                           the view's state: "state N, shows URL" (or "nothing")
class Engine
{
public:
    // Turns every tracker signal into a log line in the same words the steps use after " -> ", so
    // each step's expectation is exactly what the tracker emitted, in emission order.
    Engine()
    {
        QObject::connect(&tracker, &LoadTracker::statusChanged,
                         [this](const QString &url, int code) {
                             log << QStringLiteral("status %1 %2").arg(code).arg(url);
                         });
        QObject::connect(
            &tracker, &LoadTracker::pageShowing, [this](const QString &url, bool status) {
                // The flag picks between an ordinary page and the tracker's status page.
                log << (status ? QStringLiteral("show status page ") : QStringLiteral("show ")) +
                           url;
            });
        QObject::connect(&tracker, &LoadTracker::titleChanged, [this](const QString &title) {
            log << QStringLiteral("title \"%1\"").arg(title);
        });
        QObject::connect(&tracker, &LoadTracker::loadWanted, [this](const QUrl &url) {
            log << QStringLiteral("engine load ") + url.toString();
        });
        // Signals with no arguments log a fixed text through logSignal.
        logSignal(&LoadTracker::reloadWanted, "engine reload");
        logSignal(&LoadTracker::stopWanted, "engine stop");
        logSignal(&LoadTracker::stopAfterDecision, "engine stop after decision");
        logSignal(&LoadTracker::deferredLoadDue, "deferred load due");
        logSignal(&LoadTracker::loadBegun, "load begun");
        logSignal(&LoadTracker::pageDataReplaced, "page data replaced");
        logSignal(&LoadTracker::pageLoaded, "page loaded");
        // Each title request carries a load number; keeping them in order lets "title read" answer
        // the latest request and "earlier title read" the one before.
        QObject::connect(&tracker, &LoadTracker::titleWanted, [this](quint64 load) {
            m_titleLoads.append(load);
            log << QStringLiteral("read title");
        });
    }

    // Parses one event and drives the tracker as the engine would; inner events run recursively.
    void run(const QString &event)
    {
        const qsizetype during = event.indexOf(QLatin1String(" during: "));
        const QString head = during < 0 ? event : event.left(during);
        const QStringList inner =
            during < 0 ? QStringList() : event.mid(during + 9).split(QLatin1String("; "));
        const QStringList words = head.split(QLatin1Char(' '));
        // For events that name an address it is the last word; for the others the URL is built
        // from a command word and not used.
        const QUrl url(words.last());
        // Everything from the third word on: "title read Not Found" gives "Not Found", "engine
        // title Later" gives "Later", and "title read" alone gives an empty string.
        const QString rest = head.section(QLatin1Char(' '), 2);

        if (head.startsWith(QLatin1String("accept ")) ||
            head.startsWith(QLatin1String("refuse "))) {
            const bool refuse = words.first() == QLatin1String("refuse");
            // The second argument to decideNavigation is true only for the main frame.
            const bool frame = words.value(1) == QLatin1String("frame");
            // The lambda stands for BeforeNavigate: inner events run inside it, then it returns
            // whether the navigation is refused.
            tracker.decideNavigation(url, !frame, [&] {
                for (const QString &e : inner)
                    run(e);
                return refuse;
            });
        } else if (head.startsWith(QLatin1String("write "))) {
            // requestLoad is told whether the engine is busy, which the start and end events
            // track.
            tracker.requestLoad(url, m_engineLoading);
        } else if (head == QLatin1String("reload")) {
            tracker.requestReload(m_engineLoading);
        } else if (head == QLatin1String("stop")) {
            tracker.requestStop();
        } else if (head == QLatin1String("deferred")) {
            tracker.loadDeferred(m_engineLoading);
        } else if (head.startsWith(QLatin1String("start "))) {
            // Marked loading before the report, so anything the tracker asks while handling the
            // start already sees a busy engine.
            m_engineLoading = true;
            tracker.loadingChanged({Report::Status::Started, url});
        } else if (head.startsWith(QLatin1String("succeed "))) {
            end({Report::Status::Succeeded, url});
        } else if (head.startsWith(QLatin1String("stopped "))) {
            end({Report::Status::Stopped, url});
        } else if (head.startsWith(QLatin1String("fail "))) {
            // Failed reports differ only in code and domain; the rows expect "fail" to end in
            // state 5 while "abort" and "internal error" end idle.
            end({Report::Status::Failed, url, -102, Report::Domain::Other});
        } else if (head.startsWith(QLatin1String("abort "))) {
            end({Report::Status::Failed, url, -3, Report::Domain::Other});
        } else if (head.startsWith(QLatin1String("internal error "))) {
            end({Report::Status::Failed, url, 1, Report::Domain::Internal});
        } else if (head.startsWith(QLatin1String("http error "))) {
            // A 404 in the HTTP status domain; the rows expect this to be handled as a page that
            // loaded.
            end({Report::Status::Failed, url, 404, Report::Domain::HttpStatus});
        } else if (head.startsWith(QLatin1String("error page "))) {
            // The extra flag says the engine has shown its own error page.
            end({Report::Status::Failed, url, -105, Report::Domain::Other, true});
        } else if (head.startsWith(QLatin1String("silent end "))) {
            // A failure with no error code and no domain.
            end({Report::Status::Failed, url, 0, Report::Domain::None});
        } else if (head.startsWith(QLatin1String("commit "))) {
            // The committed address is stored first and passed as both arguments, so the tracker
            // sees the engine's page address already changed.
            m_pageUrl = url;
            tracker.urlChanged(url, m_pageUrl);
        } else if (head.startsWith(QLatin1String("progress "))) {
            tracker.progressChanged(words.last().toInt());
        } else if (head.startsWith(QLatin1String("created "))) {
            tracker.documentCreated(url, m_pageUrl);
        } else if (head.startsWith(QLatin1String("onload "))) {
            tracker.documentLoaded(url, m_pageUrl);
        } else if (head.startsWith(QLatin1String("title read"))) {
            // QList::value gives 0 when no title was asked for, so an unrequested answer carries
            // load 0.
            tracker.titleRead(m_titleLoads.value(m_titleLoads.size() - 1), rest, m_pageUrl);
        } else if (head.startsWith(QLatin1String("earlier title read"))) {
            // Answers with the load before the latest request; section 3 skips "earlier title
            // read".
            tracker.titleRead(m_titleLoads.value(m_titleLoads.size() - 2),
                              head.section(QLatin1Char(' '), 3), m_pageUrl);
        } else if (head == QLatin1String("title unreadable")) {
            // An unreadable title is passed as no value at all, not as an empty string.
            tracker.titleRead(m_titleLoads.value(m_titleLoads.size() - 1), std::nullopt, m_pageUrl);
        } else if (head.startsWith(QLatin1String("engine title"))) {
            tracker.engineTitleChanged(rest, m_pageUrl);
        } else if (head == QLatin1String("renderer gone")) {
            tracker.rendererGone(m_pageUrl);
        } else if (head == QLatin1String("main request")) {
            tracker.mainFrameRequested();
        } else if (head == QLatin1String("image request")) {
            tracker.imageRequested();
        } else if (head == QLatin1String("frame request")) {
            tracker.frameRequested();
        } else if (head == QLatin1String("check")) {
            // The format the "check" steps expect, for example "state 1, shows nothing" before any
            // page is shown.
            log << QStringLiteral("state %1, shows %2")
                       .arg(tracker.loadState())
                       .arg(tracker.shownUrl().isEmpty() ? QStringLiteral("nothing")
                                                         : tracker.shownUrl());
        } else {
            // An unknown event fails the test at once, so a mistyped step cannot pass silently.
            QTest::qFail(qPrintable(QStringLiteral("unknown event: ") + event), __FILE__, __LINE__);
        }
    }

    // Public so the tests can read its state and clear the log before each step.
    LoadTracker tracker;
    QStringList log;

private:
    // Every kind of end clears the loading flag before reporting, as the start sets it before
    // reporting.
    void end(const Report &report)
    {
        m_engineLoading = false;
        tracker.loadingChanged(report);
    }
    // Connects a signal with no arguments to a fixed log line.
    template <typename Signal> void logSignal(Signal signal, const char *text)
    {
        QObject::connect(&tracker, signal, [this, text] { log << QLatin1String(text); });
    }

    QUrl m_pageUrl; // the address the engine has committed
    // Whether the engine has a load under way, between a start and its end.
    bool m_engineLoading = false;
    QList<quint64> m_titleLoads; // the loads whose title was asked for, in order
};
} // namespace

class LoadTrackerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row is a list of steps run through one Engine.
    void sequence_data();
    void sequence();
    void placeholderTitles_data();
    void placeholderTitles();
};

// clang-format off
void LoadTrackerTest::sequence_data()
{
    // The steps, each an event with what it should make the tracker emit.
    QTest::addColumn<QStringList>("steps");
    // The window's navigation gate stops the view from BeforeNavigate for every navigation it
    // lets through, as in most of the rows.
    const QStringList shown{
        "write http://a.test/                -> engine load http://a.test/",
        "accept http://a.test/ during: stop",
        "start http://a.test/                -> load begun | status 1 http://a.test/",
        "commit http://a.test/               -> page data replaced | status 3 http://a.test/",
        "created http://a.test/              -> show http://a.test/",
        "succeed http://a.test/              -> read title",
        "title read A                        -> title \"A\" | status 0 http://a.test/ | page loaded",
    };

    // State by step: 1 from the write, 2 at the main request, 3 at the commit, 4 at the image
    // request, 7 at the frame request; the end holds 7 while the title is read, then 0.
    QTest::newRow("a page loads") << QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "check                               -> state 1, shows nothing",
        "accept http://b.test/ during: stop",
        "check                               -> state 1, shows nothing",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "progress 0",
        "main request                        -> status 2 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "progress 70",
        "image request                       -> status 4 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "accept frame http://b.test/inner",
        "frame request                       -> status 7 http://b.test/",
        "onload http://b.test/",
        "progress 100",
        "succeed http://b.test/              -> read title",
        "check                               -> state 7, shows http://b.test/",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
        "check                               -> state 0, shows http://b.test/",
    };
    // A reload has no commit: the document's creation stands for it, and with the title still "A"
    // no title line is emitted.
    QTest::newRow("a reload: no new address, the document shows") << shown + QStringList{
        "reload                              -> engine reload",
        "check                               -> state 1, shows http://a.test/",
        "accept http://a.test/",
        "start http://a.test/                -> load begun | status 1 http://a.test/",
        "main request                        -> status 2 http://a.test/",
        "created http://a.test/              -> page data replaced | status 3 http://a.test/ | show http://a.test/",
        "onload http://a.test/",
        "succeed http://a.test/              -> read title",
        "title read A                        -> status 0 http://a.test/ | page loaded",
    };
    // With no document reported, the page is shown when the title is read at the end, and the
    // empty title is emitted.
    QTest::newRow("no document reported: the page shows at the end") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "succeed http://b.test/              -> read title",
        "title read                          -> title \"\" | show http://b.test/ | status 0 http://b.test/ | page loaded",
    };
    // A document created before the commit is shown together with the commit.
    QTest::newRow("a document created before the commit shows with it") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "created http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/ | show http://b.test/",
    };
    // A document for c.test does not belong to the load of b.test, so a.test stays shown.
    QTest::newRow("a document created for another address is not the page") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "created http://c.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "check                               -> state 3, shows http://a.test/",
    };
    // Progress of 0 and 100 counts for nothing; 10 stands in for the commit and gives status 3,
    // but shows nothing new.
    QTest::newRow("progress stands for the commit") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "progress 0",
        "progress 100",
        "progress 10                         -> status 3 http://b.test/",
        "check                               -> state 3, shows http://a.test/",
    };

    // An image request before the commit first gives status 3, then 4; the later commit only
    // replaces page data and the state stays 7.
    QTest::newRow("an image asked for before the commit is told: the text came first") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "main request                        -> status 2 http://b.test/",
        "image request                       -> status 3 http://b.test/ | status 4 http://b.test/",
        "accept frame http://b.test/inner",
        "frame request                       -> status 7 http://b.test/",
        "commit http://b.test/               -> page data replaced",
        "check                               -> state 7, shows http://a.test/",
    };

    // Ends.
    QTest::newRow("stopped before any answer: idle, the page and its data stay") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "progress 0",
        "main request                        -> status 2 http://b.test/",
        "stop                                -> engine stop",
        "progress 100",
        "stopped http://b.test/              -> status 0 http://a.test/",
        "check                               -> state 0, shows http://a.test/",
    };
    // An end with no content after the main request ends idle, with the status naming the old
    // address.
    QTest::newRow("answered with no content: idle, the page and its data stay") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "progress 0",
        "main request                        -> status 2 http://b.test/",
        "progress 100",
        "stopped http://b.test/              -> status 0 http://a.test/",
    };
    // Progress 30 stood in for the commit, so the stop is treated as a load that finished; with no
    // commit from the engine, a.test is shown again.
    QTest::newRow("stopped after the commit: the page has loaded") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "progress 30                         -> status 3 http://b.test/",
        "stop                                -> engine stop",
        "stopped http://b.test/              -> page data replaced | read title",
        "title read                          -> title \"\" | show http://a.test/ | status 0 http://a.test/ | page loaded",
    };
    // The engine's own error document is not taken as the page; the end reports status 5 with the
    // old address and shows a status page for b.test.
    QTest::newRow("the engine's error page replaces the page") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "progress 0",
        "main request                        -> status 2 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "created chrome-error://chromewebdata/",
        "onload chrome-error://chromewebdata/",
        "progress 100",
        "error page http://b.test/           -> page data replaced | status 5 http://a.test/ | show status page http://b.test/",
        "check                               -> state 5, shows http://b.test/",
    };
    // A 404 end goes on to read the title like a successful load.
    QTest::newRow("the server's error status is a page") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "onload http://b.test/",
        "http error http://b.test/           -> read title",
        "title read Not Found                -> title \"Not Found\" | status 0 http://b.test/ | page loaded",
    };
    // A connection error ends in state 5 and leaves a.test shown.
    QTest::newRow("a connection error fails and leaves the page") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "fail http://b.test/                 -> status 5 http://a.test/",
        "check                               -> state 5, shows http://a.test/",
    };
    // An abort ends idle rather than failed.
    QTest::newRow("an aborted load is idle") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "abort http://b.test/                -> status 0 http://a.test/",
    };
    QTest::newRow("an internal error is idle") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "internal error http://b.test/       -> status 0 http://a.test/",
    };
    // Ends arriving with no load under way emit nothing and change nothing.
    QTest::newRow("an end with no load under way") << shown + QStringList{
        "succeed http://a.test/",
        "stopped http://a.test/",
        "check                               -> state 0, shows http://a.test/",
    };

    // Refused navigations: the engine reports a start and a stop for them.
    QTest::newRow("a refused address: its start and end are no load") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "check                               -> state 1, shows http://a.test/",
        "refuse http://b.test/",
        "check                               -> state 0, shows http://a.test/",
        "start http://b.test/",
        "progress 0",
        "progress 100",
        "stopped http://b.test/",
        "check                               -> state 0, shows http://a.test/",
    };
    // A refused link that was never written: its start and end emit nothing.
    QTest::newRow("a refused link: its start and end are no load") << shown + QStringList{
        "refuse http://b.test/",
        "start http://b.test/",
        "stopped http://b.test/",
        "check                               -> state 0, shows http://a.test/",
    };
    // A refused frame leaves the main page's load running to its normal end.
    QTest::newRow("a refused frame leaves the load alone") << QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "refuse frame http://f.test/",
        "onload http://b.test/",
        "succeed http://b.test/              -> read title",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
    };
    // A load written inside the refusal waits for the refused load's end, which asks for a
    // deferred call; only that call loads c.test.
    QTest::newRow("a typed address refused and sent elsewhere") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "refuse http://b.test/ during: write http://c.test/",
        "start http://b.test/",
        "stopped http://b.test/              -> deferred load due",
        "deferred                            -> engine load http://c.test/",
        "accept http://c.test/",
        "start http://c.test/                -> load begun | status 1 http://c.test/",
    };
    // A silent end arriving before the commit does not end the load: state stays 2 and the
    // document's load event ends it later.
    QTest::newRow("a link refused and sent elsewhere: the engine closes the new load early") << shown + QStringList{
        "refuse http://a.test/refused during: write http://c.test/",
        "start http://a.test/refused",
        "progress 0",
        "progress 100",
        "stopped http://a.test/refused       -> deferred load due",
        "deferred                            -> engine load http://c.test/",
        "accept http://c.test/",
        "start http://c.test/                -> load begun | status 1 http://c.test/",
        "progress 0",
        "main request                        -> status 2 http://c.test/",
        "progress 100",
        "silent end http://c.test/",
        "check                               -> state 2, shows http://a.test/",
        "commit http://c.test/               -> page data replaced | status 3 http://c.test/",
        "created http://c.test/              -> show http://c.test/",
        "onload http://c.test/               -> read title",
        "title read C                        -> title \"C\" | status 0 http://c.test/ | page loaded",
        "check                               -> state 0, shows http://c.test/",
    };
    // A silent end after the load event ends the load as a success would.
    QTest::newRow("closed early with no error after the document's load event") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "onload http://b.test/",
        "silent end http://b.test/           -> read title",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
    };
    // The refusal's stop is held until the decision is out; the load written after it waits until
    // a.test ends, so the final check finds state 1 for a.test/after.
    QTest::newRow("refused while another page loads, then sent elsewhere") << QStringList{
        "write http://a.test/                -> engine load http://a.test/",
        "accept http://a.test/ during: stop",
        "start http://a.test/                -> load begun | status 1 http://a.test/",
        "progress 0",
        "main request                        -> status 2 http://a.test/",
        "commit http://a.test/               -> page data replaced | status 3 http://a.test/",
        "progress 70",
        "created http://a.test/              -> show http://a.test/",
        "write http://b.test/                -> engine load http://b.test/",
        "refuse http://b.test/ during: stop  -> engine stop after decision",
        "write http://a.test/after",
        "check                               -> state 3, shows http://a.test/",
        "progress 100",
        "onload http://a.test/",
        "succeed http://a.test/              -> deferred load due | read title",
        "deferred                            -> engine load http://a.test/after",
        "title read A                        -> title \"A\" | status 0 http://a.test/ | page loaded",
        "check                               -> state 1, shows http://a.test/",
    };
    // With the engine idle after a refusal, a written address loads at once.
    QTest::newRow("written after a refusal, engine idle: loads at once") << shown + QStringList{
        "refuse http://b.test/",
        "write http://c.test/                -> engine load http://c.test/",
    };
    // A stop cancels the waiting load: the refused load's end asks for nothing and the deferred
    // call does nothing.
    QTest::newRow("a stop drops the load waiting for a refusal's end") << shown + QStringList{
        "refuse http://b.test/ during: write http://c.test/",
        "stop                                -> engine stop",
        "start http://b.test/",
        "stopped http://b.test/",
        "deferred",
    };

    // Loads written and stops given from BeforeNavigate.
    QTest::newRow("written from BeforeNavigate: loads once the decision is out") << shown + QStringList{
        "accept http://b.test/ during: write http://c.test/ -> deferred load due",
        "deferred                            -> engine load http://c.test/",
    };
    // A reload from inside BeforeNavigate is also held until the deferred call.
    QTest::newRow("a reload from BeforeNavigate: reloads once the decision is out") << shown + QStringList{
        "accept http://b.test/ during: reload -> deferred load due",
        "deferred                            -> engine reload",
    };
    // Writes from nested decisions are due once, when the outermost decision is out.
    QTest::newRow("written in a frame's decision inside the page's: due once") << shown + QStringList{
        "accept http://b.test/ during: accept frame http://f.test/ during: write http://c.test/ -> deferred load due",
    };
    // A stop given while accepting does not cancel the written load, which stays in state 1 and
    // begins at its start.
    QTest::newRow("a stop from BeforeNavigate leaves the written load requested") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/ during: stop",
        "check                               -> state 1, shows http://a.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
    };
    // A stop given while refusing reaches the engine only after the decision, and leaves the
    // tracker idle.
    QTest::newRow("a stop from BeforeNavigate of a refused load: stops once decided") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "refuse http://b.test/ during: stop  -> engine stop after decision",
        "check                               -> state 0, shows http://a.test/",
    };
    // Both are held: the stop right after the decision, the write until the refused load ends.
    QTest::newRow("a stop and a new address from BeforeNavigate") << shown + QStringList{
        "refuse http://b.test/ during: stop; write http://c.test/ -> engine stop after decision",
        "start http://b.test/",
        "stopped http://b.test/              -> deferred load due",
        "deferred                            -> engine load http://c.test/",
    };

    // Addresses that change without a load of their own.
    QTest::newRow("Back or Forward: an address shown before the load's start arrives once") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "commit http://b.test/",
        "check                               -> state 0, shows http://a.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "created http://b.test/              -> page data replaced | status 3 http://b.test/ | show http://b.test/",
        "succeed http://b.test/              -> read title",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
    };
    // The commit of a.test begins its own load in the same step and replaces page data, ending
    // b.test's load.
    QTest::newRow("Back while a page loads: shown at its commit, ended with the old load") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/ during: stop",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "progress 0",
        "main request                        -> status 2 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "write http://a.test/                -> engine load http://a.test/",
        "accept http://a.test/ during: stop",
        "main request",
        "onload http://b.test/",
        "commit http://a.test/               -> load begun | status 1 http://a.test/ | page data replaced | status 3 http://a.test/",
        "created http://a.test/              -> show http://a.test/",
        "onload http://a.test/",
        "progress 100",
        "succeed http://a.test/              -> read title",
        "title read A                        -> status 0 http://a.test/ | page loaded",
    };
    // Written after the page loaded but before its end, b.test begins at its commit without a
    // start from the engine.
    QTest::newRow("typed before the engine ends a page that has loaded: shown at its commit") << QStringList{
        "write http://a.test/                -> engine load http://a.test/",
        "accept http://a.test/ during: stop",
        "start http://a.test/                -> load begun | status 1 http://a.test/",
        "commit http://a.test/               -> page data replaced | status 3 http://a.test/",
        "created http://a.test/              -> show http://a.test/",
        "onload http://a.test/",
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/ during: stop",
        "commit http://b.test/               -> load begun | status 1 http://b.test/ | page data replaced | status 3 http://b.test/",
        "image request                       -> status 4 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "check                               -> state 4, shows http://b.test/",
        "succeed http://b.test/              -> read title",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
    };
    // A fragment change of the shown page only shows the new address; no load begins and the state
    // stays 0.
    QTest::newRow("a fragment of the page shown") << shown + QStringList{
        "commit http://a.test/#part          -> show http://a.test/#part",
        "check                               -> state 0, shows http://a.test/#part",
    };
    // Even a written fragment only shows the address when committed.
    QTest::newRow("a fragment written of the page shown") << shown + QStringList{
        "write http://a.test/#part           -> engine load http://a.test/#part",
        "commit http://a.test/#part          -> show http://a.test/#part",
    };
    // A second commit of the address already shown emits nothing.
    QTest::newRow("the history API changes the address") << shown + QStringList{
        "commit http://a.test/other          -> show http://a.test/other",
        "commit http://a.test/other",
    };
    // An accepted navigation that commits without a start begins its load at the commit, and the
    // load event ends it.
    QTest::newRow("let through and committed, never announced: the document ends it") << shown + QStringList{
        "accept http://b.test/",
        "commit http://b.test/               -> load begun | status 1 http://b.test/ | page data replaced | status 3 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "onload http://b.test/               -> read title",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
    };
    // The old load's abort reports idle for a.test, yet the state stays 1 because b.test was
    // written.
    QTest::newRow("typed while the last end reads its title: the old load's abort keeps it") << QStringList{
        "write http://a.test/                -> engine load http://a.test/",
        "accept http://a.test/ during: stop",
        "start http://a.test/                -> load begun | status 1 http://a.test/",
        "commit http://a.test/               -> page data replaced | status 3 http://a.test/",
        "created http://a.test/              -> show http://a.test/",
        "succeed http://a.test/              -> read title",
        "write http://b.test/                -> engine load http://b.test/",
        "accept http://b.test/ during: stop",
        "abort http://a.test/                -> status 0 http://a.test/",
        "check                               -> state 1, shows http://a.test/",
        "commit http://b.test/               -> load begun | status 1 http://b.test/ | page data replaced | status 3 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "onload http://b.test/               -> read title",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
    };
    // Committed inside a.test's load, b.test is not begun again; the status still names a.test,
    // and later commits only show.
    QTest::newRow("let through, committed within another load: not begun again later") << QStringList{
        "write http://a.test/                -> engine load http://a.test/",
        "accept http://a.test/ during: stop",
        "start http://a.test/                -> load begun | status 1 http://a.test/",
        "accept http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://a.test/",
        "created http://b.test/              -> show http://b.test/",
        "succeed http://b.test/              -> read title",
        "title read B                        -> title \"B\" | status 0 http://b.test/ | page loaded",
        "commit http://b.test/#part          -> show http://b.test/#part",
        "commit http://b.test/               -> show http://b.test/",
        "check                               -> state 0, shows http://b.test/",
    };
    // A load event from another address does not end the load, and nothing has been shown.
    QTest::newRow("the load event of another document is not the page's") << QStringList{
        "accept http://b.test/",
        "commit http://b.test/               -> load begun | status 1 http://b.test/ | page data replaced | status 3 http://b.test/",
        "onload http://c.test/",
        "check                               -> state 3, shows nothing",
    };

    // The title read at the end.
    QTest::newRow("an engine's verdict replaces an end still reading its title") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "succeed http://b.test/              -> read title",
        "error page http://b.test/           -> page data replaced | status 5 http://a.test/ | show status page http://b.test/",
        "title read B",
        "check                               -> state 5, shows http://b.test/",
    };
    // The answer is for b.test's title request, but c.test's load has begun since, so it is
    // dropped and the state stays 1.
    QTest::newRow("the title of an earlier load is dropped") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "succeed http://b.test/              -> read title",
        "write http://c.test/                -> engine load http://c.test/",
        "start http://c.test/                -> load begun | status 1 http://c.test/",
        "title read B",
        "check                               -> state 1, shows http://a.test/",
    };
    // An answer for a.test's earlier request is dropped, leaving b.test's end still waiting in
    // state 3.
    QTest::newRow("an answer for the load before is dropped") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "succeed http://b.test/              -> read title",
        "earlier title read A",
        "check                               -> state 3, shows http://a.test/",
    };
    // An unreadable title emits no title line but still shows the page and ends the load.
    QTest::newRow("a title that cannot be read leaves the title") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "succeed http://b.test/              -> read title",
        "title unreadable                    -> show http://b.test/ | status 0 http://b.test/ | page loaded",
    };
    // The renderer going away ends the pending load without a title; the later answer is ignored.
    QTest::newRow("the renderer gone while the title is read") << shown + QStringList{
        "write http://b.test/                -> engine load http://b.test/",
        "start http://b.test/                -> load begun | status 1 http://b.test/",
        "commit http://b.test/               -> page data replaced | status 3 http://b.test/",
        "created http://b.test/              -> show http://b.test/",
        "succeed http://b.test/              -> read title",
        "renderer gone                       -> status 0 http://b.test/ | page loaded",
        "title read B",
    };
    // With no end pending, the renderer going away emits nothing.
    QTest::newRow("the renderer gone with no end pending") << shown + QStringList{
        "renderer gone",
    };
    // An engine title that is the address without its scheme is taken as no title and emitted as
    // empty.
    QTest::newRow("the engine's title after the end") << shown + QStringList{
        "engine title Later                  -> title \"Later\"",
        "engine title a.test/                -> title \"\"",
    };

    // A stop is passed to the engine even when idle, and the state stays 0.
    QTest::newRow("a stop with nothing to stop") << shown + QStringList{
        "stop                                -> engine stop",
        "check                               -> state 0, shows http://a.test/",
    };
    // Requests and progress while idle emit nothing.
    QTest::newRow("requests while idle leave the state alone") << shown + QStringList{
        "main request",
        "image request",
        "frame request",
        "progress 50",
        "check                               -> state 0, shows http://a.test/",
    };
}
// clang-format on

void LoadTrackerTest::sequence()
{
    // One Engine for all steps of a row, so each step sees the state left by those before it.
    QFETCH(QStringList, steps);
    Engine engine;
    QStringList done;
    QStringList expected;
    for (const QString &step : steps) {
        // The event is the part before " -> ", with the alignment spaces collapsed.
        const QString event = step.section(QLatin1String(" -> "), 0, 0).simplified();
        // Collapsing whitespace lets the expected lines be padded into columns.
        expected << step.simplified();
        // Cleared per step so each step's line holds only what its own event emitted.
        engine.log.clear();
        engine.run(event);
        // A step with nothing after " -> " therefore asserts that its event emitted nothing.
        done << (engine.log.isEmpty()
                     ? event
                     : event + QLatin1String(" -> ") + engine.log.join(QLatin1String(" | ")));
    }
    // The whole lists are compared at once, so a failure shows the steps as run next to the steps
    // expected.
    QCOMPARE(done, expected);
}

// clang-format off
void LoadTrackerTest::placeholderTitles_data()
{
    // The page address, the title the engine gives, and the title the tracker is expected to keep.
    QTest::addColumn<QString>("pageUrl");
    QTest::addColumn<QString>("engineTitle");
    QTest::addColumn<QString>("expected"); // the title the view gives
    QTest::newRow("a title")                 << "http://a.test/page"       << "Page"               << "Page";
    QTest::newRow("none")                    << "http://a.test/page"       << ""                   << "";
    // A title that is the page's address, with or without the scheme, is dropped.
    QTest::newRow("the whole address")       << "http://a.test/page"       << "http://a.test/page" << "";
    QTest::newRow("the address, no scheme")  << "http://a.test/page"       << "a.test/page"        << "";
    // The host alone and a web page's file name are kept as titles.
    QTest::newRow("the host alone is a title") << "http://a.test/"         << "a.test"             << "a.test";
    // A local file's name is dropped, as is an address with no scheme separator such as
    // "about:blank".
    QTest::newRow("a local file's name")     << "file:///tmp/notes.html"   << "notes.html"         << "";
    QTest::newRow("a web page's file name is a title")
                                             << "http://a.test/notes.html" << "notes.html"         << "notes.html";
    QTest::newRow("an address with no scheme separator")
                                             << "about:blank"              << "about:blank"        << "";
}
// clang-format on

void LoadTrackerTest::placeholderTitles()
{
    QFETCH(QString, pageUrl);
    QFETCH(QString, engineTitle);
    QFETCH(QString, expected);
    LoadTracker tracker;
    // A real title is set first, so an empty expected result shows the title was cleared, not just
    // never set.
    tracker.engineTitleChanged(QStringLiteral("Before"), QUrl(pageUrl));
    tracker.engineTitleChanged(engineTitle, QUrl(pageUrl));
    QCOMPARE(tracker.title(), expected);
}

// The tracker needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(LoadTrackerTest)
#include "tst_loadtracker.moc"
