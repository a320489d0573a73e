/*
 * Builds and runs one browser window: a strip of eight tool buttons and a history slider, an
 * editable address box, the web view's widget, a picture shown for refused sites, and a status
 * bar, all placed from a twip layout chosen by the window's kind (Multi or Classic). The
 * constructor makes the view first, then the parts, then the helpers that feed them: LoadStatus
 * drives the pointer, status text and caption, and VisitList owns the back/forward list and the
 * slider. BrowserServices gives access to the settings, the questions and the opener of other
 * windows. Each navigation passes through examineNavigation, where NavigationGate may refuse the
 * address or offer it as a download. Every geometry change ends in applyLayout, which also honours
 * SiteBlocked by hiding the strip and the address box.
 */
#include "BrowserWindow.h"

#include "AddressComboBox.h"
#include "BrowserRules.h"
#include "Icons.h"
#include "LoadStatus.h"
#include "MakerSite.h"
#include "NavigationGate.h"
#include "PageCommands.h"
#include "Placement.h"
#include "Questions.h"
#include "Settings.h"
#include "ViewSettings.h"
#include "VisitList.h"
#include "WebView.h"
#include "WebViewFactory.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>

namespace {
// Ends a private window's caption, whatever the caption rule writes before it.
const QString PrivateMark = QStringLiteral(" (Private)");

struct ButtonInfo
{
    const char *name;
    const char *tip;
    QIcon (*icon)();
};

// The order sets the index that button() takes: 0 Back, 1 Forward, 2 Stop, 3 Refresh, 4 Home, 5
// Search, 6 Properties, 7 Delete. The connections in buildParts and setUpVisits use these indexes,
// so reordering the table rewires the buttons.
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

BrowserWindow::BrowserWindow(WindowKind kind, BrowserServices services, QWidget *parent,
                             bool privateWindow)
    : QWidget(parent), m_services(services), m_kind(kind), m_captionWidget(this),
      m_layout(designLayout(kind)), m_private(privateWindow)
{
    // Made before the parts, since buildParts takes the view's widget; the private flag is handed
    // to the factory here and cannot change later.
    m_view = m_services.views.createWebView(this, m_private);
    buildParts();

    connect(m_view, &WebView::PageTitleChanged, this, &BrowserWindow::CaptionUpkeep);
    // Only the address and the cancel flag are used; examineNavigation may set *Cancel to true to
    // stop this navigation.
    connect(m_view, &WebView::BeforeNavigate, this,
            [this](const QString &url, int, int, const QString &, const QString &, const QString &,
                   bool *Cancel) { examineNavigation(url, Cancel); });
    connect(&m_services.settings, &ProgramSettings::changed, this, &BrowserWindow::SettingsSync);
    connect(m_view, &WebView::contextMenuRequested, this, &BrowserWindow::showPageMenu);
    connect(m_view, &WebView::reloadAsked, this, &BrowserWindow::refresh);
    // LoadStatus comes before the visit list, whose handlers call setStatusText and read
    // m_loadStatus.
    setUpLoadStatus();
    setUpVisits();
    setUpPageKeys();
    setUpPageRequests();

    // Resized last: the resulting resize event runs resizeStep and applyLayout, which touch every
    // part and helper made above.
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
    // One button per entry of Buttons, each side pixels square at the x position its index gets
    // from the twip layout, with the icon 8 pixels smaller than the button on each side.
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
    // Steps of 1 make a key press move the slider by exactly one visit position.
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    // Filtered so that a mouse release on the slider reaches VisitList::sliderClicked, alongside
    // the valueChanged connection made in setUpVisits.
    m_slider->installEventFilter(this);

    m_address = new AddressComboBox(m_kind, this);
    m_address->setObjectName(m_kind == WindowKind::Multi ? QStringLiteral("cboAddress")
                                                         : QStringLiteral("add"));
    m_address->setEditable(true);
    // Typed addresses are never added as items; the list is filled only by showAddressList.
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
    // Completion follows its own rules; the combo box's case-blind one would fight them.
    m_address->setCompleter(nullptr);
    connect(m_address, &AddressComboBox::enterPressed, this,
            &BrowserWindow::navigateFromAddressBox);
    connect(m_address, &AddressComboBox::keyReleased, this, &BrowserWindow::addressKeyReleased);
    connect(m_address, &QComboBox::activated, this, &BrowserWindow::addressListClicked);

    m_viewWidget = m_view->viewWidget();
    // Stands in for a view that gives no widget, so applyLayout, holdPage and the blocked picture
    // can always show and hide m_viewWidget.
    if (!m_viewWidget)
        m_viewWidget = new QWidget(this); // a view that shows nothing still takes its place
    m_viewWidget->setParent(this);
    m_viewWidget->setObjectName(QStringLiteral("web"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(Icons::accessDenied());
    m_picture->hide();
    // The filter turns a click on the picture into blockedPictureClicked, which brings the page
    // back.
    m_picture->installEventFilter(this);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setSizeGripEnabled(false);

    // Buttons 0, 1 and 7 are wired in setUpVisits, because they need the visit list, which does
    // not exist yet at this point.
    connect(button(2), &QToolButton::clicked, this, &BrowserWindow::stop);
    connect(button(3), &QToolButton::clicked, this, &BrowserWindow::refresh);
    connect(button(4), &QToolButton::clicked, this, &BrowserWindow::goHome);
    connect(button(5), &QToolButton::clicked, this, &BrowserWindow::goSearch);
    connect(button(6), &QToolButton::clicked, this,
            [this] { PageCommands::showProperties(*m_view, this); });
}

void BrowserWindow::setUpVisits()
{
    m_visits = new VisitList(m_kind, *m_view, m_services.settings.programFolder(), this);
    // A private window keeps its visit list but records no history.
    m_visits->setRecordsHistory(!m_private);
    connect(m_view, &WebView::PageShowing, m_visits, &VisitList::pageArrived);
    connect(m_visits, &VisitList::changed, this, &BrowserWindow::showVisitState);
    connect(m_visits, &VisitList::addressListChanged, this, &BrowserWindow::showAddressList);
    connect(m_visits, &VisitList::addressTextWanted, m_address, &QComboBox::setEditText);
    connect(m_visits, &VisitList::statusTextWanted, this, &BrowserWindow::setStatusText);
    // A page arrives while its images may still be loading; the busy pointer's next tick
    // would take the arrow back at once, so the pointer follows the load state right away.
    connect(m_visits, &VisitList::arrowPointerWanted, this,
            [this] { setCursor(m_loadStatus->busy() ? Qt::BusyCursor : Qt::ArrowCursor); });
    connect(m_visits, &VisitList::beep, this, [this] { m_services.questions.beep(); });
    connect(button(0), &QToolButton::clicked, m_visits, &VisitList::back);
    connect(button(1), &QToolButton::clicked, m_visits, &VisitList::forward);
    connect(button(7), &QToolButton::clicked, m_visits, &VisitList::deleteEntry);
    // Only slider moves made by the user reach the visit list; showVisitState blocks the signal
    // while it sets the value itself.
    connect(m_slider, &QSlider::valueChanged, m_visits, &VisitList::userMovedSlider);
    showVisitState();
}

void BrowserWindow::setUpPageKeys()
{
    // Each group of keys becomes a hidden action on this window.
    const auto addKeys = [this](QList<QKeySequence> keys, auto run) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        // WidgetWithChildrenShortcut fires the keys only while focus is inside this window, so
        // several windows in one frame do not compete for them.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    // Ctrl+= is the key a person presses for the plus it carries; Ctrl++ the same with Shift.
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
            [this] { m_view->zoomIn(); });
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { m_view->zoomOut(); });
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { m_view->zoomReset(); });
    addKeys({QKeySequence(Qt::Key_F11)}, [this] { m_view->setFullScreen(!m_view->fullScreen()); });
    connect(m_view, &WebView::zoomChanged, this,
            [this](int percent) { setStatusText(QStringLiteral("Zoom %1%").arg(percent)); });
}

