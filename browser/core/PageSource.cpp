#include "PageSource.h"

#include "WebView.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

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
    const qint64 size = qMax(view.GetContentSizeRead(), view.GetTextSize());
    const QByteArray content = view.GetContent({}, 0, size);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(content);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(content);
}
} // namespace PageSource
