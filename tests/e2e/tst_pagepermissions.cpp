// What a page may use of the machine, asked as a person meets it: the page asks when its
// button is clicked, the window asks the person, and the page sees the answer.
#include "EngineProgram.h"
#include "HttpServer.h"
#include "WindowDriving.h"
#include "XDisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {
// Each click on the button asks for what the query names; the title becomes the click's
// number, then the number and what the page was told: granted, denied or error:<name>.
const QByteArray AskPage = R"(<html><head><title>ready</title></head><body style="margin:0">
<button id="ask" style="position:absolute;left:0;top:0;width:400px;height:200px">Ask</button>
<script>
let clicks = 0;
function media(getter, constraints, done) {
    getter.call(navigator.mediaDevices, constraints).then(stream => {
        stream.getTracks().forEach(track => track.stop());
        done('granted');
    }, error => done(error.name === 'NotAllowedError' ? 'denied' : 'error:' + error.name));
}
const asks = {
    notifications: done => Notification.requestPermission().then(done),
    // A machine without a way to find itself may never answer with a position; the
    // permission's own state tells the answer all the same.
    location: done => {
        let told = false;
        const tell = result => { if (!told) { told = true; done(result); } };
        navigator.permissions.query({name: 'geolocation'}).then(status => {
            const look = () => { if (status.state !== 'prompt') tell(status.state); };
            status.onchange = look;
            look();
        });
        navigator.geolocation.getCurrentPosition(() => tell('granted'),
            error => tell(error.code === error.PERMISSION_DENIED ? 'denied' : 'granted'));
    },
    camera: done => media(navigator.mediaDevices.getUserMedia, {video: true}, done),
    microphone: done => media(navigator.mediaDevices.getUserMedia, {audio: true}, done),
    both: done => media(navigator.mediaDevices.getUserMedia, {audio: true, video: true}, done),
    screen: done => media(navigator.mediaDevices.getDisplayMedia, {video: true}, done),
    screenAudio: done => media(navigator.mediaDevices.getDisplayMedia,
                               {video: true, audio: true}, done),
    pointer: done => {
        document.addEventListener('pointerlockchange', () => done('granted'), {once: true});
        document.addEventListener('pointerlockerror', () => done('denied'), {once: true});
        document.body.requestPointerLock();
    },
    clipboard: done => navigator.clipboard.readText().then(text => done('read:' + text),
        error => done(error.name === 'NotAllowedError' ? 'denied' : 'error:' + error.name)),
};
document.getElementById('ask').onclick = () => {
    const click = ++clicks;
    document.title = String(click);
    asks[location.search.slice(1)](result => { document.title = click + ' ' + result; });
};
</script></body></html>)";

const QPoint Button(100, 50);
} // namespace

class PagePermissionsTest : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        // Cameras and microphones that exist only for the engine, so asking for them works
        // on a machine without any.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --use-fake-device-for-media-stream");
        EngineTest::prepareProcess();
    }

private Q_SLOTS:
    void initTestCase();
    void askedOncePerSite_data();
    void askedOncePerSite();
    void closedQuestionRefusesAndAsksAgain();
    void questionsWaitTheirTurn_data();
    void questionsWaitTheirTurn();
    void pointerLockIsRefusedUnasked();
    void clipboardIsNotRead_data();
    void clipboardIsNotRead();

private:
    XDisplay m_display; // a screen to share
    HttpServer m_first;
    HttpServer m_second; // the same host on another port: another site
};

void PagePermissionsTest::initTestCase()
{
    // The windows stay offscreen; the engine shares this screen, found through DISPLAY.
    QString error;
    QVERIFY2(m_display.start(&error), qPrintable(error));
    qputenv("DISPLAY", m_display.name().toLocal8Bit());
    for (HttpServer *server : {&m_first, &m_second}) {
        QVERIFY(server->listen());
        server->route("/ask.html", HttpResponse::html(AskPage));
    }
}

namespace {
// Clicks the page's button for its click-th time and waits for what the page was told.
QString ask(BrowserWindow &window, int click)
{
    const QString number = QString::number(click);
    if (!WindowDriving::clickUntilTitled(window, Button, number))
        return QStringLiteral("(the click did not arrive)");
    EngineWebView &view = WindowDriving::engineView(window);
    QSignalSpy titled(&view, &WebView::PageTitleChanged);
    EngineTest::waitUntil(titled, [&] { return view.PageTitle() != number; });
    return view.PageTitle().mid(number.size() + 1);
}

int permissionQuestions(const ScriptedQuestions &questions)
{
    int asked = 0;
    for (const ScriptedQuestions::Asked &question : questions.asked())
        asked += question.title == QLatin1String("Permission Request");
    return asked;
}
} // namespace