void BrowserWindow::showPageMenu(PageMenu::Context context, const QPoint &globalPos)
{
    // The view fills in the rest of the context; back and forward come from the visit list because
    // that list, not the view, decides what Back and Forward do.
    context.canGoBack = m_visits->backEnabled();
    context.canGoForward = m_visits->forwardEnabled();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageMenu"));
    // The menu is a new object each time and deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const PageMenu::Entry &entry : PageMenu::entries(context)) {
        if (entry.item == PageMenu::Item::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(entry.text);
        action->setEnabled(entry.enabled);
        // The context is captured by value because the menu's actions run after this call has
        // returned.
        connect(action, &QAction::triggered, this,
                [this, item = entry.item, context] { runPageMenuItem(item, context); });
    }
    menu->popup(globalPos);
}

void BrowserWindow::runPageMenuItem(PageMenu::Item item, const PageMenu::Context &context)
{
    using Item = PageMenu::Item;
    const auto openInNewWindow = [this](const QString &address) {
        // A private window opens a private window of its own kind; otherwise the new window
        // matches this window's kind.
        if (m_private)
            m_services.opener.OpenPrivateWindow(m_kind, address);
        else if (m_kind == WindowKind::Multi)
            m_services.opener.OpenAddressInNewMulti(address);
        else
            m_services.opener.OpenAddressInNewClassic(address);
    };
    switch (item) {
    case Item::Back: m_visits->back(); break;
    case Item::Forward: m_visits->forward(); break;
    case Item::Reload: refresh(); break;
    case Item::OpenLinkInNewWindow: openInNewWindow(context.link.toString()); break;
    case Item::SearchFor: {
        // An empty search setting falls back to the maker's search page; the selected text is
        // built into that address.
        const QString setting = m_services.settings.value().SearchPage;
        openInNewWindow(
            PageMenu::searchAddress(setting.isEmpty() ? MakerSite::searchPage() : setting,
                                    context.selection)
                .toString(QUrl::FullyEncoded));
        break;
    }
    case Item::SelectAll: m_view->SelectAllText(); break;
    case Item::ViewSource: PageCommands::viewSource(*m_view, m_services.opener); break;
    case Item::PageProperties: PageCommands::showProperties(*m_view, this); break;
    // Every other item is passed on to the view.
    default: m_view->triggerMenuItem(item); break;
    }
}

