// Files a page sends, on the real engine: whatever the engine turns into a download on a
// browser window's page is offered with "Save to disk?", and Yes hands the transfer itself to
// a download window of the right kind, which saves it byte for byte under the name the page
// or server proposed.

#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "Download.h"
#include "DownloadWindow.h"
#include "DownloadWindows.h"
#include "EngineProgram.h"
#include "EngineWebView.h"
#include "HttpServer.h"
#include "LoadState.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "PagePointer.h"
#include "WindowDriving.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

// Lets WindowKind be used as a QTest data column type and read back with QFETCH.
Q_DECLARE_METATYPE(WindowKind)

namespace {
constexpr int Timeout = 20000;
// Body and form margins are zero and each anchor is a 60-pixel block, so this point lands on the
// page's link. On the form page, the form before the link holds only a hidden field.
constexpr QPoint Link(40, 30);

// Bytes no text handling leaves alone.
QByteArray fileBytes(quint32 seed, int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    quint32 value = seed;
    // A linear congruential step keeping the top byte of each state, so different seeds give
    // distinct files that come out the same on every run.
    while (bytes.size() < size) {
        value = value * 1103515245u + 12345u;
        bytes.append(char(value >> 24));
    }
    return bytes;
}

// What the page's script builds into a blob: 0, 1, ..., 255, over and over.
QByteArray countingBytes(int size)
{
    // Zero-filling is skipped because every byte is written below. For 64 × 1024 bytes this gives
    // 256 full rounds, with index 256 wrapping back to 0.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i & 255);
    return bytes;
}

QByteArray page(const QByteArray &body)
{
    // Every page shares this layout, so the fixed Link point hits its link;
    // PagePointer::ClickCounter is appended after the body.
    return "<html><head><title>Files</title><style>body{margin:0} form{margin:0}"
           "a{display:block;height:60px}</style></head><body>" +
           body + PagePointer::ClickCounter + "</body></html>";
}

int timesAsked(const ScriptedQuestions &questions, const QString &kind, const QString &title)
{
    int n = 0;
    // Adds one for each recorded question whose kind and title both match, the bool converting to
    // 0 or 1.
    for (const ScriptedQuestions::Asked &asked : questions.asked())
        n += asked.kind == kind && asked.title == title;
    return n;
}

} // namespace

class IncomingDownloadsTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    // Request counts start at zero for each row, so count(servedPath) == 1 refers to that row
    // alone.
    void init() { m_server.clearRequests(); }
    // Download windows outside the frame are deleted, so the next row's ownWindows() starts empty.
    void cleanup() { qDeleteAll(DownloadWindows::ownWindows()); }
    void fileFromPage_data();
    void fileFromPage();
    void newWindowForAFileGoes_data();
    void newWindowForAFileGoes();

private:
    HttpServer m_server;
    // 204800 bytes; the /export route pauses after 102400 of them.
    const QByteArray m_attachment = fileBytes(1, 200 * 1024);
    const QByteArray m_octets = fileBytes(2, 150 * 1024);
    // The carriage return and high bytes would show any change made by handling the file as text.
    const QByteArray m_notes = "plain text the page could show\r\n\x01\x02\xff";
    const QByteArray m_posted = fileBytes(3, 40 * 1024);
    const QByteArray m_blob = countingBytes(64 * 1024);
    // The length is given explicitly because the embedded zero byte would otherwise end the string
    // after "data bytes", leaving 10 bytes instead of 13.
    const QByteArray m_data = QByteArray("data bytes\x00\x01\xfe", 13);
};

