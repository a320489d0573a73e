#include "BrowserEngine.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "EngineProgram.h"
#include "EngineTestSupport.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "Settings.h"
#include "TestFiles.h"
#include "TestProgram.h"
#include "WebView.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

// Start-up on the real engine: the program's windows load the home page that data.qzb names
// from a server the test runs.
class StartupEngineTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void init() { m_server.clearRequests(); }
    void multiStyleStartLoadsHomePage();
    void classicStyleStartOpensOnlyClassicWindow();

private:
    HttpServer m_server;
};

void StartupEngineTest::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.route(
        "/home.html",
        HttpResponse::html("<html><head><title>News</title></head><body>Today</body></html>"));
}

void StartupEngineTest::multiStyleStartLoadsHomePage()
{
    EngineProgram p("Multi Style", m_server.address("/home.html"));
    p.frame.FrameLoad();
    QVERIFY(p.frame.isVisible());
    QVERIFY(p.frame.isMaximized());
    QCOMPARE(p.frame.multiWindows().size(), 1);
    QCOMPARE(p.lifetime.OpenWindowCount(), 1);

    MultiWindow *window = p.frame.multiWindows().first();
    QSignalSpy titled(&window->view(), &WebView::PageTitleChanged);
    QSignalSpy addressed(window->addressBox(), &QComboBox::currentTextChanged);
    QSignalSpy captioned(window, &QWidget::windowTitleChanged);
    QVERIFY(EngineTest::waitUntil(titled, [&] { return window->view().PageTitle() == "News"; }));
    // Page arrival fills the address box, which may come after the title.
    const QString home = m_server.address("/home.html");
    QVERIFY(EngineTest::waitUntil(addressed,
                                  [&] { return window->addressBox()->currentText() == home; }));
    QCOMPARE(m_server.count("/home.html"), 1);
    // The title's caption, or the bare title when the load poll ended after the title came.
    const QStringList captions = {"News - Web Velmer 5.00 BETA v1.0", "News"};
    QVERIFY(EngineTest::waitUntil(captioned, [&] { return captions.contains(window->caption()); }));
}

void StartupEngineTest::classicStyleStartOpensOnlyClassicWindow()
{
    EngineProgram p("Classic Style", m_server.address("/home.html"));
    p.frame.FrameLoad();
    QVERIFY(!p.frame.isVisible());
    QVERIFY(p.frame.multiWindows().isEmpty());
    QCOMPARE(p.frame.classicWindows().size(), 1);
    ClassicWindow *window = p.frame.classicWindows().first();
    QVERIFY(window->isVisible());
    WebView &view = window->browser().view();
    QSignalSpy titled(&view, &WebView::PageTitleChanged);
    QSignalSpy captioned(window, &QWidget::windowTitleChanged);
    QVERIFY(EngineTest::waitUntil(titled, [&] { return view.PageTitle() == "News"; }));
    QCOMPARE(m_server.count("/home.html"), 1);
    const QStringList captions = {"News - Web Velmer 5.00", "News"};
    QVERIFY(
        EngineTest::waitUntil(captioned, [&] { return captions.contains(window->windowTitle()); }));
    // Closing the only Classic Style window ends the program without a question.
    window->close();
    QVERIFY(p.lifetime.isEnding());
    QVERIFY(p.questions.asked().isEmpty());
}

QTEST_MAIN(StartupEngineTest)
#include "tst_startup_engine.moc"
