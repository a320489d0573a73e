#include "Picks.h"
#include "PicksImport.h"
#include "ScriptedQuestions.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Cancel = QStringLiteral("<cancel>");
const QString AddPrompt = QStringLiteral(
    "Please enter title for Pick. Cannot include characters: / \\ : , * < > | \" & ");
const QString NewTitlePrompt =
    QStringLiteral("The file could not be created because the title contains invalid "
                   "characters. Please enter a new title.");

void script(ScriptedQuestions &questions, const QStringList &answers)
{
    for (const QString &answer : answers)
        questions.answerInput(answer == Cancel ? std::nullopt : std::optional<QString>(answer));
}

QStringList inputInitials(const ScriptedQuestions &questions)
{
    QStringList initials;
    for (const ScriptedQuestions::Asked &asked : questions.asked()) {
        if (asked.kind == "input")
            initials.append(asked.initial);
    }
    return initials;
}

QByteArray pickBytes(const QString &address)
{
    return "[InternetShortcut]\r\nURL=" + address.toUtf8() + "\r\n";
}

// A bookmark file in the form today's browsers export: nested folders, dates and icons.
const QByteArray ExportedBookmarks =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<!-- This is an automatically generated file.\n"
    "     It will be read and overwritten.\n"
    "     DO NOT EDIT! -->\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'\">\n"
    "<TITLE>Bookmarks</TITLE>\n"
    "<H1>Bookmarks Menu</H1>\n"
    "\n"
    "<DL><p>\n"
    "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000100\" "
    "PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n"
    "    <DL><p>\n"
    "        <DT><A HREF=\"https://www.debian.org/\" ADD_DATE=\"1700000001\" "
    "LAST_MODIFIED=\"1700000002\" ICON_URI=\"https://www.debian.org/favicon.ico\" "
    "ICON=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
    "+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\">Debian</A>\n"
    "        <DT><H3 ADD_DATE=\"1700000003\" LAST_MODIFIED=\"1700000004\">News &amp; "
    "Weather</H3>\n"
    "        <DL><p>\n"
    "            <DT><A HREF=\"https://news.test/?a=1&amp;b=2\" "
    "ADD_DATE=\"1700000005\">News &amp; more</A>\n"
    "            <DT><A HREF=\"https://weather.test/\" ADD_DATE=\"1700000006\">Weather: "
    "today</A>\n"
    "        </DL><p>\n"
    "    </DL><p>\n"
    "    <DT><A HREF=\"place:sort=8&amp;maxResults=10\" ADD_DATE=\"1700000007\">Recent Tags</A>\n"
    "    <DT><A HREF=\"https://www.debian.org/News/\" ADD_DATE=\"1700000008\">Debian</A>\n"
    "    <DT><a href=\"https://lower.test/\">Lower case</a>\n"
    "    <DT><A HREF=\"https://existing.test/new\">Existing</A>\n"
    "    <DT><A HREF=\"https://cafe.test/\" ADD_DATE=\"1700000009\">Caf\xc3\xa9 &#8211; "
    "menu</A>\n"
    "</DL>\n";
} // namespace

class PicksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickCaption_data();
    void pickCaption();
    void addressRules_data();
    void addressRules();
    void pickListInFileListOrder();
    void writePickReplacesWholeFile();
    void askTitle_data();
    void askTitle();
    void addPickThatCannotBeWrittenIsReported();
    void scanners_data();
    void scanners();
    void decodeEntities_data();
    void decodeEntities();
    void bookmarkFileNames_data();
    void bookmarkFileNames();
    void importExportedBookmarks();
    void importOldBookmarkFileWithCrLf();
    void newTitleQuestion_data();
    void newTitleQuestion();
    void importStopsAtPickThatCannotBeWritten();
    void bookmarkAddressCannotBreakPickLines_data();
    void bookmarkAddressCannotBreakPickLines();
    void bookmarkTitleCannotNameAnotherFile_data();
    void bookmarkTitleCannotNameAnotherFile();
    void importFavourite_data();
    void importFavourite();
    void importFavouriteFolder();
    void importFavouriteFolderRefused_data();
    void importFavouriteFolderRefused();
    void driveOf_data();
    void driveOf();
};

