// The file Save As offers for the page shown.
#include "SaveProposal.h"

#include <QDir>
#include <QTest>

class SaveProposalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proposal_data();
    void proposal();
};

void SaveProposalTest::proposal_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("folder"); // empty: none set
    QTest::addColumn<QString>("expected");
    const QString html = QStringLiteral("text/html");
    const QString text = QStringLiteral("text/plain");
    const QString folder = QStringLiteral("/downloads");

    QTest::newRow("the page's file name")
        << "http://site.test/docs/guide.htm" << html << folder << "/downloads/guide.htm";
    QTest::newRow("an HTML page's bare name gets .html")
        << "http://site.test/docs/readme" << html << folder << "/downloads/readme.html";
    QTest::newRow("another type's bare name stays bare")
        << "http://site.test/docs/readme" << text << folder << "/downloads/readme";
    QTest::newRow("no type known: the name stays bare")
        << "http://site.test/docs/readme" << QString() << folder << "/downloads/readme";
    QTest::newRow("query and fragment are no part of the name")
        << "http://site.test/find.php?q=a.b#top" << html << folder << "/downloads/find.php";
    QTest::newRow("a folder address: its host")
        << "http://localhost:8080/docs/" << html << folder << "/downloads/localhost.html";
    QTest::newRow("a host with a dot has a suffix already")
        << "http://site.test/" << html << folder << "/downloads/site.test";
    // A file address ending in a slash has neither a file name nor a host, so the fallback name
    // page is used and still gets .html for an HTML type.
    QTest::newRow("no file name, no host: page")
        << "file:///tmp/" << html << folder << "/downloads/page.html";
    // An empty address with no type yields page with no suffix, since no type is known to add one.
    QTest::newRow("no page at all") << "" << QString() << folder << "/downloads/page";
    QTest::newRow("a local file") << "file:///home/user/notes.txt" << text << folder
                                  << "/downloads/notes.txt";
    // The expected path is built at run time from the user's home folder, so this row's value
    // differs from one machine to another.
    QTest::newRow("no download folder: the home folder")
        << "http://site.test/a.html" << html << QString()
        << QDir::home().filePath(QStringLiteral("a.html"));
}

// The whole path is compared, so a different separator or a doubled slash between folder and name
// fails.
void SaveProposalTest::proposal()
{
    QFETCH(QString, url);
    QFETCH(QString, contentType);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(proposedSaveFile(url, contentType, folder), expected);
}

QTEST_GUILESS_MAIN(SaveProposalTest)
#include "tst_saveproposal.moc"
