/*
 * Drives browser windows of both kinds through scripted user and engine steps and checks the
 * VisitList behind each window. It checks the entries, position and maximum, the slider and
 * toolbar buttons that show them, the addresses written to the view, and the address list. init
 * reads a data file before each test, and each test builds its own TestProgram from it and loads
 * settings before opening a window. Every window gets a ScriptedWebView that records each address
 * written to it in pageUrlWrites. run turns short step words into page arrivals, button clicks and
 * slider moves.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "LoadStatus.h"
#include "MultiWindow.h"
#include "ProgramLifetime.h"
#include "TestProgram.h"
#include "TopLevelInput.h"
#include "VisitList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

// Registers WindowKind so it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(WindowKind)

namespace {
const QString A = "http://a.test/";
const QString B = "http://b.test/";
const QString C = "http://c.test/";
const QString D = "http://d.test/";

QString page(const QString &name)
{
    return QStringLiteral("http://%1.test/").arg(name.toLower());
}

// A click on the slider's handle, which leaves it where it stands.
void clickHandle(BrowserWindow &window)
{
    // At the design size the slider's end lies past the window's edge, and a window in the
    // frame may lie past the screen's: the person first brings the handle into reach.
    TopLevelInput::showActive(&window);
    // A window in the frame has its sub-window moved to the top left and widened; a separate
    // window is resized. Both keep their height.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window.parentWidget()))
        sub->setGeometry(0, 0, 780, sub->height());
    else
        window.window()->resize(700, window.window()->height());
    QCoreApplication::processEvents(); // the frame lays its child window out
    QSlider *slider = window.visitSlider();
    // The style option is filled from the slider's current state, so subControlRect reports where
    // the handle is drawn now and the click at its center does not move it.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    TopLevelInput::click(slider, handle.center());
}

// Runs steps on a window the way a user and the engine would:
//   "A".."Z"    the view shows that page (a link followed, an address typed)
//   arrive      the page last asked for arrives
//   back, forward, delete, refresh, stop   the toolbar button is clicked
//   slide N     the user drags the slider to N
//   click       the user lets go of the slider
void run(BrowserWindow &window, ScriptedWebView &view, const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.size() == 1) {
            // A one-letter step makes that page arrive directly, with no button pressed first.
            view.arrive(page(step));
        } else if (step == "arrive") {
            // Delivers the last address the window wrote, so it belongs after a step that writes
            // one, such as back, delete or a slider click; otherwise the home page written on
            // opening arrives.
            view.arrive(view.pageUrlWrites.last());
        } else if (step == "back") {
            // Buttons are reached by index: 0 Back, 1 Forward, 2 Stop, 3 Refresh, 7 Delete.
            window.button(0)->click();
        } else if (step == "forward") {
            window.button(1)->click();
        } else if (step == "delete") {
            window.button(7)->click();
        } else if (step == "refresh") {
            window.button(3)->click();
            // Refresh is followed by the arrival of the address the view already shows.
            view.arrive(view.PageURL());
        } else if (step == "stop") {
            window.button(2)->click();
        } else if (step.startsWith("slide ")) {
            // setValue moves the slider as a drag would, without the release that the click step
            // stands for.
            window.visitSlider()->setValue(step.mid(6).toInt());
        } else if (step == "click") {
            clickHandle(window);
        } else {
            // Any step word not listed above fails the test.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

} // namespace

class VisitListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void scenarios_data();
    void scenarios();
    void forwardPastTheEndBeeps();
    void sliderDragShowsEntry();
    void classicSliderClickComparesLocation();
    void addressListHoldsEachAddressOnce();
    void firstTickLoadsEmptyAddress();
    void openCurrentFileIn_data();
    void openCurrentFileIn();

private:
    // Lines of the Multi Style data file, read afresh by init before each test.
    QStringList m_data;
};

void VisitListTest::init()
{
    m_data = TestProgram::dataFile("Multi Style");
}

void VisitListTest::scenarios_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("sliderShown");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("lastWrite");

    const auto multi = WindowKind::Multi;
    const auto classic = WindowKind::Classic;
    const QString home = "http://home.test/";
    // With one page a Multi window's maximum is 1 while a Classic window's stays 2. In these rows
    // the slider stays hidden while the maximum is 2 or less.
    QTest::newRow("Multi first page: maximum follows the list")
        << multi << QStringList{"A"} << QStringList{A} << 1 << 1 << false << false << false << home;
    QTest::newRow("Classic first page: maximum stays 2")
        << classic << QStringList{"A"} << QStringList{A} << 1 << 2 << false << false << false
        << home;
    QTest::newRow("Multi A, B, C") << multi << QStringList{"A", "B", "C"} << QStringList{A, B, C}
                                   << 3 << 3 << true << true << false << home;
    QTest::newRow("Classic A, B, C")
        << classic << QStringList{"A", "B", "C"} << QStringList{A, B, C} << 3 << 3 << true << true
        << false << home;
    // back only writes the previous entry, and its arrival moves the position. Two rounds go from
    // 3 to 1, and Back stays lit at 1 until it is tried.
    QTest::newRow("Multi Back twice: arrival of A enables Back")
        << multi << QStringList{"A", "B", "C", "back", "arrive", "back", "arrive"}
        << QStringList{A, B, C} << 1 << 3 << true << true << true << A;
    QTest::newRow("Classic Back twice")
        << classic << QStringList{"A", "B", "C", "back", "arrive", "back", "arrive"}
        << QStringList{A, B, C} << 1 << 3 << true << true << true << A;
    QTest::newRow("Multi third Back fails and disables Back")
        << multi << QStringList{"A", "B", "C", "back", "arrive", "back", "arrive", "back"}
        << QStringList{A, B, C} << 1 << 3 << true << false << true << A;
    QTest::newRow("Multi Back then Forward")
        << multi << QStringList{"A", "B", "C", "back", "arrive", "forward", "arrive"}
        << QStringList{A, B, C} << 3 << 3 << true << true << false << C;
    // A link followed from position 1 cuts off B and C, so only A and D remain and the maximum
    // shrinks to 2.
    QTest::newRow("Multi link from A drops what lay ahead")
        << multi << QStringList{"A", "B", "C", "back", "arrive", "back", "arrive", "D"}
        << QStringList{A, D} << 2 << 2 << false << true << false << A;
    // Forward stays lit at the new end until tried (it then beeps and goes dark).
    QTest::newRow("Multi link from V = 2")
        << multi << QStringList{"A", "B", "C", "back", "arrive", "D"} << QStringList{A, B, D} << 3
        << 3 << true << true << true << B;
    QTest::newRow("Classic link from V = 2")
        << classic << QStringList{"A", "B", "C", "back", "arrive", "D"} << QStringList{A, B, D} << 3
        << 3 << true << true << true << B;
    // With A, B at position 1, the link to C drops B first, giving A, C.
    QTest::newRow("Multi L = A, B with V = 1, then C")
        << multi << QStringList{"A", "B", "back", "arrive", "C"} << QStringList{A, C} << 2 << 2
        << false << true << false << A;
    // The refreshed page arrives with the current address, and the list is left as it was.
    QTest::newRow("Multi Refresh adds nothing")
        << multi << QStringList{"A", "B", "C", "refresh"} << QStringList{A, B, C} << 3 << 3 << true
        << true << false << home;
    QTest::newRow("Classic Refresh adds nothing")
        << classic << QStringList{"A", "B", "C", "refresh"} << QStringList{A, B, C} << 3 << 3
        << true << true << false << home;
    // A Multi window takes the click as a move in the list even though the handle stayed at C, so
    // the arrival of D is not added.
    QTest::newRow("Multi slider click leaves the next link out")
        << multi << QStringList{"A", "B", "C", "click", "D"} << QStringList{A, B, C} << 3 << 3
        << true << true << false << home;
    // Delete at the last entry removes C and writes B, the new last entry. Its arrival gives
    // position 2 of 2, and the slider hides.
    QTest::newRow("Multi Delete at V = 3 loads B")
        << multi << QStringList{"A", "B", "C", "delete", "arrive"} << QStringList{A, B} << 2 << 2
        << false << true << false << B;
    // The Back rounds put the window at B, position 2 of A, B, C, D. Delete removes B and loads C,
    // which then sits at position 2. The maximum reads 3, so the slider stays shown and both
    // arrows stay lit.
    QTest::newRow("Classic Delete in the middle")
        << classic
        << QStringList{"A", "B", "C", "D", "back", "arrive", "back", "arrive", "delete", "arrive"}
        << QStringList{A, C, D} << 2 << 3 << true << true << true << C;
    // At the end of the list Stop leaves Back enabled and Forward dark.
    QTest::newRow("Multi Stop at the end enables Back only")
        << multi << QStringList{"A", "B", "C", "stop"} << QStringList{A, B, C} << 3 << 3 << true
        << true << false << home;
    // The second Back writes A, but A never arrives before Stop.
    QTest::newRow("Multi Stop in the middle leaves the buttons")
        << multi << QStringList{"A", "B", "C", "back", "arrive", "back", "stop"}
        << QStringList{A, B, C} << 1 << 3 << true << false << true << A;
    // Visiting A again appends a second A: the visit list keeps duplicates, while the address list
    // in addressListHoldsEachAddressOnce does not.
    QTest::newRow("Multi duplicates are kept")
        << multi << QStringList{"A", "B", "A"} << QStringList{A, B, A} << 3 << 3 << true << true
        << false << home;
}

void VisitListTest::scenarios()
{
    QFETCH(WindowKind, kind);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, entries);
    QFETCH(int, position);
    QFETCH(int, maximum);
    QFETCH(bool, sliderShown);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    QFETCH(QString, lastWrite);

    TestProgram p(m_data);
    p.settings.load();
    p.frame.show();
    // The frame is shown before the window opens, and the view used is the most recent
    // ScriptedWebView made.
    BrowserWindow *window = p.openWindow(kind);
    ScriptedWebView &view = *p.views.last();
    run(*window, view, steps);

    const VisitList &visits = window->visits();
    QCOMPARE(visits.entries(), entries);
    QCOMPARE(visits.position(), position);
    QCOMPARE(visits.maximum(), maximum);
    // The widgets show the list's state.
    QSlider *slider = window->visitSlider();
    QCOMPARE(slider->value(), position);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->isVisibleTo(window), sliderShown);
    QCOMPARE(window->button(7)->isVisibleTo(window), sliderShown);
    QCOMPARE(window->button(0)->isEnabled(), back);
    QCOMPARE(window->button(1)->isEnabled(), forward);
    QCOMPARE(view.pageUrlWrites.last(), lastWrite);
    // The status bar's tooltip follows the entry at the slider, which can differ from the page
    // shown.
    QCOMPARE(window->statusBar()->toolTip(), visits.entryAtSlider());
}

// Forward at the end writes nothing and leaves position 3. It emits beep once, which reaches the
// program's Questions as one beep, and it turns Forward off.
void VisitListTest::forwardPastTheEndBeeps()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    ScriptedWebView &view = *p.views.last();
    run(*window, view, {"A", "B", "C"});
    VisitList &visits = window->visits();
    QSignalSpy beeps(&visits, &VisitList::beep);
    // Write count taken before forward, so any address forward wrote would show as a larger size.
    const qsizetype writes = view.pageUrlWrites.size();
    visits.forward();
    QCOMPARE(beeps.size(), 1);
    QCOMPARE(p.questions.beeps(), 1);
    QVERIFY(!window->button(1)->isEnabled());
    QCOMPARE(view.pageUrlWrites.size(), writes);
    QCOMPARE(visits.position(), 3);
}

void VisitListTest::sliderDragShowsEntry()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    ScriptedWebView &view = *p.views.last();
    run(*window, view, {"A", "B", "C", "slide 2"});
    // Moving shows the entry; only letting go loads it.
    QCOMPARE(window->addressBox()->currentText(), B);
    QCOMPARE(window->loadStatus().text(), B);
    QVERIFY(window->button(0)->isEnabled());
    QVERIFY(window->button(1)->isEnabled());
    // Still the home page, the write made on opening: moving the slider alone writes no address.
    QCOMPARE(view.pageUrlWrites.last(), "http://home.test/");
    run(*window, view, {"click"});
    QCOMPARE(view.pageUrlWrites.last(), B);
    // The flag stays set from the click until the page arrives, and that arrival appends nothing
    // and clears it.
    QVERIFY(window->visits().MovingInList);
    run(*window, view, {"arrive"});
    QCOMPARE(window->visits().entries(), (QStringList{A, B, C}));
    QVERIFY(!window->visits().MovingInList);
}

// A Classic window compares the entry at the slider with the page shown. A click at C while C is
// shown writes nothing, and a click at 1 writes A without setting MovingInList.
void VisitListTest::classicSliderClickComparesLocation()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenClassicWindow();
    ScriptedWebView &view = *p.views.last();
    run(*window, view, {"A", "B", "C", "click"});
    // The entry at the slider is the page shown: nothing to load, nothing marked.
    QCOMPARE(view.pageUrlWrites.last(), "http://home.test/");
    QVERIFY(!window->visits().MovingInList);
    run(*window, view, {"slide 1", "click"});
    QCOMPARE(view.pageUrlWrites.last(), A);
    QVERIFY(!window->visits().MovingInList);
    // A is already the entry at the slider: its arrival leaves the list alone.
    run(*window, view, {"arrive"});
    QCOMPARE(window->visits().entries(), (QStringList{A, B, C}));
    QCOMPARE(window->visits().position(), 1);
}

// Each address goes to the front of the address list, and a repeat moves there instead of
// appearing twice: A, B, A gives A, B, then the start entry. AddressListSet turns true once the
// list has been filled.
void VisitListTest::addressListHoldsEachAddressOnce()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenMultiWindow();
    ScriptedWebView &view = *p.views.last();
    QVERIFY(!window->visits().AddressListSet);
    run(*window, view, {"A", "B", "A"});
    // The window starts its list with the start address it had when created: none.
    QCOMPARE(window->visits().addressList(), (QStringList{A, B, ""}));
    QComboBox *box = window->addressBox();
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), A);
    QCOMPARE(box->currentText(), A);
    QVERIFY(window->visits().AddressListSet);
}

// On opening, a Classic window writes the home page and arms a load timer. When the timer fires it
// writes an empty address, and the home page stays pending.
void VisitListTest::firstTickLoadsEmptyAddress()
{
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenClassicWindow();
    ScriptedWebView &view = *p.views.last();
    QVERIFY(window->visits().loadTimerArmed());
    QCOMPARE(view.pageUrlWrites, QStringList{"http://home.test/"});
    QTRY_VERIFY(!window->visits().loadTimerArmed());
    QCOMPARE(view.pageUrlWrites, (QStringList{"http://home.test/", QString()}));
    // The home page goes on loading.
    QCOMPARE(view.pendingUrl, "http://home.test/");

    // A first page shown before the tick is not loaded again, nor is the user's next address
    // replaced.
    BrowserWindow *quick = p.frame.OpenClassicWindow();
    ScriptedWebView &quickView = *p.views.last();
    // The home page arrives and a typed address is pending before the timer fires. The tick still
    // writes an empty address last, yet the typed one stays pending.
    quickView.arrive("http://home.test/");
    quickView.setPageURL("http://typed.test/");
    QTRY_VERIFY(!quick->visits().loadTimerArmed());
    QCOMPARE(quickView.pageUrlWrites.last(), QString());
    QCOMPARE(quickView.pendingUrl, "http://typed.test/");
}

// A Multi source starts from the Multi Style data, where FrameLoad yields a Multi window in the
// frame. A Classic source starts from Classic Style and uses the first Classic window.
void VisitListTest::openCurrentFileIn_data()
{
    QTest::addColumn<WindowKind>("source");
    QTest::addColumn<WindowKind>("target");
    QTest::newRow("frame to Multi") << WindowKind::Multi << WindowKind::Multi;
    QTest::newRow("frame to Classic") << WindowKind::Multi << WindowKind::Classic;
    QTest::newRow("Classic to Multi") << WindowKind::Classic << WindowKind::Multi;
    QTest::newRow("Classic to Classic") << WindowKind::Classic << WindowKind::Classic;
}

void VisitListTest::openCurrentFileIn()
{
    QFETCH(WindowKind, source);
    QFETCH(WindowKind, target);
    TestProgram p(
        TestProgram::dataFile(source == WindowKind::Multi ? "Multi Style" : "Classic Style"));
    p.frame.FrameLoad();
    BrowserWindow *from = nullptr;
    QAction *multiItem = nullptr;
    QAction *classicItem = nullptr;
    // For a Multi source the menu items come from the frame; otherwise they come from the Classic
    // window's own menu, under the same object names.
    if (source == WindowKind::Multi) {
        from = p.frame.multiWindows().constFirst();
        multiItem = p.frame.menuItem("mnuMutlicurr");
        classicItem = p.frame.menuItem("mnuSinglecurrent");
    } else {
        ClassicWindow *classic = p.frame.classicWindows().constFirst();
        from = &classic->browser();
        multiItem = classic->menuItem("mnuMutlicurr");
        classicItem = classic->menuItem("mnuSinglecurrent");
    }
    ScriptedWebView &sourceView = *p.views.last();
    // After A, B, C and one Back, the source stands at B, position 2 of 3.
    run(*from, sourceView, {"A", "B", "C", "back", "arrive"});
    const int count = p.lifetime.OpenWindowCount();
    const qsizetype viewsBefore = p.views.views().size();

    (target == WindowKind::Multi ? multiItem : classicItem)->trigger();

    // Exactly one new view is made, for the new window.
    QCOMPARE(p.views.views().size(), viewsBefore + 1);
    ScriptedWebView &view = *p.views.last();
    BrowserWindow *to = nullptr;
    if (target == WindowKind::Multi) {
        to = p.frame.multiWindows().constLast();
        QVERIFY(p.frame.menuItem("mnuopencurrent")->isEnabled());
        // Opening a Multi window counts one more open window only when the source is a Classic
        // window, not when it is the frame. A Classic target always adds one.
        QCOMPARE(p.lifetime.OpenWindowCount(), count + (source == WindowKind::Classic ? 1 : 0));
    } else {
        to = &p.frame.classicWindows().constLast()->browser();
        QCOMPARE(p.lifetime.OpenWindowCount(), count + 1);
    }
    QVERIFY(to != from);
    const VisitList &visits = to->visits();
    QCOMPARE(visits.entries(), (QStringList{A, B, C}));
    QCOMPARE(visits.position(), 2);
    QCOMPARE(visits.maximum(), 3);
    QVERIFY(to->visitSlider()->isVisibleTo(to));
    QVERIFY(to->button(0)->isEnabled());
    QVERIFY(to->button(1)->isEnabled());
    // curr holds B, the entry the new window is to load.
    QCOMPARE(visits.curr, B);

    // The timer loads the entry at the slider; its arrival only clears curr.
    QTRY_VERIFY(!view.pageUrlWrites.isEmpty() && view.pageUrlWrites.last() == B);
    view.arrive(B);
    QVERIFY(visits.curr.isEmpty());
    QCOMPARE(visits.entries(), (QStringList{A, B, C}));
    QCOMPARE(visits.position(), 2);
}

QTEST_MAIN(VisitListTest)
#include "tst_visitlist.moc"
