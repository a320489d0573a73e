/*
 * Keeps one window's list of visited pages and the slider, button, status tip and address-list
 * state the window shows. A page arrival goes through pageArrived, which may add the page through
 * arrivalStep and records it in the address list and the history. Back, forward, deleteEntry and
 * the Multi Style slider set MovingInList so the arrival they cause leaves the list alone. Each of
 * these handlers ends in finish, which runs upkeep and emits changed, while setPosition and
 * setMaximum run changeStep to send the address and status texts. A single-shot timer armed at
 * construction loads the entry at the slider once a copied list has filled it.
 */
#include "VisitList.h"

#include "History.h"
#include "WebView.h"

VisitList::VisitList(WindowKind kind, WebView &view, const QString &programFolder, QObject *parent)
    : QObject(parent), m_kind(kind), m_view(view), m_programFolder(programFolder)
{
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(200);
    // The tick loads what "Open Current File in" copied. A window nobody filled had nothing
    // to load when it was armed: its first page, if already shown, is not loaded again, nor
    // is a navigation the user has started meanwhile replaced.
    connect(&m_loadTimer, &QTimer::timeout, this,
            [this] { m_view.setPageURL(m_filled ? entryAtSlider() : QString()); });
    // With no entries yet, upkeep hides the slider and Delete; in a Classic window Back goes off
    // and Forward on, since position 1 is below maximum 2.
    armLoadTimer();
    upkeep();
}

void VisitList::armLoadTimer()
{
    if (!m_loadTimer.isActive())
        m_loadTimer.start();
}

bool VisitList::loadTimerArmed() const
{
    return m_loadTimer.isActive();
}

bool VisitList::setPosition(int position)
{
    // Out of range is refused; changeStep runs only on a real move, so writing the same position
    // emits nothing.
    if (position < minimum() || position > m_maximum)
        return false;
    if (position != m_position) {
        m_position = position;
        changeStep();
    }
    return true;
}

bool VisitList::setMaximum(int maximum)
{
    // A maximum under 1 is refused: upkeep on an empty Multi list asks for 0 and the maximum stays
    // as it was.
    if (maximum < minimum())
        return false;
    m_maximum = maximum;
    if (m_position > m_maximum) {
        m_position = m_maximum;
        changeStep();
    }
    return true;
}

void VisitList::userMovedSlider(int position)
{
    // The drag's result is ignored; finish runs either way.
    setPosition(position);
    finish();
}

void VisitList::changeStep()
{
    const QString entry = entryAtSlider();
    Q_EMIT addressTextWanted(entry);
    Q_EMIT statusTextWanted(entry);
    if (m_position == minimum()) {
        m_backEnabled = false;
        m_forwardEnabled = true;
    } else if (m_position == m_maximum) {
        m_backEnabled = true;
        m_forwardEnabled = false;
    } else {
        m_backEnabled = m_forwardEnabled = true;
    }
}

void VisitList::showSliderAndDelete(bool shown)
{
    m_sliderShown = m_deleteShown = shown;
}

void VisitList::setAddressList(const QStringList &addresses)
{
    m_addressList = addresses;
    Q_EMIT addressListChanged();
}

void VisitList::pageArrived(const QString &url)
{
    const bool multi = m_kind == WindowKind::Multi;
    bool listStays = false;
    bool keepMoving = false;
    // The first arrival after copyFrom or restore leaves the list alone; a Classic window also
    // keeps MovingInList for its next arrival.
    if (!curr.isEmpty()) {
        // The first arrival in a window that took its list from another.
        curr.clear();
        listStays = true;
        keepMoving = !multi;
    } else if (!multi && entryAtSlider() == url) {
        listStays = true; // a Classic Style reload, or the entry the user moved to
    }
    if (!listStays)
        arrivalStep();
    // Clearing here makes one move cover a single arrival.
    if (!keepMoving)
        MovingInList = false;

    // Slider and Delete show only from three entries on.
    const bool wide = m_entries.size() > 2;
    if (m_sliderShown != wide)
        showSliderAndDelete(wide);
    // A failed append loses only this record.
    if (m_recordsHistory)
        History::addIfAbsent(m_programFolder, url);
    recordInAddressList(url);
    if (multi)
        Q_EMIT arrowPointerWanted();
    // Buttons by address-list size; finish's upkeep may set them again.
    if (m_addressList.size() < 2)
        m_backEnabled = m_forwardEnabled = false;
    else
        m_backEnabled = true;
    finish();
}