void PicksTest::pickCaption_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain title") << "News.url"
                                 << "News";
    QTest::newRow("ampersand kept") << "Tom & Jerry.url"
                                    << "Tom & Jerry";
    QTest::newRow("dots inside the title") << "v1.2 notes.url"
                                           << "v1.2 notes";
    QTest::newRow("extension alone") << ".url"
                                     << "";
    QTest::newRow("shorter than an extension") << "ab"
                                               << "";
}

void PicksTest::pickCaption()
{
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    QCOMPARE(Picks::PickCaption(fileName), caption);
}

void PicksTest::addressRules_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("two lines as written")
        << true << QByteArray("[InternetShortcut]\r\nURL=http://a.test/\r\n") << "http://a.test/"
        << "http://a.test/";
    QTest::newRow("no URL= line: menus take the last line")
        << true << QByteArray("[InternetShortcut]\r\nhttp://last.test/\r\n") << "http://last.test/"
        << "";
    QTest::newRow("no URL= line, last line empty")
        << true << QByteArray("[InternetShortcut]\r\n\r\n") << ""
        << "";
    QTest::newRow("several URL= lines: first for menus, last for the dialog")
        << true
        << QByteArray("[InternetShortcut]\r\nURL=http://first.test/\r\nIconIndex=0\r\n"
                      "URL=http://second.test/\r\n")
        << "http://first.test/"
        << "http://second.test/";
    QTest::newRow("lower-case url= does not count")
        << true << QByteArray("[InternetShortcut]\r\nurl=http://a.test/\r\n")
        << "url=http://a.test/"
        << "";
    QTest::newRow("extra lines of an imported favourite")
        << true
        << QByteArray("[DEFAULT]\r\nBASEURL=http://base.test/\r\n[InternetShortcut]\r\n"
                      "URL=http://a.test/?q=1;b,c\r\nIconIndex=1\r\n")
        << "http://a.test/?q=1;b,c"
        << "http://a.test/?q=1;b,c";
    QTest::newRow("lines ended by LF alone")
        << true << QByteArray("[InternetShortcut]\nURL=http://lf.test/\n") << "http://lf.test/"
        << "http://lf.test/";
    QTest::newRow("lines ended by CR alone, last without end")
        << true << QByteArray("[InternetShortcut]\rURL=http://cr.test/") << "http://cr.test/"
        << "http://cr.test/";
    QTest::newRow("empty file") << true << QByteArray() << ""
                                << "";
    QTest::newRow("missing file") << false << QByteArray() << ""
                                  << "";
}

void PicksTest::addressRules()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, menu);
    QFETCH(QString, dialog);
    QTemporaryDir dir;
    const QString path = exists ? TestFiles::write(dir.path(), "Pick.url", content)
                                : QDir(dir.path()).filePath("Pick.url");
    QCOMPARE(Picks::menuAddress(path), menu);
    QCOMPARE(Picks::dialogAddress(path), dialog);
}

void PicksTest::pickListInFileListOrder()
{
    QTemporaryDir dir;
    for (const char *name : {"banana.url", "Zed.url", "Apple.url", "apple pie.url", "cherry.url",
                             "notes.txt", "shout.URL", "data.qzb", ".hidden.url"})
        TestFiles::write(dir.path(), name, pickBytes("http://x.test/"));
    QDir(dir.path()).mkdir("folder.url");
    // By file name: the blank comes before the extension's dot.
    QCOMPARE(Picks::pickFiles(dir.path()),
             QStringList({"apple pie.url", "Apple.url", "banana.url", "cherry.url", "Zed.url"}));
    QCOMPARE(Picks::pickCaptions(dir.path()),
             QStringList({"apple pie", "Apple", "banana", "cherry", "Zed"}));
}

