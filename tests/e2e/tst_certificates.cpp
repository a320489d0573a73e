// Sites whose certificate is not valid, met as a person meets them: the window asks whether
// to go on when going on is possible, and shows why the page was not loaded when it was not.
#include "EngineProgram.h"
#include "HttpServer.h"
#include "ProblemPages.h"
#include "TestCertificates.h"
#include "WindowDriving.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <map>
#include <memory>

namespace {
// A site that tells the engine it is only ever to be reached securely, at 127.0.0.1. (The
// engine's built-in list of such sites is only used by an engine built in the last ten
// weeks, so a name from that list cannot stand in for it.)
const QString Announcing = QStringLiteral("strict.test");

QByteArray page(const QByteArray &title)
{
    return "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
}
} // namespace

class CertificatesTest : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        EngineTest::prepareProcess("MAP " + Announcing.toLatin1() + " 127.0.0.1");
    }

private Q_SLOTS:
    void initTestCase();
    void certificateNotValid_data();
    void certificateNotValid();
    void partsOfAPageAreRefusedUnasked();

private:
    HttpServer *server(const QString &name) { return m_servers.at(name).get(); }

    std::map<QString, std::unique_ptr<HttpServer>> m_servers;
    HttpServer m_plain;
};

void CertificatesTest::initTestCase()
{
    // The engine reads the user's trust store from HOME, once it starts: the test authority
    // is trusted there before any engine exists.
    const QString home = EngineTest::newFolder();
    qputenv("HOME", home.toLocal8Bit());
    TestCertificates made(EngineTest::newFolder());
    QVERIFY2(made.trustAuthority(home), qPrintable(made.error()));

    const QDateTime now = QDateTime::currentDateTimeUtc();
    TestCertificates::Pair pair;
    auto add = [&](const QString &name, bool ok, const QString &urlHost,
                   const QByteArray &strictTransport = {}) {
        QVERIFY2(ok, qPrintable(made.error()));
        auto server = std::make_unique<HttpServer>();
        QVERIFY(server->useTls(pair.certificate, pair.key));
        server->setHost(urlHost);
        HttpResponse response = HttpResponse::html(page(name.toUtf8()));
        if (!strictTransport.isEmpty())
            response.header("Strict-Transport-Security", strictTransport);
        server->route("/page.html", response);
        server->route("/again.html", HttpResponse::html(page("again")));
        QVERIFY(server->listen());
        m_servers[name] = std::move(server);
    };
    const QString local = QStringLiteral("127.0.0.1");
    add("valid", made.issued("valid", local, now.addDays(-1), now.addDays(1), &pair), local);
    add("self-signed", made.selfSigned("self-signed", local, &pair), local);
    add("expired", made.issued("expired", local, now.addDays(-10), now.addDays(-9), &pair), local);
    add("wrong host",
        made.issued("wrong-host", "elsewhere.test", now.addDays(-1), now.addDays(1), &pair), local);
    add("announces", made.issued("announces", Announcing, now.addDays(-1), now.addDays(1), &pair),
        Announcing, "max-age=3600");
    add("announced", made.selfSigned("announced", Announcing, &pair), Announcing);

    QVERIFY(m_plain.listen());
    m_plain.route("/plain.html", HttpResponse::html(page("plain")));
    const QString selfSigned = server("self-signed")->address("");
    m_plain.route("/parts.html", HttpResponse::html("<html><head><title>parts</title></head><body>"
                                                    "<img src=\"" +
                                                    selfSigned.toUtf8() +
                                                    "/picture.png\">"
                                                    "<iframe src=\"" +
                                                    selfSigned.toUtf8() +
                                                    "/page.html\">"
                                                    "</iframe></body></html>"));
}