void IncomingDownloadsTest::initTestCase()
{
    QVERIFY(m_server.listen());
    // Half the file, then a pause longer than the download window's tick, so it is seen
    // receiving.
    HttpResponse attachment = HttpResponse::withType("text/plain", m_attachment);
    attachment.header("Content-Disposition", "attachment; filename=\"report.txt\"");
    attachment.pauseAfter = m_attachment.size() / 2;
    attachment.pauseMs = 700;
    m_server.route("/export", attachment);
    m_server.route("/files/data.bin", HttpResponse::withType("application/octet-stream", m_octets));
    m_server.route("/files/notes.txt", HttpResponse::withType("text/plain", m_notes));
    // Only a POST carrying exactly q=42 gets the attachment, so a saved posted.csv shows the form
    // was really submitted with its field.
    m_server.route("/post", [this](const HttpRequest &request) {
        if (request.method != "POST" || request.body != "q=42")
            return HttpResponse::html("<html>not the form</html>");
        HttpResponse answer = HttpResponse::withType("text/csv", m_posted);
        answer.header("Content-Disposition", "attachment; filename=\"posted.csv\"");
        return answer;
    });

    m_server.route("/attachment.html", HttpResponse::html(page("<a href=/export>export</a>")));
    // The same export link opened with target=_blank, used by newWindowForAFileGoes.
    m_server.route("/blank.html",
                   HttpResponse::html(page("<a target=_blank href=/export>export</a>")));
    m_server.route("/octets.html", HttpResponse::html(page("<a href=/files/data.bin>data</a>")));
    m_server.route(
        "/attribute.html",
        HttpResponse::html(page("<a download=chosen.txt href=/files/notes.txt>notes</a>")));
    // The script builds the same 65536 bytes as countingBytes(64 * 1024) and points the link at a
    // blob URL, so no request reaches the server.
    m_server.route("/blob.html",
                   HttpResponse::html(
                       page("<a id=b download=blob-file.bin>blob</a><script>"
                            "const bytes = new Uint8Array(65536).map((_, i) => i & 255);"
                            "document.getElementById('b').href = URL.createObjectURL("
                            "new Blob([bytes], {type: 'application/octet-stream'}));</script>")));
    // The 13 bytes of m_data are inlined as base64 in a data: URL, so this file also never touches
    // the server.
    m_server.route("/data.html",
                   HttpResponse::html(page("<a download=inline.dat href=\"data:application/"
                                           "octet-stream;base64," +
                                           m_data.toBase64() + "\">data</a>")));
    m_server.route("/form.html",
                   HttpResponse::html(page("<form method=post action=/post>"
                                           "<input type=hidden name=q value=42></form>"
                                           "<a href=# onclick=\"document.forms[0].submit();"
                                           " return false\">send</a>")));
}

void IncomingDownloadsTest::fileFromPage_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("pagePath");
    QTest::addColumn<QByteArray>("servedPath"); // empty: made by the page itself
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("save");

    const auto multi = WindowKind::Multi;
    const auto classic = WindowKind::Classic;
    QTest::newRow("attachment") << multi << "/attachment.html" << QByteArray("/export")
                                << "report.txt" << m_attachment << true;
    QTest::newRow("octet-stream") << multi << "/octets.html" << QByteArray("/files/data.bin")
                                  << "data.bin" << m_octets << true;
    QTest::newRow("download attribute, same origin")
        << multi << "/attribute.html" << QByteArray("/files/notes.txt") << "chosen.txt" << m_notes
        << true;
    // Rows with an empty served path skip the request-count checks in fileFromPage.
    QTest::newRow("blob: link") << multi << "/blob.html" << QByteArray() << "blob-file.bin"
                                << m_blob << true;
    QTest::newRow("data: link") << multi << "/data.html" << QByteArray() << "inline.dat" << m_data
                                << true;
    QTest::newRow("POST form answered with an attachment")
        << multi << "/form.html" << QByteArray("/post") << "posted.csv" << m_posted << true;
    QTest::newRow("Classic: attachment") << classic << "/attachment.html" << QByteArray("/export")
                                         << "report.txt" << m_attachment << true;
    QTest::newRow("Classic: blob: link")
        << classic << "/blob.html" << QByteArray() << "blob-file.bin" << m_blob << true;
    QTest::newRow("Classic: POST form")
        << classic << "/form.html" << QByteArray("/post") << "posted.csv" << m_posted << true;
    // Rows answered No expect no download window, no Save As question and no saved file.
    QTest::newRow("No: attachment") << multi << "/attachment.html" << QByteArray("/export")
                                    << "report.txt" << m_attachment << false;
    QTest::newRow("Classic, No: octet-stream")
        << classic << "/octets.html" << QByteArray("/files/data.bin") << "data.bin" << m_octets
        << false;
    QTest::newRow("Classic, No: blob: link")
        << classic << "/blob.html" << QByteArray() << "blob-file.bin" << m_blob << false;
}

