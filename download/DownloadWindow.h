#pragma once

#include "Download.h"

#include <QString>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class Questions;
class WebView;
class WebViewFactory;
struct Settings;

// The download window: the address, a status line and Exit, over a Download on a transfer
// view of its own. The same widget sits in the frame's MDI area or stands on its own; it
// closes (and is deleted) when its download is done or abandoned. The settings and questions
// must outlive it.
class DownloadWindow : public QWidget
{
    Q_OBJECT
public:
    DownloadWindow(WebViewFactory &views, const Settings &settings, Questions &questions,
                   const QString &address, QWidget *parent = nullptr);
    // For a file a page sends: handOver moves the page's transfer to this window's view.
    DownloadWindow(WebViewFactory &views, const Settings &settings, Questions &questions,
                   const QString &address, const QString &suggestedName,
                   const std::function<bool(WebView &view)> &handOver, QWidget *parent = nullptr);
    ~DownloadWindow() override;

    Download &download() { return *m_download; }
    WebView &view() { return *m_view; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build(WebViewFactory &views, const Settings &settings, Questions &questions,
               const QString &address);
    void closeWindow();

    WebView *m_view = nullptr;
    Download *m_download = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QLabel *m_url = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
    bool m_closing = false;
};
