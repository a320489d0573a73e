// The built programs on an X display of their own, driven only by X input events (xdotool) and
// checked only by what a person sees or what comes out: window titles, the pixels of a page,
// the requests reaching the test's server, the files written and the programs' exit.

#include "HttpServer.h"
#include "XDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {
// Starting the engine under a loaded CI machine can take a while; every wait still ends.
constexpr int StartTimeout = 90000;
constexpr int Timeout = 30000;

const QString FrameCaption = QStringLiteral("Web Velmer 5.00 BETA v1.0");
const QString OptionsCaption = QStringLiteral("Web Velmer 5.00 - Options");
const QString UntitledPadCaption = QStringLiteral("'Untitled Document' - Velmer Pad");

enum class Kind
{
    Multi,
    Classic
};

struct Page
{
    const char *path;
    const char *title;
    QRgb colour; // the whole page, so a person can tell it is shown
    const char *link;
};

// Every page is one link covering the whole page.
const Page Pages[] = {
    {"/home.html", "Desk Home", qRgb(255, 255, 0), "/a.html"},
    {"/a.html", "Desk A", qRgb(0, 0, 255), "/b.html"},
    {"/b.html", "Desk B", qRgb(255, 0, 0), "/home.html"},
    {"/typed.html", "Desk Typed", qRgb(0, 160, 0), "/home.html"},
    {"/completion-target.html", "Desk Completed", qRgb(255, 0, 255), "/home.html"},
};

QRgb colourOf(const char *path)
{
    for (const Page &page : Pages) {
        if (qstrcmp(page.path, path) == 0)
            return page.colour;
    }
    return 0;
}

bool sameColour(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 12 && qAbs(qGreen(a) - qGreen(b)) <= 12 &&
           qAbs(qBlue(a) - qBlue(b)) <= 12;
}

// Xvfb has no Xft.dpi: 96 dots an inch, so a layout given in twips has 15 twips a pixel.
QPoint twips(int x, int y)
{
    return {x / 15, y / 15};
}

QByteArray dataFile(const QString &home, const QString &startStyle,
                    const QByteArray &lineEnd = "\r\n")
{
    const QStringList lines = {"Web Velmer 5.00 DATA",
                               " 0 ",
                               " 16711680 ",
                               " 16777215 ",
                               home,
                               home + "?search",
                               "",
                               "80",
                               "",
                               "",
                               startStyle,
                               "Always submit cookies.",
                               "",
                               "",
                               "Show Images",
                               "Show Frames"};
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + lineEnd;
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QStringList lines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n")));
}

// The address box of a browser window: black, and far wider than anything else black above the
// page (the page itself is coloured).
QPoint addressBox(const QImage &shot)
{
    const int wanted = shot.width() / 3;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            run = qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16 ? run + 1 : 0;
            if (run == wanted)
                return {x - run + 1, y};
        }
    }
    return {-1, -1};
}

// "running", or how the program ended.
QByteArray state(const QProcess &process)
{
    if (process.state() != QProcess::NotRunning)
        return "running";
    return process.exitStatus() == QProcess::CrashExit
               ? "crashed"
               : "ended with code " + QByteArray::number(process.exitCode());
}

// The Classic Style window's caption for a page title: suffixed while loading, bare after.
QString classicCaption(const QString &title)
{
    return u'^' + XDisplay::escaped(title) + QStringLiteral("( - Web Velmer 5\\.00)?$");
}
} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typedAddressLoads_data();
    void typedAddressLoads();
    void completionFromHistory_data();
    void completionFromHistory();
    void backAndForward_data();
    void backAndForward();
    void optionsOkWritesAndEnds();
    void optionsCancelLeavesFile_data();
    void optionsCancelLeavesFile();
    void junkDataFileStarts_data();
    void junkDataFileStarts();
    void padTypesSavesAndReopens();
    void killedWorkspaceComesBack();

