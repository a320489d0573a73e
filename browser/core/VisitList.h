#pragma once

#include "BrowserLayout.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class WebView;

// The pages one browser window has shown, in the order of visiting, with the slider that
// moves along them, the Back, Forward and Delete buttons that follow it and the address box's
// list of recent addresses. The window shows this state; every rule about it lives here.
//
// The slider runs from 1 to maximum(); position V stands for entries()[V - 1]. Writes outside
// that range fail and change nothing, as lowering the maximum under the position moves the
// position down.
class VisitList : public QObject
{
    Q_OBJECT
public:
    VisitList(WindowKind kind, WebView &view, const QString &programFolder,
              QObject *parent = nullptr);

    WindowKind kind() const { return m_kind; }
    const QStringList &entries() const { return m_entries; }
    // The entry at index, or an empty text when there is none.
    QString entryAt(qsizetype index) const { return m_entries.value(index); }
    QString entryAtSlider() const { return entryAt(m_position - 1); }

    static constexpr int minimum() { return 1; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    // Program and user writes of the slider. The change step runs when the position moves.
    bool setPosition(int position);
    bool setMaximum(int maximum);
    // The user dragged the slider to position.
    void userMovedSlider(int position);

    bool sliderShown() const { return m_sliderShown; }
    bool deleteShown() const { return m_deleteShown; }
    bool backEnabled() const { return m_backEnabled; }
    bool forwardEnabled() const { return m_forwardEnabled; }
    QString statusTip() const { return m_statusTip; }

    // The address box's list, most recent first.
    const QStringList &addressList() const { return m_addressList; }
    void setAddressList(const QStringList &addresses);

    // Set by moving along the list: the next page arrival leaves the list alone.
    bool MovingInList = false;
    // Written by "Open Current File in": the window's first page arrival only clears it.
    QString curr;
    // Set at a Multi Style window's first page arrival; keeps later list clicks from polling.
    bool AddressListSet = false;
    // Whether arrivals are added to the history file; a private window's are not.
    void setRecordsHistory(bool records) { m_recordsHistory = records; }

    // The view is showing url.
    void pageArrived(const QString &url);
    void back();
    void forward();
    void deleteEntry();
    // The user let go of the slider, moved or not.
    void sliderClicked();
    // After Stop: at the end of the list, Back is the way to go.
    void stopped();
    // "Open Current File in": this new window takes source's visits and position.
    void copyFrom(const VisitList &source);
    // A restored window: its saved entries with the one at position (1-based) shown. Nothing
    // loads until the window asks for entryAtSlider(); curr holds it so that its arrival
    // leaves the list as it is.
    void restore(const QStringList &entries, int position);
    // Loads the entry at the slider 200 ms from now, once; armed at creation and by "Open
    // Current File in". Arming it while it runs does not restart it.
    void armLoadTimer();
    bool loadTimerArmed() const;

    // Keeps the slider's range, the buttons and the status tip in step with the list; runs
    // after every change.
    void upkeep();

Q_SIGNALS:
    // Buttons, slider or status tip changed.
    void changed();
    void addressListChanged();
    // The change step: the address box and the status bar show the entry at the slider.
    void addressTextWanted(const QString &text);
    void statusTextWanted(const QString &text);
    void arrowPointerWanted();
    void beep();

private:
    void changeStep();
    void showSliderAndDelete(bool shown);
    void arrivalStep();
    void recordInAddressList(const QString &url);
    void finish();
    void fill(const QStringList &entries, int maximum, int position, bool sliderShown);

    WindowKind m_kind;
    WebView &m_view;
    QString m_programFolder;
    QStringList m_entries;
    QStringList m_addressList;
    int m_maximum = 2;
    int m_position = 1;
    bool m_sliderShown = true;
    bool m_deleteShown = true;
    bool m_backEnabled = true;
    bool m_forwardEnabled = true;
    QString m_statusTip;
    QTimer m_loadTimer;    // Timer16
    bool m_filled = false; // by "Open Current File in"
    bool m_recordsHistory = true;
};