void CertificatesTest::certificateNotValid_data()
{
    QTest::addColumn<QString>("site");   // the server gone to
    QTest::addColumn<QString>("before"); // a server visited first, or none
    QTest::addColumn<int>("reason");     // the engine's error number; 0 for none
    QTest::addColumn<bool>("asked");     // whether the person is asked
    QTest::addColumn<bool>("goOn");      // the answer
    const bool yes = true, no = false;
    QTest::newRow("valid: shown unasked") << "valid"
                                          << "" << 0 << no << no;
    for (const auto &[site, reason] : {std::pair{"self-signed", -202}, std::pair{"expired", -201},
                                       std::pair{"wrong host", -200}}) {
        QTest::addRow("%s, Yes: the page shows", site) << site << "" << reason << yes << yes;
        QTest::addRow("%s, No: the error page", site) << site << "" << reason << yes << no;
    }
    QTest::newRow("the site asked to be strict: the error page unasked")
        << "announced"
        << "announces" << -202 << no << no;
}

void CertificatesTest::certificateNotValid()
{
    QFETCH(QString, site);
    QFETCH(QString, before);
    QFETCH(int, reason);
    QFETCH(bool, asked);
    QFETCH(bool, goOn);
    HttpServer *server = this->server(site);
    server->clearRequests();
    EngineProgram p("Classic Style", m_plain.address("/plain.html"));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    EngineWebView &view = WindowDriving::engineView(*window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, m_plain.url("/plain.html"), false));
    if (!before.isEmpty()) {
        QVERIFY(WindowDriving::enter(*window, this->server(before)->address("/page.html")));
        QCOMPARE(view.PageTitle(), before);
        QVERIFY(p.questions.asked().isEmpty());
    }

    p.questions.answerMessage(goOn ? Questions::Answer::Yes : Questions::Answer::No);
    QVERIFY(WindowDriving::enter(*window, server->address("/page.html")));
    if (asked) {
        QCOMPARE(p.questions.asked().size(), 1);
        const ScriptedQuestions::Asked question = p.questions.last();
        QCOMPARE(question.title, "Security Warning");
        QCOMPARE(question.text, ProblemPages::certificateQuestion(server->url("/"), reason));
        QCOMPARE(question.icon, Questions::Icon::Warning);
        QCOMPARE(question.buttons, Questions::Buttons::YesNoDefaultNo);
    } else {
        QCOMPARE(p.questions.asked().size(), 0);
    }

    if (reason == 0 || goOn) {
        QCOMPARE(view.PageTitle(), site);
        QVERIFY(!WindowDriving::shownProblem(*window));
        // Trusted for the run: another page of the site is not asked about again.
        QVERIFY(WindowDriving::enter(*window, server->address("/again.html")));
        QCOMPARE(view.PageTitle(), "again");
        QCOMPARE(p.questions.asked().size(), asked ? 1 : 0);
        return;
    }

    // Nothing was sent to the site, and the window says why.
    QCOMPARE(server->count("/page.html"), 0);
    QTextBrowser *problem = WindowDriving::shownProblem(*window);
    QVERIFY(problem);
    const QString text = problem->toPlainText();
    QVERIFY2(text.contains(ProblemPages::certificateReason(reason)), qPrintable(text));
    QVERIFY2(text.contains(server->address("/page.html")), qPrintable(text));
    QVERIFY(WindowDriving::problemOnTop(*window, problem));
    QCOMPARE(view.PageURL(), server->address("/page.html"));

    // The next page takes its place.
    QVERIFY(WindowDriving::enter(*window, m_plain.address("/plain.html")));
    QCOMPARE(view.PageTitle(), "plain");
    QVERIFY(!WindowDriving::shownProblem(*window));
}

// A picture or a frame from a site whose certificate is not valid is left out without a word:
// the page itself is fine, and the person asked to see it, not them.
void CertificatesTest::partsOfAPageAreRefusedUnasked()
{
    HttpServer *server = this->server("self-signed");
    server->clearRequests();
    EngineProgram p("Classic Style", m_plain.address("/parts.html"));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    EngineWebView &view = WindowDriving::engineView(*window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, m_plain.url("/parts.html"), false));
    QCOMPARE(view.PageTitle(), "parts");
    QVERIFY(p.questions.asked().isEmpty());
    QVERIFY(!WindowDriving::shownProblem(*window));
    QVERIFY(server->requests().isEmpty());
}

QTEST_MAIN(CertificatesTest)
#include "tst_certificates.moc"