private:
    // A browser window of that kind with its home page shown, ready for the keyboard.
    struct Window
    {
        quint64 id = 0;
        QPoint box;  // the top left of the address box's inside
        QPoint page; // a point of the page
    };

    QProcessEnvironment programEnvironment() const;
    void startProgram(QProcess &process, const QString &source);
    void startBrowser(const QByteArray &data, quint64 *frame);
    // Waits for the home page and finds the frame again in the window it keeps.
    void settleFrame(const QString &home, quint64 *frame);
    void openWindow(Kind kind, Window *window);
    void locate(Window *window);
    void refreshStuckWindow(quint64 frame, Window *window);
    void answerFileDialog(quint64 dialog, const char *title, const QString &file);
    void typeAddress(const Window &window, const QString &text);
    void chooseMenu(quint64 window, const QStringList &openers, const QString &item);
    void quitBrowser(quint64 frame);
    bool pageShows(const Window &window, const char *path);
    bool followLink(const Window &window, const char *to);
    int navigations(const QByteArray &path) const;
    bool waitForNavigations(const QByteArray &path, int count, int timeoutMs = Timeout);
    bool waitForArrival(const QString &url);
    QString path(const QString &name) const { return m_folder->filePath(name); }

    XDisplay m_display;
    HttpServer m_server;
    std::unique_ptr<QTemporaryDir> m_folder; // the program folder: copies of the programs
    std::unique_ptr<QTemporaryDir> m_home;   // the user's home, config and cache
    QProcess m_velmer;
    QProcess m_options;
};

void DesktopTest::initTestCase()
{
    QString error;
    QVERIFY2(m_display.start(&error), qPrintable(error));
    QVERIFY(m_server.listen());
    for (const Page &page : Pages) {
        const QByteArray body =
            QByteArray("<!DOCTYPE html><html><head><title>") + page.title +
            "</title><style>html,body{margin:0;height:100%}body{background:" +
            QColor(page.colour).name().toLatin1() +
            "}a{display:block;width:100%;height:100%}</style></head><body><a href=\"" + page.link +
            "\"></a></body></html>";
        // Back and Forward must reach the server again, not the cache.
        m_server.route(page.path, HttpResponse::html(body).header("Cache-Control", "no-store"));
    }
}

void DesktopTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid() && m_home->isValid());
    m_server.clearRequests();
}

void DesktopTest::cleanup()
{
    if (QTest::currentTestFailed()) {
        // What was on the screen, in the test's working folder, and what the server was asked.
        const QString tag =
            QString::fromLatin1(QTest::currentTestFunction()) + u'-' +
            QString::fromLatin1(QTest::currentDataTag())
                .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        for (const quint64 id : m_display.windows(QStringLiteral("."))) {
            const QString shot = QDir::current().absoluteFilePath(
                QStringLiteral("desktop-%1-%2.png").arg(tag).arg(id));
            m_display.grab(id).save(shot);
            qWarning("shown window %llu: \"%s\", picture in %s", id,
                     qPrintable(m_display.windowName(id)), qPrintable(shot));
        }
        QByteArrayList asked;
        for (const HttpRequest &request : m_server.requests())
            asked.append(request.path + '(' + request.header("Sec-Fetch-Mode") + ')');
        qWarning("requests: %s", asked.join(' ').constData());
        for (const QString &log : {QStringLiteral("velmer.log"), QStringLiteral("options.log")}) {
            const QByteArray text = readAll(m_home->filePath(log));
            if (!text.isEmpty())
                qWarning("%s ends with:\n%s", qPrintable(log), text.right(3000).constData());
        }
    }
    for (QProcess *process : {&m_velmer, &m_options}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(Timeout);
        }
    }
}

void DesktopTest::cleanupTestCase()
{
    m_display.stop();
}

QProcessEnvironment DesktopTest::programEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tests' own environment says offscreen; the programs go to the test's display, with
    // nothing of the desktop the tests were started from.
    for (const char *name :
         {"WAYLAND_DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
          "DESKTOP_SESSION", "SESSION_MANAGER", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
          "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
          "QTWEBENGINE_DISABLE_SANDBOX"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DISPLAY"), m_display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString home = m_home->path();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    // No session bus: the secret store of the desktop running the tests stays out of reach.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + home + QStringLiteral("/no-bus"));
    // Xvfb has no GPU: the engine's GPU side, on Mesa's software GL, now and then fails to make
    // a command buffer for a second top-level window, which then stays blank. Its software
    // compositor draws the same pages.
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    // The engine will not start as root with its sandbox; only a root test run turns it off.
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return env;
}

// A copy of the program in the scratch program folder: the program folder is the folder of the
// running executable, which for a symbolic link is the link's target.
void DesktopTest::startProgram(QProcess &process, const QString &source)
{
    const QString name = QFileInfo(source).fileName();
    // Started again, the program runs from the copy it ran from before.
    if (!QFileInfo::exists(path(name)))
        QVERIFY2(QFile::copy(source, path(name)), qPrintable(source));
    QVERIFY(
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    process.setProcessEnvironment(programEnvironment());
    process.setWorkingDirectory(m_home->path());
    // A file, not a pipe: the engine's helper processes inherit it and may outlive the program.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(
        m_home->filePath(name == QLatin1String("velmer") ? "velmer.log" : "options.log"));
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path(name), {});
    QVERIFY2(process.waitForStarted(Timeout), qPrintable(process.errorString()));
}