void PicksTest::writePickReplacesWholeFile()
{
    QTemporaryDir dir;
    TestFiles::write(dir.path(), "News.url",
                     "[DEFAULT]\r\nBASEURL=http://old.test/\r\n[InternetShortcut]\r\n"
                     "URL=http://old.test/\r\nIconIndex=3\r\n");
    // Addresses hold the characters an INI file would treat specially.
    const QString address = QStringLiteral("http://new.test/a;b,c?x=1&y=\"2\"");
    QVERIFY(Picks::writePick(dir.path(), "News", address).ok);
    QCOMPARE(TestFiles::read(QDir(dir.path()).filePath("News.url")), pickBytes(address));
    QCOMPARE(Picks::menuAddress(QDir(dir.path()).filePath("News.url")), address);
}

void PicksTest::askTitle_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("title"); // Cancel for none
    QTest::addColumn<int>("asks");
    QTest::newRow("accepted at once") << QStringList{"Daily News"} << "Daily News" << 1;
    QTest::newRow("question mark asked again") << QStringList{"Who?", "Who"} << "Who" << 2;
    QTest::newRow("each forbidden character asked again")
        << QStringList{"a\\b", "a/b", "a\"b", "a*b", "a|b", "a:b", "a?b", "a<b", "a>b", "ab"}
        << "ab" << 10;
    QTest::newRow("comma accepted") << QStringList{"Bread, butter"} << "Bread, butter" << 1;
    QTest::newRow("ampersand accepted") << QStringList{"R&D"} << "R&D" << 1;
    QTest::newRow("empty answer ends") << QStringList{""} << Cancel << 1;
    QTest::newRow("cancel ends") << QStringList{Cancel} << Cancel << 1;
    QTest::newRow("cancel after a forbidden answer") << QStringList{"a:b", Cancel} << Cancel << 2;
    QTest::newRow("NUL asked again")
        << QStringList{QStringLiteral("data.qzb") + QChar(0), "data"} << "data" << 2;
    QTest::newRow("control character asked again") << QStringList{"a\tb", "ab"} << "ab" << 2;
    QTest::newRow("leading dot asked again: a hidden file is never listed")
        << QStringList{".NET news", "NET news"} << "NET news" << 2;
    QTest::newRow("dot inside accepted") << QStringList{"Web 2.0"} << "Web 2.0" << 1;
}

void PicksTest::askTitle()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, title);
    QFETCH(int, asks);
    ScriptedQuestions questions;
    script(questions, answers);
    const std::optional<QString> answer = Picks::askTitle(questions, "Page Title");
    QCOMPARE(answer.value_or(Cancel), title);
    QCOMPARE(questions.asked().size(), asks);
    for (const ScriptedQuestions::Asked &asked : questions.asked()) {
        QCOMPARE(asked.kind, "input");
        QCOMPARE(asked.title, "Pick Title");
        QCOMPARE(asked.text, AddPrompt);
        QCOMPARE(asked.initial, "Page Title"); // the page title every time
    }
}

