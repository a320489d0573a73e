/*
 * Checks ZoomLevels only through its public calls: the static stepUp and stepDown on a ladder of
 * levels, and a per-site memory in which zoomIn, zoomOut, reset and setZoom return the new level
 * and zoomFor reads it back for another URL. Each test builds its own ZoomLevels, so no level
 * carries over between rows.
 */
#include "ZoomLevels.h"

#include <QTest>

class ZoomLevelsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void steps_data();
    void steps();
    void keptPerSite_data();
    void keptPerSite();
    void resetForgets();
};

void ZoomLevelsTest::steps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");

    QTest::newRow("100") << 100 << 110 << 90;
    // A value between two levels moves to the neighbouring level on each side: 105 goes up to 110
    // and down to 100.
    QTest::newRow("between levels") << 105 << 110 << 100;
    QTest::newRow("smallest stays") << 25 << 33 << 25;
    QTest::newRow("largest stays") << 500 << 500 << 400;
    // Below the smallest level, stepping up lands on the smallest, 25, while stepping down leaves
    // 10 as it is.
    QTest::newRow("below the smallest") << 10 << 25 << 10;
    QTest::newRow("above the largest") << 900 << 900 << 500;
}

void ZoomLevelsTest::steps()
{
    QFETCH(int, from);
    QFETCH(int, up);
    QFETCH(int, down);
    QCOMPARE(ZoomLevels::stepUp(from), up);
    QCOMPARE(ZoomLevels::stepDown(from), down);
}

void ZoomLevelsTest::keptPerSite_data()
{
    QTest::addColumn<QUrl>("other");
    QTest::addColumn<int>("zoom");

    QTest::newRow("another page of the site") << QUrl("http://a.test/b/c?d") << 125;
    QTest::newRow("the site in capitals") << QUrl("http://A.TEST/") << 125;
    // A different port of the same host is expected to share the host's level, as capitals in the
    // host do.
    QTest::newRow("another port of the host") << QUrl("http://a.test:8080/") << 125;
    QTest::newRow("another site") << QUrl("http://b.test/") << 100;
    QTest::newRow("a file") << QUrl("file:///tmp/a.html") << 100;
}

void ZoomLevelsTest::keptPerSite()
{
    QFETCH(QUrl, other);
    QFETCH(int, zoom);

    ZoomLevels zoomLevels;
    const QUrl page("http://a.test/");
    QCOMPARE(zoomLevels.zoomIn(page), 110);
    QCOMPARE(zoomLevels.zoomIn(page), 125);
    QCOMPARE(zoomLevels.zoomFor(other), zoom);
}

void ZoomLevelsTest::resetForgets()
{
    ZoomLevels zoomLevels;
    const QUrl page("file:///tmp/a.html");
    QCOMPARE(zoomLevels.zoomOut(page), 90);
    // Two different file URLs are expected to share one level: b.html reads the 90 set through
    // a.html.
    QCOMPARE(zoomLevels.zoomFor(QUrl("file:///tmp/b.html")), 90);
    QCOMPARE(zoomLevels.reset(page), 100);
    QCOMPARE(zoomLevels.zoomFor(page), 100);
    // 1000 is above the largest level, so the returned level is expected to be the largest, 500.
    QCOMPARE(zoomLevels.setZoom(page, 1000), 500);
}

QTEST_GUILESS_MAIN(ZoomLevelsTest)
#include "tst_zoomlevels.moc"
