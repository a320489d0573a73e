// Page Properties and the source view on the real engine: what they show is what the page
// really is.
#include "BrowserEngine.h"
#include "EngineTestSupport.h"
#include "EngineWebView.h"
#include "HttpServer.h"
#include "LoadState.h"
#include "PageSource.h"
#include "PropertiesDialog.h"
#include "ScriptedQuestions.h"
#include "TestFiles.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace EngineTest;

namespace {
// A page whose script replaces its own body once loaded: the source is still what was sent.
const QByteArray RewrittenPage =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sent Title</title></head>\n"
    "<body><p id=\"p\">as sent</p><a href=\"/one\">one</a> <a href=\"/two\">two</a>\n"
    "<script>document.body.innerHTML = '<p>rewritten</p>';</script></body></html>\n";
} // namespace

// One engine and one server serve every test; each test makes its own view, which its unique_ptr
// deletes when the test ends.
class PageViewsTest : public QObject
{
    Q_OBJECT
public:
    // Runs before the application object exists, as QTest's hook allows, so engine process setup
    // goes here.
    static void initMain() { prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void propertiesOfLocalPage();
    void sourceIsWhatTheServerSent();
    void sourceOfLocalFileShowsItsLines();
    void sourceIsDecodedAsSent_data();
    void sourceIsDecodedAsSent();
    void unfinishedLoadLeavesShownPage_data();
    void unfinishedLoadLeavesShownPage();

private:
    QString m_folder;
    // Declared before m_engine, which is given it by reference, so the engine is destroyed first.
    ScriptedQuestions m_questions;
    std::unique_ptr<BrowserEngine> m_engine;
    std::unique_ptr<HttpServer> m_server;
};

void PageViewsTest::initTestCase()
{
    // The engine keeps its files in a new folder of its own.
    m_folder = newFolder();
    m_engine = std::make_unique<BrowserEngine>(m_folder, m_questions);
    m_server = std::make_unique<HttpServer>();
    QVERIFY(m_server->listen());
    // The extra header lets the properties checks find this exact response among the headers
    // shown.
    m_server->route("/rewritten.html",
                    HttpResponse::withType("text/html; charset=utf-8", RewrittenPage)
                        .header("X-Velmer-Test", "properties"));
}

void PageViewsTest::cleanupTestCase()
{
    // The server goes first, then the engine, before the test object itself is destroyed.
    m_server.reset();
    m_engine.reset();
}

void PageViewsTest::propertiesOfLocalPage()
{
    // The view is cast to the engine's type and owned here; no parent is given.
    std::unique_ptr<EngineWebView> view(
        static_cast<EngineWebView *>(m_engine->createWebView(nullptr)));
    QVERIFY(load(*view, m_server->url("/rewritten.html")));
    PropertiesDialog dialog(*view);
    const auto text = [&dialog](const char *name) {
        // Looks up each label by object name.
        return dialog.findChild<QLabel *>(name)->text();
    };
    QCOMPARE(text("url"), m_server->address("/rewritten.html"));
    // The title as sent, since the script replaces only the body.
    QCOMPARE(text("titley"), "Sent Title");
    QVERIFY2(text("conttype").startsWith("text/html"), qPrintable(text("conttype")));
    // Bytes received count the response's header too.
    QVERIFY(text("pagsize").endsWith(" bytes."));
    // The number before " bytes." must be at least the page's own length, since header bytes are
    // counted as well.
    QVERIFY2(text("pagsize").section(' ', 0, 0).toLongLong() >= RewrittenPage.size(),
             qPrintable(text("pagsize")));
    // The page's text as it stands, without markup: not the size of its source.
    QCOMPARE(text("texsite"), "9 bytes."); // "rewritten"
    const QString header = dialog.findChild<QPlainTextEdit *>("httpheader")->toPlainText();
    // Compared without case, so the header name matches however it is spelled in the dialog.
    QVERIFY2(header.contains("X-Velmer-Test: properties", Qt::CaseInsensitive), qPrintable(header));
}

void PageViewsTest::sourceIsWhatTheServerSent()
{
    std::unique_ptr<EngineWebView> view(
        static_cast<EngineWebView *>(m_engine->createWebView(nullptr)));
    QVERIFY(load(*view, m_server->url("/rewritten.html")));
    // The page did rewrite itself.
    QCOMPARE(evaluate(view->page(), "document.body.innerText").toString(), "rewritten");
    // The source is exactly the bytes sent, decoded as UTF-8, not the rewritten document.
    QCOMPARE(PageSource::sourceText(*view), QString::fromUtf8(RewrittenPage));
}

void PageViewsTest::sourceOfLocalFileShowsItsLines()
{
    QTemporaryDir folder;
    // The file mixes line endings: a lone \n after the title, then \r\n.
    const QString path = TestFiles::write(folder.path(), "local page.html",
                                          "<html><title>Local</title>\n<body>\r\nline two\r\n"
                                          "</body></html>");
    std::unique_ptr<EngineWebView> view(
        static_cast<EngineWebView *>(m_engine->createWebView(nullptr)));
    QVERIFY(load(*view, QUrl::fromLocalFile(path)));
    // The lone \n and each \r\n stay as in the file, and a \r\n follows the last line, which the
    // file lacks.
    QCOMPARE(PageSource::sourceText(*view),
             "<html><title>Local</title>\n<body>\r\nline two\r\n</body></html>\r\n");
}

void PageViewsTest::sourceIsDecodedAsSent_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("source");
    // The single byte \xe9 is é only in ISO-8859-1, so the charset the header names must be the
    // one used to decode.
    QTest::newRow("charset only in the header") << QByteArray("text/html; charset=iso-8859-1")
                                                << QByteArray("<html><body>caf\xe9</body></html>")
                                                << QString("<html><body>café</body></html>");
    // The header names ISO-8859-1 while the meta says UTF-8; the header wins.
    QTest::newRow("the header's charset beats the page's meta")
        << QByteArray("text/html; charset=\"ISO-8859-1\"")
        << QByteArray("<meta charset=\"utf-8\"><p>caf\xe9</p>")
        << QString("<meta charset=\"utf-8\"><p>café</p>");
    // The byte order mark picks UTF-8 and is dropped from the source text.
    QTest::newRow("byte order mark, no charset in the header")
        << QByteArray("text/html") << QByteArray("\xef\xbb\xbf<p>caf\xc3\xa9</p>")
        << QString("<p>café</p>");
    QTest::newRow("the page's meta alone")
        << QByteArray("text/html") << QByteArray("<meta charset=\"iso-8859-1\"><p>caf\xe9</p>")
        << QString("<meta charset=\"iso-8859-1\"><p>café</p>");
    QTest::newRow("nothing said: UTF-8")
        << QByteArray("text/html") << QByteArray("<p>caf\xc3\xa9</p>") << QString("<p>café</p>");
}