void DesktopTest::startBrowser(const QByteArray &data, quint64 *frame)
{
    QVERIFY(writeAll(path("data.qzb"), data));
    startProgram(m_velmer, QStringLiteral(VELMER_PROGRAM));
    if (QTest::currentTestFailed())
        return;
    // The frame may first show in a platform window that it then swaps for the one it keeps,
    // as its first browser window comes in: a window gone when its name is read is looked for
    // again, as a person looks at the screen again.
    const QDeadlineTimer deadline(StartTimeout);
    QString caption;
    do {
        *frame = m_display.waitForWindow(XDisplay::exactly(FrameCaption),
                                         int(qMax<qint64>(1, deadline.remainingTime())));
        caption = *frame ? m_display.windowName(*frame) : QString();
    } while (*frame && caption.isEmpty() && !deadline.hasExpired());
    QVERIFY2(*frame, ("the frame did not show; velmer " + state(m_velmer)).constData());
    // xdotool matches without regard to case; the caption must be exact.
    QCOMPARE(caption, FrameCaption);
}

void DesktopTest::settleFrame(const QString &home, quint64 *frame)
{
    QVERIFY2(waitForArrival(home), "the home page did not arrive");
    // By the page's arrival the frame is in the platform window it keeps.
    *frame = m_display.waitForWindow(XDisplay::exactly(FrameCaption), Timeout);
    QVERIFY2(*frame, "the frame went away");
}

void DesktopTest::openWindow(Kind kind, Window *window)
{
    const QString home = m_server.address("/home.html");
    quint64 frame = 0;
    startBrowser(dataFile(home, "Multi Style"), &frame);
    if (QTest::currentTestFailed())
        return;
    // history.txt takes the page at its arrival, which also fills the address box: typing
    // before would be overwritten.
    settleFrame(home, &frame);
    if (QTest::currentTestFailed())
        return;
    window->id = frame;
    if (kind == Kind::Classic) {
        // The Classic window shows the same home page: its arrival writes a new history.txt.
        QVERIFY(QFile::remove(path("history.txt")));
        chooseMenu(frame, {"alt+f", "n"}, "c"); // File > New > Classic Style Window
        if (QTest::currentTestFailed())
            return;
        window->id = m_display.waitForWindow(classicCaption("Desk Home"), StartTimeout / 3);
        if (!window->id)
            refreshStuckWindow(frame, window);
        QVERIFY2(window->id, "File > New > Classic Style Window showed no window on the home page");
        QVERIFY2(waitForArrival(home), "the Classic window's home page did not arrive");
    }
    locate(window);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(pageShows(*window, "/home.html"), "the home page is not shown");
}

// Now and then a new top-level window's first load stays at "Connecting to host..." with a blank
// page (seen about once in twenty Classic Style windows under Xvfb, cause not yet known). The
// person sees the blank page and clicks Home; the test says so in its output.
void DesktopTest::refreshStuckWindow(quint64 frame, Window *window)
{
    QList<quint64> shown = m_display.programWindows(QStringLiteral("velmer"));
    shown.removeIf([&](quint64 id) { return id == frame || m_display.windowName(id).isEmpty(); });
    QVERIFY2(shown.size() == 1, "no Classic Style window to refresh");
    qInfo("the Classic Style window's first load hangs; Home");
    Window stuck;
    stuck.id = shown.first();
    locate(&stuck);
    if (QTest::currentTestFailed())
        return;
    // Home is the fifth toolbar button, 2160 twips along the strip above the address box.
    QVERIFY(m_display.click(stuck.id, stuck.box + QPoint(2160 / 15 + 16, -24)));
    window->id = m_display.waitForWindow(classicCaption("Desk Home"), StartTimeout);
}

