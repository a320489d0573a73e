#include "BrowserEngine.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "EngineProgram.h"
#include "EngineTestSupport.h"
#include "HttpServer.h"
#include "LoadStatus.h"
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

namespace {
// The last two captions a window was given.
QStringList lastCaptions(const QSignalSpy &captioned)
{
    QStringList captions;
    for (qsizetype i = qMax<qsizetype>(0, captioned.size() - 2); i < captioned.size(); ++i)
        captions.append(captioned.at(i).at(0).toString());
    return captions;
}
} // namespace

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
    QSignalSpy captioned(window, &QWidget::windowTitleChanged);
    QSignalSpy polled(&window->loadStatus(), &LoadStatus::captionWanted);
    QVERIFY(EngineTest::waitUntil(polled, [&] { return !window->loadStatus().pollRunning(); }));
    QCOMPARE(m_server.count("/home.html"), 1);
    QCOMPARE(window->view().PageTitle(), "News");
    QCOMPARE(window->addressBox()->currentText(), m_server.address("/home.html"));
    // The poll runs until the page is in, never ending before its load has begun: the title's
    // caption comes first, then the bare title.
    QCOMPARE(lastCaptions(captioned), (QStringList{"News - Web Velmer 5.00 BETA v1.0", "News"}));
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
    QSignalSpy captioned(window, &QWidget::windowTitleChanged);
    LoadStatus &status = window->browser().loadStatus();
    QSignalSpy polled(&status, &LoadStatus::captionWanted);
    QVERIFY(EngineTest::waitUntil(polled, [&] { return !status.pollRunning(); }));
    QCOMPARE(view.PageTitle(), "News");
    QCOMPARE(m_server.count("/home.html"), 1);
    QCOMPARE(lastCaptions(captioned), (QStringList{"News - Web Velmer 5.00", "News"}));
    // Closing the only Classic Style window ends the program without a question.
    window->close();
    QVERIFY(p.lifetime.isEnding());
    QVERIFY(p.questions.asked().isEmpty());
}

QTEST_MAIN(StartupEngineTest)
#include "tst_startup_engine.moc"
