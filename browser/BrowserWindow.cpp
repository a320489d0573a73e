#include "BrowserWindow.h"

#include "BrowserRules.h"
#include "History.h"
#include "Icons.h"
#include "LoadStatus.h"
#include "MakerSite.h"
#include "Settings.h"
#include "WebView.h"
#include "WebViewFactory.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

namespace {
struct ButtonInfo
{
    const char *name;
    const char *tip;
    QIcon (*icon)();
};

const ButtonInfo Buttons[] = {
    {"bac", "Back", Icons::back},
    {"fow", "Forward", Icons::forward},
    {"sto", "Stop", Icons::stop},
    {"ref", "Refresh", Icons::refresh},
    {"hom", "Home", Icons::home},
    {"sea", "Search", Icons::search},
    {"prop", "Properties", Icons::properties},
    {"del", "Delete", Icons::remove},
};
} // namespace

BrowserWindow::BrowserWindow(WindowKind kind, BrowserServices services, QWidget *parent)
    : QWidget(parent), m_services(services), m_kind(kind), m_captionWidget(this),
      m_layout(designLayout(kind))
{
    m_view = m_services.views.createWebView(this);
    buildParts();

    connect(m_view, &WebView::PageTitleChanged, this, &BrowserWindow::CaptionUpkeep);
    connect(m_view, &WebView::PageShowing, this, [this](const QString &url) {
        m_address->setEditText(url);
        // Previous Velms records every page shown; a failed append loses only that record.
        History::addIfAbsent(m_services.settings.programFolder(), url);
    });
    connect(&m_services.settings, &ProgramSettings::changed, this, &BrowserWindow::SettingsSync);
    setUpLoadStatus();

    const QSize size = Twips::windowSize(kind);
    resize(Twips::toPixels(size.width(), logicalDpiX()),
           Twips::toPixels(size.height(), logicalDpiY()));
}

BrowserWindow::~BrowserWindow() = default;

void BrowserWindow::buildParts()
{
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("Picture1"));
    const int dpi = logicalDpiX();
    const int side = Twips::toPixels(Twips::ButtonSize, dpi);
    for (int i = 0; i < 8; ++i) {
        auto *button = new QToolButton(m_strip);
        button->setObjectName(QLatin1String(Buttons[i].name));
        button->setToolTip(QLatin1String(Buttons[i].tip));
        button->setIcon(Buttons[i].icon());
        button->setIconSize(QSize(side - 8, side - 8));
        button->setAutoRaise(true);
        button->setGeometry(Twips::toPixels(Twips::buttonX(m_kind, i), dpi), 0, side, side);
        m_buttons.append(button);
    }
    m_slider = new QSlider(Qt::Horizontal, m_strip);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setGeometry(toPixels(Twips::slider(m_kind)));
    if (m_kind == WindowKind::Multi)
        m_slider->setToolTip(QStringLiteral("Slide to navigate to a site."));

    m_address = new QComboBox(this);
    m_address->setObjectName(m_kind == WindowKind::Multi ? QStringLiteral("cboAddress")
                                                         : QStringLiteral("add"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    const QString green = m_kind == WindowKind::Multi ? QStringLiteral("rgb(0,192,0)")
                                                      : QStringLiteral("rgb(0,255,0)");
    m_address->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView, QLineEdit "
                                            "{ background: black; color: %1; }")
                                 .arg(green));
    if (m_kind == WindowKind::Multi) {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(8.25);
        m_address->setFont(font);
    }
    connect(m_address->lineEdit(), &QLineEdit::returnPressed, this,
            &BrowserWindow::navigateFromAddressBox);

    m_viewWidget = m_view->viewWidget();
    if (!m_viewWidget)
        m_viewWidget = new QWidget(this); // a view that shows nothing still takes its place
    m_viewWidget->setParent(this);
    m_viewWidget->setObjectName(QStringLiteral("web"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();
    m_picture->installEventFilter(this);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setSizeGripEnabled(false);

    connect(button(2), &QToolButton::clicked, m_view, &WebView::StopLoading);
    connect(button(3), &QToolButton::clicked, m_view, &WebView::ReloadPage);
    connect(button(4), &QToolButton::clicked, this, &BrowserWindow::goHome);
    connect(button(5), &QToolButton::clicked, this, &BrowserWindow::goSearch);
}

void BrowserWindow::setUpLoadStatus()
{
    m_loadStatus = new LoadStatus(*m_view, m_kind, this);
    // The poll sets its text every few milliseconds while loading; the bar only repaints for
    // a change.
    connect(m_loadStatus, &LoadStatus::statusTextChanged, this, [this](const QString &text) {
        if (m_status->currentMessage() != text)
            m_status->showMessage(text);
    });
    connect(m_loadStatus, &LoadStatus::captionWanted, this, &BrowserWindow::setCaption);
    const auto showBusy = [this](bool busy) { setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor); };
    connect(m_loadStatus, &LoadStatus::busyChanged, this, showBusy);
    showBusy(m_loadStatus->busy());
}