void PicksTest::addPickThatCannotBeWrittenIsReported()
{
    QTemporaryDir dir;
    ScriptedQuestions questions;
    const QString tooLong(300, u'x'); // longer than a file name may be
    script(questions, {tooLong});
    QVERIFY(!Picks::addPick(dir.path(), questions, "Page", "http://a.test/"));
    QCOMPARE(questions.asked().size(), 2);
    QCOMPARE(questions.last().kind, "message");
    QCOMPARE(questions.last().title, "Cannot create Pick");
    QVERIFY(questions.last().text.contains(tooLong));
    QCOMPARE(questions.last().icon, Questions::Icon::Warning);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void PicksTest::scanners_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::newRow("DT and A with further attributes")
        << "<DT><A HREF=\"http://www.example.com/\" ADD_DATE=\"1147898311\" "
           "LAST_VISIT=\"1147898311\" LAST_MODIFIED=\"1147898311\">Example Domain</A>"
        << "Example Domain"
        << "http://www.example.com/";
    QTest::newRow("indented, with an icon")
        << "        <DT><A HREF=\"https://www.debian.org/\" ADD_DATE=\"1700000001\" "
           "ICON_URI=\"https://www.debian.org/favicon.ico\" "
           "ICON=\"data:image/png;base64,iVBORw0KGgo=\">Debian</A>"
        << "Debian"
        << "https://www.debian.org/";
    QTest::newRow("H3 folder line: a title, no address")
        << "<DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks "
           "Toolbar</H3>"
        << "Bookmarks Toolbar"
        << "";
    QTest::newRow("lower-case href: no address") << "<DT><a href=\"http://lower.test/\">Lower</a>"
                                                 << "Lower"
                                                 << "";
    QTest::newRow("two quotes before the bracket: no title")
        << "<DT><A HREF=\"http://a.test/\" ICON=\"\">Empty icon</A>"
        << ""
        << "http://a.test/";
    QTest::newRow("entities left to the decoder")
        << "<DT><A HREF=\"http://a.test/?x=1&amp;y=2\">Q &amp; A</A>"
        << "Q &amp; A"
        << "http://a.test/?x=1&amp;y=2";
    QTest::newRow("double quotes inside the title")
        << "<DT><A HREF=\"http://q.test/\">Say \"hi\"</A>"
        << "Say \"hi\""
        << "http://q.test/";
    QTest::newRow("title to the line's end") << "<DT><A HREF=\"http://x.test/\">Unclosed"
                                             << "Unclosed"
                                             << "http://x.test/";
    QTest::newRow("place: address")
        << "<DT><A HREF=\"place:sort=8&amp;maxResults=10\" ADD_DATE=\"1\">Recent Tags</A>"
        << "Recent Tags"
        << "place:sort=8&amp;maxResults=10";
    QTest::newRow("F and = apart: no address") << "<A HREF =\"http://gap.test/\">Gap</A>"
                                               << "Gap"
                                               << "";
    QTest::newRow("list line") << "<DL><p>"
                               << ""
                               << "";
    QTest::newRow("description line") << "<DD>Some description"
                                      << ""
                                      << "";
}

void PicksTest::scanners()
{
    QFETCH(QString, line);
    QFETCH(QString, title);
    QFETCH(QString, address);
    QCOMPARE(PicksImport::scanTitle(line), title);
    QCOMPARE(PicksImport::scanAddress(line), address);
}

void PicksTest::decodeEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("ampersand") << "http://a.test/?x=1&amp;y=2"
                               << "http://a.test/?x=1&y=2";
    QTest::newRow("named characters") << "&lt;b&gt; &quot;x&quot; it&apos;s"
                                      << "<b> \"x\" it's";
    QTest::newRow("decimal") << "it&#39;s"
                             << "it's";
    QTest::newRow("hexadecimal") << "&#x41;&#X42;"
                                 << "AB";
    QTest::newRow("beyond the basic plane") << "&#128512;" << QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("unknown names stay") << "&nbsp;&copy;"
                                        << "&nbsp;&copy;";
    QTest::newRow("bare ampersand stays") << "Tom & Jerry"
                                          << "Tom & Jerry";
    QTest::newRow("no semicolon stays") << "a&ampb"
                                        << "a&ampb";
    QTest::newRow("decoded once") << "&amp;lt;"
                                  << "&lt;";
    QTest::newRow("no character stays") << "&#0;&#x110000;&#xD800;"
                                        << "&#0;&#x110000;&#xD800;";
}

void PicksTest::decodeEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(PicksImport::decodeEntities(text), decoded);
}

void PicksTest::bookmarkFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");
    QTest::newRow(".htm") << "bookmark.htm" << true;
    QTest::newRow(".html") << "bookmarks.html" << true;
    QTest::newRow(".HTM") << "BOOKMARK.HTM" << true;
    QTest::newRow(".Html") << "Bookmarks.Html" << true;
    QTest::newRow(".txt") << "bookmarks.txt" << false;
    QTest::newRow(".htm.bak") << "bookmarks.htm.bak" << false;
    QTest::newRow("no file chosen") << "" << false;
}

// The bookmark file's name decides whether it is read; the same file is written under each.
void PicksTest::bookmarkFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString picks = QDir(dir.path()).filePath("picks");
    QDir().mkpath(picks);
    const QString path =
        name.isEmpty()
            ? QString()
            : TestFiles::write(dir.path(), name, "<DT><A HREF=\"http://a.test/\">A</A>\r\n");
    ScriptedQuestions questions;
    const PicksImport::Result result = PicksImport::importBookmarks(path, picks, questions);
    QCOMPARE(result.created, read ? QStringList{"A"} : QStringList{});
    QCOMPARE(Picks::pickCaptions(picks), result.created);
}