// Types a file name into a file dialog and presses Enter. The name box's completion list may
// take the first Enter; the person, seeing the dialog still open, presses it again.
void DesktopTest::answerFileDialog(quint64 dialog, const char *title, const QString &file)
{
    QVERIFY(m_display.focus(dialog));
    QVERIFY(m_display.type(file));
    const auto closed = [&] { return m_display.windows(XDisplay::exactly(title)).isEmpty(); };
    for (int press = 0; press < 3; ++press) {
        QVERIFY(m_display.key({"Return"}));
        if (waitUntil(closed, 5000))
            return;
        qInfo("the %s dialog stayed open after Enter", title);
        QVERIFY(m_display.focus(dialog));
    }
    QFAIL(qPrintable(QStringLiteral("the %1 dialog did not take the name").arg(title)));
}

void DesktopTest::locate(Window *window)
{
    QVERIFY(m_display.focus(window->id));
    const QImage shot = m_display.grab(window->id);
    QVERIFY2(!shot.isNull(), "no picture of the window");
    window->box = addressBox(shot);
    QVERIFY2(window->box.x() >= 0, "no address box seen");
    // The page lies below the address box (960 twips against 600).
    window->page = window->box + QPoint(60, 90);
}

// Clicks into the address box, selects what it holds and types text over it, as a person does.
void DesktopTest::typeAddress(const Window &window, const QString &text)
{
    QVERIFY(m_display.focus(window.id));
    QVERIFY(m_display.click(window.id, window.box + QPoint(40, 9)));
    QVERIFY(m_display.key({"End", "shift+Home"}));
    QVERIFY(m_display.type(text));
}

bool DesktopTest::pageShows(const Window &window, const char *path)
{
    const QRgb wanted = colourOf(path);
    return waitUntil(
        [&] {
            const QImage shot = m_display.grab(window.id);
            return shot.valid(window.page) && sameColour(shot.pixel(window.page), wanted);
        },
        Timeout);
}

// Page loads only: the engine also fetches a shown page again from within it (its source).
int DesktopTest::navigations(const QByteArray &path) const
{
    int count = 0;
    for (const HttpRequest &request : m_server.requestsFor(path))
        count += request.header("Sec-Fetch-Mode") == "navigate" ? 1 : 0;
    return count;
}

bool DesktopTest::waitForNavigations(const QByteArray &path, int count, int timeoutMs)
{
    QSignalSpy received(&m_server, &HttpServer::requestReceived);
    const QDeadlineTimer deadline(timeoutMs);
    while (navigations(path) < count) {
        if (deadline.hasExpired() || !received.wait(int(deadline.remainingTime())))
            return navigations(path) >= count;
    }
    return true;
}

// Clicks the link that covers the shown page and waits until its target is shown.
bool DesktopTest::followLink(const Window &window, const char *to)
{
    const int before = navigations(to);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (!m_display.click(window.id, window.page))
            return false;
        if (waitForNavigations(to, before + 1, 10000))
            return waitForArrival(m_server.address(to)) && pageShows(window, to);
        qInfo("click %d on the page did not follow its link to %s", attempt, to);
    }
    return false;
}

bool DesktopTest::waitForArrival(const QString &url)
{
    return waitUntil([&] { return lines(readAll(path("history.txt"))).contains(url); },
                     StartTimeout);
}

// Opens a menu and its submenus by their keys, each after the one before has shown (a key
// sent earlier would go to the menu above), then chooses the item by its key.
void DesktopTest::chooseMenu(quint64 window, const QStringList &openers, const QString &item)
{
    // The program's menus are windows of their own.
    const QString program = QStringLiteral("velmer");
    QVERIFY(m_display.focus(window));
    const QList<quint64> before = m_display.programWindows(program);
    for (const QString &opener : openers) {
        const qsizetype shown = m_display.programWindows(program).size();
        QVERIFY(m_display.key({opener}));
        QVERIFY2(
            waitUntil([&] { return m_display.programWindows(program).size() > shown; }, Timeout),
            qPrintable(opener + QStringLiteral(" opened no menu")));
    }
    QList<quint64> menus = m_display.programWindows(program);
    menus.removeIf([&](quint64 id) { return before.contains(id); });
    // A submenu just shown now and then drops the first key it is sent and stays open; the
    // person sees it still open and presses the key again.
    const auto menusClosed = [&] {
        const QList<quint64> shown = m_display.programWindows(program);
        return std::none_of(menus.begin(), menus.end(),
                            [&](quint64 id) { return shown.contains(id); });
    };
    for (int press = 0; press < 3; ++press) {
        QVERIFY(m_display.key({item}));
        if (waitUntil(menusClosed, 3000))
            return;
        qInfo("the menus stayed open after %s", qPrintable(item));
    }
    QFAIL(qPrintable(item + QStringLiteral(" did not choose from the menu")));
}

