/*
 * Tests the page commands of both window kinds: opening and saving files, printing, finding,
 * selecting, deleting, page properties and viewing source. open builds a Place for one Multi or
 * Classic window and loads a page titled "Page" in its scripted view. It binds item lookups to the
 * frame's menu for Multi or to the Classic window's own menu, so every test triggers items by
 * object name the same way. Results are read from the view's counters and records, the program's
 * questions, and the properties dialogs and pad windows found afterwards. cleanup deletes visible
 * properties dialogs so counts do not carry over between tests.
 */
#include "BrowserWindow.h"
#include "ClassicWindow.h"
#include "MultiWindow.h"
#include "PadWindow.h"
#include "TestProgram.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(WindowKind)

namespace {
// Where a page command is chosen: a Classic Style window's own menu, or the frame's menu on
// its active Multi Style window.
struct Place
{
    BrowserWindow *window = nullptr;
    ScriptedWebView *view = nullptr;
    // Finds a menu item by object name in the menu that serves this window's kind.
    std::function<QAction *(const QString &)> item;
};

Place open(TestProgram &p, WindowKind kind)
{
    Place place;
    if (kind == WindowKind::Multi) {
        place.window = p.frame.OpenMultiWindow();
        // Captures p by reference, so a Place must not outlive its TestProgram.
        place.item = [&p](const QString &name) { return p.frame.menuItem(name); };
    } else {
        place.window = p.frame.OpenClassicWindow();
        // The Classic window is the top-level window that holds the BrowserWindow.
        auto *classic = qobject_cast<ClassicWindow *>(place.window->window());
        place.item = [classic](const QString &name) { return classic->menuItem(name); };
    }
    place.view = p.views.last();
    place.view->arrive("http://page.test/", "Page");
    return place;
}

QList<PadWindow *> pads()
{
    QList<PadWindow *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *pad = qobject_cast<PadWindow *>(widget))
            found.append(pad);
    }
    return found;
}

QList<QDialog *> propertyDialogs()
{
    QList<QDialog *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only visible top-level widgets named "propy" count, so a hidden leftover is ignored.
        if (widget->objectName() == "propy" && widget->isVisible())
            found.append(qobject_cast<QDialog *>(widget));
    }
    return found;
}
} // namespace

class PageCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void openFile_data();
    void openFile();
    void saveAsReportsFailure_data();
    void saveAsReportsFailure();
    void printAndFindUseTheView_data();
    void printAndFindUseTheView();
    void shortcuts_data();
    void shortcuts();
    void selectAll();
    void deleteItemRemovesFromFocusedBox();
    void propertiesEachUseANewDialog_data();
    void propertiesEachUseANewDialog();
    void frameHasNoPropertiesWithoutWindow();
    void propertiesDialogLaidOut_data();
    void propertiesDialogLaidOut();
    void viewSourceOpensCountedUnnamedPad_data();
    void viewSourceOpensCountedUnnamedPad();

private:
    QStringList m_data;
};

void PageCommandsTest::init()
{
    m_data = TestProgram::dataFile("Multi Style");
}

void PageCommandsTest::cleanup()
{
    qDeleteAll(propertyDialogs());
}

void PageCommandsTest::openFile_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("chosen"); // empty: cancelled
    QTest::addColumn<bool>("refused");
    QTest::newRow("Classic: its own page") << WindowKind::Classic << "/pages/a.html" << false;
    QTest::newRow("frame: a new Multi Style window")
        << WindowKind::Multi << "/pages/a.html" << false;
    QTest::newRow("Classic: cancelled") << WindowKind::Classic << "" << false;
    QTest::newRow("frame: cancelled") << WindowKind::Multi << "" << false;
    QTest::newRow("Classic: refused") << WindowKind::Classic << "/pages/bad.html" << true;
}