// How the list takes the page now shown, unless the user is moving along it.
void VisitList::arrivalStep()
{
    // The view's own address is used, not the url pageArrived got.
    const QString page = m_view.PageURL();
    // At the end the page is appended and the slider follows: [a,b] at 2 becomes [a,b,c] at 3.
    if (m_position == m_maximum) {
        if (!MovingInList && !page.isEmpty()) {
            m_entries.append(page);
            setMaximum(int(m_entries.size()));
            setPosition(m_maximum);
        }
        return;
    }
    if (MovingInList || page.isEmpty())
        return;

    // Clamps insert indexes into 0..size so an insert never falls outside the list.
    const auto at = [this](int index) { return qBound(0, index, int(m_entries.size())); };
    // [a,b,c,d] at 2 takes p as [a,b,p,c,d] at 3, then the loop trims it to [a,b,p] with maximum
    // 3; a refused maximum ends the loop.
    if (m_entries.size() >= 3) {
        // The page goes right after the entry at the slider; what lay ahead is dropped.
        m_entries.insert(at(m_position), page);
        setMaximum(m_maximum + 1);
        setPosition(m_position + 1);
        while (m_position != m_maximum) {
            if (m_maximum - 1 < m_entries.size())
                m_entries.removeAt(m_maximum - 1);
            if (!setMaximum(m_maximum - 1))
                break;
        }
        return;
    }
    // An empty list takes the page first; [a] at 1 becomes [a,p] at 2; [a,b] at 1 becomes [a,p] at
    // 2, the old second entry dropped.
    if (entryAt(0).isEmpty()) {
        m_entries.insert(at(m_position - 1), page);
    } else if (m_entries.size() == 1) {
        m_entries.insert(at(m_position), page);
    } else {
        m_entries.insert(at(m_position), page);
        if (m_position == 1)
            m_entries.removeAt(2);
    }
    // Under two entries the range goes back to 1..2 with the slider hidden.
    if (m_entries.size() < 2) {
        setPosition(1);
        setMaximum(2);
        showSliderAndDelete(false);
    } else {
        setMaximum(int(m_entries.size()));
        setPosition(m_position + 1);
    }
}

void VisitList::recordInAddressList(const QString &url)
{
    // Removing before prepending keeps each address once: [x,y,z] with y gives [y,x,z].
    m_addressList.removeOne(url);
    if (m_kind == WindowKind::Multi)
        AddressListSet = true;
    m_addressList.prepend(url);
    Q_EMIT addressListChanged();
}

void VisitList::back()
{
    MovingInList = true;
    // The view loads only when the slider moved; if either step fails Back goes off, keeping
    // whatever setPosition did.
    if (setPosition(m_position - 1) && m_view.setPageURL(entryAtSlider())) {
        m_backEnabled = m_position != minimum();
        m_forwardEnabled = true;
    } else {
        m_backEnabled = false;
    }
    finish();
}

void VisitList::forward()
{
    MovingInList = true;
    if (setPosition(m_position + 1) && m_view.setPageURL(entryAtSlider())) {
        m_forwardEnabled = m_position != m_maximum;
        m_backEnabled = true;
    } else {
        // Only Forward beeps when it cannot go on.
        Q_EMIT beep();
        m_forwardEnabled = false;
    }
    finish();
}