// File > Exit (Ctrl+Q) and Yes to "Quit Web Velmer?": the program must end by itself. A
// message the program put up first is answered with its default button.
void DesktopTest::quitBrowser(quint64 frame)
{
    quint64 question = 0;
    for (int attempt = 0; attempt < 3 && !question; ++attempt) {
        QCOMPARE(state(m_velmer), "running");
        // A message at start may come before the frame settles into the window it keeps.
        if (!m_display.focus(frame))
            frame = m_display.waitForWindow(XDisplay::exactly(FrameCaption), Timeout);
        QVERIFY(m_display.focus(frame));
        QVERIFY(m_display.key({"ctrl+q"}));
        question = m_display.waitForWindow(XDisplay::exactly("Quit Web Velmer?"), Timeout);
        if (question)
            break;
        for (const quint64 other : m_display.windows(QStringLiteral("."))) {
            if (other != frame && m_display.focus(other))
                m_display.key({"Return"});
        }
    }
    QVERIFY2(question, "Ctrl+Q did not ask \"Quit Web Velmer?\"");
    QCOMPARE(state(m_velmer), "running");
    QVERIFY(m_display.focus(question));
    QVERIFY(m_display.key({"alt+y"}));
    QSignalSpy finished(&m_velmer, &QProcess::finished);
    QVERIFY2(m_velmer.state() == QProcess::NotRunning || finished.wait(Timeout),
             "velmer did not end after Yes");
    QCOMPARE(m_velmer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_velmer.exitCode(), 0);
}

void DesktopTest::typedAddressLoads_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("Multi Style window in the frame") << Kind::Multi;
    QTest::newRow("Classic Style window from File > New") << Kind::Classic;
}

void DesktopTest::typedAddressLoads()
{
    QFETCH(Kind, kind);
    Window window;
    openWindow(kind, &window);
    if (QTest::currentTestFailed())
        return;

    typeAddress(window, m_server.address("/typed.html"));
    QVERIFY(m_display.key({"Return"}));

    QVERIFY2(waitForNavigations("/typed.html", 1), "Enter in the address box loaded nothing");
    QVERIFY2(pageShows(window, "/typed.html"), "the typed page is not shown");
    if (kind == Kind::Classic)
        QVERIFY(m_display.waitForWindow(classicCaption("Desk Typed"), Timeout) == window.id);
}

void DesktopTest::completionFromHistory_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("Multi Style window in the frame") << Kind::Multi;
    QTest::newRow("Classic Style window from File > New") << Kind::Classic;
}

void DesktopTest::completionFromHistory()
{
    QFETCH(Kind, kind);
    Window window;
    openWindow(kind, &window);
    if (QTest::currentTestFailed())
        return;
    const QString target = m_server.address("/completion-target.html");
    QVERIFY(writeAll(path("history.txt"),
                     (m_server.address("/home.html") + "\r\n" + target + "\r\n").toUtf8()));

    // The letters after the seventh character complete the text from history.txt; Enter then
    // loads the completed address, not the typed part.
    typeAddress(window, m_server.address("/compl"));
    QVERIFY(m_display.key({"Return"}));

    QVERIFY2(waitForNavigations("/completion-target.html", 1),
             "the completed address was not loaded");
    QCOMPARE(m_server.count("/compl"), 0);
    QVERIFY(pageShows(window, "/completion-target.html"));
}

void DesktopTest::backAndForward_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("Multi Style window in the frame") << Kind::Multi;
    QTest::newRow("Classic Style window from File > New") << Kind::Classic;
}

