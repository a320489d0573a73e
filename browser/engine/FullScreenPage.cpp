#include "FullScreenPage.h"

#include <QAction>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

FullScreenPage::FullScreenPage(QWebEnginePage *page, QWebEngineView *home)
    : QWidget(nullptr), m_page(page), m_home(home)
{
    setObjectName(QStringLiteral("fullScreenPage"));
    setWindowTitle(page->title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    m_view->setPage(page);
    layout->addWidget(m_view);
    // The keys reach the window before the page: a page cannot keep the user in.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F11)}) {
        auto *leave = new QAction(this);
        leave->setShortcut(key);
        leave->setShortcutContext(Qt::WindowShortcut);
        connect(leave, &QAction::triggered, this, &FullScreenPage::leaveWanted);
        addAction(leave);
    }
    // The screen the window is on; placed there by hand too, for a desktop without a window
    // manager to do it.
    setGeometry(home->screen()->geometry());
    showFullScreen();
    m_view->setFocus(Qt::OtherFocusReason);
}

FullScreenPage::~FullScreenPage()
{
    // The page goes home before this view, which would otherwise leave it without one.
    if (m_page && m_home)
        m_home->setPage(m_page);
}
