// The download window on the real engine against a local server: the transfer, the save
// question, the progress line and the file written.

#include "BrowserEngine.h"
#include "Download.h"
#include "DownloadWindow.h"
#include "EngineTestSupport.h"
#include "HttpServer.h"
#include "LoadState.h"
#include "ScriptedQuestions.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace EngineTest;

namespace {
// Milliseconds allowed for each wait in this file, passed to QSignalSpy::wait, so a step that
// never happens fails the test instead of hanging it.
constexpr int Timeout = 20000;
// The one route each test serves; open() builds the window's address from it, and its last part,
// file.zip, is the name the status lines and questions are expected to mention.
const QByteArray FilePath = "/pub/file.zip";

// An archive-looking file of about 300 KB that no text transformation leaves alone.
QByteArray archiveBytes()
{
    // 300 * 1024 + 16 = 307216 bytes, a multiple of four, so fillRange below writes all 76804
    // words and leaves no uninitialized byte.
    QByteArray bytes(300 * 1024 + 16, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every call, so a test can compare the saved file with
    // the exact content it served.
    QRandomGenerator random(1234);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    // Overwrites only the first four random bytes with a fixed signature so the content begins
    // like an archive; the size is unchanged.
    bytes.replace(0, 4, "PK\x03\x04");
    return bytes;
}

// The first argument of each recorded emission as text, in order; with a Download::statusChanged
// spy this is the list of status lines shown so far.
QStringList texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out.append(args.first().toString());
    return out;
}

// Counts exactly matching titles, so a test can tell a question asked once from one asked twice or
// not at all.
int countTitled(const ScriptedQuestions &questions, const QString &title)
{
    int n = 0;
    for (const ScriptedQuestions::Asked &asked : questions.asked())
        n += asked.title == title;
    return n;
}

// Succeeds if the status was emitted at any time since the spy was made, even before this call;
// fails only when a whole Timeout passes with no new emission.
bool waitForStatus(QSignalSpy &statuses, const QString &status)
{
    while (!texts(statuses).contains(status)) {
        if (!statuses.wait(Timeout))
            return false;
    }
    return true;
}
} // namespace

class DownloadTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { prepareProcess(); }