void PageViewsTest::sourceIsDecodedAsSent()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, source);
    // A serial number gives each row a path of its own, so no two rows share a route or an
    // address.
    static int serial = 0;
    const QByteArray path = "/charset-" + QByteArray::number(++serial) + ".html";
    m_server->route(path, HttpResponse::withType(contentType, body));
    std::unique_ptr<EngineWebView> view(
        static_cast<EngineWebView *>(m_engine->createWebView(nullptr)));
    QVERIFY(load(*view, m_server->url(QString::fromLatin1(path))));
    // The bytes kept for the page are exactly the body sent, before any decoding.
    QCOMPARE(view->GetContent({}, 0, body.size()), body);
    QCOMPARE(PageSource::sourceText(*view), source);
}

void PageViewsTest::unfinishedLoadLeavesShownPage_data()
{
    QTest::addColumn<bool>("stop");      // the user stops the load the server holds back
    QTest::addColumn<int>("nextStatus"); // what the server answers otherwise
    QTest::newRow("stopped before any answer") << true << 200;
    QTest::newRow("answered with no content") << false << 204;
}

void PageViewsTest::unfinishedLoadLeavesShownPage()
{
    QFETCH(bool, stop);
    QFETCH(int, nextStatus);
    // Only the held response has a title; the 204 answer has no body.
    HttpResponse next = HttpResponse::html(stop ? QByteArray("<title>Next</title>") : "");
    next.status = nextStatus;
    m_server->route("/next.html", next);
    // The server keeps the request without answering until it is released below.
    if (stop)
        m_server->hold("/next.html");
    std::unique_ptr<EngineWebView> view(
        static_cast<EngineWebView *>(m_engine->createWebView(nullptr)));
    QVERIFY(load(*view, m_server->url("/rewritten.html")));

    // Earlier requests are cleared, so the count below sees only the new load.
    m_server->clearRequests();
    QSignalSpy received(m_server.get(), &HttpServer::requestReceived);
    QSignalSpy status(view.get(), &WebView::PageStatusChange);
    QSignalSpy shown(view.get(), &WebView::PageShowing);
    view->setPageURL(m_server->address("/next.html"));
    // Waits until the server has the request, so a stop hits a load that is under way.
    while (m_server->count("/next.html") == 0)
        QVERIFY(received.wait(20000));
    if (stop)
        view->StopLoading();
    while (view->LoadState() != LoadIdle)
        QVERIFY(status.wait(20000));
    // Released only after the view is idle, so the held answer reaches a load that has already
    // stopped.
    if (stop)
        m_server->release("/next.html");
    // No PageShowing: the rewritten page is still the one on screen.
    QCOMPARE(shown.size(), 0);

    // Save, the source and Page Properties all act on the page still on screen.
    QTemporaryDir folder;
    const QString file = folder.filePath("saved.html");
    // Saving writes the bytes sent for the page still shown, not its rewritten document.
    const SaveResult saved = view->SaveObjectToFile({}, file, false);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), RewrittenPage);
    QCOMPARE(PageSource::sourceText(*view), QString::fromUtf8(RewrittenPage));
    PropertiesDialog dialog(*view);
    QCOMPARE(dialog.findChild<QLabel *>("url")->text(), m_server->address("/rewritten.html"));
    QCOMPARE(dialog.findChild<QLabel *>("titley")->text(), "Sent Title");
    const QString header = dialog.findChild<QPlainTextEdit *>("httpheader")->toPlainText();
    QVERIFY2(header.contains("X-Velmer-Test: properties", Qt::CaseInsensitive), qPrintable(header));
}

QTEST_MAIN(PageViewsTest)
#include "tst_pageviews.moc"
