/*
 * Lays out the fixed-size download window and wires it to the Download it owns; every rectangle is
 * given in twips and converted to pixels for this widget. Both constructors call build first, so
 * the view and the Download exist before the download starts. One constructor then fetches the
 * address itself; the other takes over a transfer a page has begun. The Download's status fills
 * the lower label, Exit calls Download::exit, and closeWanted closes this window or the MDI
 * subwindow holding it; once closed, the window deletes itself.
 */
#include "DownloadWindow.h"

#include "Download.h"
#include "Placement.h"
#include "WebView.h"
#include "WebViewFactory.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The window's client area and controls, in twips.
constexpr QSize ClientSize(4605, 1845);
// Each rect is x, y, width, height. A twip is 1/1440 inch, so at 96 dpi the 4605-twip client width
// comes to about 307 pixels.
constexpr QRect Frame1Rect(120, 60, 4365, 615);
constexpr QRect Frame2Rect(120, 735, 4365, 615);
constexpr QRect Command1Rect(3360, 1410, 1125, 375);

// Puts label inside a titled group box through a vertical layout, which reparents the label to the
// group.
QGroupBox *groupWithLabel(const QString &title, const QString &groupName, QLabel *label,
                          QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(groupName);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 0, 6, 2);
    layout->addWidget(label);
    return group;
}
} // namespace

DownloadWindow::DownloadWindow(WebViewFactory &views, const Settings &settings,
                               Questions &questions, const QString &address, QWidget *parent)
    : QWidget(parent)
{
    build(views, settings, questions, address);
    m_download->start(address);
}

DownloadWindow::DownloadWindow(WebViewFactory &views, const Settings &settings,
                               Questions &questions, const QString &address,
                               const QString &suggestedName,
                               const std::function<bool(WebView &view)> &handOver, QWidget *parent)
    : QWidget(parent)
{
    build(views, settings, questions, address);
    m_download->receive(address, suggestedName, handOver);
}

void DownloadWindow::build(WebViewFactory &views, const Settings &settings, Questions &questions,
                           const QString &address)
{
    // On its own: a fixed dialog border with a close box and no minimise or maximise button.
    // In the frame the subwindow around it has the same.
    if (!parentWidget())
        setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Downloading....."));

    // The view is made first because Download keeps a reference to it.
    m_view = views.createTransferView(this);
    m_download = new Download(*m_view, settings, questions, this);

    const int dpi = logicalDpiX();
    const auto px = [this](const QRect &twips) { return Twips::toPixels(twips, this); };
    setFixedSize(Twips::toPixels(ClientSize.width(), dpi),
                 Twips::toPixels(ClientSize.height(), dpi));

    m_url = new QLabel(address);
    m_url->setObjectName(QStringLiteral("url"));
    m_url->setToolTip(address);
    m_frame1 =
        groupWithLabel(QStringLiteral("Downloading URL"), QStringLiteral("Frame1"), m_url, this);
    m_frame1->setGeometry(px(Frame1Rect));

    // Starts with the Download's current status, before any statusChanged arrives.
    m_label1 = new QLabel(m_download->status());
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_frame2 =
        groupWithLabel(QStringLiteral("Download Status"), QStringLiteral("Frame2"), m_label1, this);
    m_frame2->setGeometry(px(Frame2Rect));

    m_command1 = new QPushButton(QStringLiteral("Exit"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(px(Command1Rect));

    connect(m_download, &Download::statusChanged, m_label1, &QLabel::setText);
    connect(m_download, &Download::closeWanted, this, &DownloadWindow::closeWindow);
    connect(m_command1, &QPushButton::clicked, m_download, &Download::exit);
}

DownloadWindow::~DownloadWindow()
{
    // Before the view it follows, which is the older child.
    delete m_download;
}

void DownloadWindow::closeWindow()
{
    // Set by closeEvent, so the closeWanted that exit emits while the window is already closing
    // does not start a second close.
    if (m_closing)
        return;
    // In the frame the subwindow around this window is what closes.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void DownloadWindow::closeEvent(QCloseEvent *event)
{
    // Set before exit because exit emits closeWanted, which reaches closeWindow. Close box: this
    // flag makes closeWindow return. Exit button: exit, closeWanted, closeWindow, close, then
    // here, where exit returns at once because the download has already ended.
    m_closing = true;
    // Closed by the close box: the transfer ends with nothing saved.
    m_download->exit();
    QWidget::closeEvent(event);
}