void DesktopTest::backAndForward()
{
    QFETCH(Kind, kind);
    Window window;
    openWindow(kind, &window);
    if (QTest::currentTestFailed())
        return;
    // Toolbar strip at the window's top, address box at 600 twips: Back (x 0) and Forward
    // (x 480) are 495 twips square, left-aligned with the box.
    const QPoint back = window.box + QPoint(16, -24);
    const QPoint forward = window.box + QPoint(48, -24);

    // Follow the page's link twice: home, A, B.
    QVERIFY2(followLink(window, "/a.html"), "the link to A was not followed");
    QVERIFY2(followLink(window, "/b.html"), "the link to B was not followed");
    const int aLoads = navigations("/a.html");
    const int bLoads = navigations("/b.html");

    QVERIFY(m_display.focus(window.id));
    QVERIFY(m_display.click(window.id, back));
    QVERIFY2(waitForNavigations("/a.html", aLoads + 1), "Back did not load A again");
    QVERIFY(pageShows(window, "/a.html"));

    QVERIFY(m_display.click(window.id, forward));
    QVERIFY2(waitForNavigations("/b.html", bLoads + 1), "Forward did not load B again");
    QVERIFY(pageShows(window, "/b.html"));
    QCOMPARE(navigations("/a.html"), aLoads + 1);
}

void DesktopTest::optionsOkWritesAndEnds()
{
    QVERIFY(writeAll(path("data.qzb"), dataFile("http://home.test/", "Multi Style")));
    startProgram(m_options, QStringLiteral(VELMER_OPTIONS_PROGRAM));
    if (QTest::currentTestFailed())
        return;
    const quint64 dialog = m_display.waitForWindow(XDisplay::exactly(OptionsCaption), Timeout);
    QVERIFY2(dialog, "the Options dialog did not show");
    QCOMPARE(m_display.windowName(dialog), OptionsCaption);
    QCOMPARE(m_display.windowGeometry(dialog).size(), QSize(420, 460)); // 6300 x 6900 twips
    QVERIFY(m_display.focus(dialog));

    // "Classic Style" in "Start Web Velmer with", then OK.
    QVERIFY(m_display.click(dialog, twips(120 + 1560 + 690, 4440 + 300 + 120)));
    QVERIFY(m_display.click(dialog, twips(4800 + 720, 6480 + 180)));

    QSignalSpy finished(&m_options, &QProcess::finished);
    QVERIFY2(m_options.state() == QProcess::NotRunning || finished.wait(Timeout),
             "velmer-options did not end after OK");
    QCOMPARE(m_options.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_options.exitCode(), 0);
    const QStringList written = lines(readAll(path("data.qzb")));
    QVERIFY2(written.size() >= 16, qPrintable(written.join(u'|')));
    QCOMPARE(written.at(0), QStringLiteral("Web Velmer 5.00 DATA"));
    QCOMPARE(written.at(4), QStringLiteral("http://home.test/"));
    QCOMPARE(written.at(10), QStringLiteral("Classic Style"));
}

void DesktopTest::optionsCancelLeavesFile_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("Cancel button") << QStringList();
    QTest::newRow("Escape key") << QStringList{"Escape"};
}

void DesktopTest::optionsCancelLeavesFile()
{
    QFETCH(QStringList, keys);
    // Line ends and a line of its own that no write of the dialog would give back.
    const QByteArray before =
        dataFile("http://home.test/", "Multi Style", "\n") + "kept as it is\n";
    QVERIFY(writeAll(path("data.qzb"), before));
    startProgram(m_options, QStringLiteral(VELMER_OPTIONS_PROGRAM));
    if (QTest::currentTestFailed())
        return;
    const quint64 dialog = m_display.waitForWindow(XDisplay::exactly(OptionsCaption), Timeout);
    QVERIFY2(dialog, "the Options dialog did not show");
    QVERIFY(m_display.focus(dialog));

    // A change that must not be kept, then Cancel.
    QVERIFY(m_display.click(dialog, twips(120 + 1560 + 690, 4440 + 300 + 120)));
    if (keys.isEmpty())
        QVERIFY(m_display.click(dialog, twips(3240 + 720, 6480 + 180)));
    else
        QVERIFY(m_display.key(keys));

    QSignalSpy finished(&m_options, &QProcess::finished);
    QVERIFY2(m_options.state() == QProcess::NotRunning || finished.wait(Timeout),
             "velmer-options did not end");
    QCOMPARE(m_options.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_options.exitCode(), 0);
    QCOMPARE(readAll(path("data.qzb")), before);
}

void DesktopTest::junkDataFileStarts_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineLength"); // 0: the bytes as they come
    QTest::newRow("4 KiB of random bytes") << 1u << 4096 << 0;
    QTest::newRow("64 KiB of random bytes") << 2u << 65536 << 0;
    QTest::newRow("random bytes in 20 short lines") << 3u << 400 << 19;
}