void PageCommandsTest::openFile()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, chosen);
    QFETCH(bool, refused);
    TestProgram p(m_data);
    p.settings.load();
    Place place = open(p, kind);
    // Counts are taken before the command, so the checks measure only what it changed.
    const qsizetype views = p.views.views().size();
    const qsizetype multis = p.frame.multiWindows().size();
    const qsizetype writes = place.view->pageUrlWrites.size();
    const QString address = "file://" + chosen;
    if (refused)
        place.view->unloadableUrls.append(address);
    // The scripted question answers the file dialog with chosen, and an empty answer acts as a
    // cancel.
    p.questions.answerFile(chosen);
    place.item(kind == WindowKind::Multi ? "mnuOpenFile" : "mnuOpen")->trigger();

    // The first question must be the file dialog. On cancel nothing is written and no second
    // question follows.
    QCOMPARE(p.questions.asked().first().kind, "openFile");
    if (chosen.isEmpty()) {
        QCOMPARE(p.views.views().size(), views);
        QCOMPARE(place.view->pageUrlWrites.size(), writes);
        QCOMPARE(p.questions.asked().size(), 1);
        return;
    }
    ScriptedWebView *target = place.view;
    // The frame opens the file in a new Multi window, whose view is the newest one, and the window
    // the command came from gets no write.
    if (kind == WindowKind::Multi) {
        QCOMPARE(p.frame.multiWindows().size(), multis + 1);
        target = p.views.last();
        QCOMPARE(place.view->pageUrlWrites.size(), writes); // the old window is left alone
    }
    QCOMPARE(target->pageUrlWrites.last(), address);
    // A refused file is still written to the view and then reported as invalid. An accepted one
    // raises no question beyond the file dialog.
    if (refused) {
        QCOMPARE(p.questions.last().title, "Invalid File");
        QCOMPARE(p.questions.last().text, "File not valid");
    } else {
        QCOMPARE(p.questions.asked().size(), 1);
    }
}

void PageCommandsTest::saveAsReportsFailure_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Classic") << WindowKind::Classic;
    QTest::newRow("frame") << WindowKind::Multi;
}

// The scripted view cannot save without a file: the failure reaches the user.
void PageCommandsTest::saveAsReportsFailure()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    p.settings.load();
    Place place = open(p, kind);
    place.item(kind == WindowKind::Multi ? "mnuSaveFile" : "mnuSave")->trigger();
    // The user was to choose the file, offered the page's name.
    QCOMPARE(place.view->saveProposals.size(), 1);
    QCOMPARE(QFileInfo(place.view->saveProposals.first()).fileName(), "page.test");
    QCOMPARE(p.questions.last().title, "File not saved.");
    QVERIFY(p.questions.last().text.startsWith(
        "An error occured whilst saving the file. It was not saved."));
    QCOMPARE(p.questions.last().icon, Questions::Icon::Warning);
}

void PageCommandsTest::printAndFindUseTheView_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Classic") << WindowKind::Classic;
    QTest::newRow("frame") << WindowKind::Multi;
}

void PageCommandsTest::printAndFindUseTheView()
{
    QFETCH(WindowKind, kind);
    TestProgram p(m_data);
    p.settings.load();
    Place place = open(p, kind);
    // Another window of the other kind is open too; the command goes to the right one.
    kind == WindowKind::Multi ? p.frame.OpenClassicWindow() : p.frame.OpenMultiWindow();
    // The window of the other kind holds the newest view, which must see neither command.
    ScriptedWebView *other = p.views.last();
    // The frame's menu acts on the active subwindow, so place's subwindow is made active again
    // before the commands.
    if (kind == WindowKind::Multi)
        p.frame.mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(place.window->parentWidget()));
    place.item("mnuPrint")->trigger();
    place.item("mnuFind")->trigger();
    QCOMPARE(place.view->prints, 1);
    QCOMPARE(place.view->finds, 1);
    QCOMPARE(other->prints + other->finds, 0);
}

void PageCommandsTest::shortcuts_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("shortcut");
    const auto classic = WindowKind::Classic;
    const auto frame = WindowKind::Multi;
    QTest::newRow("Classic Open File") << classic << "mnuOpen" << QKeySequence("Ctrl+O");
    QTest::newRow("Classic Save File As") << classic << "mnuSave" << QKeySequence("Ctrl+S");
    QTest::newRow("Classic Find") << classic << "mnuFind" << QKeySequence("Ctrl+F");
    // An empty QKeySequence means the item must have no shortcut.
    QTest::newRow("Classic Select All") << classic << "mnuSelectAll" << QKeySequence();
    QTest::newRow("Classic Delete") << classic << "mnuDelete" << QKeySequence("Del");
    QTest::newRow("Classic Time/Date") << classic << "mnutimedate" << QKeySequence();
    QTest::newRow("frame Open File") << frame << "mnuOpenFile" << QKeySequence("Ctrl+O");
    QTest::newRow("frame Save File As") << frame << "mnuSaveFile" << QKeySequence("Ctrl+S");
    QTest::newRow("frame Find") << frame << "mnuFind" << QKeySequence();
    QTest::newRow("frame Select All") << frame << "mnuSelectAll" << QKeySequence("Ctrl+A");
    QTest::newRow("frame Page Properties") << frame << "mnuprop" << QKeySequence("F12");
    QTest::newRow("frame Time/Date") << frame << "mnuTimeDate" << QKeySequence();
}

void PageCommandsTest::shortcuts()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, item);
    QFETCH(QKeySequence, shortcut);
    TestProgram p(m_data);
    p.settings.load();
    Place place = open(p, kind);
    // The item must exist before its shortcut can be read.
    QVERIFY(place.item(item));
    QCOMPARE(place.item(item)->shortcut(), shortcut);
}

