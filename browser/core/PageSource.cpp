#include "PageSource.h"

#include "WebView.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <limits>

namespace PageSource {
QString localFileText(const QString &path, bool *readable)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (readable)
        *readable = opened;
    if (!opened)
        return {};
    const QByteArray bytes = file.readAll();
    QString text;
    text.reserve(bytes.size() + bytes.size() / 16);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\r', start);
        const bool last = end < 0;
        if (last)
            end = bytes.size();
        text += QString::fromLocal8Bit(bytes.constData() + start, end - start);
        text += QLatin1String("\r\n");
        start = end + 1;
        if (!last && start < bytes.size() && bytes.at(start) == '\n')
            ++start;
    }
    return text;
}

QString sourceText(const WebView &view)
{
    const QString address = view.PageURL();
    if (address.startsWith(QLatin1String("file:///"))) {
        // The address names the file in URL form (escapes decoded); the bare rest is tried
        // as well for an address written by hand.
        bool readable = false;
        QString text = localFileText(QUrl(address).toLocalFile(), &readable);
        if (!readable)
            text = localFileText(address.mid(7), &readable);
        if (readable)
            return text;
    }
    // The whole content: the size read off the wire can be smaller than what it unpacks to.
    const QByteArray content = view.GetContent({}, 0, std::numeric_limits<qint64>::max());
    // The charset the server named wins; then a byte order mark, then the page's own <meta>.
    QStringDecoder decoder;
    const QByteArray named = headerCharset(view.GetHTTPHeader());
    if (!named.isEmpty())
        decoder = QStringDecoder(named.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder::decoderForHtml(content);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(content);
}

QByteArray headerCharset(const QString &header)
{
    QByteArray charset;
    for (const QStringView line : QStringView(header).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0 ||
            line.left(colon).trimmed().compare(u"Content-Type", Qt::CaseInsensitive) != 0)
            continue;
        charset.clear();
        for (const QStringView parameter : line.mid(colon + 1).split(u';')) {
            const qsizetype equals = parameter.indexOf(u'=');
            if (equals < 0 ||
                parameter.left(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
                continue;
            QStringView value = parameter.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            charset = value.trimmed().toLatin1();
        }
    }
    return charset;
}
} // namespace PageSource
