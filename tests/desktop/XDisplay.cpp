/*
 * Starts an Xvfb server as a child process, takes the display number it reports, and runs xdotool
 * and ImageMagick's import against that display as further child processes. Every query and input
 * goes through run, which gives each tool DISPLAY set to the stored name and waits through
 * QSignalSpy, so the event loop keeps turning. start must succeed first, since until then the
 * stored name is empty. The destructor stops the server.
 */
#include "XDisplay.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

namespace {
// Upper bound in milliseconds for starting any tool, for reading the display number, for stopping
// the server, and for each tool call that is given no timeout of its own.
constexpr int ToolTimeout = 30000;
} // namespace

XDisplay::~XDisplay()
{
    stop();
}

bool XDisplay::start(QString *error)
{
    // -displayfd: the server takes the first free display number and writes it to stdout once
    // it accepts connections.
    QSignalSpy output(&m_server, &QProcess::readyReadStandardOutput);
    // The spy above exists before start, so output that comes while the server starts is not
    // missed.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(ToolTimeout)) {
        *error = QStringLiteral("Xvfb did not start (./setup.sh installs it): ") +
                 m_server.errorString();
        return false;
    }
    QByteArray number;
    const QDeadlineTimer deadline(ToolTimeout);
    // The number may come in pieces, such as "9" and then "9\n", so reading goes on until a
    // newline. It stops with an error once the server has ended, the deadline has passed, or
    // nothing is buffered and no new output comes before the deadline.
    while (!number.endsWith('\n')) {
        if (m_server.state() != QProcess::Running || deadline.hasExpired() ||
            (!m_server.bytesAvailable() && !output.wait(int(deadline.remainingTime())))) {
            *error = QStringLiteral("Xvfb gave no display number: ") +
                     QString::fromLocal8Bit(m_server.readAllStandardError());
            return false;
        }
        number += m_server.readAllStandardOutput();
    }
    // For example, "99\n" becomes ":99".
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

void XDisplay::stop()
{
    // Returns at once when the server never started or has already ended, so the destructor can
    // call this after an explicit stop.
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    // Terminate asks the server to end; kill follows only when it has not ended within
    // ToolTimeout.
    if (!m_server.waitForFinished(ToolTimeout)) {
        m_server.kill();
        m_server.waitForFinished(ToolTimeout);
    }
}

QProcessEnvironment XDisplay::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

bool XDisplay::run(const QString &program, const QStringList &arguments, QByteArray *output,
                   int timeoutMs)
{
    // output may be null. The result is false when the program does not start, runs past timeoutMs
    // (it is then killed), crashes or exits with a non-zero code; its error output is logged only
    // on failure, and only when there is some.
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(program, arguments);
    if (!process.waitForStarted(ToolTimeout)) {
        qWarning("%s did not start (./setup.sh installs it)", qPrintable(program));
        return false;
    }
    // A blocking wait here would stop the test's own servers from answering the programs.
    if (finished.isEmpty() && !finished.wait(timeoutMs)) {
        process.kill();
        process.waitForFinished(ToolTimeout);
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    const QByteArray errors = process.readAllStandardError().trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!errors.isEmpty())
            qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(u' ')),
                     errors.constData());
        return false;
    }
    return true;
}

// With --sync, xdotool keeps searching until a window matches, so each call is bounded by the time
// left, and never less than 1 ms, so the last try still gets a positive timeout.
quint64 XDisplay::waitForWindow(const QString &titleRegex, int timeoutMs)
{
    // xdotool gives up with an X error when a window it is reading goes away meanwhile (a menu
    // closing): search again for the time that is left.
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QByteArray output;
        if (run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--sync"),
                 QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titleRegex},
                &output, int(qMax<qint64>(1, deadline.remainingTime()))))
            return output.split('\n').value(0).trimmed().toULongLong();
    } while (!deadline.hasExpired());
    return 0;
}

QList<quint64> XDisplay::windows(const QString &titleRegex)
{
    return search({QStringLiteral("--name"), titleRegex});
}