void VisitList::deleteEntry()
{
    if (m_view.PageURL().isEmpty())
        return;
    m_view.StopLoading();
    // Removes the entry under the slider; lowering the maximum pulls an end position down: [a,b,c]
    // at 3 becomes [a,b] at 2 and b loads.
    if (m_position - 1 < m_entries.size())
        m_entries.removeAt(m_position - 1);
    setMaximum(m_maximum - 1);
    const bool several = m_entries.size() > 1;
    if (m_position == minimum()) {
        m_backEnabled = false;
        if (several)
            m_forwardEnabled = true;
    } else if (m_position == m_maximum) {
        if (several)
            m_backEnabled = true;
        m_forwardEnabled = false;
    } else {
        m_backEnabled = m_forwardEnabled = true;
    }
    // Set before the load so the arrival it causes does not add the entry back.
    MovingInList = true;
    m_view.setPageURL(entryAtSlider());
    finish();
}

void VisitList::sliderClicked()
{
    const QString entry = entryAtSlider();
    // Multi marks the move itself; a Classic arrival equal to the slider's entry is kept out of
    // the list by pageArrived's reload test.
    if (m_kind == WindowKind::Multi) {
        MovingInList = true;
        if (entry != m_view.PageURL())
            m_view.setPageURL(entry);
    } else if (entry != m_view.LocationURL()) {
        m_view.setPageURL(entry);
    }
    finish();
}

void VisitList::stopped()
{
    if (m_position == m_maximum) {
        m_forwardEnabled = false;
        m_backEnabled = true;
    }
    finish();
}

void VisitList::copyFrom(const VisitList &source)
{
    fill(source.m_entries, source.m_maximum, source.m_position, source.m_sliderShown);
}

void VisitList::restore(const QStringList &entries, int position)
{
    // The window loads its page when it is shown, not on the creation tick.
    m_loadTimer.stop();
    // Empty saved entries are dropped before counting.
    QStringList kept = entries;
    kept.removeAll(QString());
    const int count = int(kept.size());
    // A Classic window with one entry and position 5 gets maximum 2 and position 1.
    fill(kept, qMax(count, m_kind == WindowKind::Classic ? 2 : minimum()),
         qBound(minimum(), position, qMax(count, minimum())), count >= 3);
    curr = entryAtSlider();
}

void VisitList::fill(const QStringList &entries, int maximum, int position, bool sliderShown)
{
    // Without this flag the timer's tick writes an empty address, which loads nothing.
    m_filled = true;
    // Appends to the entries already held.
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            m_entries.append(entry);
    }
    // The maximum goes first so a position above the old maximum is accepted.
    setMaximum(maximum);
    setPosition(position);
    m_backEnabled = m_position != minimum();
    m_forwardEnabled = m_position != m_maximum;
    // False never hides the slider; upkeep decides then.
    if (sliderShown)
        m_sliderShown = true;
    finish();
}

void VisitList::upkeep()
{
    const int count = int(m_entries.size());
    const bool multi = m_kind == WindowKind::Multi;
    // The slider's range follows the list; a Classic Style window keeps 2 for short lists.
    if ((multi || count >= 3) && m_maximum != count)
        setMaximum(count);

    if (multi) {
        // With two entries exactly one of Back and Forward is on.
        if (count <= 1) {
            m_backEnabled = m_forwardEnabled = false;
        } else if (count == 2) {
            m_forwardEnabled = m_position != m_maximum;
            m_backEnabled = m_position == m_maximum;
        }
    }
    if (count < 3) {
        showSliderAndDelete(false);
    } else {
        if (!m_sliderShown) {
            setMaximum(count);
            m_sliderShown = true;
        }
        m_deleteShown = true;
    }
    // An empty Classic list: position 1 of 2 gives Back off, Forward on.
    if (!multi && count == 0) {
        m_backEnabled = m_position > minimum();
        m_forwardEnabled = m_position < m_maximum;
    }
    m_statusTip = entryAtSlider();
}

void VisitList::finish()
{
    // upkeep first, so receivers of changed see the final state.
    upkeep();
    Q_EMIT changed();
}