void PicksTest::importExportedBookmarks()
{
    QTemporaryDir dir;
    const QString picks = QDir(dir.path()).filePath("picks");
    QDir().mkpath(picks);
    const QByteArray existing = "[InternetShortcut]\r\nURL=https://existing.test/old\r\nX=1\r\n";
    TestFiles::write(picks, "Existing.url", existing);
    const QString file = TestFiles::write(dir.path(), "bookmarks.html", ExportedBookmarks);
    ScriptedQuestions questions;
    script(questions, {"Weather today"});

    const PicksImport::Result result = PicksImport::importBookmarks(file, picks, questions);

    QCOMPARE(result.status, PicksImport::Result::Status::Done);
    const QString cafe = QString::fromUtf8("Caf\xc3\xa9 \xe2\x80\x93 menu");
    QCOMPARE(result.created,
             QStringList({"Debian", "News & more", "Weather today", "Recent Tags", cafe}));
    const auto address = [&](const QString &title) {
        return TestFiles::read(Picks::pickPath(picks, title));
    };
    QCOMPARE(address("Debian"), pickBytes("https://www.debian.org/")); // the first of the two
    QCOMPARE(address("News & more"), pickBytes("https://news.test/?a=1&b=2"));
    QCOMPARE(address("Weather today"), pickBytes("https://weather.test/"));
    QCOMPARE(address("Recent Tags"), pickBytes("place:sort=8&maxResults=10"));
    QCOMPARE(address(cafe), pickBytes("https://cafe.test/"));
    QCOMPARE(address("Existing"), existing);
    QVERIFY(!QFile::exists(Picks::pickPath(picks, "Lower case")));
    QCOMPARE(questions.asked().size(), 1);
    QCOMPARE(questions.last().title, "Please Enter New Title");
    QCOMPARE(questions.last().text, NewTitlePrompt);
    QCOMPARE(questions.last().initial, "Weather: today");
}

void PicksTest::importOldBookmarkFileWithCrLf()
{
    QTemporaryDir dir;
    const QString file = TestFiles::write(
        dir.path(), "bookmark.htm",
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<TITLE>Bookmarks for Sam</TITLE>\r\n"
        "<H1>Bookmarks for Sam</H1>\r\n<DL><p>\r\n"
        "    <DT><A HREF=\"http://home.netscape.com/\" ADD_DATE=\"845000000\" "
        "LAST_VISIT=\"845000001\" LAST_MODIFIED=\"845000002\">Netscape</A>\r\n"
        "    <DT><A HREF=\"http://www.w3.org/\" ADD_DATE=\"845000003\">W3C</A>\r"
        "    <DT><A HREF=\"http://other.test/\" ADD_DATE=\"845000004\">Netscape</A>\r\n"
        "</DL><p>\r\n");
    ScriptedQuestions questions;
    const PicksImport::Result result = PicksImport::importBookmarks(file, dir.path(), questions);
    QCOMPARE(result.created, QStringList({"Netscape", "W3C"}));
    QCOMPARE(Picks::menuAddress(Picks::pickPath(dir.path(), "Netscape")),
             "http://home.netscape.com/");
    QCOMPARE(Picks::menuAddress(Picks::pickPath(dir.path(), "W3C")), "http://www.w3.org/");
}

void PicksTest::newTitleQuestion_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("title"); // Cancel for no pick
    QTest::addColumn<QStringList>("initials");
    QTest::newRow("answer taken") << QStringList{"A B"} << "A B" << QStringList{"A/B"};
    QTest::newRow("answer still forbidden: asked again with it")
        << QStringList{"A:B", "A B"} << "A B" << QStringList{"A/B", "A:B"};
    QTest::newRow("empty answer skips the bookmark")
        << QStringList{""} << Cancel << QStringList{"A/B"};
    QTest::newRow("cancel skips the bookmark")
        << QStringList{Cancel} << Cancel << QStringList{"A/B"};
    QTest::newRow("answer naming an existing pick")
        << QStringList{"Existing"} << Cancel << QStringList{"A/B"};
}