void IncomingDownloadsTest::fileFromPage()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, pagePath);
    QFETCH(QByteArray, servedPath);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, save);
    const QString style = kind == WindowKind::Multi ? "Multi Style" : "Classic Style";
    const QString address = m_server.address(pagePath);
    EngineProgram p(style, address);
    const QString target = p.folder + "/saved-" + name;
    // All three answers are queued even for No; the No branch then checks that the save dialog was
    // never asked.
    p.questions.answerMessage(save ? Questions::Answer::Yes : Questions::Answer::No);
    p.questions.answerFile(target);                   // the save dialog
    p.questions.answerMessage(Questions::Answer::Ok); // Download Complete

    BrowserWindow *window = WindowDriving::startShown(p, style, address);
    QVERIFY(window);
    auto &view = WindowDriving::engineView(*window);

    // Set up before the click, so whatever Arrivals reports for it is caught.
    EngineTest::Arrivals arrivals(view);
    QSignalSpy arrived(&arrivals, &EngineTest::Arrivals::arrived);
    QVERIFY(PagePointer::clickLink(view, Link));
    QVERIFY(arrived.wait(Timeout));
    // Exactly one Save to disk? question per file, and for served files exactly one request.
    QCOMPARE(timesAsked(p.questions, "message", "Save to disk?"), 1);
    if (!servedPath.isEmpty())
        QCOMPARE(m_server.count(servedPath), 1);

    const bool multi = kind == WindowKind::Multi;
    if (!save) {
        QVERIFY(DownloadWindows::framed(p.frame).isEmpty());
        QVERIFY(DownloadWindows::ownWindows().isEmpty());
        QCOMPARE(timesAsked(p.questions, "saveFile", "Save As"), 0);
        // The window stays on its page, with nothing left loading.
        QSignalSpy status(&view, &WebView::PageStatusChange);
        // Waits until the view reports idle, so a load left running would not slip past the
        // address check.
        QVERIFY(EngineTest::waitUntil(status, [&] { return view.LoadState() == LoadIdle; }));
        QCOMPARE(view.PageURL(), address);
        QVERIFY(!QFile::exists(target));
        return;
    }

    // Multi Style downloads live inside the frame and Classic ones in their own windows; the next
    // line requires the other list to be empty.
    const QList<DownloadWindow *> downloads =
        multi ? DownloadWindows::framed(p.frame) : DownloadWindows::ownWindows();
    QCOMPARE(downloads.size(), 1);
    QCOMPARE((multi ? DownloadWindows::ownWindows() : DownloadWindows::framed(p.frame)).size(), 0);
    QSignalSpy statuses(&downloads.first()->download(), &Download::statusChanged);
    QSignalSpy closing(&downloads.first()->download(), &Download::closeWanted);
    // closeWanted marks the end of the transfer, after which the saved file is read back.
    QVERIFY(closing.wait(Timeout));

    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == bytes);
    QCOMPARE(timesAsked(p.questions, "saveFile", "Save As"), 1);
    // The save dialog's text must be the proposed name: the Content-Disposition filename, the
    // download attribute or the last path segment, depending on the row.
    for (const ScriptedQuestions::Asked &asked : p.questions.asked()) {
        if (asked.kind == "saveFile")
            QCOMPARE(asked.text, name);
    }
    QCOMPARE(p.questions.last().title, "Download Complete");
    QCOMPARE(p.questions.last().text, name + " downloaded sucessfully.");
    // The transfer was handed over, not fetched again.
    if (!servedPath.isEmpty())
        QCOMPARE(m_server.count(servedPath), 1);
    // Only /export pauses mid-file, so only there is a progress line sure to be sent.
    if (servedPath == "/export") {
        bool progressSeen = false;
        for (const QList<QVariant> &text : std::as_const(statuses))
            progressSeen |=
                text.value(0).toString().endsWith(" bytes of " + name + " downloaded...");
        QVERIFY(progressSeen);
    }
    // The window still shows the page that held the link, so the file never replaced it.
    QCOMPARE(view.PageURL(), address);
}

