/*
 * Tests the export of picks to an HTML bookmark file. It checks how titles and addresses are
 * escaped, the shape of the bytes written, and how picks are gathered from a folder and ordered.
 * It also runs a round trip: picks are written to one folder, exported with save, imported by
 * PicksImport into another folder, and must come back unchanged. Each test makes its own temporary
 * folders, so no test depends on what another leaves behind.
 */
#include "Picks.h"
#include "PicksExport.h"
#include "PicksImport.h"
#include "ScriptedQuestions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using PicksExport::Bookmark;

class PicksExportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void escaping_data();
    void escaping();
    void writtenFile();
    void picksOfFolder();
    void roundTrip_data();
    void roundTrip();
};

void PicksExportTest::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "News of the day"
                           << "News of the day";
    QTest::newRow("ampersand") << "Tom & Jerry"
                               << "Tom &amp; Jerry";
    QTest::newRow("a tag's brackets") << "<script>"
                                      << "&lt;script&gt;";
    QTest::newRow("quotes close no attribute") << "say \"hi\" 'there'"
                                               << "say &quot;hi&quot; &#39;there&#39;";
    // Text that already looks like a reference is escaped again: its ampersand becomes &amp;, so
    // an import gives back the literal "&amp;" and not "&".
    QTest::newRow("a reference is written, not read") << "&amp;"
                                                      << "&amp;amp;";
    // Tab, newline and the 0x01 byte are dropped rather than escaped, so "a\tb\nc\x01" is written
    // as "abc".
    QTest::newRow("control characters left out") << "a\tb\nc\x01"
                                                 << "abc";
    QTest::newRow("other scripts kept") << "Café Ünïcode 東京"
                                        << "Café Ünïcode 東京";
}

void PicksExportTest::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(PicksExport::escaped(text), written);
}

void PicksExportTest::writtenFile()
{
    const QByteArray bytes =
        PicksExport::toBytes({{"A & B", "http://a.test/?x=1&y=\"2\""}, {"Café", "http://b.test/"}});
    QVERIFY(bytes.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"));
    QVERIFY(bytes.contains("charset=UTF-8"));
    // The address inside HREF goes through the same escaping as the title, so the & and " of the
    // query come out as &amp; and &quot;.
    QVERIFY(
        bytes.contains("<DT><A HREF=\"http://a.test/?x=1&amp;y=&quot;2&quot;\">A &amp; B</A>\n"));
    // The expected line is converted to UTF-8 before the search, because non-ASCII titles are
    // written as raw UTF-8 bytes, not as references.
    QVERIFY(bytes.contains(QStringLiteral("<DT><A HREF=\"http://b.test/\">Café</A>\n").toUtf8()));
    QVERIFY(bytes.trimmed().endsWith("</DL><p>"));
    // Nothing but the list's frame for no picks.
    QVERIFY(!PicksExport::toBytes({}).contains("<DT>"));
}

void PicksExportTest::picksOfFolder()
{
    QTemporaryDir folder;
    QVERIFY(Picks::writePick(folder.path(), "Zebra", "http://z.test/").ok);
    QVERIFY(Picks::writePick(folder.path(), "apple", "http://a.test/").ok);
    // A pick file with no address in it is no bookmark.
    QFile empty(Picks::pickPath(folder.path(), "Empty"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write("[InternetShortcut]\r\n");
    empty.close();
    // Lower-case apple must come before capital Zebra, so the order ignores case. The file holding
    // only the section header gives no entry at all.
    const QList<Bookmark> expected{{"apple", "http://a.test/"}, {"Zebra", "http://z.test/"}};
    QCOMPARE(PicksExport::picksOf(folder.path()), expected);
}

void PicksExportTest::roundTrip_data()
{
    QTest::addColumn<QList<Bookmark>>("picks");
    QTest::newRow("none") << QList<Bookmark>{};
    QTest::newRow("ordinary") << QList<Bookmark>{{"Home", "http://home.test/"},
                                                 {"News", "https://news.test/today"}};
    QTest::newRow("references in titles and addresses") << QList<Bookmark>{
        {"Tom & Jerry's", "http://a.test/?q=1&r=2"}, {"Quoted", "http://b.test/say?\"hi\""}};
    QTest::newRow("other scripts") << QList<Bookmark>{{"Café 東京", "http://c.test/é"}};
}

// Exported, then imported into an empty program folder: the same picks.
void PicksExportTest::roundTrip()
{
    QFETCH(QList<Bookmark>, picks);
    QTemporaryDir from;
    QTemporaryDir to;
    for (const Bookmark &pick : picks)
        QVERIFY(Picks::writePick(from.path(), pick.title, pick.address).ok);
    const QString file = to.filePath("bookmarks.html");
    QVERIFY(PicksExport::save(file, PicksExport::picksOf(from.path())).ok);
    ScriptedQuestions questions;
    const PicksImport::Result result = PicksImport::importBookmarks(file, to.path(), questions);
    QCOMPARE(result.status, PicksImport::Result::Status::Done);
    // The target folder starts empty, so no name can clash and the import must ask
    // ScriptedQuestions nothing.
    QVERIFY(questions.asked().isEmpty());
    // Both sides are read through picksOf, so its ordering and its skipping of address-less files
    // apply to each side alike.
    QCOMPARE(PicksExport::picksOf(to.path()), PicksExport::picksOf(from.path()));
}

QTEST_GUILESS_MAIN(PicksExportTest)
#include "tst_picksexport.moc"
