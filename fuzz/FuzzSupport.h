#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a program folder of the run's own, the input written into
// it as a store file, and a check that stops the run on a broken promise so the input is
// kept as a finding.
namespace Fuzz {
// The run's program folder, made at the first call and removed when the run ends.
QString folder();
// Empties the folder, so files a reader or writer left behind do not reach the next input.
void clearFolder();
// The input as raw bytes (not copied: valid during the call only).
QByteArray bytes(const uint8_t *data, size_t size);
// Writes bytes to the folder under name, replacing what was there.
void putFile(const QString &name, const QByteArray &bytes);
// The file's bytes, or empty when it is missing.
QByteArray fileBytes(const QString &name);
// The input's lines as the store readers split them: CR LF, lone CR and lone LF each end one.
QList<QByteArray> lines(const QByteArray &bytes);
// Ends the run with what went wrong when condition is false.
void check(bool condition, const char *what);
} // namespace Fuzz

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
