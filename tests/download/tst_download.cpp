/*
 * Unit tests that drive a Download against a scripted web view, scripted questions and default
 * settings, moving it forward by calling tick() by hand rather than waiting on its timer
 * (timerTicks is the one exception). Each test builds a fresh Fixture, whose spies record
 * closeWanted and statusChanged from the moment the download is constructed. The usual path runs
 * as follows: start() writes the proxy settings and the address to the view, receive() puts the
 * view in LoadText, a tick asks the save question once, and a tick after LoadIdle writes the
 * view's content to the chosen file, shows the completion message and asks to close. The failure,
 * cancellation and exit paths are checked for the status, questions, stops and closes they leave
 * behind.
 */
#include "Download.h"
#include "LoadState.h"
#include "ScriptedQuestions.h"
#include "ScriptedWebView.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
// The tests expect the last path segment of this address, setup.zip, to become the download name.
const QString Address = QStringLiteral("http://files.test/pub/setup.zip");

// Questions whose save dialog lets the test act while it is open, as the tick would during
// the dialog's own event loop.
class DialogQuestions : public ScriptedQuestions
{
public:
    // Runs each time the save dialog is asked, before the scripted answer is returned; when empty,
    // saveFile behaves as plain ScriptedQuestions does.
    std::function<void()> whileSaveOpen;
    QString saveFile(const QString &title, const QString &proposedPath,
                     const QString &filter) override
    {
        if (whileSaveOpen)
            whileSaveOpen();
        return ScriptedQuestions::saveFile(title, proposedPath, filter);
    }
};

// Counts the recorded questions of the given kind, and when title is non-empty only those that
// also have that title; each match adds the bool as 0 or 1. Example: two "Download Complete"
// messages and one saveFile give 2 for ("message", "Download Complete").
int countAsked(const ScriptedQuestions &questions, const QString &kind, const QString &title = {})
{
    int n = 0;
    for (const ScriptedQuestions::Asked &asked : questions.asked())
        n += asked.kind == kind && (title.isEmpty() || asked.title == title);
    return n;
}
} // namespace

class tst_Download : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        Settings settings;
        DialogQuestions questions;
        ScriptedWebView view;
        // Declared after settings, questions and view, so those exist before the Download that
        // refers to them is built, since members are constructed in declaration order.
        Download download{view, settings, questions};
        // Connected as soon as the download exists, so the spies count every signal emitted during
        // the test.
        QSignalSpy closes{&download, &Download::closeWanted};
        QSignalSpy statuses{&download, &Download::statusChanged};

        // The transfer view shows the address it fetches and starts receiving.
        void receive(const QString &address = Address)
        {
            // The view first reports the address as arrived and then the receiving state, so the
            // next tick sees a transfer in progress.
            view.arrive(address);
            view.setLoadState(LoadText);
        }
        int successMessages() const
        {
            return countAsked(questions, QStringLiteral("message"),
                              QStringLiteral("Download Complete"));
        }
    };