void BrowserWindow::showVisitState()
{
    {
        // Blocks valueChanged while the range and value are set, so that syncing the slider is not
        // taken as a user move and sent back to the visit list.
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(VisitList::minimum(), m_visits->maximum());
        m_slider->setValue(m_visits->position());
    }
    m_slider->setVisible(m_visits->sliderShown());
    button(7)->setVisible(m_visits->deleteShown());
    button(0)->setEnabled(m_visits->backEnabled());
    button(1)->setEnabled(m_visits->forwardEnabled());
    // The tooltip is set only when it differs, so an unchanged status tip causes no work on every
    // visit change.
    if (m_status->toolTip() != m_visits->statusTip())
        m_status->setToolTip(m_visits->statusTip());
}

void BrowserWindow::showAddressList()
{
    const QStringList &addresses = m_visits->addressList();
    // The list is rebuilt whole; when it is not empty the first item becomes current, which also
    // puts it in the edit text.
    m_address->clear();
    m_address->addItems(addresses);
    if (!addresses.isEmpty())
        m_address->setCurrentIndex(0);
}

void BrowserWindow::setStatusText(const QString &text)
{
    // Status text goes through LoadStatus, so it joins the same text stream as the load poll.
    m_loadStatus->setText(text);
}

void BrowserWindow::setUpLoadStatus()
{
    m_loadStatus = new LoadStatus(*m_view, m_kind, this);
    // The poll sets its text every few milliseconds while loading; the bar only repaints for
    // a change.
    connect(m_loadStatus, &LoadStatus::statusTextChanged, this, [this](const QString &text) {
        // For example, the same loading text sent again by each poll tick shows once and is not
        // repainted on each tick.
        if (m_status->currentMessage() != text)
            m_status->showMessage(text);
    });
    // The bare title once the load has ended; the caption rule takes over from there.
    connect(m_loadStatus, &LoadStatus::captionWanted, this, [this](const QString &title) {
        setCaption(title);
        CaptionUpkeep();
    });
    const auto showBusy = [this](bool busy) { setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor); };
    connect(m_loadStatus, &LoadStatus::busyChanged, this, showBusy);
    // Sets the pointer once at start, because busyChanged reports only later changes.
    showBusy(m_loadStatus->busy());
}

