#pragma once

#include "BrowserServices.h"
#include "LockKeys.h"
#include "PadDocument.h"
#include "PadEditing.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>

class PadTextBox;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

// A Velmer Pad window: one plain-text document with its File, Edit and Tools menus. It is a
// counted window: whoever opens it raises the count, and its closing lowers the count (or
// ends the program) exactly once. It deletes itself when closed.
class PadWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PadWindow(BrowserServices services, QWidget *parent = nullptr);

    // What an opener hands a new Pad: a text whose line ends may be CR LF, LF or CR (the
    // first one found is kept for saving) and its file name. A non-empty text is a change.
    void setDocument(const QString &text, const QString &fileName);

    PadDocument &document() { return m_document; }
    PadEditing &editing() { return m_editing; }
    PadTextBox *textBox() const { return m_text; }
    QAction *menuItem(const QString &objectName) const;
    // The clock Time/Date reads; the system's unless a test sets one.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Where the CAPS and NUM panels read the lock keys; the platform's unless a test sets one.
    // The panels follow it at once, at each lock key and when the window becomes active.
    void setLockReader(LockKeys::Reader reader);

    // Prints the whole text in Times New Roman 12 on printer: lines wrap at the page's
    // width and pages break between lines. False when the job could not be done.
    bool printTo(QPrinter &printer);

    // The upkeep steps that follow the file name: "View file in" enabled while there is one,
    // the caption, and the file-name panel of the status bar.
    void ViewFileUpkeep();
    void CaptionUpkeep();
    void FileNamePanelUpkeep();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void fileNameChanged();
    void toolbarClicked(const QString &key);
    void resizeStep();
    void lockPanelsUpkeep();
    void undoMenusUpkeep();

    void exitWindow();
    void print();
    void cut();
    void copy();
    void paste();
    void insertTimeDate();
    void characterCount();
    void viewFileInPad();

    BrowserServices m_services;
    PadTextBox *m_text = nullptr;
    QWidget *m_client = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_panels[4] = {};
    QMenu *m_viewFile = nullptr;
    QMenu *m_edit = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    PadDocument m_document;
    PadEditing m_editing;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    LockKeys::Reader m_lockReader = LockKeys::platformState;
};