void PageCommandsTest::selectAll()
{
    TestProgram p(m_data);
    p.settings.load();
    Place classic = open(p, WindowKind::Classic);
    QLineEdit *address = classic.window->addressBox()->lineEdit();
    // In Classic, Select All with the address box focused selects the box's text and leaves the
    // page alone.
    address->setText("http://page.test/");
    address->setFocus();
    classic.item("mnuSelectAll")->trigger();
    QCOMPARE(address->selectedText(), "http://page.test/");
    QCOMPARE(classic.view->selectAlls, 0);

    // The frame selects the page, even with the address box focused.
    Place multi = open(p, WindowKind::Multi);
    multi.window->addressBox()->lineEdit()->setFocus();
    multi.item("mnuSelectAll")->trigger();
    QCOMPARE(multi.view->selectAlls, 1);
}

void PageCommandsTest::deleteItemRemovesFromFocusedBox()
{
    TestProgram p(m_data);
    p.settings.load();
    Place place = open(p, WindowKind::Classic);
    // Showing and activating the window lets setFocus take effect, and QTRY_VERIFY waits for it
    // before Delete is triggered.
    place.window->window()->show();
    QApplication::setActiveWindow(place.window->window());
    QLineEdit *address = place.window->addressBox()->lineEdit();
    address->setText("abcdef");
    address->setFocus();
    address->setCursorPosition(2);
    QTRY_VERIFY(address->hasFocus());
    place.item("mnuDelete")->trigger();
    // With the cursor at 2 in "abcdef", Delete removes the "c" after it.
    QCOMPARE(address->text(), "abdef");
}

void PageCommandsTest::propertiesEachUseANewDialog_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("item");
    QTest::newRow("Classic menu") << WindowKind::Classic << "mnuprop";
    QTest::newRow("frame menu") << WindowKind::Multi << "mnuprop";
    QTest::newRow("Classic button") << WindowKind::Classic << "";
    QTest::newRow("Multi button") << WindowKind::Multi << "";
}

void PageCommandsTest::propertiesEachUseANewDialog()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, item);
    TestProgram p(m_data);
    p.settings.load();
    Place place = open(p, kind);
    // An empty item means the properties button, index 6, is used instead of the menu.
    const auto use = [&] {
        if (item.isEmpty())
            place.window->button(6)->click();
        else
            place.item(item)->trigger();
    };
    use();
    // A new page before the second use gives the second dialog a different title.
    place.view->arrive("http://second.test/", "Second");
    use();
    const QList<QDialog *> dialogs = propertyDialogs();
    QCOMPARE(dialogs.size(), 2);
    QStringList titles;
    for (QDialog *dialog : dialogs)
        titles << dialog->findChild<QLabel *>("titley")->text();
    // Sorting makes the check independent of the order of the top-level widgets.
    titles.sort();
    QCOMPARE(titles, (QStringList{"Page", "Second"}));
}

void PageCommandsTest::frameHasNoPropertiesWithoutWindow()
{
    // Classic Style data with only FrameLoad leaves the frame no Multi window to take properties
    // from.
    TestProgram p(TestProgram::dataFile("Classic Style"));
    p.frame.FrameLoad();
    p.frame.menuItem("mnuprop")->trigger();
    QCOMPARE(p.questions.last().title, "Window not open");
    QCOMPARE(p.questions.last().text, "No Multi Style windows are currently open.");
    QVERIFY(propertyDialogs().isEmpty());
}

void PageCommandsTest::propertiesDialogLaidOut_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("place"); // full, left or right
    QTest::addColumn<QString>("above"); // the box right above it
    QTest::newRow("URL") << "URL"
                         << "url"
                         << "full"
                         << "";
    QTest::newRow("Title") << "Title"
                           << "titley"
                           << "full"
                           << "URL";
    QTest::newRow("Content Type") << "Content Type"
                                  << "conttype"
                                  << "full"
                                  << "Title";
    QTest::newRow("Page Size") << "Page Size:"
                               << "pagsize"
                               << "left"
                               << "Content Type";
    QTest::newRow("Pure Text Size") << "Pure Text Size:"
                                    << "texsite"
                                    << "right"
                                    << "Content Type";
    QTest::newRow("Hyperlink Count") << "Hyperlink Count"
                                     << "hyplink"
                                     << "left"
                                     << "Page Size:";
    QTest::newRow("Single Page Handle") << "Single Page Handle"
                                        << "singhand"
                                        << "right"
                                        << "Pure Text Size:";
    QTest::newRow("HTTP Header Information") << "HTTP Header Information"
                                             << "httpheader"
                                             << "full"
                                             << "Hyperlink Count";
}

