// Start-up on the real engine with settings the engine cannot take: the program leaves the
// value out, says so once, keeps its files as they were, and shows pages.
#include "EngineProgram.h"
#include "HttpServer.h"
#include "MultiWindow.h"
#include "WebView.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {
// Waits until the view's title is title; every change of it is a signal.
bool waitForTitle(WebView &view, const QString &title)
{
    QSignalSpy changed(&view, &WebView::PageTitleChanged);
    while (view.PageTitle() != title) {
        if (!changed.wait(20000))
            return view.PageTitle() == title;
    }
    return true;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class BadSettingsEngineTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void startsWithoutWhatEngineCannotTake_data();
    void startsWithoutWhatEngineCannotTake();

private:
    HttpServer m_server;
};

void BadSettingsEngineTest::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.route(
        "/home.html",
        HttpResponse::html("<html><head><title>News</title></head><body>Today</body></html>"));
}

void BadSettingsEngineTest::startsWithoutWhatEngineCannotTake_data()
{
    QTest::addColumn<int>("line"); // of data.qzb, from 1
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("told"); // in the one message
    QTest::newRow("NUL in the proxy host")
        << 7 << QStringLiteral("proxy") + QChar(0) + QStringLiteral("host") << "proxy\\x00host";
    QTest::newRow("line break control in the proxy host")
        << 7 << QStringLiteral("proxy") + QChar(0x0B) + QStringLiteral("host") << "proxy\\x0bhost";
    QTest::newRow("port out of range after the proxy host") << 7 << "proxy:70000"
                                                            << "proxy:70000";
    QTest::newRow("control character in the cookie folder")
        << 14 << QStringLiteral("/tmp/velmer") + QChar(0x01) + QStringLiteral("cookies")
        << "/tmp/velmer\\x01cookies";
    QTest::newRow("NUL in the home page")
        << 5 << QStringLiteral("http://home.test/") + QChar(0) << "http://home.test/\\x00";
}

void BadSettingsEngineTest::startsWithoutWhatEngineCannotTake()
{
    QFETCH(int, line);
    QFETCH(QString, value);
    QFETCH(QString, told);
    QStringList lines = TestProgram::dataFile("Multi Style", m_server.address("/home.html"));
    lines[line - 1] = value;
    EngineProgram p("Multi Style", m_server.address("/home.html"));
    const QString dataFile = TestFiles::writeLines(p.folder, "data.qzb", lines);
    const QByteArray before = readAll(dataFile);

    p.frame.FrameLoad();
    QCOMPARE(p.frame.multiWindows().size(), 1);
    MultiWindow *first = p.frame.multiWindows().first();
    // A second window gets the same settings; the user still hears of them once.
    BrowserWindow *second = p.frame.OpenMultiWindow();
    QVERIFY(second);
    WebView &view = first->view();
    if (line == 5)
        view.setPageURL(m_server.address("/home.html"));
    QVERIFY(waitForTitle(view, "News"));
    if (line != 5)
        QVERIFY(waitForTitle(second->view(), "News"));

    QCOMPARE(p.questions.asked().size(), 1);
    const ScriptedQuestions::Asked asked = p.questions.asked().first();
    QCOMPARE(asked.kind, "message");
    QCOMPARE(asked.icon, Questions::Icon::Warning);
    QVERIFY2(asked.text.contains(told), qPrintable(asked.text));
    QCOMPARE(readAll(dataFile), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/velmer") + QChar(0x01) +
                               QStringLiteral("cookies")));
}

QTEST_MAIN(BadSettingsEngineTest)
#include "tst_badsettings_engine.moc"
