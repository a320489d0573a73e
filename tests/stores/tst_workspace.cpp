// session.qzb: what is written reads back the same, and a file that is broken, hostile or of
// another version gives no workspace, or one brought into range, never more.
#include "Workspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Workspace::Content)

namespace {
using Workspace::Content;
using Workspace::Kind;
using Workspace::State;
using Workspace::Window;

// Builds a browser-kind window with its visit list, current position and zoom. Zoom defaults to
// 100 and state to Normal, which matches rows that omit them.
Window browser(Kind kind, QRect geometry, QStringList visits, int position, int zoom = 100,
               State state = State::Normal)
{
    Window window;
    window.kind = kind;
    window.geometry = geometry;
    window.visits = visits;
    window.position = position;
    window.zoom = zoom;
    window.state = state;
    return window;
}

// A pad carries a file name instead of visits; its position and zoom keep Window's defaults.
Window pad(QRect geometry, const QString &fileName, State state = State::Normal)
{
    Window window;
    window.kind = Kind::Pad;
    window.geometry = geometry;
    window.fileName = fileName;
    window.state = state;
    return window;
}

// A file of this program's format around the windows given as JSON.
QByteArray file(const QByteArray &windows, const QByteArray &head = R"("version": 1)")
{
    // The frame written here matches frameOnly(), so a parsed file can be compared with
    // frameOnly() plus its windows. head replaces the version field, so rows can add readableBy or
    // unknown keys.
    return R"({"format": "velmer-workspace", )" + head + R"(, "frame": {"x": 10, "y": 20,
        "width": 800, "height": 600, "state": "maximized"}, "windows": [)" +
           windows + "]}";
}

Content frameOnly()
{
    Content content;
    content.frameGeometry = QRect(10, 20, 800, 600);
    content.frameState = State::Maximized;
    return content;
}
} // namespace

class WorkspaceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsBackWhatWasWritten_data();
    void readsBackWhatWasWritten();
    void takesWhatItCan_data();
    void takesWhatItCan();
    void refusesWhatItCannot_data();
    void refusesWhatItCannot();
    void fileInTheProgramFolder();
};

void WorkspaceTest::readsBackWhatWasWritten_data()
{
    QTest::addColumn<Content>("content");
    // An empty Content with a default frame must also survive a write and a read.
    QTest::newRow("nothing open") << Content{};

    Content full = frameOnly();
    // Covers negative and off-screen coordinates, an address with a query and fragment, a
    // non-ASCII file name, a pad with no file, and a browser with no visits at position 0.
    full.windows = {
        browser(Kind::Multi, QRect(0, 0, 400, 300), {"http://a.test/", "http://b.test/x?y=1#z"}, 2,
                125),
        browser(Kind::Classic, QRect(-50, 900, 640, 480), {"velmer://site/"}, 1, 100,
                State::Minimized),
        pad(QRect(5, 5, 300, 200), "/home/someone/notes \u00e9t\u00e9.txt", State::Maximized),
        pad(QRect(6, 6, 300, 200), QString()),
        browser(Kind::Multi, QRect(1, 1, 2, 2), {}, 0),
    };
    QTest::newRow("every kind, state and list") << full;

    Content long_ = frameOnly();
    QStringList visits;
    // Each list has exactly MaxVisits entries, the limit that the refusal test exceeds by one, and
    // every address holds non-ASCII text.
    for (int i = 0; i < Workspace::MaxVisits; ++i)
        visits << QStringLiteral("http://site%1.test/\u4e2d").arg(i);
    for (int i = 0; i < 30; ++i)
        long_.windows << browser(i % 2 ? Kind::Classic : Kind::Multi, QRect(i, i, 500, 400), visits,
                                 i + 1, 25 + i * 10);
    QTest::newRow("thirty windows with full visit lists") << long_;
}