void DesktopTest::junkDataFileStarts()
{
    QFETCH(quint32, seed);
    QFETCH(int, size);
    QFETCH(int, lineLength);
    QRandomGenerator random(seed);
    QByteArray junk(size, Qt::Uninitialized);
    for (char &byte : junk)
        byte = char(random.bounded(256));
    if (lineLength > 0) {
        for (int i = lineLength; i < junk.size(); i += lineLength + 1)
            junk[i] = '\n';
    }

    quint64 frame = 0;
    startBrowser(junk, &frame);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(state(m_velmer), "running");
    quitBrowser(frame);
}

void DesktopTest::padTypesSavesAndReopens()
{
    quint64 frame = 0;
    const QString home = m_server.address("/home.html");
    startBrowser(dataFile(home, "Multi Style"), &frame);
    if (QTest::currentTestFailed())
        return;
    settleFrame(home, &frame);
    if (QTest::currentTestFailed())
        return;
    chooseMenu(frame, {"alt+f", "n"}, "e"); // File > New > Velmer Pad
    if (QTest::currentTestFailed())
        return;
    const quint64 pad = m_display.waitForWindow(XDisplay::exactly(UntitledPadCaption), Timeout);
    QVERIFY2(pad, "File > New > Velmer Pad showed no Pad");
    QCOMPARE(m_display.windowName(pad), UntitledPadCaption);

    // Click into the text, which fills the middle of the window, and type.
    QVERIFY(m_display.focus(pad));
    const QRect geometry = m_display.windowGeometry(pad);
    QVERIFY(m_display.click(pad, QPoint(geometry.width() / 2, geometry.height() / 2)));
    QVERIFY(m_display.type("First line"));
    QVERIFY(m_display.key({"Return"}));
    QVERIFY(m_display.type("Second line"));

    // Save: the untitled document asks for a name.
    const QString file = m_home->filePath("note.txt");
    const QString named = u'\'' + file + QStringLiteral("' - Velmer Pad");
    QVERIFY(m_display.key({"ctrl+s"}));
    const quint64 save = m_display.waitForWindow(XDisplay::exactly("Save As"), Timeout);
    QVERIFY2(save, "Save showed no \"Save As\" dialog");
    answerFileDialog(save, "Save As", file);
    // A new document takes the platform's line end and gains none at its end.
    const QByteArray saved = "First line\nSecond line";
    QVERIFY2(waitUntil([&] { return readAll(file) == saved; }, Timeout),
             readAll(file).toPercentEncoding().constData());
    QCOMPARE(m_display.waitForWindow(XDisplay::exactly(named), Timeout), pad);

    // New, then Open the file again: the caption names it, and a save after an edit at its
    // start gives back what was read with the edit.
    QVERIFY(m_display.focus(pad));
    QVERIFY(m_display.key({"ctrl+n"}));
    QCOMPARE(m_display.waitForWindow(XDisplay::exactly(UntitledPadCaption), Timeout), pad);
    QVERIFY(m_display.key({"ctrl+o"}));
    const quint64 open = m_display.waitForWindow(XDisplay::exactly("Open"), Timeout);
    QVERIFY2(open, "Open showed no \"Open\" dialog");
    answerFileDialog(open, "Open", file);
    QCOMPARE(m_display.waitForWindow(XDisplay::exactly(named), Timeout), pad);
    QVERIFY(m_display.focus(pad));
    QVERIFY(m_display.key({"ctrl+Home"}));
    QVERIFY(m_display.type("Top: "));
    QVERIFY(m_display.key({"ctrl+s"}));
    QVERIFY2(waitUntil([&] { return readAll(file) == "Top: " + saved; }, Timeout),
             readAll(file).toPercentEncoding().constData());
}

// The kinds of the windows session.qzb holds, back to front, and each one's visits.
QStringList workspaceWindows(const QByteArray &bytes)
{
    // Which window was in front is the window manager's to say; the set is what counts.
    QStringList windows;
    const QJsonArray list = QJsonDocument::fromJson(bytes).object().value("windows").toArray();
    for (const QJsonValue &window : list) {
        const QJsonObject entry = window.toObject();
        QStringList visits;
        for (const QJsonValue &visit : entry.value("visits").toArray())
            visits.append(QUrl(visit.toString()).path());
        windows.append(entry.value("kind").toString() + u' ' + visits.join(u','));
    }
    windows.sort();
    return windows;
}

