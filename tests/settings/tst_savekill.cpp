// The save helper against a program killed while it saves: the file must hold the old or the
// new content whatever moment the kill comes, never a torn or missing file.
#include "SaveFile.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr char ChildArgument[] = "--keep-saving";

// Two large contents that differ in length and in every block, so any mix of them shows.
QByteArray content(int which)
{
    const qsizetype size = which == 1 ? 12 * 1024 * 1024 : 9 * 1024 * 1024 + 7;
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + (i / 4096 + which) % 26);
    return bytes;
}

// Whether the process has a file of folder open, that is, a save under way.
bool savingNow(qint64 pid, const QString &folder)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System)) {
        char target[4096];
        const ssize_t length =
            ::readlink(QFile::encodeName(fds + u'/' + fd).constData(), target, sizeof target);
        if (length > 0 && QByteArray(target, length).startsWith(prefix))
            return true;
    }
    return false;
}

// The child: saves the two contents in turn until it is killed, telling the parent once it
// has begun.
int keepSaving(const QString &path)
{
    const QByteArray contents[] = {content(1), content(2)};
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (int i = 1;; ++i) {
        if (!saveFileAtomically(path, contents[i % 2]).ok)
            return 1;
    }
}
} // namespace

class SaveKillTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileIsOldOrNewAfterKill();
};

void SaveKillTest::fileIsOldOrNewAfterKill()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    const QByteArray first = content(1);
    const QByteArray second = content(2);
    QVERIFY(saveFileAtomically(path, first).ok);

    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int interrupted = 0; // kills that came while a save was open
    constexpr int Kills = 100;
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ChildArgument), path});
        QVERIFY2(child.waitForReadyRead(30000), "the child never began saving");
        QThread::usleep(random.bounded(40000));
        interrupted += savingNow(child.processId(), dir.path()) ? 1 : 0;
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QByteArray now = TestFiles::read(path);
        QVERIFY2(now == first || now == second,
                 qPrintable(QStringLiteral("kill %1 (seed %2) left %3 bytes of neither content")
                                .arg(kill)
                                .arg(seed)
                                .arg(now.size())));
        // A kill between naming the finished copy and putting it in place may leave that copy
        // beside the file: whole, and never under the file's own name.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name == QLatin1String("history.txt"))
                continue;
            QVERIFY2(name.startsWith(QLatin1String("history.txt.")), qPrintable(name));
            QFile::remove(dir.filePath(name));
        }
    }
    // Otherwise the test proved nothing.
    QVERIFY2(interrupted > 0, "no kill came in the middle of a save");
    qInfo("%d of %d kills came while a save was open", interrupted, Kills);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], ChildArgument) == 0)
        return keepSaving(QFile::decodeName(argv[2]));
    QCoreApplication app(argc, argv);
    SaveKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savekill.moc"
