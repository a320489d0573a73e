// session.qzb: whatever the file holds, what is taken is within the limits, and writing it
// back reads the same.
#include "FuzzSupport.h"
#include "Workspace.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::putFile(QLatin1String(Workspace::FileName), Fuzz::bytes(data, size));
    QString error;
    const std::optional<Workspace::Content> content = Workspace::read(Fuzz::folder(), &error);
    // Exactly one of the two holds: either a workspace and no error text, or no workspace and an
    // error.
    Fuzz::check(content.has_value() != !error.isEmpty(), "a file gives a workspace or a reason");
    if (!content)
        return 0;
    Fuzz::check(content->windows.size() <= Workspace::MaxWindows, "windows within the limit");
    for (const Workspace::Window &window : content->windows) {
        Fuzz::check(window.visits.size() <= Workspace::MaxVisits, "visits within the limit");
        // position counts from 1. It must be 0 for an empty visit list, and for three visits it is
        // 1, 2 or 3.
        Fuzz::check(window.position >= 0 && window.position <= window.visits.size() &&
                        (window.visits.isEmpty() || window.position >= 1),
                    "the position is an entry of the list");
        // Whatever zoom the file holds, what is taken must lie between 25 and 500.
        Fuzz::check(window.zoom >= 25 && window.zoom <= 500, "the zoom is a level the view takes");
        Fuzz::check(std::all_of(window.visits.cbegin(), window.visits.cend(),
                                [](const QString &visit) {
                                    return !visit.isEmpty() &&
                                           visit.size() <= Workspace::MaxTextLength;
                                }),
                    "every visit is an address of a sane length");
    }
    // toBytes and fromBytes work in memory without a file, so this checks the encoding alone, and
    // equality covers every window and field.
    const std::optional<Workspace::Content> again =
        Workspace::fromBytes(Workspace::toBytes(*content));
    Fuzz::check(again && *again == *content, "what is written back reads the same");
    return 0;
}