void PagePermissionsTest::askedOncePerSite_data()
{
    QTest::addColumn<QString>("kind");     // what the page asks for
    QTest::addColumn<QString>("question"); // what the person is asked, the host left out
    QTest::newRow("notifications") << "notifications"
                                   << " wants to show notifications. Allow?";
    QTest::newRow("location") << "location"
                              << " wants to know your location. Allow?";
    QTest::newRow("camera") << "camera"
                            << " wants to use your camera. Allow?";
    QTest::newRow("microphone") << "microphone"
                                << " wants to use your microphone. Allow?";
    QTest::newRow("camera and microphone") << "both"
                                           << " wants to use your camera and microphone. Allow?";
    QTest::newRow("screen") << "screen"
                            << " wants to share your screen. Allow?";
    QTest::newRow("screen with its sound") << "screenAudio"
                                           << " wants to share your screen. Allow?";
}

// Yes on one site grants it there, for the run; No on another port of the same host refuses
// it there; neither site is asked again.
void PagePermissionsTest::askedOncePerSite()
{
    QFETCH(QString, kind);
    QFETCH(QString, question);
    EngineProgram p("Classic Style", m_first.address("/ask.html?" + kind));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    EngineWebView &view = WindowDriving::engineView(*window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, m_first.url("/ask.html?" + kind), false));
    TopLevelInput::showActive(window);

    p.questions.answerMessage(Questions::Answer::Yes);
    QCOMPARE(ask(*window, 1), "granted");
    QCOMPARE(permissionQuestions(p.questions), 1);
    const ScriptedQuestions::Asked asked = p.questions.last();
    QCOMPARE(asked.kind, "message");
    QCOMPARE(asked.text, "127.0.0.1" + question);
    QCOMPARE(asked.buttons, Questions::Buttons::YesNo);
    QCOMPARE(ask(*window, 2), "granted");
    QCOMPARE(permissionQuestions(p.questions), 1);

    QVERIFY(WindowDriving::enter(*window, m_second.address("/ask.html?" + kind)));
    p.questions.answerMessage(Questions::Answer::No);
    QCOMPARE(ask(*window, 1), "denied");
    QCOMPARE(permissionQuestions(p.questions), 2);
    QCOMPARE(p.questions.last().text, "127.0.0.1" + question);
    QCOMPARE(ask(*window, 2), "denied");
    QCOMPARE(permissionQuestions(p.questions), 2);

    // Back on the first site, in a page loaded anew: still granted, unasked.
    QVERIFY(WindowDriving::enter(*window, m_first.address("/ask.html?" + kind)));
    QCOMPARE(ask(*window, 1), "granted");
    QCOMPARE(permissionQuestions(p.questions), 2);
}

// A question closed without an answer grants nothing and is asked again the next time.
void PagePermissionsTest::closedQuestionRefusesAndAsksAgain()
{
    EngineProgram p("Classic Style", m_first.address("/ask.html?camera"));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    EngineWebView &view = WindowDriving::engineView(*window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, m_first.url("/ask.html?camera"), false));
    TopLevelInput::showActive(window);

    p.questions.answerMessage(Questions::Answer::Cancel);
    QCOMPARE(ask(*window, 1), "denied");
    QCOMPARE(permissionQuestions(p.questions), 1);
    p.questions.answerMessage(Questions::Answer::Yes);
    QCOMPARE(ask(*window, 2), "granted");
    QCOMPARE(permissionQuestions(p.questions), 2);
}

void PagePermissionsTest::questionsWaitTheirTurn_data()
{
    QTest::addColumn<bool>("closeMeanwhile"); // the second window closes while it waits
    QTest::newRow("the second window is asked next") << false;
    QTest::newRow("the second window closes meanwhile: not asked") << true;
}

