// downloadext.qzb: the gate's extension test and the editor's list.
#include "DownloadExtensions.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = Fuzz::folder();
    Fuzz::putFile(QLatin1String(DownloadExtensions::FileName), Fuzz::bytes(data, size));

    // The checks below hold for every extension load returns, whatever bytes the file held.
    const QStringList listed = DownloadExtensions::load(folder);
    for (const QString &extension : listed) {
        Fuzz::check(extension.startsWith(u'.'), "listed extensions begin with a dot");
        Fuzz::check(DownloadExtensions::normalised(extension) == extension,
                    "a listed extension is already normalised");
    }
    // Only the first extension without replacement characters is tried; the break after it keeps
    // this to one examine per input.
    for (const QString &extension : listed) {
        // An extension that is not valid text cannot end an address the engine sends.
        if (extension.contains(QChar::ReplacementCharacter))
            continue;
        Fuzz::check(
            DownloadExtensions::examine(folder, QStringLiteral("http://h/file") + extension) ==
                DownloadExtensions::Verdict::Listed,
            "an address ending in a listed extension is listed");
        break;
    }
    // An address with a query after its extension runs through examine to catch crashes only; its
    // verdict is not checked.
    DownloadExtensions::examine(folder, QStringLiteral("http://www.example.com/a.zip?x=1"));

    // Saving what was loaded and loading it again must give the same list, in the same order,
    // because QStringList equality compares element by element.
    Fuzz::check(DownloadExtensions::save(folder, listed).ok, "the editor saves");
    Fuzz::check(DownloadExtensions::load(folder) == listed, "OK keeps the list");
    return 0;
}