void PicksTest::newTitleQuestion()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, title);
    QFETCH(QStringList, initials);
    QTemporaryDir dir;
    const QString picks = QDir(dir.path()).filePath("picks");
    QDir().mkpath(picks);
    const QByteArray existing = pickBytes("http://existing.test/");
    TestFiles::write(picks, "Existing.url", existing);
    const QString file =
        TestFiles::write(dir.path(), "b.htm", "<DT><A HREF=\"http://ab.test/\">A/B</A>\r\n");
    ScriptedQuestions questions;
    script(questions, answers);

    const PicksImport::Result result = PicksImport::importBookmarks(file, picks, questions);

    QCOMPARE(inputInitials(questions), initials);
    QCOMPARE(result.created, title == Cancel ? QStringList{} : QStringList{title});
    QStringList expected = {"Existing"};
    if (title != Cancel)
        expected.prepend(title);
    QCOMPARE(Picks::pickCaptions(picks), expected);
    QVERIFY(!QFile::exists(QDir(picks).filePath(".url")));
    QCOMPARE(TestFiles::read(QDir(picks).filePath("Existing.url")), existing);
}

void PicksTest::bookmarkTitleCannotNameAnotherFile_data()
{
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("NUL after a store's name") << QByteArray("data.qzb\0", 9);
    // Found by fuzzing: the pick went to a file named "Exam;le &amp", without ".url".
    QTest::newRow("NULs inside the title") << QByteArray("Exam;le &amp\0\0\0\0\0\0; Co", 20);
    QTest::newRow("line feed escaped as a reference") << QByteArray("a&#10;b");
    // Found by fuzzing: reported as imported, but a hidden file never listed as a pick.
    QTest::newRow("a lone dot") << QByteArray(".");
}

void PicksTest::bookmarkTitleCannotNameAnotherFile()
{
    QFETCH(QByteArray, title);
    QTemporaryDir dir;
    const QString settings = TestFiles::write(dir.path(), "data.qzb", "settings\r\n");
    const QString file = TestFiles::write(dir.path() + "/import", "b.htm",
                                          "<DT><A HREF=\"http://x.test/\">" + title + "</A>\r\n");
    ScriptedQuestions questions; // the new title is cancelled

    const PicksImport::Result result = PicksImport::importBookmarks(file, dir.path(), questions);

    QCOMPARE(result.status, PicksImport::Result::Status::Done);
    QVERIFY(result.created.isEmpty());
    QCOMPARE(inputInitials(questions).size(), 1);
    QCOMPARE(TestFiles::read(settings), QByteArray("settings\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.qzb"});
}

void PicksTest::bookmarkAddressCannotBreakPickLines_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("line feed as a reference")
        << QByteArray("http://a.test/&#10;URL=http://b.test/");
    QTest::newRow("carriage return as a reference")
        << QByteArray("http://a.test/&#13;URL=http://b.test/");
    QTest::newRow("line feed as a hex reference") << QByteArray("http://a.test/&#x0a;x");
    QTest::newRow("tab as a reference") << QByteArray("http://a.test/&#9;x");
    QTest::newRow("raw tab") << QByteArray("http://a.test/\tx");
    QTest::newRow("raw NUL") << QByteArray("http://a.test/\0x", 16);
}

void PicksTest::bookmarkAddressCannotBreakPickLines()
{
    QFETCH(QByteArray, address);
    QTemporaryDir dir;
    const QString file = TestFiles::write(dir.path() + "/import", "b.htm",
                                          "<DT><A HREF=\"" + address +
                                              "\">Broken</A>\r\n"
                                              "<DT><A HREF=\"http://fine.test/\">Fine</A>\r\n");
    ScriptedQuestions questions;

    const PicksImport::Result result = PicksImport::importBookmarks(file, dir.path(), questions);

    QCOMPARE(result.status, PicksImport::Result::Status::Done);
    QCOMPARE(result.created, QStringList{"Fine"});
    QCOMPARE(Picks::pickCaptions(dir.path()), QStringList{"Fine"});
    QVERIFY(questions.asked().isEmpty());
}