QList<quint64> XDisplay::programWindows(const QString &program)
{
    return search({QStringLiteral("--classname"), exactly(program)});
}

// A failed run, which includes no match at all, gives an empty list.
QList<quint64> XDisplay::search(const QStringList &criteria)
{
    QByteArray output;
    QList<quint64> found;
    // Without --sync xdotool answers at once, and fails when nothing matches.
    if (!run(QStringLiteral("xdotool"),
             QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + criteria,
             &output, ToolTimeout))
        return found;
    // Blank lines, such as the one after the final newline, are skipped.
    for (const QByteArray &line : output.split('\n')) {
        if (!line.trimmed().isEmpty())
            found.append(line.trimmed().toULongLong());
    }
    return found;
}

QString XDisplay::windowName(quint64 window)
{
    QByteArray output;
    if (!run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(window)},
             &output, ToolTimeout))
        return {};
    // Only the one newline the tool adds is chopped, so any other trailing characters of the title
    // stay.
    if (output.endsWith('\n'))
        output.chop(1);
    return QString::fromUtf8(output);
}

QRect XDisplay::windowGeometry(quint64 window)
{
    QByteArray output;
    if (!run(QStringLiteral("xdotool"),
             {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
              QString::number(window)},
             &output, ToolTimeout))
        return {};
    // --shell prints KEY=VALUE lines. moveLeft and moveTop keep the size and setWidth and
    // setHeight keep the top-left corner, so the lines may come in any order: "X=10", "WIDTH=420"
    // gives left 10, width 420. Other keys are ignored, and a key that never comes keeps the empty
    // QRect's value.
    QRect geometry;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> pair = line.trimmed().split('=');
        if (pair.size() != 2)
            continue;
        const int value = pair.at(1).toInt();
        if (pair.at(0) == "X")
            geometry.moveLeft(value);
        else if (pair.at(0) == "Y")
            geometry.moveTop(value);
        else if (pair.at(0) == "WIDTH")
            geometry.setWidth(value);
        else if (pair.at(0) == "HEIGHT")
            geometry.setHeight(value);
    }
    return geometry;
}

bool XDisplay::focus(quint64 window)
{
    const QString id = QString::number(window);
    // Focusing is not tried when raising fails.
    return run(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), id}, nullptr,
               ToolTimeout) &&
           run(QStringLiteral("xdotool"),
               {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}, nullptr, ToolTimeout);
}

bool XDisplay::key(const QStringList &keys)
{
    return run(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys, nullptr,
               ToolTimeout);
}

bool XDisplay::type(const QString &text)
{
    // "--" makes text that starts with '-' be typed instead of read as an option.
    return run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--"), text},
               nullptr, ToolTimeout);
}

bool XDisplay::click(quint64 window, const QPoint &at)
{
    // One call moves the pointer to a point given relative to the window, waits until it is there,
    // and presses button 1.
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")},
               nullptr, ToolTimeout);
}

QImage XDisplay::grab(quint64 window)
{
    QByteArray png;
    // "png:-" makes import write PNG bytes to standard output. A failed run or bytes that do not
    // decode give a null image.
    if (!run(QStringLiteral("import"),
             {QStringLiteral("-silent"), QStringLiteral("-window"), QString::number(window),
              QStringLiteral("png:-")},
             &png, ToolTimeout))
        return {};
    return QImage::fromData(png, "PNG");
}

QString XDisplay::escaped(const QString &text)
{
    // POSIX extended syntax: only its own operators may be escaped (glibc reads \' and \` as
    // anchors).
    static const QString special = QStringLiteral(".[]{}()\\*+?^$|");
    QString pattern;
    for (const QChar c : text) {
        if (special.contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // done() is checked before any wait, so a condition that already holds returns true without
    // running the event loop. With timeoutMs 0 and done() false, the result is false.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        // A round lasts at most 200 ms and never runs past the deadline, so the last round ends
        // when time is up.
        QTimer::singleShot(std::min<qint64>(200, deadline.remainingTime()), &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    return true;
}