void PageCommandsTest::propertiesDialogLaidOut()
{
    QFETCH(QString, caption);
    QFETCH(QString, control);
    QFETCH(QString, place);
    QFETCH(QString, above);
    TestProgram p(m_data);
    p.settings.load();
    BrowserWindow *window = p.frame.OpenClassicWindow();
    p.views.last()->arrive("http://page.test/a.html", "A page");
    p.views.last()->httpHeader = "HTTP/1.1 200 OK\r\n";
    window->button(6)->click();
    QCOMPARE(propertyDialogs().size(), 1);
    QDialog *dialog = propertyDialogs().first();
    QCOMPARE(dialog->windowTitle(), "Page Properties - Web Velmer 5.00");
    const auto *close = dialog->findChild<QPushButton *>("Command1");
    QVERIFY(close);
    QCOMPARE(close->text(), "Close");

    auto *shown = dialog->findChild<QWidget *>(control);
    QVERIFY(shown);
    // Each value sits directly in a group box whose title is its caption.
    auto *box = qobject_cast<QGroupBox *>(shown->parentWidget());
    QVERIFY(box);
    QCOMPARE(box->title(), caption);
    // The value is whole inside its box, below the box's title: no line is cut.
    const QRect inside = box->contentsRect();
    QVERIFY2(inside.contains(shown->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                            .arg(shown->x())
                            .arg(shown->y())
                            .arg(shown->width())
                            .arg(shown->height())
                            .arg(inside.x())
                            .arg(inside.y())
                            .arg(inside.width())
                            .arg(inside.height())));
    // The control must be at least one line of its own font high.
    QVERIFY2(shown->height() >= shown->fontMetrics().height(),
             qPrintable(QString::number(shown->height())));
    QVERIFY(box->geometry().bottom() < dialog->height());

    // Sides are checked with a tolerance of half / 4, an eighth of the width. For a 400-pixel
    // dialog: a full box starts left of 50 and ends right of 350, a left box starts left of 50 and
    // ends before 250, and a right box starts right of 150 and ends right of 350.
    const int half = dialog->width() / 2;
    if (place == "full")
        QVERIFY(box->x() < half / 4 && box->geometry().right() > dialog->width() - half / 4);
    else if (place == "left")
        QVERIFY(box->geometry().right() < half + half / 4 && box->x() < half / 4);
    else
        QVERIFY(box->x() > half - half / 4 && box->geometry().right() > dialog->width() - half / 4);
    // The box titled above, the last one found with that title, must end above this box's top and
    // start no further right.
    if (!above.isEmpty()) {
        QGroupBox *upper = nullptr;
        for (QGroupBox *other : dialog->findChildren<QGroupBox *>()) {
            if (other->title() == above)
                upper = other;
        }
        QVERIFY2(upper, qPrintable(above));
        QVERIFY(upper->geometry().bottom() < box->y());
        QVERIFY(upper->x() <= box->x());
    }
}

void PageCommandsTest::viewSourceOpensCountedUnnamedPad_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("item");
    QTest::newRow("Classic View Source Code") << WindowKind::Classic << "mnuSource";
    QTest::newRow("Classic Open Current File in Pad") << WindowKind::Classic << "mnuVelPad";
    QTest::newRow("frame View Source Code") << WindowKind::Multi << "mnuSourceCode";
    QTest::newRow("frame Open Current File in Pad") << WindowKind::Multi << "mnuVelmerPad2";
}

void PageCommandsTest::viewSourceOpensCountedUnnamedPad()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, item);
    TestProgram p(m_data);
    p.settings.load();
    p.frame.FrameLoad();
    Place place = open(p, kind);
    place.view->content = "<html>source</html>";
    // A window of the other kind shows another page.
    if (kind == WindowKind::Classic) {
        p.frame.OpenMultiWindow();
        p.views.last()->content = "<html>other</html>";
    }
    // The lifetime count must rise by exactly one, for the new pad.
    const int count = p.lifetime.OpenWindowCount();
    place.item(item)->trigger();
    const QList<PadWindow *> opened = pads();
    QCOMPARE(opened.size(), 1);
    PadWindow *pad = opened.first();
    QCOMPARE(pad->findChild<QPlainTextEdit *>("Text1")->toPlainText(), "<html>source</html>");
    QCOMPARE(p.lifetime.OpenWindowCount(), count + 1);
    QVERIFY(pad->isVisible());
    // cleanup only removes properties dialogs, so the pad is deleted here.
    delete pad;
}

QTEST_MAIN(PageCommandsTest)
#include "tst_pagecommands.moc"
