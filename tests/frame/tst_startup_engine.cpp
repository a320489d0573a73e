#include "BrowserEngine.h"
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "Settings.h"
#include "TestFiles.h"
#include "WebView.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Start-up on the real engine: the program's windows load the home page that data.qzb names
// from a server the test runs.
class StartupEngineTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private Q_SLOTS:
    void initTestCase();
    void multiStyleStartLoadsHomePage();
    void classicStyleStartOpensOnlyClassicWindow();

private:
    QStringList dataFile(const QString &startStyle) const;

    HttpServer m_server;
};

void StartupEngineTest::initTestCase()
{
    BrowserEngine::registerSchemes();
    QVERIFY(m_server.listen());
    m_server.route(
        "/home.html",
        HttpResponse::html("<html><head><title>News</title></head><body>Today</body></html>"));
}

QStringList StartupEngineTest::dataFile(const QString &startStyle) const
{
    return {"Web Velmer 5.00 DATA",
            " 0 ",
            " 16711680 ",
            " 16777215 ",
            m_server.address("/home.html"),
            "",
            "",
            "80",
            "",
            "",
            startStyle,
            "Always submit cookies.",
            "",
            "",
            "Show Images",
            "Show Frames"};
}

void StartupEngineTest::multiStyleStartLoadsHomePage()
{
    QTemporaryDir folder;
    TestFiles::writeLines(folder.path(), "data.qzb", dataFile("Multi Style"));
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings(folder.path());
    BrowserEngine engine(folder.path(), questions);
    {
        MainFrame frame(settings, lifetime, questions, engine);
        QSignalSpy requests(&m_server, &HttpServer::requestReceived);
        frame.FrameLoad();
        QVERIFY(frame.isVisible());
        QVERIFY(frame.isMaximized());
        QCOMPARE(frame.multiWindows().size(), 1);
        QCOMPARE(lifetime.OpenWindowCount(), 1);

        MultiWindow *window = frame.multiWindows().first();
        QSignalSpy shown(&window->view(), &WebView::PageShowing);
        QVERIFY(shown.wait(10000));
        QCOMPARE(window->view().PageTitle(), "News");
        QCOMPARE(m_server.count("/home.html"), 1);
        QCOMPARE(window->caption(), "News - Web Velmer 5.00 BETA v1.0");
        QCOMPARE(window->addressBox()->currentText(), m_server.address("/home.html"));
    }
}

void StartupEngineTest::classicStyleStartOpensOnlyClassicWindow()
{
    QTemporaryDir folder;
    TestFiles::writeLines(folder.path(), "data.qzb", dataFile("Classic Style"));
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings(folder.path());
    BrowserEngine engine(folder.path(), questions);
    {
        MainFrame frame(settings, lifetime, questions, engine);
        m_server.clearRequests();
        frame.FrameLoad();
        QVERIFY(!frame.isVisible());
        QVERIFY(frame.multiWindows().isEmpty());
        QCOMPARE(frame.classicWindows().size(), 1);
        ClassicWindow *window = frame.classicWindows().first();
        QVERIFY(window->isVisible());
        QSignalSpy titled(&window->browser().view(), &WebView::PageTitleChanged);
        while (window->browser().view().PageTitle() != "News")
            QVERIFY(titled.wait(10000));
        QCOMPARE(m_server.count("/home.html"), 1);
        QCOMPARE(window->windowTitle(), "News - Web Velmer 5.00");
        // Closing the only Classic Style window ends the program without a question.
        window->close();
        QVERIFY(lifetime.isEnding());
        QVERIFY(questions.asked().isEmpty());
    }
}

QTEST_MAIN(StartupEngineTest)
#include "tst_startup_engine.moc"
