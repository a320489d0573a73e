// A page whose process ends under it: its window says so and offers to reload it, and the
// other windows go on as before.
#include "EngineProgram.h"
#include "HttpServer.h"
#include "VisitList.h"
#include "WindowDriving.h"

#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QWebEnginePage>
#include <csignal>
#include <sys/types.h>

namespace {
QByteArray page(const QByteArray &title)
{
    return "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
}

// The middle of the word in the problem page, in the problem page's viewport.
QPoint wordAt(QTextBrowser *problem, const QString &word)
{
    const QTextCursor found =
        problem->document()->find(word, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return {};
    QTextCursor middle(problem->document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    return problem->cursorRect(middle).center();
}
} // namespace

class CrashedPageTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void pageProcessEnds_data();
    void pageProcessEnds();

private:
    HttpServer m_server;
};

void CrashedPageTest::initTestCase()
{
    QVERIFY(m_server.listen());
    for (const char *name : {"one", "two", "three"})
        m_server.route(QByteArray("/") + name + ".html", HttpResponse::html(page(name)));
}

void CrashedPageTest::pageProcessEnds_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("signal");   // what ends the page's process
    QTest::addColumn<QString>("said"); // what the window says of it
    QTest::newRow("Classic, killed")
        << "Classic Style" << SIGKILL << "The process showing this page was stopped.";
    QTest::newRow("Multi, crashed")
        << "Multi Style" << SIGSEGV << "The process showing this page has crashed.";
}

void CrashedPageTest::pageProcessEnds()
{
    QFETCH(QString, style);
    QFETCH(int, signal);
    QFETCH(QString, said);
    const QString one = m_server.address("/one.html");
    EngineProgram p(style, one);
    BrowserWindow *window = p.startWindow(style);
    QVERIFY(window);
    EngineWebView &view = WindowDriving::engineView(*window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, QUrl(one)));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->move(0, 0); // within the offscreen screen
    BrowserWindow *other =
        style == "Multi Style" ? p.frame.OpenMultiWindow() : p.frame.OpenClassicWindow();
    QVERIFY(other);
    QVERIFY(WindowDriving::enter(*other, m_server.address("/two.html")));
    EngineWebView &otherView = WindowDriving::engineView(*other);
    QVERIFY(view.page()->renderProcessPid() > 0);
    QVERIFY2(view.page()->renderProcessPid() != otherView.page()->renderProcessPid(),
             "the windows share a page process");

    QSignalSpy ended(view.page(), &QWebEnginePage::renderProcessTerminated);
    QCOMPARE(::kill(pid_t(view.page()->renderProcessPid()), signal), 0);
    QVERIFY(ended.wait(20000));
    QTextBrowser *problem = WindowDriving::shownProblem(*window);
    QVERIFY(problem);
    const QString text = problem->toPlainText();
    QVERIFY2(text.contains(said), qPrintable(text));
    QVERIFY2(text.contains(one), qPrintable(text));
    QVERIFY(WindowDriving::problemOnTop(*window, problem));
    QVERIFY(!WindowDriving::shownProblem(*other));

    // The other window goes on as before.
    QVERIFY(WindowDriving::enter(*other, m_server.address("/three.html")));
    QCOMPARE(otherView.PageTitle(), "three");

    // The person clicks Reload in the window whose page ended.
    TopLevelInput::showActive(window);
    const int asked = m_server.count("/one.html");
    shown.clear();
    const QPoint link = wordAt(problem, QStringLiteral("Reload"));
    QVERIFY(!link.isNull());
    TopLevelInput::click(problem->viewport(), link);
    QVERIFY(EngineTest::waitForShown(shown, view, QUrl(one)));
    QCOMPARE(view.PageTitle(), "one");
    QCOMPARE(m_server.count("/one.html"), asked + 1);
    QVERIFY(!WindowDriving::shownProblem(*window));
    QVERIFY(view.page()->renderProcessPid() > 0);
    // Shown again as the window's Refresh shows it: the visit list has it once.
    QCOMPARE(window->visits().entries(), QStringList{one});
    QVERIFY(!window->button(0)->isEnabled());
}

QTEST_MAIN(CrashedPageTest)
#include "tst_crashedpage.moc"
