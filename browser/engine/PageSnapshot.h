#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class BrowserEngine;
class QNetworkReply;
class QWebEnginePage;

// The answers to a view's page queries, taken once a page has loaded: read inside the page by
// a script, with the bytes the server sent fetched again from the engine's cache, or from the
// network when the page will not let its own address be fetched. Answers that come after the
// page they were asked for has gone are dropped.
class PageSnapshot : public QObject
{
    Q_OBJECT
public:
    struct Data
    {
        QByteArray content;
        QString header;
        QString contentType;
        QString title;
        qint64 sizeRead = 0;
        qint64 textSize = 0; // the page's text as shown, in UTF-8 bytes
        int links = 0;
    };

    // token marks the script's messages on the page's console.
    PageSnapshot(BrowserEngine &engine, QWebEnginePage *page, const QString &token,
                 QObject *parent = nullptr);

    const Data &data() const { return m_data; }
    // A snapshot is being taken.
    bool pending() const { return m_pending; }

    // Takes a snapshot of the page shown.
    void take();
    // The page shown goes: its data, and every answer still due for it.
    void clear();
    // A snapshot still being taken is given up as by clear(); one taken stays.
    void dropPending();
    // No more answers: the page is about to go.
    void close();
    // A message of the snapshot's script on the page's console, after the token.
    void handleMessage(const QString &message);
    // The request is the snapshot's own second fetch of the page.
    bool isOwnFetch(const QUrl &url) const;

Q_SIGNALS:
    // The data of a page is there.
    void published();
    // The data of the page shown is gone.
    void cleared();

private:
    void fetched(const QString &json);
    void fetchWithNetwork(const QUrl &url, Data partial);
    void publish(const Data &data);

    BrowserEngine &m_engine;
    QPointer<QWebEnginePage> m_page;
    const QString m_token;
    // Counts pages, so answers for an earlier page are dropped.
    quint64 m_serial = 0;
    bool m_pending = false;
    bool m_closed = false;
    Data m_data;
    QPointer<QNetworkReply> m_fallbackReply;
};
