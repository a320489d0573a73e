/*
 * Sets up a browser window inside the frame: the constructor gives it its icon and caption, then
 * LoadStep lays it out, seeds the address list with the view's start address, syncs settings and
 * starts the load poll.
 */
#include "MultiWindow.h"

#include "BrowserRules.h"
#include "Icons.h"
#include "Settings.h"
#include "VisitList.h"
#include "WebView.h"

#include <QCloseEvent>
#include <QComboBox>

MultiWindow::MultiWindow(BrowserServices services, QWidget *parent, bool privateWindow)
    : BrowserWindow(WindowKind::Multi, services, parent, privateWindow)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Icons::program());
    setCaption(QLatin1String(Captions::MultiAtCreation));
    LoadStep();
}

void MultiWindow::LoadStep()
{
    resizeStep();
    QComboBox *address = addressBox();
    address->setEditText(m_services.settings.value().HomePage);
    visits().setAddressList({view().StartURL()});
    address->setEditText(view().StartURL());
    SettingsSync();
    CaptionUpkeep();
    startLoadPoll();
}

void MultiWindow::closeEvent(QCloseEvent *event)
{
    // Every close is accepted, once loading stops.
    view().StopLoading();
    event->accept();
}
