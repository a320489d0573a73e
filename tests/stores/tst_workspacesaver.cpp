// session.qzb is written once for a burst of changes, with what the workspace holds at the
// moment of writing, and nothing waits while nothing changes.
#include "WorkspaceSaver.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
Workspace::Content withWindows(int count)
{
    Workspace::Content content;
    for (int i = 0; i < count; ++i) {
        Workspace::Window window;
        window.visits = {QStringLiteral("http://site%1.test/").arg(i)};
        window.position = 1;
        content.windows.append(window);
    }
    return content;
}
} // namespace

class WorkspaceSaverTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void burstGivesOneWriteOfTheLatest();
    void flushWritesAtOnce();
    void failedWriteIsReported();
};

void WorkspaceSaverTest::burstGivesOneWriteOfTheLatest()
{
    QTemporaryDir folder;
    int windows = 0, snapshots = 0;
    WorkspaceSaver saver(folder.path(), [&] {
        ++snapshots;
        return withWindows(windows);
    });
    QSignalSpy saved(&saver, &WorkspaceSaver::saved);
    QVERIFY(!saver.pending());

    for (windows = 1; windows <= 30; ++windows)
        saver.changed();
    windows = 30;
    QVERIFY(saver.pending());
    QVERIFY(saved.wait());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().at(0).toString(), QString());
    QCOMPARE(snapshots, 1);
    QCOMPARE(Workspace::read(folder.path())->windows.size(), 30);
    // Idle again: no timer left running.
    QVERIFY(!saver.pending());

    // A later change is a burst of its own.
    windows = 2;
    saver.changed();
    QVERIFY(saved.wait());
    QCOMPARE(saved.size(), 2);
    QCOMPARE(Workspace::read(folder.path())->windows.size(), 2);
}

void WorkspaceSaverTest::flushWritesAtOnce()
{
    QTemporaryDir folder;
    WorkspaceSaver saver(folder.path(), [] { return withWindows(3); });
    QSignalSpy saved(&saver, &WorkspaceSaver::saved);
    // Nothing pending: nothing written.
    saver.flush();
    QCOMPARE(saved.size(), 0);
    QVERIFY(!QFile::exists(Workspace::path(folder.path())));

    saver.changed();
    saver.flush();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!saver.pending());
    QCOMPARE(Workspace::read(folder.path())->windows.size(), 3);
}

void WorkspaceSaverTest::failedWriteIsReported()
{
    QTemporaryDir folder;
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("gone"));
    WorkspaceSaver saver(missing, [] { return withWindows(1); });
    QSignalSpy saved(&saver, &WorkspaceSaver::saved);
    saver.changed();
    saver.flush();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!saved.first().at(0).toString().isEmpty());
    // Not tried again on its own.
    QVERIFY(!saver.pending());
}

QTEST_GUILESS_MAIN(WorkspaceSaverTest)
#include "tst_workspacesaver.moc"
