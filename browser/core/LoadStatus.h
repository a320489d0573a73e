#pragma once

#include "BrowserLayout.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

class WebView;

// What a browser window tells the user about its view's loading: the status text, the load
// poll that ends with the bare page title as caption, and whether the pointer shows busy.
// The window only carries out the signals.
class LoadStatus : public QObject
{
    Q_OBJECT
public:
    // The poll is running from here on.
    LoadStatus(WebView &view, WindowKind kind, QObject *parent = nullptr);

    QString text() const { return m_text; }
    bool pollRunning() const { return m_poll.isActive(); }
    int pollInterval() const { return m_poll.interval(); }
    bool busy() const { return m_busy; }

    // Starts the poll again; a Classic Style window's poll, once ended, stays ended.
    void startPoll();
    // One reading of the view's load state, as the poll's timer does it.
    void pollTick();
    // A text the window sets itself ("Site Loaded.", "Finding Site...").
    void setText(const QString &text);

    // The status text for a load state code, none for codes without one.
    static std::optional<QString> stateText(qint16 code);
    // What follows the last "/" of an address; the whole address when it has none.
    static QString UrlFileName(const QString &address);

Q_SIGNALS:
    // Every time the text is set, also when it stays what it was.
    void statusTextChanged(const QString &text);
    void captionWanted(const QString &caption);
    void busyChanged(bool busy);

private:
    // Sets the text for code unless it has none or the text already says it.
    void showState(qint16 code);
    void updateBusy();
    int readLoadState() const;

    void onPageStatusChange(const QString &url, int Statusy);
    void onObjectStatusChange(const QString &url, int Statusy);
    void onDoGetImage(const QString &ImageURL, bool *Cancel);
    void onHyperlinkTransition(const QString &url, bool IsOverLink);
    void onTextSelectionChange(int State, int StartOffset, int length);

    QPointer<WebView> m_view;
    WindowKind m_kind;
    QTimer m_poll;
    QString m_text;
    bool m_busy = false;
    bool m_pollEnded = false;
};
