// The program's windows over a program folder whose every store file is hostile: start-up,
// browsing through the gate, completion, and each store's window up to its OK or Exit. The
// program must keep working, report every write it could not do, and leave the files as
// they were unless a write succeeded.
#include "AntiSiteDialog.h"
#include "BackgroundDialog.h"
#include "BrowserWindow.h"
#include "DownloadExtensionsDialog.h"
#include "HistoryWindow.h"
#include "HostileFiles.h"
#include "OptionsDialog.h"
#include "PadWindow.h"
#include "PicksDialog.h"
#include "TestProgram.h"
#include "TopLevelInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using HostileFiles::Kind;

namespace {
const QStringList Stores = {"data.qzb",      "bg.qzb",          "history.txt", "antisite.inf",
                            "antisite2.inf", "downloadext.qzb", "Hostile.url"};

// The warnings asked since the last call.
int warningsSince(ScriptedQuestions &questions, qsizetype &seen)
{
    int warnings = 0;
    for (; seen < questions.asked().size(); ++seen) {
        const ScriptedQuestions::Asked &asked = questions.asked().at(seen);
        if (asked.kind == "message" && asked.icon == Questions::Icon::Warning)
            ++warnings;
    }
    return warnings;
}
template <typename Window> Window *topLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            return window;
    }
    return nullptr;
}
} // namespace

class BadWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowsKeepWorking_data() { HostileFiles::addRows("every store"); }
    void windowsKeepWorking();
};

void BadWindowsTest::windowsKeepWorking()
{
    QFETCH(Kind, kind);
    TestProgram p;
    const QString folder = p.folder.path();
    const QMap<QString, QByteArray> before = HostileFiles::putAll(folder, Stores, kind);
    const bool writesFail = HostileFiles::writeMustFail(kind);
    qsizetype seen = 0;

    // Start-up reads data.qzb and bg.qzb and opens the start window.
    p.frame.FrameLoad();
    QCOMPARE(p.frame.multiWindows().size() + p.frame.classicWindows().size(), 1);
    // A picture line of junk names no picture: "Background not found", as designed.
    warningsSince(p.questions, seen);

    // Browsing in both kinds: the gate reads the block list and the extensions, arrival
    // writes the history, completion reads it.
    for (const WindowKind windowKind : {WindowKind::Multi, WindowKind::Classic}) {
        BrowserWindow *window = p.openWindow(windowKind);
        QVERIFY(window);
        ScriptedWebView *view = p.views.last();
        view->navigate("http://www.example.com/page.html");
        view->arrive("http://www.example.com/page.html", "Page");
        // An unreadable block list refuses the page; its picture gives the box back.
        TopLevelInput::showActive(window);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            sub->move(0, 0); // within the offscreen screen
        if (window->SiteBlocked) {
            TopLevelInput::click(window->blockedPicture());
            QVERIFY(!window->SiteBlocked);
        }
        TopLevelInput::focus(window->addressBox());
        TopLevelInput::type(window->addressBox(), "http://a");
    }

    // The history window: listed, then Exit.
    p.frame.ShowHistory();
    QPointer<HistoryWindow> history = topLevel<HistoryWindow>();
    QVERIFY(history);
    history->findChild<QAction *>("mnuExit")->trigger();
    QCOMPARE(warningsSince(p.questions, seen) > 0, writesFail);
    QCOMPARE(history->isVisible(), writesFail); // kept open, so no deletion is lost
    history->close();

    // The list editors and the Options and background dialogs: OK.
    const auto okAndCheck = [&](QWidget *dialog, const char *ok) {
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>(ok)->click();
        QCOMPARE(warningsSince(p.questions, seen) > 0, writesFail);
        // A dialog whose file could not be written stays open, so nothing typed is lost.
        QCOMPARE(dialog->isVisible(), writesFail);
        dialog->close();
    };
    p.frame.ShowAntiSiteOptions();
    okAndCheck(p.frame.findChild<AntiSiteDialog *>(), "Command1");
    p.frame.ShowDownloadExtensions();
    okAndCheck(p.frame.findChild<DownloadExtensionsDialog *>(), "Command1");
    p.frame.ShowOptions();
    okAndCheck(p.frame.findChild<OptionsDialog *>(), "Command1");
    p.frame.ShowBackgroundOptions();
    okAndCheck(p.frame.findChild<BackgroundDialog *>("bg"), "Command3");

    // The picks: listed in the dialog, chosen from the menu.
    p.frame.ShowPicksDialog();
    QVERIFY(p.frame.findChild<PicksDialog *>());
    p.frame.findChild<PicksDialog *>()->close();
    p.frame.RebuildPicksMenu();

    // A Pad opening a hostile document.
    PadWindow *pad = p.frame.OpenPad();
    QVERIFY(pad);
    p.questions.answerFile(QDir(folder).filePath("history.txt"));
    pad->findChild<QAction *>("mnuOpen")->trigger();
    pad->close();

    // What no write touched is as it was; a failed write changed nothing at all.
    HostileFiles::unlock(folder);
    for (const QString &name : Stores) {
        const QString path = QDir(folder).filePath(name);
        if (kind == Kind::Folder) {
            QVERIFY2(QFileInfo(path).isDir(), qPrintable(name));
        } else if (writesFail && name == "history.txt") {
            // Page arrival appends to the file itself, which a read-only folder allows.
            QVERIFY(TestFiles::read(path).startsWith(before.value(name)));
        } else if (writesFail) {
            QVERIFY2(TestFiles::read(path) == before.value(name), qPrintable(name));
        }
    }
}

QTEST_MAIN(BadWindowsTest)
#include "tst_badwindows.moc"
