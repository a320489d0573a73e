#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Questions;
class WebView;
struct Settings;

// One file fetched through a view of its own: a 200 ms tick follows the view's load state,
// reports progress, asks once where to save, and writes the file when the transfer ends.
// The view, settings and questions must outlive the download.
class Download : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickInterval = 200; // ms

    Download(WebView &view, const Settings &settings, Questions &questions,
             QObject *parent = nullptr);

    // Hands the view the proxy settings and the address, and starts the tick.
    void start(const QString &address);
    // Follows a transfer a page has already started: handOver moves it to the view, which
    // fetches nothing itself. suggestedName, the page's or server's name for the file, is
    // the name offered for saving when it has one.
    void receive(const QString &address, const QString &suggestedName,
                 const std::function<bool(WebView &view)> &handOver);
    // Ends the download at the user's word: stops the transfer, saves nothing.
    void exit();
    // One step of the tick; public so tests can step without waiting.
    void tick();

    QString status() const { return m_status; }
    QString downloadName() const { return m_downloadName; }
    bool saveAsked() const { return m_saveAsked; }
    // The path the user chose; empty until then.
    QString fileName() const { return m_fileName; }
    bool ticking() const { return m_tick.isActive(); }
    // True once the download has been saved, abandoned or exited.
    bool ended() const { return m_ended; }
    WebView &view() const { return m_view; }

Q_SIGNALS:
    void statusChanged(const QString &status);
    // The window is to close.
    void closeWanted();

private:
    void receiving();
    void complete();
    // Asks where to save; false when the user cancelled, which abandons the download.
    bool askSave();
    void abandon();
    void setStatus(const QString &status, bool always = false);

    WebView &m_view;
    const Settings &m_settings;
    Questions &m_questions;
    QTimer m_tick;

    QString m_status;
    QString m_downloadName;
    QString m_suggestedName;
    QString m_fileName;
    bool m_saveAsked = false;
    bool m_asking = false; // the save dialog is open
    bool m_ended = false;
};