void BrowserWindow::startLoadPoll()
{
    m_loadStatus->startPoll();
}

QToolButton *BrowserWindow::button(int index) const
{
    return m_buttons.value(index);
}

QString BrowserWindow::caption() const
{
    return m_captionWidget->windowTitle();
}

void BrowserWindow::setCaption(const QString &caption)
{
    m_captionWidget->setWindowTitle(caption);
}

void BrowserWindow::CaptionUpkeep()
{
    if (const auto wanted = ::CaptionUpkeep(m_kind, m_view->PageTitle(), caption()))
        setCaption(*wanted);
}

void BrowserWindow::SettingsSync()
{
    ::SettingsSync(m_services.settings.value(), *m_view);
}

QSize BrowserWindow::outerTwips() const
{
    QSize pixels = size();
    if (m_captionWidget != this)
        pixels = m_captionWidget->frameGeometry().size();
    else if (parentWidget())
        pixels = parentWidget()->size(); // the frame's subwindow around this window
    return {Twips::fromPixels(pixels.width(), logicalDpiX()),
            Twips::fromPixels(pixels.height(), logicalDpiY())};
}

QSize BrowserWindow::innerTwips() const
{
    return {Twips::fromPixels(width(), logicalDpiX()), Twips::fromPixels(height(), logicalDpiY())};
}

void BrowserWindow::resizeStep()
{
    if (m_kind == WindowKind::Multi) {
        m_view->Refresh();
        multiResize(m_layout, outerTwips(), innerTwips());
    } else {
        classicResize(m_layout, outerTwips(), innerTwips());
    }
    applyLayout();
}

void BrowserWindow::toggleClassicToolbar()
{
    classicToolbarToggle(m_layout);
    applyLayout();
}

void BrowserWindow::toggleMultiToolbar()
{
    multiToolbarToggle(m_layout);
    applyLayout();
}

void BrowserWindow::blockedPictureClicked()
{
    if (!SiteBlocked)
        return;
    m_layout.pictureVisible = false;
    SiteBlocked = false;
    m_viewWidget->show();
    m_strip->show();
    m_address->show();
    applyLayout();
}

QRect BrowserWindow::toPixels(const QRect &twips) const
{
    const int dx = logicalDpiX();
    const int dy = logicalDpiY();
    return {Twips::toPixels(twips.x(), dx), Twips::toPixels(twips.y(), dy),
            Twips::toPixels(twips.width(), dx), Twips::toPixels(twips.height(), dy)};
}

void BrowserWindow::applyLayout()
{
    m_strip->setGeometry(toPixels(m_layout.strip));
    m_strip->setVisible(m_layout.stripVisible);
    m_address->setGeometry(toPixels(m_layout.address));
    m_viewWidget->setGeometry(toPixels(m_layout.view));
    m_picture->setGeometry(toPixels(m_layout.picture));
    m_picture->setVisible(m_layout.pictureVisible);
    const int statusHeight = Twips::toPixels(m_layout.statusHeight, logicalDpiY());
    m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void BrowserWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeStep();
}

bool BrowserWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease)
        blockedPictureClicked();
    return QWidget::eventFilter(watched, event);
}

// Home, Search and the address box in their plain form; the navigation rules of each window
// kind build on these.
void BrowserWindow::goHome()
{
    const QString home = m_services.settings.value().HomePage;
    m_view->setStartURL(home);
    m_view->setPageURL(home);
}

void BrowserWindow::goSearch()
{
    const QString search = m_services.settings.value().SearchPage;
    m_view->setStartURL(search);
    m_view->setPageURL(search);
}

void BrowserWindow::navigateFromAddressBox()
{
    m_view->setPageURL(m_address->currentText());
    if (m_kind == WindowKind::Multi)
        startLoadPoll();
}