private Q_SLOTS:
    // The proxy fields must reach the view before the start and page addresses, as the expected
    // write log fixes. The port text " 3128 (http)" must come out as the number 3128.
    void startWritesProxyThenAddress()
    {
        Fixture f;
        f.settings.ProxyServer = QStringLiteral("proxy.test");
        f.settings.ProxyPort = QStringLiteral(" 3128 (http)");
        f.settings.ProxyUser = QStringLiteral("ann");
        f.settings.ProxyPassword = QStringLiteral("secret");
        f.download.start(Address);

        QCOMPARE(f.view.writeLog, QStringList({"ProxyServer", "ProxyPort", "ProxyUserName",
                                               "ProxyPassword", "StartURL", "PageURL"}));
        QCOMPARE(f.view.ProxyServer(), QStringLiteral("proxy.test"));
        QCOMPARE(f.view.ProxyPort(), 3128);
        QCOMPARE(f.view.ProxyUserName(), QStringLiteral("ann"));
        QCOMPARE(f.view.ProxyPassword(), QStringLiteral("secret"));
        QCOMPARE(f.view.StartURL(), Address);
        QCOMPARE(f.view.pageUrlWrites, QStringList{Address});
        // After start() the download is ticking, but its status stays "Idle." until a tick reads
        // the view.
        QVERIFY(f.download.ticking());
        QCOMPARE(f.download.status(), QStringLiteral("Idle."));
    }

    void addressTheViewCannotFetchFails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("refused by the view") << QStringLiteral("bad://");
        QTest::newRow("empty") << QString();
    }
    // Each row's address must fail inside start() itself: the status becomes "Download failed.",
    // ticking never begins and no question is asked.
    void addressTheViewCannotFetchFails()
    {
        QFETCH(QString, address);
        Fixture f;
        // Only the first row's address is listed as refused; the empty row must fail without being
        // listed.
        f.view.unloadableUrls.append(QStringLiteral("bad://"));
        f.download.start(address);
        QCOMPARE(f.download.status(), QStringLiteral("Download failed."));
        QVERIFY(!f.download.ticking());
        QVERIFY(f.questions.asked().isEmpty());
    }

    void statusPerState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("status");
        QTest::newRow("connecting") << int(LoadConnecting) << "Connecting to host...";
        QTest::newRow("waiting") << int(LoadWaiting) << "Waiting for response...";
        QTest::newRow("failed") << int(LoadFailed) << "Download failed.";
    }
    // Each state is ticked twice, yet statusChanged must fire once, because the text is emitted
    // only when it changes. Even LoadFailed leaves the download ticking with no close request.
    void statusPerState()
    {
        QFETCH(int, state);
        QFETCH(QString, status);
        Fixture f;
        f.download.start(Address);
        f.view.setLoadState(state);
        f.download.tick();
        f.download.tick();
        QCOMPARE(f.download.status(), status);
        // The same status is not written again.
        QCOMPARE(f.statuses.count(), 1);
        QCOMPARE(f.statuses.first().first().toString(), status);
        QVERIFY(f.questions.asked().isEmpty());
        // The window goes on following the view, even after a failure.
        QVERIFY(f.download.ticking());
        QCOMPARE(f.closes.count(), 0);
    }

    void receivingAsksOnceWithProposedPath_data()
    {
        QTest::addColumn<QString>("downloadDir");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        const QString folder = QDir::tempPath() + QStringLiteral("/incoming");
        QTest::newRow("folder without trailing separator")
            << folder << Address << "setup.zip" << folder + "/setup.zip";
        QTest::newRow("folder with trailing separator")
            << folder + "/" << Address << "setup.zip" << folder + "/setup.zip";
        QTest::newRow("no download folder") << QString() << Address << "setup.zip"
                                            << "setup.zip";
        QTest::newRow("address ending in a separator") << folder << "http://files.test/pub/"
                                                       << "" << folder + "/";
        QTest::newRow("backslash address") << QString() << "\\\\server\\share\\tools.tar.gz"
                                           << "tools.tar.gz"
                                           << "tools.tar.gz";
        QTest::newRow("address without separator") << QString() << "setup.zip"
                                                   << "setup.zip"
                                                   << "setup.zip";
    }
    void receivingAsksOnceWithProposedPath()
    {
        QFETCH(QString, downloadDir);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        Fixture f;
        f.settings.DownloadDir = downloadDir;
        // The scripted answer, not the proposed path, becomes the download's fileName.
        f.questions.answerFile(QDir::tempPath() + QStringLiteral("/chosen.bin"));
        f.download.start(address);
        f.receive(address);
        // Three ticks in the same LoadText state check that the save question is not asked again
        // once saveAsked is set.
        f.download.tick();
        f.download.tick();
        f.download.tick();

        QCOMPARE(f.questions.asked().size(), 1);
        QCOMPARE(f.questions.last().kind, QStringLiteral("saveFile"));
        QCOMPARE(f.questions.last().title, QStringLiteral("Save As"));
        QCOMPARE(f.questions.last().text, proposed);
        QCOMPARE(f.download.downloadName(), name);
        QVERIFY(f.download.saveAsked());
        QCOMPARE(f.download.fileName(), QDir::tempPath() + QStringLiteral("/chosen.bin"));
        QVERIFY(f.download.ticking());
    }

    // A file a page sends: the transfer is handed over, never fetched again, and the name
    // the page or server gave is the one offered, kept inside the download folder.
    void receivedFileOffersSuggestedName_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("name");
        const QString post = QStringLiteral("http://files.test/export");
        // Rows: a server's name is used as is; an empty or blank name falls back to the address's
        // last segment; folder parts split by '/' or '\\' are dropped down to the final segment;
        // ".." also falls back to the address's name; control characters are removed, so
        // "a\nb\tc.txt" becomes "abc.txt"; a blob address still uses the page's name.
        QTest::newRow("server's attachment name") << post << "report 2024.csv"
                                                  << "report 2024.csv";
        QTest::newRow("no name: the address's") << Address << ""
                                                << "setup.zip";
        QTest::newRow("blank name: the address's") << Address << "  "
                                                   << "setup.zip";
        QTest::newRow("name with folders") << post << "../../etc/passwd"
                                           << "passwd";
        QTest::newRow("name with backslashes") << post << "..\\..\\boot.ini"
                                               << "boot.ini";
        QTest::newRow("a folder's name") << Address << ".."
                                         << "setup.zip";
        QTest::newRow("control characters") << post << "a\nb\tc.txt"
                                            << "abc.txt";
        QTest::newRow("blob address, page's name")
            << "blob:http://files.test/5b0c8d2e-1f3a-4c1e-9c57-0b1f0e9b2a11"
            << "notes.txt"
            << "notes.txt";
    }
    void receivedFileOffersSuggestedName()
    {
        QFETCH(QString, address);
        QFETCH(QString, suggested);
        QFETCH(QString, name);
        Fixture f;
        const QString folder = QDir::tempPath() + QStringLiteral("/incoming");
        f.settings.DownloadDir = folder;
        f.questions.answerFile(QDir::tempPath() + QStringLiteral("/chosen.bin"));
        int handOvers = 0;
        // The hand-over callback must be called once, with the fixture's own view. Its true return
        // means the view took the transfer, so only StartURL is written and no page URL is set.
        f.download.receive(address, suggested, [&](WebView &view) {
            ++handOvers;
            return &view == &f.view;
        });
        QCOMPARE(handOvers, 1);
        QVERIFY(f.view.pageUrlWrites.isEmpty());
        QCOMPARE(f.view.StartURL(), address);
        QVERIFY(f.download.ticking());
        f.receive(address);
        f.download.tick();

        QCOMPARE(f.questions.last().kind, QStringLiteral("saveFile"));
        // The offered path is always the folder plus "/" plus the cleaned name, for example
        // ".../incoming/passwd" for "../../etc/passwd".
        QCOMPARE(f.questions.last().text, folder + "/" + name);
        QCOMPARE(f.download.downloadName(), name);
    }

    void refusedHandOverFails()
    {
        Fixture f;
        // A hand-over that returns false fails just as an unfetchable address does: "Download
        // failed.", no ticking, no question.
        f.download.receive(Address, QStringLiteral("setup.zip"), [](WebView &) { return false; });
        QCOMPARE(f.download.status(), QStringLiteral("Download failed."));
        QVERIFY(!f.download.ticking());
        QVERIFY(f.questions.asked().isEmpty());
    }

    void tickDuringSaveDialogDoesNotAskAgain()
    {
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.zip"));
        f.questions.answerFile(path);
        f.view.content = "payload";
        // The transfer completes while the dialog is open.
        f.questions.whileSaveOpen = [&f] {
            f.download.tick();
            f.view.setLoadState(LoadIdle);
            f.download.tick();
        };
        f.download.start(Address);
        f.receive();
        // This tick opens the dialog; when it returns, the file is still unwritten and no success
        // message has been shown.
        f.download.tick();
        QCOMPARE(countAsked(f.questions, QStringLiteral("saveFile")), 1);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(f.successMessages(), 0);

        f.questions.whileSaveOpen = nullptr;
        // The first tick after the dialog has closed sees the idle view together with a chosen
        // path, so it writes the file and shows the success message once.
        f.download.tick();
        QCOMPARE(countAsked(f.questions, QStringLiteral("saveFile")), 1);
        QVERIFY(QFile::exists(path));
        QCOMPARE(f.successMessages(), 1);
    }

    // While receiving, the status reads "<bytes> bytes of <name> downloaded...", where the byte
    // count is the size of the view's content at that tick: 20480, then 65536.
    void progressLine()
    {
        Fixture f;
        f.questions.answerFile(QDir::tempPath() + QStringLiteral("/setup.zip"));
        f.download.start(Address);
        f.receive();
        f.view.content = QByteArray(20480, 'x');
        f.download.tick();
        QCOMPARE(f.download.status(), QStringLiteral("20480 bytes of setup.zip downloaded..."));
        f.view.content = QByteArray(65536, 'x');
        f.download.tick();
        QCOMPARE(f.download.status(), QStringLiteral("65536 bytes of setup.zip downloaded..."));
        // The last statusChanged signal carries the current status text.
        QCOMPARE(f.statuses.last().first().toString(), f.download.status());
    }

    void completionSaves_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::newRow("after receiving") << QList<int>{LoadConnecting, LoadText};
        QTest::newRow("failed, then completed") << QList<int>{LoadText, LoadFailed};
        QTest::newRow("finished before the first receiving tick")
            << QList<int>{LoadConnecting, LoadWaiting};
        QTest::newRow("ended at once") << QList<int>{};
    }
    // Whatever state history comes before LoadIdle, the idle tick asks the save question once,
    // writes the content, shows the completion message and asks to close. The histories include
    // LoadFailed after receiving, never reaching LoadText, or no states at all, so saving does not
    // depend on having seen LoadText.
    void completionSaves()
    {
        QFETCH(QList<int>, states);
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.zip"));
        f.questions.answerFile(path);
        f.download.start(Address);
        // Only arrive() is called here, not receive(), so LoadText is set only when a row lists
        // it.
        f.view.arrive(Address);
        for (int state : states) {
            f.view.setLoadState(state);
            f.download.tick();
        }
        // The 20 bytes include an embedded NUL and a CR LF, so the byte-for-byte comparison below
        // checks that the content is written raw, with no text conversion.
        f.view.content = QByteArray("PK\x03\x04 the archive\0\r\n", 20);
        f.view.setLoadState(LoadIdle);
        f.download.tick();

        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), f.view.content);
        QCOMPARE(countAsked(f.questions, QStringLiteral("saveFile")), 1);
        const ScriptedQuestions::Asked done = f.questions.last();
        QCOMPARE(done.kind, QStringLiteral("message"));
        QCOMPARE(done.title, QStringLiteral("Download Complete"));
        QCOMPARE(done.text, QStringLiteral("setup.zip downloaded sucessfully."));
        // The completion message has no icon and a single Ok button.
        QCOMPARE(done.icon, Questions::Icon::None);
        QCOMPARE(done.buttons, Questions::Buttons::Ok);
        QCOMPARE(f.closes.count(), 1);
        QVERIFY(!f.download.ticking());
    }

    void saveFailureWarnsAndStaysOpen()
    {
        Fixture f;
        QTemporaryDir dir;
        // A folder where the file should go cannot be written as a file.
        f.questions.answerFile(dir.path());
        f.download.start(Address);
        f.receive();
        f.download.tick();
        f.view.content = "payload";
        f.view.setLoadState(LoadIdle);
        f.download.tick();

        // On a failed write the status becomes "Download failed." and a warning names the file and
        // the chosen path in native separators. Ticking stops, but the download does not ask to
        // close until exit().
        QCOMPARE(f.download.status(), QStringLiteral("Download failed."));
        QCOMPARE(f.successMessages(), 0);
        const ScriptedQuestions::Asked warning = f.questions.last();
        QCOMPARE(warning.kind, QStringLiteral("message"));
        QCOMPARE(warning.title, QStringLiteral("Download failed"));
        QCOMPARE(warning.icon, Questions::Icon::Warning);
        QVERIFY2(warning.text.contains(QStringLiteral("setup.zip")), qPrintable(warning.text));
        QVERIFY2(warning.text.contains(QDir::toNativeSeparators(dir.path())),
                 qPrintable(warning.text));
        QVERIFY(!f.download.ticking());
        QCOMPARE(f.closes.count(), 0);

        // Exit still closes it.
        f.download.exit();
        QCOMPARE(f.closes.count(), 1);
    }

    void cancelledSaveDialogAbandons_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("while receiving") << int(LoadText);
        QTest::newRow("after the transfer ended") << int(LoadIdle);
    }
    // The script has no file answer, so the save dialog comes back cancelled. That stops the view,
    // asks to close, asks nothing more and writes nothing into the download folder, whether the
    // transfer was still receiving or had already ended.
    void cancelledSaveDialogAbandons()
    {
        QFETCH(int, state);
        Fixture f;
        QTemporaryDir dir;
        f.settings.DownloadDir = dir.path();
        f.view.content = "payload";
        f.download.start(Address);
        f.view.arrive(Address);
        f.view.setLoadState(state);
        f.download.tick(); // the script has no path: the dialog is cancelled
        f.download.tick();

        QCOMPARE(countAsked(f.questions, QStringLiteral("saveFile")), 1);
        QCOMPARE(f.questions.asked().size(), 1);
        QVERIFY(f.view.stops >= 1);
        QCOMPARE(f.closes.count(), 1);
        QVERIFY(!f.download.ticking());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void exitStopsAndSavesNothing_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("while connecting") << false;
        QTest::newRow("after the save was asked") << true;
    }
    // exit() stops the view exactly once and asks to close. A later idle tick must then neither
    // ask nor save, whether or not the save question had already been asked.
    void exitStopsAndSavesNothing()
    {
        QFETCH(bool, asked);
        Fixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.zip"));
        f.questions.answerFile(path);
        f.view.content = "payload";
        f.download.start(Address);
        if (asked) {
            f.receive();
            f.download.tick();
        }
        // The count is taken after the optional save question, so the comparison checks that exit
        // and the later tick add no question.
        const qsizetype questionsBefore = f.questions.asked().size();
        f.download.exit();
        f.view.setLoadState(LoadIdle);
        f.download.tick();

        QCOMPARE(f.view.stops, 1);
        QCOMPARE(f.closes.count(), 1);
        QVERIFY(!f.download.ticking());
        QCOMPARE(f.questions.asked().size(), questionsBefore);
        QVERIFY(!QFile::exists(path));
    }

    // Here the download's own timer drives it: the test only waits up to five seconds for the
    // first statusChanged, which the view's connecting state turns into "Connecting to host...".
    void timerTicks()
    {
        Fixture f;
        f.download.start(Address); // the scripted view is connecting now
        QVERIFY(f.statuses.wait(5000));
        QCOMPARE(f.download.status(), QStringLiteral("Connecting to host..."));
    }
};

QTEST_GUILESS_MAIN(tst_Download)
#include "tst_download.moc"
