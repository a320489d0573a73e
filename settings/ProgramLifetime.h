#pragma once

#include <QObject>

// The count of open counted windows (the frame, Classic Style windows, Velmer Pad windows)
// and the one way the program ends.
class ProgramLifetime : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int OpenWindowCount() const { return m_count; }
    void setOpenWindowCount(int count);
    void raiseCount() { setOpenWindowCount(m_count + 1); }
    void lowerCount() { setOpenWindowCount(m_count - 1); }

    // The counting rule for a counted window the user closes: below 2 the program ends and
    // the result is false; otherwise the count drops by one and the window may close.
    bool releaseCountedWindow();

    // Ends the program at once: no window is asked and nothing is saved. Windows see
    // isEnding() in their close handling and pass.
    void EndProgram();
    bool isEnding() const { return m_ending; }

Q_SIGNALS:
    void openWindowCountChanged(int count);
    void programEnding();

private:
    int m_count = 0;
    bool m_ending = false;
};