void WorkspaceTest::readsBackWhatWasWritten()
{
    QFETCH(Content, content);
    QString error;
    const std::optional<Content> read = Workspace::fromBytes(Workspace::toBytes(content), &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(*read, content);
}

void WorkspaceTest::takesWhatItCan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Content>("content");

    // A file with only format and version reads as an empty workspace with a default frame.
    QTest::newRow("no windows field") << QByteArray(R"({"format": "velmer-workspace",
        "version": 1})") << Content{};

    Content newer = frameOnly();
    newer.windows = {browser(Kind::Multi, QRect(1, 2, 3, 4), {"http://a.test/"}, 1, 150)};
    // Version 4 is accepted because readableBy is 1. The window of the unknown kind "tab" is
    // dropped whole, and the unknown keys theme and pinned are ignored.
    QTest::newRow("a newer version that still suits this reader")
        << file(R"({"kind": "tab", "x": 0}, {"kind": "multi", "x": 1, "y": 2, "width": 3,
                   "height": 4, "visits": ["http://a.test/"], "position": 1, "zoom": 150,
                   "pinned": true})",
                R"("version": 4, "readableBy": 1, "theme": "dark")")
        << newer;

    Content clamped = frameOnly();
    // Numbers out of range are clamped, not refused. x -1e300 becomes -100000; y 1e12 and height
    // 7e9 become 100000; width -5 becomes 0; zoom 9000 becomes 500. Position 99 becomes 2, the
    // length of the visit list.
    clamped.windows = {browser(Kind::Classic, QRect(-100000, 100000, 0, 100000),
                               {"http://a.test/", "http://b.test/"}, 2, 500)};
    QTest::newRow("numbers out of range brought into it")
        << file(R"({"kind": "classic", "x": -1e300, "y": 1e12, "width": -5, "height": 7e9,
                   "visits": ["http://a.test/", "http://b.test/"], "position": 99,
                   "zoom": 9000})")
        << clamped;

    Content bad = frameOnly();
    // The unknown state falls back to Normal. Of the visits, only the clean string stays: the one
    // with a control character, the number, null, the empty string and the over-long text are
    // dropped. The position "3" and zoom "big" are strings, so position becomes 1 and zoom stays
    // 100. The file name with a newline is emptied, and the entries 7 and "pad" are skipped
    // because they are not objects.
    bad.windows = {browser(Kind::Multi, QRect(), {"http://ok.test/"}, 1), pad(QRect(), QString())};
    QTest::newRow("control characters, huge texts and wrong types left out")
        << file(R"({"kind": "multi", "state": "sideways", "visits": ["http://ok.test/",
                   "http://bad.test/\u0001", 5, null, "", ")" +
                QByteArray(Workspace::MaxTextLength + 1, 'x') + R"("], "position": "3",
                   "zoom": "big"}, {"kind": "pad", "fileName": "/tmp/a\nb"}, 7, "pad")")
        << bad;

    Content empty = frameOnly();
    // Position is bounded by the number of visits, so with no visits the requested 3 becomes 0.
    empty.windows = {browser(Kind::Multi, QRect(), {}, 0)};
    QTest::newRow("a position with no visits")
        << file(R"({"kind": "multi", "position": 3})") << empty;
}

void WorkspaceTest::takesWhatItCan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Content, content);
    QString error;
    const std::optional<Content> read = Workspace::fromBytes(bytes, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(*read, content);
}

void WorkspaceTest::refusesWhatItCannot_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QByteArray good = Workspace::toBytes(frameOnly());
    // Parse failures append the parser's own message after the colon, so only the prefix is
    // compared.
    QTest::newRow("empty") << QByteArray() << "The file is not a workspace: ";
    QTest::newRow("cut short") << good.left(good.size() / 2) << "The file is not a workspace: ";
    QTest::newRow("junk") << QByteArray("\x00\xff\x13junk", 7) << "The file is not a workspace: ";
    QTest::newRow("an array") << QByteArray("[1, 2]") << "The file is not a workspace: no object";
    QTest::newRow("deep nesting") << QByteArray(100000, '[') << "The file is not a workspace: ";
    // Valid JSON that lacks the format or version field gets a different message, ending in a full
    // stop rather than a colon.
    QTest::newRow("another program's JSON")
        << QByteArray(R"({"version": 1, "windows": []})") << "The file is not a workspace.";
    QTest::newRow("no version") << QByteArray(R"({"format": "velmer-workspace"})")
                                << "The file is not a workspace.";
    QTest::newRow("a newer version this reader does not suit")
        << file("", R"("version": 2, "readableBy": 2)") << "another version";
    QTest::newRow("a version before any") << file("", R"("version": 0)") << "another version";

    QByteArray many;
    // The loop runs MaxWindows + 1 times, one window past the limit, and the whole file is refused
    // rather than cut short.
    for (int i = 0; i <= Workspace::MaxWindows; ++i)
        many += QByteArray(i ? "," : "") + R"({"kind": "multi"})";
    QTest::newRow("more windows than can be") << file(many) << "more windows";
    QByteArray visits;
    for (int i = 0; i <= Workspace::MaxVisits; ++i)
        visits += QByteArray(i ? "," : "") + R"("http://a.test/")";
    QTest::newRow("a visit list longer than can be")
        << file(R"({"kind": "classic", "visits": [)" + visits + "]}") << "visit list";
    QTest::newRow("larger than a workspace can be")
        << QByteArray(Workspace::MaxFileBytes + 1, ' ') << "larger";
}

void WorkspaceTest::refusesWhatItCannot()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QString why;
    QVERIFY(!Workspace::fromBytes(bytes, &why));
    // Errors are matched by substring, so each row names only the part that tells the cases apart.
    QVERIFY2(why.contains(error), qPrintable(why));
}

void WorkspaceTest::fileInTheProgramFolder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    // None yet: no workspace, and nothing to report.
    QVERIFY(!Workspace::read(folder.path(), &error));
    QVERIFY(error.isEmpty());

    Content content = frameOnly();
    content.windows = {browser(Kind::Multi, QRect(1, 2, 300, 200), {"http://a.test/"}, 1)};
    QVERIFY(Workspace::save(folder.path(), content).ok);
    QCOMPARE(Workspace::path(folder.path()), folder.filePath("session.qzb"));
    const std::optional<Content> read = Workspace::read(folder.path(), &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(*read, content);

    QFile broken(Workspace::path(folder.path()));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A truncated file overwrites the saved one, and reading it must fail with a message, unlike
    // the missing-file case.
    broken.write("{\"format\": \"velmer-work");
    broken.close();
    QVERIFY(!Workspace::read(folder.path(), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(WorkspaceTest)
#include "tst_workspace.moc"