void BrowserWindow::startLoadPoll()
{
    m_loadStatus->startPoll();
}

QToolButton *BrowserWindow::button(int index) const
{
    // QList::value returns nullptr for an index outside 0 to 7.
    return m_buttons.value(index);
}

QString BrowserWindow::caption() const
{
    QString shown = m_captionWidget->windowTitle();
    // The mark is removed before returning, so the caption rule sees the bare caption: a private
    // window titled "News (Private)" gives "News".
    if (m_private && shown.endsWith(PrivateMark))
        shown.chop(PrivateMark.size());
    return shown;
}

void BrowserWindow::setCaption(const QString &caption)
{
    // The mark is always added last, so caption() can strip it by size alone.
    m_captionWidget->setWindowTitle(m_private ? caption + PrivateMark : caption);
}

void BrowserWindow::CaptionUpkeep()
{
    // The rule returns a new caption only when it wants one; an empty result leaves the title as
    // it is.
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
    // For a window with its own caption widget, the outer size is that widget's frame; otherwise
    // it is the size of the parent subwindow, or this window's own size when it has no parent.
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
        // A Multi Style window refreshes its view before the layout is worked out.
        m_view->Refresh();
        multiResize(m_layout, outerTwips(), innerTwips());
    } else {
        classicResize(m_layout, outerTwips(), innerTwips());
    }
    applyLayout();
}

void BrowserWindow::toggleClassicToolbar()
{
    // The toolbar toggles only change the layout; applyLayout then moves the widgets.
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
    // A click does nothing unless a site is blocked.
    if (!SiteBlocked)
        return;
    m_layout.pictureVisible = false;
    SiteBlocked = false;
    m_viewWidget->show();
    m_strip->show();
    m_address->show();
    applyLayout();
    // showBlockedPicture moved the focus to this window; when it is still there, it goes back to
    // the address box.
    if (window()->focusWidget() == this)
        m_address->setFocus(Qt::OtherFocusReason);
}

void BrowserWindow::examineNavigation(const QString &url, bool *Cancel)
{
    // An empty address, or any navigation while the picture is up, goes through without the gate.
    if (url.isEmpty() || SiteBlocked)
        return;
    // A new navigation forgets any download that was declined before it.
    m_declinedDownload.clear();
    m_view->StopLoading();
    const NavigationGate::Verdict verdict =
        NavigationGate::examine(m_services.settings.programFolder(), url);
    // A blocked address is cancelled and shows the picture, but it can still be offered as a
    // download below.
    if (verdict.block) {
        *Cancel = true;
        showBlockedPicture();
    }
    // A refused address may still be a file the user wants.
    if (!verdict.offerDownload)
        return;
    if (!askSaveToDisk()) {
        // The address is kept so that takeDownload does not ask the same question again when the
        // view delivers that file.
        m_declinedDownload = url;
        return;
    }
    // An accepted download is handed to a download window, and the view's own navigation is
    // cancelled.
    m_services.opener.OpenDownload(url, m_kind, m_private);
    *Cancel = true;
}

bool BrowserWindow::askSaveToDisk()
{
    return m_services.questions.askYesNo(
        QStringLiteral("Save to disk?"),
        QStringLiteral("This unknown file type can be saved to "
                       "disk. Would you like to save it to disk?"));
}

void BrowserWindow::setUpPageRequests()
{
    connect(m_view, &WebView::newWindowRequested, this, &BrowserWindow::openRequestedWindow);
    connect(m_view, &WebView::popupBlocked, this,
            [this] { setStatusText(QStringLiteral("Pop-up blocked")); });
    // Queued: the page's request is still being delivered when it asks.
    connect(m_view, &WebView::windowCloseRequested, this, &BrowserWindow::closeForPage,
            Qt::QueuedConnection);
    connect(m_view, &WebView::downloadRequested, this, &BrowserWindow::receiveDownload);
}

