#pragma once

#include "AddressBox.h"
#include "AddressComboBox.h"
#include "BrowserLayout.h"
#include "BrowserServices.h"
#include "PageMenu.h"
#include "WebView.h"

#include <QWidget>

class LoadStatus;
class QComboBox;
class QLabel;
class QSlider;
class QStatusBar;
class QToolButton;
class VisitList;

// The parts every browser window is made of: toolbar strip, visit slider, address box, web
// view, status bar and the blocked-site picture, laid out in twips. A Multi Style window is
// this widget inside the frame; a Classic Style window holds one as its central widget.
class BrowserWindow : public QWidget
{
    Q_OBJECT
public:
    // A private window's view is a private one; so are the windows it opens for its pages.
    BrowserWindow(WindowKind kind, BrowserServices services, QWidget *parent = nullptr,
                  bool privateWindow = false);
    ~BrowserWindow() override;

    WindowKind kind() const { return m_kind; }
    // A private window leaves nothing behind: no history, no stored workspace, no disk data.
    bool isPrivate() const { return m_private; }
    WebView &view() const { return *m_view; }
    const BrowserLayout &layoutTwips() const { return m_layout; }
    AddressComboBox *addressBox() const { return m_address; }
    QStatusBar *statusBar() const { return m_status; }
    QLabel *blockedPicture() const { return m_picture; }
    QWidget *toolbarStrip() const { return m_strip; }
    QSlider *visitSlider() const { return m_slider; }
    QToolButton *
    button(int index) const; // Back, Forward, Stop, Refresh, Home, Search, Properties, Delete

    // Per-window flags; the visit list keeps MovingInList and AddressListSet.
    bool SiteBlocked = false;
    VisitList &visits() const { return *m_visits; }
    // A Classic Style window's own completion state.
    AddressBox::CompletionState completion;

    // The widget whose title is the window's caption: this one in the frame, the top-level
    // window for a Classic Style window.
    void setCaptionWidget(QWidget *widget) { m_captionWidget = widget; }
    // A private window's caption ends in " (Private)", which caption() leaves out, so the
    // caption rule works on the rest.
    QString caption() const;
    void setCaption(const QString &caption);

    LoadStatus &loadStatus() const { return *m_loadStatus; }
    // Starts the load poll again, as a Multi Style window does for each load it starts.
    void startLoadPoll();

    // Upkeep steps, run after the events that change what they derive.
    void CaptionUpkeep();
    void SettingsSync();
    // Lays the parts out for the window's present size.
    void resizeStep();
    // View > ToolBar of a Classic Style window.
    void toggleClassicToolbar();
    // The frame's View > Navigation Toolbar on a Multi Style window.
    void toggleMultiToolbar();
    // A click on the blocked-site picture.
    void blockedPictureClicked();
    // The gate every address passes before the view loads it.
    void examineNavigation(const QString &url, bool *Cancel);

    // Navigation by hand.
    void stop();
    void refresh();
    void goHome();
    void goSearch();
    // Enter in the address box.
    void navigateFromAddressBox();
    // A key released in the address box, by its key code.
    void addressKeyReleased(int key);
    // An entry of the address box's list was chosen.
    void addressListClicked();
    // The page's own menu for what was clicked, and what its items do.
    void showPageMenu(PageMenu::Context context, const QPoint &globalPos);
    void runPageMenuItem(PageMenu::Item item, const PageMenu::Context &context);
    // "Open Current File in": this new window takes over source's visits and page.
    void takeVisitsFrom(const BrowserWindow &source);
    // A window brought back from a saved workspace: its visits, the entry shown (1-based) and
    // that page's zoom. The page waits for loadRestoredPage(), so a window nobody sees yet
    // costs no page process.
    void restoreVisits(const QStringList &visits, int position, int zoom);
    bool restoredPageWaiting() const { return m_restoredPageWaiting; }
    // Keeps the page area empty (and the engine without a page process for it) until
    // loadRestoredPage(); call before the window is first shown.
    void holdPage();
    void loadRestoredPage();

    // The window's full size and client area in twips.
    QSize outerTwips() const;
    QSize innerTwips() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    BrowserServices m_services;

private:
    void buildParts();
    // Status bar text, load poll, busy pointer and the bare title after a load.
    void setUpLoadStatus();
    void applyLayout();
    QRect toPixels(const QRect &twips) const;
    void setUpVisits();
    // Zoom and full screen: keys of the window, whatever part of it has the focus.
    void setUpPageKeys();
    // New windows, pop-ups, a page's window.close() and files the page sends.
    void setUpPageRequests();
    void openRequestedWindow(WebView::NewWindowRequest &request);
    void closeForPage();
    void receiveDownload(WebView::IncomingDownload &download);
    void takeDownload(WebView::IncomingDownload &download);
    bool askSaveToDisk();
    void showBlockedPicture();
    void releasePage();
    void showVisitState();
    void showAddressList();
    void setStatusText(const QString &text);

    WindowKind m_kind;
    WebView *m_view = nullptr;
    QWidget *m_viewWidget = nullptr;
    QWidget *m_strip = nullptr;
    QSlider *m_slider = nullptr;
    AddressComboBox *m_address = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_picture = nullptr;
    QList<QToolButton *> m_buttons;
    QWidget *m_captionWidget = nullptr;
    BrowserLayout m_layout;
    LoadStatus *m_loadStatus = nullptr;
    VisitList *m_visits = nullptr;
    // The address the user would not save at the gate: when it arrives as a file, the answer
    // stands and the question is not asked again.
    QString m_declinedDownload;
    // Opened for a page's link or script rather than by the user.
    bool m_openedForPage = false;
    bool m_private = false;
    bool m_restoredPageWaiting = false;
    bool m_pageHeld = false;
};
