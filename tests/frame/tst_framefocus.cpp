/*
 * Tests that the active subwindow and keyboard focus of the frame's MDI area stay with the browser
 * window the user last worked in when activation leaves the frame and comes back, or when a window
 * is chosen from the Window menu, and that Cascade lays every subwindow inside the area at a
 * usable size. open builds a frame with Multi Style windows A and B and gives each view a page
 * through ScriptedWebView::arrive. Each focus check ends by pressing F12 and reading the address
 * shown in the Page Properties box, which tells which window's page the frame treats as current.
 * The tests wait on qWaitForWindowActive, so they need a window system that can activate windows.
 */
#include "BrowserWindow.h"
#include "MultiWindow.h"
#include "TestProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {
QMdiSubWindow *subOf(BrowserWindow *window)
{
    // Null when the window is not the content of an MDI subwindow.
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

// Whether the keyboard is in window: a key typed now goes to it.
bool holdsFocus(BrowserWindow *window)
{
    QWidget *focus = QApplication::focusWidget();
    // isAncestorOf follows parents only inside one window, so focus in a dialog or another
    // top-level widget counts as outside.
    return focus && window->isAncestorOf(focus);
}

// The Page Properties box F12 has just opened, and the address it shows.
QString propertiesAddress()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // The box is found by its visible title among the top-level widgets.
        if (top->isVisible() && top->windowTitle() == "Page Properties - Web Velmer 5.00") {
            QString address;
            for (QLabel *label : top->findChildren<QLabel *>()) {
                // When several labels hold an address, the last one found wins.
                if (label->text().startsWith("http://"))
                    address = label->text();
            }
            // Closed so a later F12 in the same test cannot find the old box.
            top->close();
            return address;
        }
    }
    // Empty when no box is open, which makes the address comparison fail.
    return {};
}

// The ways a test takes activation away from the frame before giving it back.
enum class Away
{
    ModelessDialog,
    ModalDialog,
    OtherWindow,
    OpenedFromOtherWindow, // B opens while another top-level window is active
    BlockedInB             // ...and then refuses a blocked site, hiding its focused box
};
} // namespace
Q_DECLARE_METATYPE(Away)

class FrameFocusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newWindowKeepsFocusWhenFrameComesBack_data();
    void newWindowKeepsFocusWhenFrameComesBack();
    void windowChosenFromListKeepsFocus();
    void cascadeKeepsWindowsUsable_data();
    void cascadeKeepsWindowsUsable();

private:
    // A frame on the screen with window A, then window B opened over it.
    struct TwoWindows
    {
        TestProgram p{TestProgram::dataFile("Multi Style", "http://a.test/")};
        BrowserWindow *a = nullptr;
        BrowserWindow *b = nullptr;
    };
    // Returns false if a window cannot be activated, or if B opened in an active frame without
    // taking focus.
    static bool open(TwoWindows &w, QWidget *openFrom = nullptr);
};

bool FrameFocusTest::open(TwoWindows &w, QWidget *openFrom)
{
    MainFrame &frame = w.p.frame;
    frame.FrameLoad();
    // The frame must be active before focus is set, since focus settles only in the active window.
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame))
        return false;
    w.a = frame.multiWindows().value(0);
    // The person works in A first: the frame remembers A's box as its focus.
    w.a->addressBox()->setFocus();
    // With openFrom, another window is active while B opens, so B cannot take focus yet; the
    // return value accepts that case.
    if (openFrom) {
        openFrom->show();
        openFrom->activateWindow();
        if (!QTest::qWaitForWindowActive(openFrom))
            return false;
    }
    w.b = frame.OpenMultiWindow();
    if (!w.a)
        return false;
    // Distinct addresses and titles let the F12 box tell which window's page it shows.
    static_cast<ScriptedWebView &>(w.a->view()).arrive("http://a.test/", "A");
    static_cast<ScriptedWebView &>(w.b->view()).arrive("http://b.test/", "B");
    return openFrom || holdsFocus(w.b);
}

void FrameFocusTest::newWindowKeepsFocusWhenFrameComesBack_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("a modeless dialog shown and closed") << Away::ModelessDialog;
    QTest::newRow("a modal dialog shown and closed") << Away::ModalDialog;
    QTest::newRow("another window used, then the frame") << Away::OtherWindow;
    QTest::newRow("B opened from another window, then the frame") << Away::OpenedFromOtherWindow;
    QTest::newRow("B blocks a site while another window is used") << Away::BlockedInB;
}

