/*
 * Gives every fuzz target one scratch folder per process, helpers to write and read files in it, a
 * shared line splitter and a check. folder() makes the folder on its first call, and putFile,
 * fileBytes and clearFolder all work inside it. A folder that cannot be made, a file that cannot
 * be written and a failed check each abort the process, so the fuzzer keeps that input.
 * LLVMFuzzerInitialize makes the application object before any input runs.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {
QString folder()
{
    // A function-local static, so it is made on the first call and reused, and every input in the
    // run shares one folder; QTemporaryDir fills the XXXXXX with a unique suffix.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmer-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "fuzz: no temporary folder\n");
        std::abort();
    }
    return dir.path();
}

void clearFolder()
{
    QDir dir(folder());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
    // NoDotAndDotDot keeps . and .. out; without it the loop would remove the folder itself and
    // its parent.
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir(dir.filePath(name)).removeRecursively();
}

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

void putFile(const QString &name, const QByteArray &bytes)
{
    QFile file(folder() + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(file.fileName()));
        std::abort();
    }
}

QByteArray fileBytes(const QString &name)
{
    QFile file(folder() + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype end = start;
        // A line ends at the first CR or LF. Input that ends in a line end gives no empty last
        // line, because the loop stops once start reaches size, and empty input gives an empty
        // list.
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        out.append(bytes.mid(start, end - start));
        if (end == size)
            break;
        start = end + 1;
        // A CR directly followed by LF ends one line, not two: "a\r\nb" gives a and b, while
        // "a\r\rb" gives a, an empty line and b.
        if (bytes[end] == '\r' && start < size && bytes[start] == '\n')
            ++start;
    }
    return out;
}

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
        std::abort();
    }
}
} // namespace Fuzz

// Timers and the local encoding want an application object, as in the programs.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Static, so the application lives for the whole run; argc is passed by reference because
    // QCoreApplication needs it to stay valid.
    static QCoreApplication app(*argc, *argv);
    return 0;
}