void PicksTest::importStopsAtPickThatCannotBeWritten()
{
    QTemporaryDir dir;
    const QString tooLong(300, u'x');
    const QString file = TestFiles::write(dir.path(), "b.htm",
                                          "<DT><A HREF=\"http://1.test/\">First</A>\r\n"
                                          "<DT><A HREF=\"http://2.test/\">" +
                                              tooLong.toLatin1() +
                                              "</A>\r\n"
                                              "<DT><A HREF=\"http://3.test/\">Third</A>\r\n");
    ScriptedQuestions questions;
    const PicksImport::Result result = PicksImport::importBookmarks(file, dir.path(), questions);
    QCOMPARE(result.status, PicksImport::Result::Status::NotCreated);
    QCOMPARE(result.created, QStringList{"First"});
    QCOMPARE(result.failedTitle, tooLong);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(Picks::pickCaptions(dir.path()), QStringList{"First"});
}

void PicksTest::importFavourite_data()
{
    QTest::addColumn<QString>("source"); // "<picks>/" puts it in the program folder
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QString>("pick");     // a file of the program folder
    QTest::addColumn<QByteArray>("after"); // that file afterwards
    const QByteArray mixedEnds = "[DEFAULT]\nBASEURL=http://b.test/\n[InternetShortcut]\r"
                                 "URL=http://a.test/\r\nIconIndex=0";
    const QByteArray crLf = "[DEFAULT]\r\nBASEURL=http://b.test/\r\n[InternetShortcut]\r\n"
                            "URL=http://a.test/\r\nIconIndex=0\r\n";
    QTest::newRow("new favourite: lines copied with CR LF")
        << "favs/Debian.url" << QStringList{"Debian"} << "Debian.url" << crLf;
    QTest::newRow("upper case extension: a pick all the same")
        << "favs/Debian.URL" << QStringList{"Debian"} << "Debian.url" << crLf;
    QTest::newRow("mixed case extension")
        << "favs/Mixed.Url" << QStringList{"Mixed"} << "Mixed.url" << crLf;
    QTest::newRow("replaces the pick of that name")
        << "favs/Old.url" << QStringList{"Old"} << "Old.url" << crLf;
    QTest::newRow("missing file") << "favs/Gone.url" << QStringList{} << "Gone.url" << QByteArray();
    QTest::newRow("no file chosen") << "" << QStringList{} << "" << QByteArray();
    QTest::newRow("not a favourite: the program's file stays")
        << "favs/data.qzb" << QStringList{} << "data.qzb" << QByteArray("settings\r\n");
    QTest::newRow("the pick itself stays as it is")
        << "<picks>/Self.url" << QStringList{} << "Self.url" << mixedEnds;
}

void PicksTest::importFavourite()
{
    QFETCH(QString, source);
    QFETCH(QStringList, created);
    QFETCH(QString, pick);
    QFETCH(QByteArray, after);
    const QByteArray mixedEnds = "[DEFAULT]\nBASEURL=http://b.test/\n[InternetShortcut]\r"
                                 "URL=http://a.test/\r\nIconIndex=0";
    QTemporaryDir dir;
    const QString picks = QDir(dir.path()).filePath("picks");
    QDir().mkpath(picks);
    TestFiles::write(picks, "Old.url", pickBytes("http://old.test/"));
    TestFiles::write(picks, "data.qzb", "settings\r\n");
    TestFiles::write(picks, "Self.url", mixedEnds);
    for (const char *name :
         {"favs/Debian.url", "favs/Debian.URL", "favs/Mixed.Url", "favs/Old.url", "favs/data.qzb"})
        TestFiles::write(dir.path(), name, mixedEnds);
    const QString path = source.isEmpty()                ? QString()
                         : source.startsWith("<picks>/") ? QDir(picks).filePath(source.mid(8))
                                                         : QDir(dir.path()).filePath(source);

    const PicksImport::Result result = PicksImport::importFavourite(path, picks);

    QCOMPARE(result.status, PicksImport::Result::Status::Done);
    QCOMPARE(result.created, created);
    QCOMPARE(Picks::pickCaptions(picks).size(), 2 + created.size() - (pick == "Old.url"));
    if (!pick.isEmpty())
        QCOMPARE(TestFiles::read(QDir(picks).filePath(pick)), after);
}