void BrowserWindow::openRequestedWindow(WebView::NewWindowRequest &request)
{
    BrowserWindow *window = m_services.opener.OpenWindowForPage(m_kind, m_private);
    // The opener may give no window, in which case the request is dropped.
    if (!window)
        return;
    // Marks the window so that receiveDownload can close it when the page turns out to be a file.
    window->m_openedForPage = true;
    window->addressBox()->setEditText(request.url());
    // A view that cannot take the page leaves the window as any empty window.
    request.openIn(window->view());
}

void BrowserWindow::closeForPage()
{
    // The way the user closes the window: its subwindow in the frame, or the window itself,
    // whose close handling keeps the count of open windows.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        window()->close();
}

void BrowserWindow::receiveDownload(WebView::IncomingDownload &download)
{
    takeDownload(download);
    // A window opened for what turned out to be a file has nothing to show; it goes once the
    // file is dealt with, the page's request delivered.
    if (m_openedForPage && m_view->PageURL().isEmpty())
        QMetaObject::invokeMethod(this, &BrowserWindow::closeForPage, Qt::QueuedConnection);
}

void BrowserWindow::takeDownload(WebView::IncomingDownload &download)
{
    const QString url = download.url();
    // Declined at the gate a moment ago: the same question, already answered.
    if (!m_declinedDownload.isEmpty() && url == std::exchange(m_declinedDownload, QString()))
        return;
    if (!askSaveToDisk())
        return;
    // The opener is given a function that moves the download into the view of the window it opens.
    m_services.opener.OpenIncomingDownload(
        url, download.suggestedFileName(), m_kind,
        [&download](WebView &view) { return download.moveTo(view); }, m_private);
}

