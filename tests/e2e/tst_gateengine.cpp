/*
 * Runs the gate end to end on the real engine. A local HttpServer serves a home page, a page under
 * a refused prefix and a zip archive. Each test builds an EngineProgram, writes the gate's list
 * files into its folder and only then calls FrameLoad to open a Multi Style window. Tests wait on
 * WebView and Download signals through QSignalSpy and type addresses with enter. They then check
 * the window's state, the questions the program asked and how often the server was asked for each
 * path.
 */
#include "BrowserWindow.h"
#include "Download.h"
#include "DownloadWindow.h"
#include "EngineProgram.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "TopLevelInput.h"
#include "WebView.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

namespace {
// Upper bound in milliseconds for one spy wait; the loops below may wait several times, each with
// this full limit.
constexpr int Timeout = 20000;

QByteArray archiveBytes()
{
    QByteArray bytes;
    bytes.reserve(300 * 1024);
    quint32 value = 12345;
    // Each step advances a 32-bit linear congruential state, wrapping modulo 2^32, and keeps its
    // top byte. The result is 307200 bytes (300 × 1024) that come out the same on every run, so
    // the saved file can be compared byte for byte.
    while (bytes.size() < 300 * 1024) {
        value = value * 1103515245u + 12345u;
        bytes.append(char(value >> 24));
    }
    return bytes;
}

// Emissions already recorded are checked first, so a page that arrived before the call still
// counts. Otherwise it waits for the next emission and looks again, returning false only when one
// whole wait passes with none.
bool waitForArrival(QSignalSpy &shown, const QString &url)
{
    for (;;) {
        for (const QList<QVariant> &event : std::as_const(shown)) {
            if (event.value(0).toString() == url)
                return true;
        }
        if (!shown.wait(Timeout))
            return false;
    }
}

// The user types address into the window's address box and presses Enter.
bool enter(BrowserWindow &window, const QString &address)
{
    TopLevelInput::showActive(&window);
    TopLevelInput::focus(window.addressBox());
    window.addressBox()->lineEdit()->setText(address);
    TopLevelInput::key(window.addressBox(), Qt::Key_Return);
    // A failure inside the input helpers is recorded but does not leave the caller, so the outcome
    // is returned for the caller's QVERIFY.
    return !QTest::currentTestFailed();
}
} // namespace

// The gate on the real engine: a refused site is never asked for, and a listed file type
// answered Yes is fetched and saved whole by a download window inside the frame.
class GateEngineTest : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls this before the application object exists, which is where process-wide
    // engine setup must happen.
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void blockedPageIsNeverRequested();
    void listedFileIsDownloaded();

private:
    HttpServer m_server;
    const QByteArray m_archive = archiveBytes();
};

void GateEngineTest::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.route("/home.html", HttpResponse::html("<html><title>Home</title>home</html>"));
    m_server.route("/blocked/page.html", HttpResponse::html("<html>refused</html>"));
    // Half the file, then a pause longer than the download window's tick.
    HttpResponse archive = HttpResponse::withType("application/zip", m_archive);
    // 153600 of the 307200 bytes go out before the pause, so a progress status line is sent
    // mid-transfer.
    archive.pauseAfter = m_archive.size() / 2;
    archive.pauseMs = 700;
    m_server.route("/files/setup.zip", archive);
}

void GateEngineTest::blockedPageIsNeverRequested()
{
    EngineProgram p("Multi Style", m_server.address("/home.html"));
    // Written before FrameLoad, which reads the folder, so the /blocked/ prefix is already refused
    // when the window opens.
    TestFiles::writeLines(p.folder, "antisite2.inf", {m_server.address("/blocked/")});
    p.frame.FrameLoad();
    BrowserWindow *window = p.frame.multiWindows().value(0);
    QVERIFY(window);
    QSignalSpy shown(&window->view(), &WebView::PageShowing);
    QVERIFY(waitForArrival(shown, m_server.address("/home.html")));

    QSignalSpy examined(&window->view(), &WebView::BeforeNavigate);
    QVERIFY(enter(*window, m_server.address("/blocked/page.html")));
    // Each BeforeNavigate is a chance for the window to flag the site; the loop fails if a full
    // timeout passes with no navigation examined.
    while (!window->SiteBlocked)
        QVERIFY(examined.wait(Timeout));
    QVERIFY(window->blockedPicture()->isVisibleTo(window));
    // Give the engine time to ask, had it been let through: load a page after it.
    window->blockedPictureClicked();
    // Cleared so the later wait matches only the page loaded after the refusal, not the earlier
    // home page.
    shown.clear();
    QVERIFY(enter(*window, m_server.address("/home.html?after")));
    QVERIFY(waitForArrival(shown, m_server.address("/home.html?after")));
    // The later page loading shows the engine kept working, so a count of zero means the refused
    // page was never fetched, not merely not yet.
    QCOMPARE(m_server.count("/blocked/page.html"), 0);
    QCOMPARE(window->view().PageURL(), m_server.address("/home.html?after"));
}

void GateEngineTest::listedFileIsDownloaded()
{
    EngineProgram p("Multi Style", m_server.address("/home.html"));
    // An empty refusal list blocks nothing, and .zip is the one extension listed as a download
    // type.
    TestFiles::writeLines(p.folder, "antisite2.inf", {});
    TestFiles::writeLines(p.folder, "downloadext.qzb", {".zip"});
    const QString target = p.folder + "/saved-setup.zip";
    // Answers are consumed in the order the program asks, so they are queued before FrameLoad as
    // Yes, target path, Ok.
    p.questions.answerMessage(Questions::Answer::Yes); // Save to disk?
    p.questions.answerFile(target);                    // the save dialog
    p.questions.answerMessage(Questions::Answer::Ok);  // Download Complete
    p.frame.FrameLoad();
    BrowserWindow *window = p.frame.multiWindows().value(0);
    QVERIFY(window);
    QSignalSpy shown(&window->view(), &WebView::PageShowing);
    QVERIFY(waitForArrival(shown, m_server.address("/home.html")));

    QSignalSpy examined(&window->view(), &WebView::BeforeNavigate);
    QVERIFY(enter(*window, m_server.address("/files/setup.zip")));
    QList<DownloadWindow *> downloads;
    // The download window becomes a child of the MDI area; after each navigation the view
    // examines, the area is searched again.
    while ((downloads = p.frame.mdiArea()->findChildren<DownloadWindow *>()).isEmpty())
        QVERIFY(examined.wait(Timeout));
    QCOMPARE(downloads.size(), 1);
    // Attached before the wait, so status lines sent during the 700 ms pause are recorded.
    QSignalSpy status(&downloads.first()->download(), &Download::statusChanged);
    QSignalSpy closing(&downloads.first()->download(), &Download::closeWanted);
    QVERIFY(closing.wait(Timeout));

    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == m_archive);
    bool progressSeen = false;
    for (const QList<QVariant> &text : std::as_const(status))
        progressSeen |= text.value(0).toString().endsWith(" bytes of setup.zip downloaded...");
    QVERIFY(progressSeen);
    QCOMPARE(p.questions.last().title, "Download Complete");
    QCOMPARE(p.questions.last().text, "setup.zip downloaded sucessfully.");
    // The browser window never showed the file.
    QCOMPARE(window->view().PageURL(), m_server.address("/home.html"));
}

QTEST_MAIN(GateEngineTest)
#include "tst_gateengine.moc"
