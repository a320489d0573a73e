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
    Fuzz::check(read.content.bytes == input, "the document keeps the bytes it was read from");
    const QByteArray unedited = PadFile::fileBytes(read.content.text, read.content);
    Fuzz::check(PadFile::write(path, unedited).ok, "the document is written");
    const PadFile::ReadResult again = PadFile::read(path);
    Fuzz::check(again.ok && again.content.bytes == input,
                "an unedited document is saved byte for byte");

    // An edit writes the text in the document's own line ends; it reads back the same.
    const QString edited = read.content.text + QStringLiteral("\nx");
    Fuzz::check(PadFile::write(path, PadFile::fileBytes(edited, read.content)).ok,
                "the edited document is written");
    const PadFile::ReadResult afterEdit = PadFile::read(path);
    Fuzz::check(afterEdit.ok && afterEdit.content.text == edited,
                "an edited document reads back the same");
    return 0;
}
