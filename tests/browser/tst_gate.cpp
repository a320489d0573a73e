/*
 * Checks the navigation gate of a browser window: a site list file of address prefixes can block a
 * window, and an extension list file makes matching addresses ask whether to save to disk. Each
 * test builds a TestProgram from the data file lines, writes the list files it needs into the
 * program's folder, loads the settings, opens a window and drives the last scripted view. Results
 * are read back from the window's widgets, the recorded questions and the DownloadWindows counts.
 * Download windows that stand on their own are deleted after each test, so one case cannot raise
 * the counts of the next.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "DownloadWindow.h"
#include "DownloadWindows.h"
#include "MultiWindow.h"
#include "TestProgram.h"
#include "TopLevelInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

// Registers these types with Qt's meta type system so QTest::addColumn and QFETCH can carry them
// in data rows.
Q_DECLARE_METATYPE(WindowKind)
Q_DECLARE_METATYPE(Questions::Icon)
Q_DECLARE_METATYPE(Questions::Buttons)

namespace {
// The title the save question carries; questionTexts_data expects the same words.
constexpr char SaveTitle[] = "Save to disk?";

// Walks the recorded questions in order and returns true at the first one with this title; an
// empty record gives false.
bool wasAsked(const ScriptedQuestions &questions, const QString &title)
{
    for (const ScriptedQuestions::Asked &asked : questions.asked()) {
        if (asked.title == title)
            return true;
    }
    return false;
}
} // namespace

// Each slot sets up its own program, so no window or question record outlives a test except the
// download windows removed in cleanup.
class GateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void examine_data();
    void examine();
    void blockedWindowPassesUntilPictureClicked();
    void downloadOpensInWindowOfTheKind_data();
    void downloadOpensInWindowOfTheKind();
    void questionTexts_data();
    void questionTexts();

private:
    // The data file lines, read again by init and passed to each TestProgram.
    QStringList m_data;
};

// QtTest runs init before each test function, so every test starts from freshly read data file
// lines.
void GateTest::init()
{
    m_data = TestProgram::dataFile("Multi Style");
}

void GateTest::cleanup()
{
    // Deletes the download windows counted by ownWindows; downloadOpensInWindowOfTheKind's Classic
    // row expects one such window, and it must not carry over.
    qDeleteAll(DownloadWindows::ownWindows());
}

void GateTest::examine_data()
{
    // Whether the site list file is written at all, and its lines.
    QTest::addColumn<bool>("antiSiteFile");
    QTest::addColumn<QStringList>("prefixes");
    // Whether the extension list file is written, and its lines.
    QTest::addColumn<bool>("extensionsFile");
    QTest::addColumn<QStringList>("extensions");
    // The address navigated to and the answer given to any save question.
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("answerYes");
    // Expected results: window blocked, save question asked, and navigate's return value.
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("loads");

    const QStringList site = {"http://bad.test"};
    const QStringList page = {"http://ok.test/page.html"};
    const QStringList zip = {".zip"};
    QTest::newRow("scheme and host block the site")
        << true << site << false << QStringList() << "http://bad.test/any/page.html" << false
        << true << false << false;
    QTest::newRow("a longer host with the same start is blocked")
        << true << site << false << QStringList() << "http://bad.test.example/" << false << true
        << false << false;
    QTest::newRow("a page prefix blocks the page with query text")
        << true << page << false << QStringList() << "http://ok.test/page.html?x=1" << false << true
        << false << false;
    QTest::newRow("other pages of that site load")
        << true << page << false << QStringList() << "http://ok.test/other.html" << false << false
        << false << true;
    QTest::newRow("capitals differ")
        << true << QStringList{"http://BAD.test"} << false << QStringList() << "http://bad.test/"
        << false << false << false << true;
    QTest::newRow("an empty line blocks nothing")
        << true << QStringList{"", "http://x.test"} << false << QStringList() << "http://y.test/"
        << false << false << false << true;
    // Without the site list file the extensions are not examined: the answer is Yes, yet nothing
    // is asked and the address loads.
    QTest::newRow("without the site list no extension is examined")
        << false << QStringList() << true << zip << "http://f.test/a.zip" << true << false << false
        << true;
    QTest::newRow("listed extension answered No loads")
        << true << QStringList() << true << zip << "http://f.test/a.zip" << false << false << true
        << true;
    QTest::newRow("listed extension answered Yes downloads")
        << true << QStringList() << true << zip << "http://f.test/a.zip" << true << false << true
        << false;
    // The extension must end the address: with "?x=1" after ".zip", or with ".ZIP" in capitals,
    // nothing is asked and the address loads.
    QTest::newRow("query text after the extension")
        << true << QStringList() << true << zip << "http://f.test/a.zip?x=1" << true << false
        << false << true;
    QTest::newRow("extension in capitals")
        << true << QStringList() << true << zip << "http://f.test/A.ZIP" << true << false << false
        << true;
    QTest::newRow("an empty extension line matches nothing")
        << true << QStringList() << true << QStringList{"", ".exe"} << "http://f.test/a" << true
        << false << false << true;
    // A blocked address with a listed extension is still asked about, and it never loads whichever
    // answer is given.
    QTest::newRow("blocked and listed: asked, No")
        << true << site << true << zip << "http://bad.test/a.zip" << false << true << true << false;
    QTest::newRow("blocked and listed: asked, Yes")
        << true << site << true << zip << "http://bad.test/a.zip" << true << true << true << false;
}

void GateTest::examine()
{
    QFETCH(bool, antiSiteFile);
    QFETCH(QStringList, prefixes);
    QFETCH(bool, extensionsFile);
    QFETCH(QStringList, extensions);
    QFETCH(QString, url);
    QFETCH(bool, answerYes);
    QFETCH(bool, blocked);
    QFETCH(bool, asked);
    QFETCH(bool, loads);

    // Only the files a row asks for are written before settings.load reads them.
    TestProgram p(m_data);
    if (antiSiteFile)
        TestFiles::writeLines(p.folder.path(), "antisite2.inf", prefixes);
    if (extensionsFile)
        TestFiles::writeLines(p.folder.path(), "downloadext.qzb", extensions);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    ScriptedWebView &view = *p.views.last();
    view.arrive("http://home.test/");
    const int stops = view.stops;
    // Set before navigate, because any save question is asked during that call.
    p.questions.answerMessage(answerYes ? Questions::Answer::Yes : Questions::Answer::No);

    // navigate's return value tells whether the view went on to load the address.
    QCOMPARE(view.navigate(url), loads);
    QCOMPARE(view.stops, stops + 1); // whatever was loading stops first
    // A blocked window shows the picture and hides the address box and toolbar strip; an unblocked
    // one does the opposite.
    QCOMPARE(window->SiteBlocked, blocked);
    QCOMPARE(window->blockedPicture()->isVisibleTo(window), blocked);
    QCOMPARE(window->addressBox()->isVisibleTo(window), !blocked);
    QCOMPARE(window->toolbarStrip()->isVisibleTo(window), !blocked);
    QCOMPARE(wasAsked(p.questions, SaveTitle), asked);
    // A framed download window opens only when the question was asked and answered Yes, as in the
    // "blocked and listed: asked, Yes" row.
    QCOMPARE(DownloadWindows::framed(p.frame).size(), asked && answerYes ? 1 : 0);
    if (blocked) {
        // The window's first button stays enabled while blocked.
        QVERIFY(window->button(0)->isEnabled());
        // The view's widget is either absent or hidden behind the picture.
        QVERIFY(!window->view().viewWidget() || !window->view().viewWidget()->isVisibleTo(window));
        // The picture stands centred on the window.
        const QRect picture = window->layoutTwips().picture;
        // The expected position is measured back from the centre of the window's outer size, in
        // the same units as layoutTwips.
        const QSize outer = window->outerTwips();
        QCOMPARE(picture.topLeft(), QPoint(outer.width() / 2 - 1920, outer.height() / 2 - 1920));
        QCOMPARE(picture.size(), QSize(3825, 3825));
        QCOMPARE(window->blockedPicture()->pixmap().size(), QSize(251, 251));
    }
}

// Once blocked, later navigations pass unexamined until the picture is clicked, which unblocks the
// window and turns the examination back on.
void GateTest::blockedWindowPassesUntilPictureClicked()
{
    TestProgram p(m_data);
    TestFiles::writeLines(p.folder.path(), "antisite2.inf", {"http://bad.test"});
    p.settings.load();
    BrowserWindow *window = p.frame.OpenClassicWindow();
    ScriptedWebView &view = *p.views.last();
    // The first navigation to a listed site is refused and blocks the window.
    QVERIFY(!view.navigate("http://bad.test/one"));
    QVERIFY(window->SiteBlocked);

    // Blocked: nothing is examined, not even stopped.
    const int stops = view.stops;
    // While blocked, the next address is let through and the view is not stopped either.
    QVERIFY(view.navigate("http://bad.test/two"));
    QCOMPARE(view.stops, stops);

    QLabel *picture = window->blockedPicture();
    // The window is shown and active first, because the click is delivered through the top-level
    // window.
    TopLevelInput::showActive(window);
    TopLevelInput::click(picture);
    QVERIFY(!window->SiteBlocked);
    QVERIFY(!picture->isVisibleTo(window));
    QVERIFY(window->addressBox()->isVisibleTo(window));
    QVERIFY(window->toolbarStrip()->isVisibleTo(window));
    // After unblocking, the same site is refused again.
    QVERIFY(!view.navigate("http://bad.test/three"));
}

void GateTest::downloadOpensInWindowOfTheKind_data()
{
    // One row per window kind; the row names give where the download window is expected.
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Multi: inside the frame") << WindowKind::Multi;
    QTest::newRow("Classic: on its own") << WindowKind::Classic;
}

void GateTest::downloadOpensInWindowOfTheKind()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    // The site list file must exist for extensions to be examined, even with no lines in it.
    TestFiles::writeLines(p.folder.path(), "antisite2.inf", {});
    TestFiles::writeLines(p.folder.path(), "downloadext.qzb", {".zip"});
    p.settings.load();
    p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    p.questions.answerMessage(Questions::Answer::Yes);
    // Answered Yes, so the address is not loaded in the browsing view.
    QVERIFY(!view.navigate("http://f.test/setup.zip"));
    const bool multi = kind == WindowKind::Multi;
    // Multi places the download window inside the frame, Classic opens one on its own; the other
    // count stays at zero.
    QCOMPARE(DownloadWindows::framed(p.frame).size(), multi ? 1 : 0);
    QCOMPARE(DownloadWindows::ownWindows().size(), multi ? 0 : 1);
    // The download window's own view fetches the file.
    QVERIFY(p.views.lastTransfer());
    ScriptedWebView &transfer = *p.views.lastTransfer();
    // The transfer view received exactly one page address write, the file's.
    QCOMPARE(transfer.pageUrlWrites, QStringList{"http://f.test/setup.zip"});
}

void GateTest::questionTexts_data()
{
    // Both window kinds are expected to ask the same question with the same icon and buttons.
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Questions::Icon>("icon");
    QTest::addColumn<Questions::Buttons>("buttons");
    const QString text =
        "This unknown file type can be saved to disk. Would you like to save it to disk?";
    QTest::newRow("Multi Style window") << WindowKind::Multi << "Save to disk?" << text
                                        << Questions::Icon::Question << Questions::Buttons::YesNo;
    QTest::newRow("Classic Style window") << WindowKind::Classic << "Save to disk?" << text
                                          << Questions::Icon::Question << Questions::Buttons::YesNo;
}

// The one question the gate asks, word for word.
void GateTest::questionTexts()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(Questions::Icon, icon);
    QFETCH(Questions::Buttons, buttons);
    TestProgram p(m_data);
    // A site list with one empty line: present so extensions are examined, yet the empty line
    // blocks nothing.
    TestFiles::writeLines(p.folder.path(), "antisite2.inf", {""});
    TestFiles::writeLines(p.folder.path(), "downloadext.qzb", {".zip"});
    p.settings.load();
    p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    view.arrive("http://home.test/");
    p.questions.clear();
    // Answered No, so the address goes on to load and navigate returns true.
    p.questions.answerMessage(Questions::Answer::No);
    QVERIFY(view.navigate("http://files.test/archive.zip"));
    QCOMPARE(p.questions.asked().size(), 1);
    const ScriptedQuestions::Asked asked = p.questions.last();
    QCOMPARE(asked.kind, "message");
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.text, text);
    QCOMPARE(asked.icon, icon);
    QCOMPARE(asked.buttons, buttons);
}

// QTEST_MAIN builds a QApplication, which the widget-based windows need.
QTEST_MAIN(GateTest)
#include "tst_gate.moc"
