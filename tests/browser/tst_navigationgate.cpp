/*
 * Checks NavigationGate::examine against a site-prefix list in antisite2.inf and a
 * download-extension list in downloadext.qzb, each written into a fresh temporary folder or left
 * out. Every row states whether the address is blocked and whether a download is offered. passes()
 * must hold only when neither is true.
 */
#include "NavigationGate.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// A list's absence is told apart from an empty list.
const QStringList NoFile = {QStringLiteral("<no file>")};
} // namespace

class NavigationGateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void examine_data();
    void examine();
};

void NavigationGateTest::examine_data()
{
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("offerDownload");

    const QStringList site = {"http://bad.test"};
    const QStringList zip = {".zip"};
    // With no site file nothing is offered at all, yet an empty site file still lets extensions be
    // checked. A missing extension file does not stop a block.
    QTest::newRow("no lists at all") << NoFile << NoFile << "http://a.test/a.zip" << false << false;
    QTest::newRow("without the site list no extension is examined")
        << NoFile << zip << "http://a.test/a.zip" << false << false;
    QTest::newRow("an empty site list lets extensions be examined")
        << QStringList() << zip << "http://a.test/a.zip" << false << true;
    QTest::newRow("without the extension list a block still holds")
        << site << NoFile << "http://bad.test/a.zip" << true << false;
    QTest::newRow("an empty address is never examined") << site << zip << "" << false << false;
    // Prefixes count only at the start and extensions only as the last characters, both
    // case-sensitively; an empty line in either list matches nothing.
    QTest::newRow("prefix at the start") << site << zip << "http://bad.test/x" << true << false;
    QTest::newRow("prefix elsewhere in the address")
        << site << zip << "http://ok.test/?http://bad.test" << false << false;
    QTest::newRow("an address shorter than the prefix")
        << site << zip << "http://bad.tes" << false << false;
    QTest::newRow("prefix in other capitals")
        << QStringList{"http://BAD.test"} << zip << "http://bad.test/" << false << false;
    QTest::newRow("an empty prefix line blocks nothing")
        << QStringList{""} << zip << "http://a.test/" << false << false;
    QTest::newRow("extension at the very end")
        << site << zip << "http://a.test/a.zip" << false << true;
    QTest::newRow("extension before query text")
        << site << zip << "http://a.test/a.zip?x=1" << false << false;
    QTest::newRow("extension in other capitals")
        << site << zip << "http://a.test/A.ZIP" << false << false;
    QTest::newRow("an empty extension line offers nothing")
        << site << QStringList{""} << "http://a.test/a" << false << false;
    QTest::newRow("blocked and listed") << site << zip << "http://bad.test/a.zip" << true << true;
}

void NavigationGateTest::examine()
{
    QFETCH(QStringList, prefixes);
    QFETCH(QStringList, extensions);
    QFETCH(QString, url);
    QFETCH(bool, block);
    QFETCH(bool, offerDownload);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A row equal to NoFile leaves that file out, so a missing file and an empty one are tested
    // apart.
    if (prefixes != NoFile)
        TestFiles::writeLines(folder.path(), "antisite2.inf", prefixes);
    if (extensions != NoFile)
        TestFiles::writeLines(folder.path(), "downloadext.qzb", extensions);

    const NavigationGate::Verdict verdict = NavigationGate::examine(folder.path(), url);
    QCOMPARE(verdict.block, block);
    QCOMPARE(verdict.offerDownload, offerDownload);
    QCOMPARE(verdict.passes(), !block && !offerDownload);
}

QTEST_GUILESS_MAIN(NavigationGateTest)
#include "tst_navigationgate.moc"
