/*
 * Widget tests for DownloadWindow, which gets a transfer view from a scripted view factory, starts
 * a Download on the given address, and shows the address, the status and an Exit button. The tests
 * check the controls and fixed size at creation, and the title-bar buttons both top-level and
 * inside an MDI area. They also check that the status label follows the download's ticks and that
 * every way out deletes the window, its view and any sub-window. Deletion is deferred, so tests
 * flush DeferredDelete events before checking their QPointer guards.
 */
#include "BrowserLayout.h"
#include "Download.h"
#include "DownloadWindow.h"
#include "LoadState.h"
#include "ScriptedQuestions.h"
#include "ScriptedWebView.h"
#include "Settings.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
const QString Address = QStringLiteral("http://files.test/pub/setup.zip");

// Delivers pending deleteLater() events now, so objects scheduled for deletion are gone before the
// guards are checked.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class tst_DownloadWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAtCreation()
    {
        Settings settings;
        ScriptedQuestions questions;
        ScriptedViewFactory views;
        DownloadWindow window(views, settings, questions, Address);

        QCOMPARE(window.windowTitle(), QStringLiteral("Downloading....."));
        // The size is fixed at 4605 by 1845 twips, both sides converted with the horizontal
        // logical DPI; equal minimum and maximum sizes mean the window cannot be resized.
        const int dpi = window.logicalDpiX();
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.size(), QSize(Twips::toPixels(4605, dpi), Twips::toPixels(1845, dpi)));

        auto *frame1 = window.findChild<QGroupBox *>(QStringLiteral("Frame1"));
        auto *url = window.findChild<QLabel *>(QStringLiteral("url"));
        auto *frame2 = window.findChild<QGroupBox *>(QStringLiteral("Frame2"));
        auto *label1 = window.findChild<QLabel *>(QStringLiteral("Label1"));
        auto *command1 = window.findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(frame1 && url && frame2 && label1 && command1);
        QCOMPARE(frame1->title(), QStringLiteral("Downloading URL"));
        QVERIFY(frame1->isAncestorOf(url));
        QCOMPARE(url->text(), Address);
        QCOMPARE(frame2->title(), QStringLiteral("Download Status"));
        QVERIFY(frame2->isAncestorOf(label1));
        QCOMPARE(label1->text(), QStringLiteral("Idle."));
        QCOMPARE(command1->text(), QStringLiteral("Exit"));

        // The window fetches through a transfer view, never a view that shows pages.
        QVERIFY(views.views().isEmpty());
        QCOMPARE(views.transferViews().size(), 1);
        // The window's view is the single transfer view the factory made, and the address was
        // written to it once as the page URL.
        QCOMPARE(&window.view(), views.lastTransfer());
        QCOMPARE(views.lastTransfer()->pageUrlWrites, QStringList{Address});
        QVERIFY(window.download().ticking());
    }

    void windowButtons_data()
    {
        QTest::addColumn<bool>("inMdi");
        QTest::newRow("top-level") << false;
        QTest::newRow("in the frame") << true;
    }
    void windowButtons()
    {
        QFETCH(bool, inMdi);
        Settings settings;
        ScriptedQuestions questions;
        ScriptedViewFactory views;
        QMdiArea area;
        // Created on the heap because closing may delete the window or its sub-window.
        auto *window = new DownloadWindow(views, settings, questions, Address);
        QWidget *shown = window;
        if (inMdi) {
            // As the frame adds it.
            shown = area.addSubWindow(window, Qt::Dialog | Qt::CustomizeWindowHint |
                                                  Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
            area.show();
        } else {
            window->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        // The shown widget must carry title and close hints but neither minimise nor maximise;
        // when top-level, the native window's own flags are checked as well.
        const Qt::WindowFlags flags = shown->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        if (!inMdi) {
            QCOMPARE(window->windowType(), Qt::Window);
            const Qt::WindowFlags platform = window->windowHandle()->flags();
            QVERIFY(!(platform & Qt::WindowMinMaxButtonsHint));
            QVERIFY(platform & Qt::WindowCloseButtonHint);
        }
        // close() must succeed on a top-level window; inside the area its result is not checked.
        QVERIFY(window->close() || inMdi);
        processDeletes();
    }

    void statusLineFollowsTheDownload()
    {
        Settings settings;
        ScriptedQuestions questions;
        ScriptedViewFactory views;
        DownloadWindow window(views, settings, questions, Address);
        auto *label1 = window.findChild<QLabel *>(QStringLiteral("Label1"));
        window.download().tick(); // the scripted view is connecting
        QCOMPARE(label1->text(), QStringLiteral("Connecting to host..."));
        // A failed load shows "Download failed." after the next tick, because the label follows
        // the download's status.
        views.lastTransfer()->setLoadState(LoadFailed);
        window.download().tick();
        QCOMPARE(label1->text(), QStringLiteral("Download failed."));
    }

    void windowCloses_data()
    {
        QTest::addColumn<bool>("inMdi");
        QTest::addColumn<QString>("how");
        // Eight rows: each of the four endings, both top-level and in an MDI sub-window.
        for (bool inMdi : {false, true}) {
            const char *placement = inMdi ? "in the frame" : "top-level";
            for (const char *how : {"exit", "close box", "save cancelled", "completed"})
                QTest::addRow("%s, %s", placement, how) << inMdi << QString::fromLatin1(how);
        }
    }
    void windowCloses()
    {
        QFETCH(bool, inMdi);
        QFETCH(QString, how);
        Settings settings;
        ScriptedQuestions questions;
        ScriptedViewFactory views;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("setup.zip"));
        // Only the completed row is given a file answer, so in the "save cancelled" row the dialog
        // comes back cancelled.
        if (how == QLatin1String("completed"))
            questions.answerFile(path);
        QMdiArea area;
        QPointer<DownloadWindow> window = new DownloadWindow(views, settings, questions, Address);
        QPointer<QMdiSubWindow> sub;
        if (inMdi) {
            sub = area.addSubWindow(window);
            area.show();
        } else {
            window->show();
        }
        // Guarded so the test can check the transfer view is deleted along with the window.
        QPointer<ScriptedWebView> view = views.lastTransfer();
        view->content = "payload";

        if (how == QLatin1String("exit")) {
            window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        } else if (how == QLatin1String("close box")) {
            if (inMdi)
                sub->close();
            else
                window->close();
        } else {
            // Both "save cancelled" and "completed" run a transfer: receiving, then idle. The
            // guard is checked before the second tick because the window may already be gone after
            // the first.
            view->arrive(Address);
            view->setLoadState(LoadText);
            window->download().tick();
            view->setLoadState(LoadIdle);
            if (window)
                window->download().tick();
        }
        const bool completed = how == QLatin1String("completed");
        // Every way out but a completed download stops the transfer.
        QVERIFY(view);
        QCOMPARE(view->stops, completed ? 0 : 1);
        processDeletes();

        // Once deferred deletes have run, the window, its view and, in the MDI case, the
        // sub-window are destroyed and the area is empty.
        QVERIFY(!window);
        QVERIFY(!view);
        if (inMdi) {
            QVERIFY(!sub);
            QVERIFY(area.subWindowList().isEmpty());
        }
        // Only completion leaves the file on disk. The expected last question title is "Download
        // Complete", the cancelled "Save As", or empty for exit and the close box.
        QCOMPARE(QFileInfo::exists(path), completed);
        QCOMPARE(questions.last().title, completed ? QStringLiteral("Download Complete")
                                         : how == QLatin1String("save cancelled")
                                             ? QStringLiteral("Save As")
                                             : QString());
    }
};

QTEST_MAIN(tst_DownloadWindow)
#include "tst_downloadwindow.moc"
