// A Pad document read from disk and written back without edits.
#include "FuzzSupport.h"
#include "PadFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString path = Fuzz::folder() + QStringLiteral("/document.txt");
    Fuzz::putFile(QStringLiteral("document.txt"), input);

    const PadFile::ReadResult read = PadFile::read(path);
    Fuzz::check(read.ok, "an existing file is read");
    Fuzz::check(!read.content.text.contains(u'\r'), "the text box holds no CR");
    Fuzz::check(PadFile::write(path, read.content.text, read.content.lineEnd).ok,
                "the document is written");
    const PadFile::ReadResult again = PadFile::read(path);
    Fuzz::check(again.ok && again.content.text == read.content.text,
                "a saved document reads back the same");
    return 0;
}