// A workspace of a Multi Style window two pages deep, a Classic Style window three deep and a Pad;
// the program killed; started again, Yes to the question brings every window back with its page.
void DesktopTest::killedWorkspaceComesBack()
{
    Window multi;
    openWindow(Kind::Multi, &multi);
    if (QTest::currentTestFailed())
        return;
    const quint64 frame = multi.id;
    QVERIFY2(followLink(multi, "/a.html"), "the link to /a.html was not followed");
    chooseMenu(frame, {"alt+f", "n"}, "c"); // File > New > Classic Style Window
    if (QTest::currentTestFailed())
        return;
    Window classic;
    classic.id = m_display.waitForWindow(classicCaption("Desk Home"), StartTimeout / 3);
    if (!classic.id)
        refreshStuckWindow(frame, &classic);
    QVERIFY2(classic.id, "File > New > Classic Style Window showed no window");
    locate(&classic);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(pageShows(classic, "/home.html"), "the Classic window's home page is not shown");
    QVERIFY2(followLink(classic, "/a.html"), "the link to /a.html was not followed");
    QVERIFY2(followLink(classic, "/b.html"), "the link to /b.html was not followed");
    QVERIFY(m_display.waitForWindow(classicCaption("Desk B"), Timeout));
    chooseMenu(frame, {"alt+f", "n"}, "e"); // File > New > Velmer Pad
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_display.waitForWindow(XDisplay::exactly(UntitledPadCaption), Timeout),
             "File > New > Velmer Pad showed no Pad");

    const QStringList before = {"classic /home.html,/a.html,/b.html", "multi /home.html,/a.html",
                                "pad "};
    QVERIFY2(waitUntil([&] { return workspaceWindows(readAll(path("session.qzb"))) == before; },
                       Timeout),
             qPrintable(workspaceWindows(readAll(path("session.qzb"))).join(" | ")));

    m_velmer.kill();
    QVERIFY(m_velmer.waitForFinished(Timeout));
    const int aLoads = navigations("/a.html");
    const int bLoads = navigations("/b.html");
    const int homeLoads = navigations("/home.html");

    startProgram(m_velmer, QStringLiteral(VELMER_PROGRAM));
    if (QTest::currentTestFailed())
        return;
    const quint64 question =
        m_display.waitForWindow(XDisplay::exactly("Restore Session"), StartTimeout);
    QVERIFY2(question, "no question after the kill");
    QVERIFY(m_display.focus(question));
    QVERIFY(m_display.key({"alt+y"}));

    // Each window in sight asks for the page it showed, not the home page.
    QVERIFY2(waitForNavigations("/a.html", aLoads + 1, StartTimeout),
             "the Multi Style window's page was not asked for");
    QVERIFY2(waitForNavigations("/b.html", bLoads + 1, StartTimeout),
             "the Classic Style window's page was not asked for");
    Window restored;
    restored.id = m_display.waitForWindow(classicCaption("Desk B"), Timeout);
    QVERIFY2(restored.id, "the Classic Style window did not come back on its page");
    QVERIFY(m_display.waitForWindow(XDisplay::exactly(UntitledPadCaption), Timeout));
    locate(&restored);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(pageShows(restored, "/b.html"), "the Classic window does not show its page");
    // The workspace written by the new run holds the same windows and visits.
    QVERIFY2(waitUntil([&] { return workspaceWindows(readAll(path("session.qzb"))) == before; },
                       Timeout),
             qPrintable(workspaceWindows(readAll(path("session.qzb"))).join(" | ")));
    // The frame, too; it moves into the platform window it keeps as its page comes in, so the
    // person looks for it again until it takes the keyboard.
    quint64 restoredFrame = 0;
    QVERIFY2(waitUntil(
                 [&] {
                     restoredFrame =
                         m_display.waitForWindow(XDisplay::exactly(FrameCaption), Timeout);
                     return restoredFrame && m_display.focus(restoredFrame);
                 },
                 Timeout),
             "the frame did not come back");
    // No window of an ordinary start came with them.
    QCOMPARE(navigations("/home.html"), homeLoads);
}

QTEST_GUILESS_MAIN(DesktopTest)
#include "tst_desktop.moc"
