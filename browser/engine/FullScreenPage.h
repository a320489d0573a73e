#pragma once

#include <QPointer>
#include <QWidget>

class QWebEnginePage;
class QWebEngineView;

// The page alone on the whole screen: a top-level window with a view of its own that borrows
// the page, and gives it back to its home view when it goes. Esc and F11 ask to leave.
class FullScreenPage : public QWidget
{
    Q_OBJECT
public:
    FullScreenPage(QWebEnginePage *page, QWebEngineView *home);
    ~FullScreenPage() override;

    QWebEngineView *view() const { return m_view; }

Q_SIGNALS:
    void leaveWanted();

private:
    QPointer<QWebEnginePage> m_page;
    QPointer<QWebEngineView> m_home;
    QWebEngineView *m_view = nullptr;
};