// While one question is open, another window's request waits for it to be answered, and is
// dropped when its window goes meanwhile.
void PagePermissionsTest::questionsWaitTheirTurn()
{
    QFETCH(bool, closeMeanwhile);
    EngineProgram p("Classic Style", m_first.address("/ask.html?camera"));
    BrowserWindow *first = p.startWindow("Classic Style");
    QVERIFY(first);
    EngineWebView &view = WindowDriving::engineView(*first);
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, m_first.url("/ask.html?camera"), false));
    QPointer<BrowserWindow> second = p.frame.OpenClassicWindow();
    QVERIFY(second);
    QVERIFY(WindowDriving::enter(*second, m_second.address("/ask.html?microphone")));
    QPointer<QWebEnginePage> secondPage = WindowDriving::engineView(*second).page();
    TopLevelInput::showActive(first);

    bool ranMeanwhile = false;
    p.questions.whileNextMessageOpen([&](const ScriptedQuestions::Asked &) {
        QSignalSpy requested(secondPage.data(), &QWebEnginePage::featurePermissionRequested);
        TopLevelInput::showActive(second);
        QVERIFY(WindowDriving::clickUntilTitled(*second, Button, "1"));
        QVERIFY(!requested.isEmpty() || requested.wait(20000));
        // A round trip to the page: whatever was queued behind the request has run.
        EngineTest::evaluate(secondPage, "1");
        QCOMPARE(p.questions.asked().size(), 1);
        // Closed windows go once the question is answered, as the dialog's loop leaves them.
        if (closeMeanwhile)
            QVERIFY(second->window()->close());
        ranMeanwhile = true;
    });
    p.questions.answerMessage(Questions::Answer::Yes);
    p.questions.answerMessage(Questions::Answer::No);
    TopLevelInput::showActive(first);
    QCOMPARE(ask(*first, 1), "granted");
    QVERIFY(ranMeanwhile);
    QCOMPARE(p.questions.asked().value(0).text, "127.0.0.1 wants to use your camera. Allow?");
    if (closeMeanwhile) {
        if (secondPage) {
            QSignalSpy gone(secondPage.data(), &QObject::destroyed);
            QVERIFY(gone.wait(20000));
        }
        // Another question would have come in the round trip to the page.
        EngineTest::evaluate(view.page(), "1");
        QCOMPARE(p.questions.asked().size(), 1);
        return;
    }
    QSignalSpy titled(&WindowDriving::engineView(*second), &WebView::PageTitleChanged);
    QVERIFY(EngineTest::waitUntil(
        titled, [&] { return WindowDriving::engineView(*second).PageTitle() == "1 denied"; }));
    QCOMPARE(p.questions.asked().size(), 2);
    QCOMPARE(p.questions.asked().value(1).text, "127.0.0.1 wants to use your microphone. Allow?");
}

// Nothing shows the person that the pointer is held, nor how to free it: it is not lent.
void PagePermissionsTest::pointerLockIsRefusedUnasked()
{
    EngineProgram p("Classic Style", m_first.address("/ask.html?pointer"));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    EngineWebView &view = WindowDriving::engineView(*window);
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, m_first.url("/ask.html?pointer"), false));
    TopLevelInput::showActive(window);

    p.questions.answerMessage(Questions::Answer::Yes);
    QCOMPARE(ask(*window, 1), "denied");
    QCOMPARE(p.questions.asked().size(), 0);
}

void PagePermissionsTest::clipboardIsNotRead_data()
{
    QTest::addColumn<bool>("pasteAllowed"); // the page's settings let scripts paste
    QTest::addColumn<QString>("seen");
    QTest::newRow("as the browser is set") << false << "denied";
    // The same page reads it once the settings allow: the click and focus were not the cause.
    QTest::newRow("with pasting allowed, to check the test") << true << "read:a secret";
}

// The engine asks nobody before a page reads the clipboard, so pages may not read it at all.
void PagePermissionsTest::clipboardIsNotRead()
{
    QFETCH(bool, pasteAllowed);
    QFETCH(QString, seen);
    EngineProgram p("Classic Style", m_first.address("/ask.html?clipboard"));
    BrowserWindow *window = p.startWindow("Classic Style");
    QVERIFY(window);
    EngineWebView &view = WindowDriving::engineView(*window);
    if (pasteAllowed) {
        view.page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard,
                                              true);
        view.page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    }
    QSignalSpy shown(&view, &WebView::PageShowing);
    QVERIFY(EngineTest::waitForShown(shown, view, m_first.url("/ask.html?clipboard"), false));
    TopLevelInput::showActive(window);
    QApplication::clipboard()->setText("a secret");

    QCOMPARE(ask(*window, 1), seen);
    QCOMPARE(p.questions.asked().size(), 0);
}

QTEST_MAIN(PagePermissionsTest)
#include "tst_pagepermissions.moc"
