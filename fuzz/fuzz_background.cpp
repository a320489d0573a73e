// bg.qzb: the frame's background colour and picture.
#include "Background.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is written as the file itself, so read sees exactly these bytes.
    Fuzz::putFile(QLatin1String(Background::FileName), Fuzz::bytes(data, size));
    const Background::Content content = Background::read(Fuzz::folder());
    Fuzz::check(content.found, "an existing bg.qzb is found");
    // The round trip runs only when both a colour and a picture were read, since save takes both.
    if (content.color && content.picture) {
        // What the dialog writes back reads the same.
        Fuzz::check(Background::save(Fuzz::folder(), *content.color, *content.picture).ok,
                    "bg.qzb is written");
        const Background::Content again = Background::read(Fuzz::folder());
        Fuzz::check(again.color == content.color, "the colour survives a save");
        Fuzz::check(again.picture == content.picture, "the picture survives a save");
    }
    return 0;
}
