/*
 * Checks on the real engine, against a local server, that pages reached by typing into a window's
 * address box go into the visit list, history.txt and the address box list, and that Back and
 * Forward move along the list without adding to any of them. A second test holds an image response
 * so that a page counts as arrived while its load still runs. Input goes through TopLevelInput,
 * and arrivals are seen through a PageShowing spy that waitForArrival scans.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "EngineProgram.h"
#include "History.h"
#include "HttpServer.h"
#include "MainFrame.h"
#include "MultiWindow.h"
#include "TextLines.h"
#include "TopLevelInput.h"
#include "VisitList.h"
#include "WebView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
constexpr int Timeout = 20000;

// Waits until the window's view has shown url.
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
} // namespace

// Browsing local pages on the real engine: the visit list, history.txt and the address box
// list take every page, and Back and Forward bring the right ones back.
class VisitsTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void threePagesBackAndForward_data();
    void threePagesBackAndForward();
    void pageArrivesBeforeItsImages_data();
    void pageArrivesBeforeItsImages();

private:
    HttpServer m_server;
};

void VisitsTest::initTestCase()
{
    QVERIFY(m_server.listen());
    for (const char *name : {"one", "two", "three"}) {
        m_server.route(QByteArray("/") + name + ".html",
                       HttpResponse::html(QByteArray("<html><head><title>") + name +
                                          "</title></head><body><p>" + name +
                                          "</p></body></html>"));
    }
    m_server.route("/pictured.html",
                   HttpResponse::html("<html><head><title>pictured</title></head><body>"
                                      "<p>pictured</p><img src=\"/slow.png\"></body></html>"));
    // The body is not a real image; only the holding of its request matters.
    m_server.route("/slow.png", HttpResponse::withType("image/png", QByteArray("not yet")));
}

void VisitsTest::threePagesBackAndForward_data()
{
    QTest::addColumn<QString>("startStyle");
    QTest::newRow("Multi") << "Multi Style";
    QTest::newRow("Classic") << "Classic Style";
}

void VisitsTest::threePagesBackAndForward()
{
    QFETCH(QString, startStyle);
    const QString one = m_server.address("/one.html");
    const QString two = m_server.address("/two.html");
    const QString three = m_server.address("/three.html");
    EngineProgram p(startStyle, one);
    BrowserWindow *window = p.startWindow(startStyle);
    QVERIFY(window);
    QSignalSpy shown(&window->view(), &WebView::PageShowing);
    QVERIFY(waitForArrival(shown, one));

    // The user types the next two addresses.
    TopLevelInput::showActive(window);
    TopLevelInput::focus(window->addressBox());
    QLineEdit *edit = window->addressBox()->lineEdit();
    // Selecting all first makes each typed address replace the previous one, not add to it.
    for (const QString &address : {two, three}) {
        edit->selectAll();
        TopLevelInput::type(edit, address);
        TopLevelInput::key(edit, Qt::Key_Return);
        QVERIFY2(waitForArrival(shown, address), qPrintable(address));
    }

    const VisitList &visits = window->visits();
    QCOMPARE(visits.entries(), (QStringList{one, two, three}));
    // Position counts from 1, as these checks show: 3 with three entries, and 2 after one step
    // back.
    QCOMPARE(visits.position(), 3);
    QVERIFY(window->visitSlider()->isVisibleTo(window));
    QCOMPARE(readTextLines(History::path(p.folder)), (QStringList{one, two, three}));
    QComboBox *box = window->addressBox();
    // The address box lists the newest address first.
    QCOMPARE(box->itemText(0), three);
    QCOMPARE(box->itemText(1), two);
    QCOMPARE(box->itemText(2), one);

    // The spy still holds the earlier arrival at two, which would satisfy the wait at once, so it
    // is cleared.
    shown.clear();
    window->button(0)->click();
    QVERIFY(waitForArrival(shown, two));
    QCOMPARE(window->view().PageURL(), two);
    QCOMPARE(visits.position(), 2);

    shown.clear();
    window->button(1)->click();
    QVERIFY(waitForArrival(shown, three));
    QCOMPARE(window->view().PageURL(), three);
    QCOMPARE(visits.position(), 3);
    // Moving along the list adds nothing to it or to history.txt.
    QCOMPARE(visits.entries(), (QStringList{one, two, three}));
    QCOMPARE(readTextLines(History::path(p.folder)), (QStringList{one, two, three}));
}

void VisitsTest::pageArrivesBeforeItsImages_data()
{
    QTest::addColumn<QString>("startStyle");
    QTest::newRow("Multi") << "Multi Style";
    QTest::newRow("Classic") << "Classic Style";
}

void VisitsTest::pageArrivesBeforeItsImages()
{
    QFETCH(QString, startStyle);
    const QString one = m_server.address("/one.html");
    const QString pictured = m_server.address("/pictured.html");
    EngineProgram p(startStyle, one);
    BrowserWindow *window = p.startWindow(startStyle);
    QVERIFY(window);
    QSignalSpy shown(&window->view(), &WebView::PageShowing);
    QVERIFY(waitForArrival(shown, one));

    // The page's image takes its time: the page has arrived all the same.
    m_server.hold("/slow.png");
    QSignalSpy requested(&m_server, &HttpServer::requestReceived);
    TopLevelInput::showActive(window);
    TopLevelInput::focus(window->addressBox());
    QLineEdit *edit = window->addressBox()->lineEdit();
    edit->selectAll();
    TopLevelInput::type(edit, pictured);
    TopLevelInput::key(edit, Qt::Key_Return);
    QVERIFY(waitForArrival(shown, pictured));
    // Waiting until the server holds the request means the image is surely pending when LoadState
    // is read.
    while (m_server.heldCount("/slow.png") == 0)
        QVERIFY(requested.wait(Timeout));
    QVERIFY(window->view().LoadState() != 0);

    QCOMPARE(window->visits().entries(), (QStringList{one, pictured}));
    QCOMPARE(readTextLines(History::path(p.folder)), (QStringList{one, pictured}));
    QCOMPARE(window->addressBox()->itemText(0), pictured);
    QCOMPARE(window->addressBox()->currentText(), pictured);
    // Back is already enabled while the load is still running.
    QVERIFY(window->button(0)->isEnabled());

    QSignalSpy status(&window->view(), &WebView::PageStatusChange);
    m_server.release("/slow.png");
    // Once the image is released the load ends; the visit list must still hold the page only once.
    while (window->view().LoadState() != 0)
        QVERIFY(status.wait(Timeout));
    QCOMPARE(window->visits().entries(), (QStringList{one, pictured}));
}

QTEST_MAIN(VisitsTest)
#include "tst_visits.moc"