void PicksTest::importFavouriteFolder()
{
    QTemporaryDir dir;
    const QString picks = QDir(dir.path()).filePath("picks");
    QDir().mkpath(picks);
    TestFiles::write(picks, "b.url", pickBytes("http://old-b.test/"));
    const QString favs = QDir(dir.path()).filePath("favs");
    TestFiles::write(favs, "b.url", "[InternetShortcut]\nURL=http://b.test/\nIconIndex=2\n");
    TestFiles::write(favs, "A.url", pickBytes("http://a.test/"));
    TestFiles::write(favs, "C.URL", pickBytes("http://c.test/"));
    TestFiles::write(favs, "notes.txt", "not a favourite\r\n");
    TestFiles::write(favs, "sub/c.url", pickBytes("http://c.test/"));

    const PicksImport::Result result = PicksImport::importFavouriteFolder(favs, picks);

    QCOMPARE(result.status, PicksImport::Result::Status::Done);
    QCOMPARE(result.created, QStringList({"A", "b", "C"}));
    QCOMPARE(Picks::pickCaptions(picks), QStringList({"A", "b", "C"}));
    QCOMPARE(TestFiles::read(QDir(picks).filePath("C.url")), pickBytes("http://c.test/"));
    QCOMPARE(TestFiles::read(QDir(picks).filePath("b.url")),
             QByteArray("[InternetShortcut]\r\nURL=http://b.test/\r\nIconIndex=2\r\n"));
}

void PicksTest::importFavouriteFolderRefused_data()
{
    QTest::addColumn<QString>("folder"); // relative to the temporary folder
    QTest::addColumn<PicksImport::Result::Status>("status");
    QTest::newRow("program folder") << "picks" << PicksImport::Result::Status::OwnFolder;
    QTest::newRow("program folder with a trailing slash")
        << "picks/" << PicksImport::Result::Status::OwnFolder;
    QTest::newRow("program folder through a link")
        << "link" << PicksImport::Result::Status::OwnFolder;
    QTest::newRow("missing folder") << "gone" << PicksImport::Result::Status::Unreadable;
}

void PicksTest::importFavouriteFolderRefused()
{
    QFETCH(QString, folder);
    QFETCH(PicksImport::Result::Status, status);
    QTemporaryDir dir;
    const QString picks = QDir(dir.path()).filePath("picks");
    const QByteArray mixedEnds = "[InternetShortcut]\nURL=http://a.test/\n";
    TestFiles::write(picks, "a.url", mixedEnds);
    QVERIFY(QFile::link(picks, QDir(dir.path()).filePath("link")));
    const PicksImport::Result result =
        PicksImport::importFavouriteFolder(dir.path() + u'/' + folder, picks);
    QCOMPARE(result.status, status);
    QVERIFY(result.created.isEmpty());
    QCOMPARE(TestFiles::read(QDir(picks).filePath("a.url")), mixedEnds);
}

void PicksTest::driveOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");
    QTest::newRow("system folder") << "/etc"
                                   << "/";
    QTest::newRow("inside the home drive") << "/home/sam/Favourites"
                                           << "/home/sam";
    QTest::newRow("the home drive itself") << "/home/sam"
                                           << "/home/sam";
    QTest::newRow("name that only begins like it") << "/home/samuel"
                                                   << "/";
    QTest::newRow("mounted volume") << "/media/sam/USB/links"
                                    << "/media/sam/USB";
}

void PicksTest::driveOf()
{
    QFETCH(QString, path);
    QFETCH(QString, drive);
    QCOMPARE(PicksImport::driveOf(path, {"/", "/home/sam", "/media/sam/USB"}), drive);
}

QTEST_GUILESS_MAIN(PicksTest)
#include "tst_picks.moc"