private Q_SLOTS:
    // One engine serves every test here and is built with the same questions object the windows
    // answer from.
    void initTestCase() { m_engine = std::make_unique<BrowserEngine>(newFolder(), m_questions); }
    void init()
    {
        m_server = std::make_unique<HttpServer>();
        QVERIFY(m_server->listen());
        m_questions.clear();
        // emplace() drops the previous test's folder and makes a new empty one, so the folder
        // checks at the end of each test see only that test's files.
        QVERIFY(m_dir.emplace().isValid());
    }
    void cleanup()
    {
        // The window may already have deleted itself; the QPointer is then null and this delete
        // does nothing.
        delete m_window;
        m_server.reset();
        m_dir.reset();
    }
    void cleanupTestCase() { m_engine.reset(); }

    void savesTheServedFile()
    {
        const QByteArray served = archiveBytes();
        HttpResponse response = HttpResponse::withType("application/zip", served);
        // A local transfer would end within one tick; a pause mid-body lets the ticks see it
        // receiving.
        response.pauseAfter = 100 * 1024;
        // With pauseAfter, 102400 of the 307216 bytes are sent, then a one-second pause before the
        // rest.
        response.pauseMs = 1000;
        m_server->route(FilePath, response);
        const QString path = m_dir->filePath(QStringLiteral("saved.zip"));
        m_questions.answerFile(path);

        open();
        // Made after open() returns, so it records only later statuses; the pause mid-body keeps
        // the progress lines after that point.
        QSignalSpy statuses(&m_window->download(), &Download::statusChanged);
        QSignalSpy destroyed(m_window.data(), &QObject::destroyed);
        // The test waits for the window's destruction; the file must be complete on disk by then.
        QVERIFY(destroyed.wait(Timeout));

        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll() == served);
        // Matches progress lines such as "102400 bytes of file.zip downloaded..." and not the
        // final status.
        static const QRegularExpression progress(
            QStringLiteral("^\\d+ bytes of file\\.zip downloaded\\.\\.\\.$"));
        QVERIFY2(!texts(statuses).filter(progress).isEmpty(),
                 qPrintable(texts(statuses).join(QLatin1String(" | "))));
        QCOMPARE(countTitled(m_questions, QStringLiteral("Save As")), 1);
        QCOMPARE(m_questions.last().title, QStringLiteral("Download Complete"));
        QCOMPARE(m_questions.last().text, QStringLiteral("file.zip downloaded sucessfully."));
    }

    void saveToFolderFails()
    {
        m_server->route(FilePath, HttpResponse::withType("application/zip", archiveBytes()));
        // A folder where the file should go cannot be written as a file.
        m_questions.answerFile(m_dir->path());

        open();
        QSignalSpy statuses(&m_window->download(), &Download::statusChanged);
        // Only a folder path was given as the answer, so the saving step, not the transfer, is
        // expected to fail.
        QVERIFY(waitForStatus(statuses, QStringLiteral("Download failed.")));

        // The transfer itself completed; saving it is what failed.
        QCOMPARE(m_window->view().LoadState(), int(LoadIdle));
        QCOMPARE(countTitled(m_questions, QStringLiteral("Download Complete")), 0);
        QCOMPARE(m_questions.last().title, QStringLiteral("Download failed"));
        // After a failure the window stays open, unlike after a successful save.
        QVERIFY(m_window);
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    void failedTransfer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("not found") << 404 << QByteArray();
        // The body breaks off as the engine reads it: it cannot be decoded.
        QTest::newRow("body broken mid-transfer") << 200 << QByteArray("gzip");
    }
    void failedTransfer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, encoding);
        HttpResponse response = HttpResponse::withType("application/zip", archiveBytes());
        response.status = status;
        if (!encoding.isEmpty())
            response.header("Content-Encoding", encoding);
        m_server->route(FilePath, response);
        m_questions.answerFile(m_dir->filePath(QStringLiteral("saved.zip")));

        open();
        QSignalSpy statuses(&m_window->download(), &Download::statusChanged);
        QVERIFY(waitForStatus(statuses, QStringLiteral("Download failed.")));

        // Here, unlike the failed save, the load itself ends in LoadFailed.
        QCOMPARE(m_window->view().LoadState(), int(LoadFailed));
        QCOMPARE(countTitled(m_questions, QStringLiteral("Download Complete")), 0);
        QVERIFY(m_window);
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    // The server holds the request unanswered, so the window is closed while it is still
    // connecting; nothing may be asked and nothing written.
    void exitWhileTheServerHolds()
    {
        m_server->route(FilePath, HttpResponse::withType("application/zip", archiveBytes()));
        m_server->hold(FilePath);
        m_questions.answerFile(m_dir->filePath(QStringLiteral("saved.zip")));

        open();
        QSignalSpy received(m_server.get(), &HttpServer::requestReceived);
        // Waits until the request has reached the server, so the window is known to be
        // mid-connection when the button is clicked.
        QVERIFY(received.wait(Timeout));
        QCOMPARE(m_window->view().LoadState(), int(LoadConnecting));
        m_window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        // Closed from outside any event loop, the window's deletion waits for this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
        // Released only after the window is gone; the checks below then show it led to no question
        // and no file.
        m_server->release(FilePath);

        QVERIFY(m_questions.asked().isEmpty());
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

private:
    // The window takes the shared engine, settings and questions; since it can delete itself,
    // m_window is a QPointer that turns null when that happens.
    void open()
    {
        m_window = new DownloadWindow(*m_engine, m_settings, m_questions,
                                      m_server->address(QString::fromLatin1(FilePath)));
        m_window->show();
    }

    Settings m_settings;
    ScriptedQuestions m_questions;
    std::unique_ptr<BrowserEngine> m_engine;
    std::unique_ptr<HttpServer> m_server;
    std::optional<QTemporaryDir> m_dir;
    QPointer<DownloadWindow> m_window;
};

QTEST_MAIN(DownloadTest)
#include "tst_download.moc"