void FrameFocusTest::newWindowKeepsFocusWhenFrameComesBack()
{
    QFETCH(Away, away);
    QWidget other;
    TwoWindows w;
    const bool fromOther = away == Away::OpenedFromOtherWindow || away == Away::BlockedInB;
    // The block list holds bad.test, so navigating B there sets SiteBlocked.
    TestFiles::writeLines(w.p.folder.path(), "antisite2.inf", {"http://bad.test"});
    QVERIFY(open(w, fromOther ? &other : nullptr));
    MainFrame &frame = w.p.frame;
    if (away == Away::BlockedInB) {
        static_cast<ScriptedWebView &>(w.b->view()).navigate("http://bad.test/page");
        QVERIFY(w.b->SiteBlocked);
    }

    QDialog dialog(&frame);
    // The dialog rows leave through a dialog owned by the frame; the other rows leave through the
    // separate widget.
    const bool toOther = away == Away::OtherWindow || fromOther;
    QWidget &elsewhere = toOther ? other : static_cast<QWidget &>(dialog);
    if (away == Away::ModalDialog)
        dialog.setModal(true);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    if (toOther) {
        frame.activateWindow();
    } else {
        dialog.close();
        // Closing the dialog hands the activation back to the frame by itself.
        if (!frame.isActiveWindow())
            frame.activateWindow();
    }
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    // B must still be the active subwindow, and its widgets must hold the keyboard.
    QCOMPARE(frame.mdiArea()->activeSubWindow(), subOf(w.b));
    QVERIFY(holdsFocus(w.b));
    // F12 goes to the frame's window, where mnuprop has that shortcut.
    QTest::keyClick(frame.windowHandle(), Qt::Key_F12);
    QCOMPARE(propertiesAddress(), "http://b.test/");
}

void FrameFocusTest::windowChosenFromListKeepsFocus()
{
    TwoWindows w;
    QVERIFY(open(w));
    MainFrame &frame = w.p.frame;
    QMenu *windowMenu = frame.menuItem("mnuWindowMenu")->menu();
    QVERIFY(windowMenu);
    QSignalSpy shown(windowMenu, &QMenu::aboutToShow);
    // Alt+W opens the Window menu; its first listed window is A.
    QTest::keyClick(frame.windowHandle(), Qt::Key_W, Qt::AltModifier);
    // aboutToShow may already have fired during the key click, so the count is checked before
    // waiting.
    QVERIFY(shown.count() == 1 || shown.wait());
    QVERIFY(QTest::qWaitForWindowExposed(windowMenu));
    // Key 1 picks the first listed window, A.
    QTest::keyClick(windowMenu->windowHandle(), Qt::Key_1);
    QVERIFY(QTest::qWaitForWindowActive(&frame));

    QCOMPARE(frame.mdiArea()->activeSubWindow(), subOf(w.a));
    QVERIFY(holdsFocus(w.a));
    QTest::keyClick(frame.windowHandle(), Qt::Key_F12);
    QCOMPARE(propertiesAddress(), "http://a.test/");
}

void FrameFocusTest::cascadeKeepsWindowsUsable_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one window") << 1;
    QTest::newRow("three windows") << 3;
    QTest::newRow("eight windows") << 8;
}

void FrameFocusTest::cascadeKeepsWindowsUsable()
{
    QFETCH(int, count);
    TestProgram p(TestProgram::dataFile("Multi Style"));
    MainFrame &frame = p.frame;
    frame.FrameLoad();
    // Starts at 1 because FrameLoad already opened one window.
    for (int i = 1; i < count; ++i)
        frame.OpenMultiWindow();
    QMdiArea *area = frame.mdiArea();
    QCOMPARE(area->subWindowList().size(), count);
    QMdiSubWindow *active = area->activeSubWindow();
    frame.menuItem("mnuCascade")->trigger();

    // The viewport's own rectangle, in the coordinates that subwindow geometry uses.
    const QRect room = area->viewport()->rect();
    QList<QPoint> corners;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        const QRect placed = sub->geometry();
        // On failure the message gives the placed rectangle as x,y widthxheight.
        QVERIFY2(room.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(placed.x())
                                                       .arg(placed.y())
                                                       .arg(placed.width())
                                                       .arg(placed.height())));
        // Usable: at least half the frame's room each way, far more than a title bar.
        QVERIFY(placed.width() >= room.width() / 2);
        // With eight windows the stagger must still leave each at least half the viewport's
        // height.
        QVERIFY(placed.height() >= room.height() / 2);
        corners.append(placed.topLeft());
    }
    // Staggered: no two windows in a row share a corner.
    for (int i = 1; i < corners.size(); ++i)
        QVERIFY(corners[i] != corners[i - 1]);
    // Cascade must not change which window is active.
    QCOMPARE(area->activeSubWindow(), active);
}

QTEST_MAIN(FrameFocusTest)
#include "tst_framefocus.moc"
