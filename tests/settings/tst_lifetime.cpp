/*
 * Checks ProgramLifetime's window counting and its end-of-program signal. A data-driven test sets
 * the open-window count, releases one window and compares the close permission, the new count and
 * the ending flag.
 */
#include "ProgramLifetime.h"

#include <QSignalSpy>
#include <QTest>

class LifetimeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void releaseCountedWindow_data();
    void releaseCountedWindow();
    void endProgramSignalsOnce();
};

// At a count of 1 or below, the release refuses the close, leaves the count as it is and marks the
// program ending. Any higher count drops by one, for example 3 becomes 2.
void LifetimeTest::releaseCountedWindow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("mayClose");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<bool>("ending");
    QTest::newRow("last window ends the program") << 1 << false << 1 << true;
    QTest::newRow("count below 1 ends it too") << 0 << false << 0 << true;
    QTest::newRow("two windows: one closes") << 2 << true << 1 << false;
    QTest::newRow("three windows") << 3 << true << 2 << false;
}

void LifetimeTest::releaseCountedWindow()
{
    QFETCH(int, count);
    QFETCH(bool, mayClose);
    QFETCH(int, countAfter);
    QFETCH(bool, ending);
    ProgramLifetime lifetime;
    lifetime.setOpenWindowCount(count);
    QCOMPARE(lifetime.releaseCountedWindow(), mayClose);
    QCOMPARE(lifetime.OpenWindowCount(), countAfter);
    QCOMPARE(lifetime.isEnding(), ending);
}

void LifetimeTest::endProgramSignalsOnce()
{
    ProgramLifetime lifetime;
    QSignalSpy ending(&lifetime, &ProgramLifetime::programEnding);
    // The second call must neither emit programEnding again nor clear the ending flag.
    lifetime.EndProgram();
    lifetime.EndProgram();
    QCOMPARE(ending.count(), 1);
    QVERIFY(lifetime.isEnding());
}

QTEST_GUILESS_MAIN(LifetimeTest)
#include "tst_lifetime.moc"
