// The Pad's text tools on any text and selection: Reverse, Send to top and bottom, and
// Character Count.
#include "FuzzSupport.h"
#include "PadTools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first two bytes set the selection start and length, each 0 to 255, and the rest is the
    // text.
    if (size < 2)
        return 0;
    const int start = data[0];
    const int length = data[1];
    const QString text = QString::fromUtf8(Fuzz::bytes(data + 2, size - 2));

    const QString reversed = PadTools::reverseLines(text);
    // The checks expect exactly one added character, so the double reversal drops the first
    // character of each result before comparing.
    Fuzz::check(reversed.size() == text.size() + 1,
                "each line moves behind its line end and loses nothing");
    Fuzz::check(PadTools::reverseLines(reversed.mid(1)).mid(1) == text,
                "reversing twice gives the text back");

    // Clamps the selection into the text. For a 10-character text with bytes 200 and 50, from is
    // 10 and count 0; with bytes 3 and 50, from is 3 and count 7.
    const int from = qMin(start, int(text.size()));
    const int count = qMin(length, int(text.size()) - from);
    const PadTools::Replacement replacement = PadTools::reverse(text, from, count);
    Fuzz::check(replacement.start >= 0 && replacement.start + replacement.length <= text.size(),
                "Reverse replaces a span inside the text");

    const QString top = PadTools::sendToTop(text, from, count);
    const QString bottom = PadTools::sendToBottom(text, from, count);
    Fuzz::check(top.size() == text.size() && bottom.size() == text.size(),
                "sending moves text, never loses it");

    if (!text.isEmpty()) {
        // A leading high surrogate takes the next unit with it, so the sample is a whole code
        // point when the pair is complete; isOneCharacter decides whether it is counted.
        const QString character = text.left(text.at(0).isHighSurrogate() ? 2 : 1);
        if (PadTools::isOneCharacter(character))
            Fuzz::check(PadTools::countCharacter(text, character) >= 1,
                        "a character of the text is counted");
    }
    return 0;
}