void BrowserWindow::showBlockedPicture()
{
    // Hiding the focused box or view would hand the keyboard, and with it the front, to
    // another window in the frame; this window keeps it instead.
    if (QWidget *focused = window()->focusWidget(); focused && isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    m_layout.pictureVisible = true;
    // The picture is centred in the current outer size before applyLayout places it.
    centrePicture(m_layout, outerTwips());
    SiteBlocked = true;
    m_viewWidget->hide();
    // Back stays enabled while the picture shows, even when the visit list has nothing behind.
    button(0)->setEnabled(true);
    applyLayout();
}

QRect BrowserWindow::toPixels(const QRect &twips) const
{
    return Twips::toPixels(twips, this);
}

void BrowserWindow::applyLayout()
{
    // Each rectangle in the layout is in twips and becomes pixels here.
    m_strip->setGeometry(toPixels(m_layout.strip));
    // A refused site hides the strip and the address box until its picture is clicked.
    m_strip->setVisible(m_layout.stripVisible && !SiteBlocked);
    m_address->setGeometry(toPixels(m_layout.address));
    m_address->setVisible(!SiteBlocked);
    m_viewWidget->setGeometry(toPixels(m_layout.view));
    m_picture->setGeometry(toPixels(m_layout.picture));
    m_picture->setVisible(m_layout.pictureVisible);
    const int statusHeight = Twips::toPixels(m_layout.statusHeight, logicalDpiY());
    // The status bar always spans the full width along the bottom edge.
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
    else if (watched == m_slider && event->type() == QEvent::MouseButtonRelease)
        m_visits->sliderClicked();
    // Events pass on after the check; nothing is swallowed.
    return QWidget::eventFilter(watched, event);
}

void BrowserWindow::stop()
{
    m_view->StopLoading();
    // Stopping sets the pointer and the status text at once instead of waiting for the load poll.
    setCursor(Qt::ArrowCursor);
    setStatusText(QStringLiteral("Site Loaded."));
    m_visits->stopped();
}

void BrowserWindow::refresh()
{
    // A Multi Style reload keeps the visit list as it is; a Classic Style window sees the
    // entry at the slider arrive again, which leaves it alone too.
    if (m_kind == WindowKind::Multi)
        m_visits->MovingInList = true;
    m_view->ReloadPage();
}

void BrowserWindow::goHome()
{
    const QString setting = m_services.settings.value().HomePage;
    // An empty setting falls back to the maker's home page.
    const QString home = setting.isEmpty() ? MakerSite::homePage() : setting;
    if (m_kind == WindowKind::Multi) {
        m_view->setPageURL(home);
        return;
    }
    // In Classic Style the start URL is also changed, and the address box shows the view's
    // StartURL() value rather than the raw setting.
    m_view->setStartURL(home);
    m_view->setPageURL(home);
    m_address->setEditText(m_view->StartURL());
}

void BrowserWindow::goSearch()
{
    const QString setting = m_services.settings.value().SearchPage;
    const QString search = setting.isEmpty() ? MakerSite::searchPage() : setting;
    m_view->setPageURL(search);
    // Only Classic Style copies the search address into the box.
    if (m_kind == WindowKind::Classic)
        m_address->setEditText(search);
}

void BrowserWindow::navigateFromAddressBox()
{
    const QString typed = m_address->currentText();
    if (m_kind == WindowKind::Multi) {
        // In Multi Style the poll starts before the view is asked, and the typed text is first
        // turned into an address by multiStyleAddress.
        startLoadPoll();
        m_view->setPageURL(AddressBox::multiStyleAddress(typed));
        setStatusText(QStringLiteral("Finding Site..."));
        return;
    }
    const bool accepted = m_view->setPageURL(typed);
    setStatusText(QStringLiteral("Finding Site."));
    // setPageURL reports whether the view took the address; on false the beep and "Cannot
    // Navigate" replace "Finding Site.".
    if (!accepted) {
        m_services.questions.beep();
        setStatusText(QStringLiteral("Cannot Navigate"));
    }
}

void BrowserWindow::addressKeyReleased(int key)
{
    QLineEdit *edit = m_address->lineEdit();
    // Only a Classic window passes its completion state; Multi passes nullptr.
    const auto change = AddressBox::completeOnKeyRelease(
        m_kind, key, edit->text(), edit->cursorPosition(),
        m_kind == WindowKind::Classic ? &completion : nullptr, m_services.settings.programFolder());
    if (!change)
        return;
    edit->setText(change->text);
    // For example, text "abcdef" with caret 3 and length 3 selects "def", leaving the cursor after
    // it; a length of 0 only places the cursor.
    if (change->selectionLength > 0)
        edit->setSelection(change->caret, change->selectionLength);
    else
        edit->setCursorPosition(change->caret);
}

void BrowserWindow::addressListClicked()
{
    // The poll starts only in Multi Style, and only when the list was not just filled by the
    // program.
    if (m_kind == WindowKind::Multi && !m_visits->AddressListSet)
        startLoadPoll();
}

void BrowserWindow::takeVisitsFrom(const BrowserWindow &source)
{
    // The copied list starts with the source's current page as curr, and its load timer is armed.
    m_visits->copyFrom(source.visits());
    m_visits->armLoadTimer();
    m_visits->curr = source.view().PageURL();
}

void BrowserWindow::restoreVisits(const QStringList &visits, int position, int zoom)
{
    m_visits->restore(visits, position);
    const QString page = m_visits->entryAtSlider();
    // An empty entry at the slider means there is nothing to load.
    if (page.isEmpty()) {
        // Nothing will be asked for: the page area shows what an empty window shows.
        releasePage();
        return;
    }
    // A zoom of 100 is left alone; any other value is set for the page before it is loaded.
    if (zoom != 100)
        m_view->setSiteZoom(page, zoom);
    m_address->setEditText(page);
    // The page is not loaded here; loadRestoredPage loads it later, and only once.
    m_restoredPageWaiting = true;
}

void BrowserWindow::loadRestoredPage()
{
    if (!m_restoredPageWaiting)
        return;
    m_restoredPageWaiting = false;
    releasePage();
    // Loads whatever entry is at the slider when this runs.
    m_view->setPageURL(m_visits->entryAtSlider());
}

void BrowserWindow::holdPage()
{
    m_pageHeld = true;
    // Hides the view until releasePage, which does nothing if the view was not held.
    m_viewWidget->hide();
}

void BrowserWindow::releasePage()
{
    if (!m_pageHeld)
        return;
    m_pageHeld = false;
    // A blocked site keeps the view hidden even after release.
    if (!SiteBlocked)
        m_viewWidget->show();
}