void IncomingDownloadsTest::newWindowForAFileGoes_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("save");
    QTest::newRow("Multi, Yes") << WindowKind::Multi << true;
    QTest::newRow("Multi, No") << WindowKind::Multi << false;
    QTest::newRow("Classic, Yes") << WindowKind::Classic << true;
    QTest::newRow("Classic, No") << WindowKind::Classic << false;
}

// A link to a new window that turns out to be a file: the file is dealt with as any other,
// and the empty window it opened goes.
void IncomingDownloadsTest::newWindowForAFileGoes()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, save);
    const bool multi = kind == WindowKind::Multi;
    const QString style = multi ? "Multi Style" : "Classic Style";
    const QString address = m_server.address("/blank.html");
    EngineProgram p(style, address);
    const QString target = p.folder + "/saved-report.txt";
    p.questions.answerMessage(save ? Questions::Answer::Yes : Questions::Answer::No);
    p.questions.answerFile(target);
    p.questions.answerMessage(Questions::Answer::Ok);
    // Counts the browser windows of the kind under test, evaluated again at each call.
    const auto windows = [&] {
        return multi ? p.frame.multiWindows().size() : p.frame.classicWindows().size();
    };

    BrowserWindow *window = WindowDriving::startShown(p, style, address);
    QVERIFY(window);
    auto &view = WindowDriving::engineView(*window);

    // The request for /export shows the click went through; the new window may already have opened
    // by then.
    QSignalSpy requested(&m_server, &HttpServer::requestReceived);
    QVERIFY(PagePointer::clickLink(view, Link));
    QVERIFY(EngineTest::waitUntil(requested, [&] { return m_server.count("/export") == 1; }));
    // If the opened window still exists, the test waits for its destruction; if it is already
    // gone, the count check below covers it.
    if (windows() == 2) {
        // The cast gives both arms of the conditional a common pointer type.
        QObject *opened = multi ? static_cast<QObject *>(p.frame.multiWindows().last())
                                : p.frame.classicWindows().last();
        QSignalSpy gone(opened, &QObject::destroyed);
        QVERIFY(gone.wait(Timeout));
    }
    QCOMPARE(windows(), 1);
    QCOMPARE(timesAsked(p.questions, "message", "Save to disk?"), 1);
    // Closing the extra window must not start the program's shutdown.
    QCOMPARE(p.lifetime.isEnding(), false);
    if (!save) {
        QVERIFY(DownloadWindows::framed(p.frame).isEmpty() &&
                DownloadWindows::ownWindows().isEmpty());
        return;
    }
    const QList<DownloadWindow *> downloads =
        multi ? DownloadWindows::framed(p.frame) : DownloadWindows::ownWindows();
    QCOMPARE(downloads.size(), 1);
    // Attached to the single download window's transfer; the wait ends when it asks to close.
    QSignalSpy closing(&downloads.first()->download(), &Download::closeWanted);
    QVERIFY(closing.wait(Timeout));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The same 204800 bytes the /export route served.
    QVERIFY(saved.readAll() == m_attachment);
}

QTEST_MAIN(IncomingDownloadsTest)
#include "tst_incomingdownloads.moc"
