#include "BrowserRules.h"

std::optional<QString> CaptionUpkeep(WindowKind kind, const QString &title, const QString &caption)
{
    // An untitled page's bare title would be a blank caption: it gets the kind's
    // browser-window caption instead.
    if (caption == title && !title.isEmpty())
        return std::nullopt;
    QString wanted;
    if (!title.isEmpty()) {
        wanted = title + (kind == WindowKind::Multi ? QStringLiteral(" - Web Velmer 5.00 BETA v1.0")
                                                    : QStringLiteral(" - Web Velmer 5.00"));
    } else {
        wanted = kind == WindowKind::Multi
                     ? QStringLiteral("Web Velmer 5.00 BETA v1.0 Browser Window")
                     : QStringLiteral("Web Velmer 5.00 Browser Window");
    }
    if (wanted == caption)
        return std::nullopt;
    return wanted;
}

qint64 numericValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u' ')
            continue; // blanks inside a number are ignored, as the colour lines carry them
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > (qint64(1) << 40))
            break; // far past any colour or port; stop before it overflows
    }
    return negative ? -value : value;
}
