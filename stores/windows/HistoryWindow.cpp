/*
 * A top-level window that lists history addresses and lets the user open, delete or clear them.
 * The constructor builds the list and the Action menu but leaves the list empty; loadList fills it
 * from History::load and keeps that listing in m_loaded. Opening goes through the WindowOpener
 * given at construction, and single deletions change only the list. Exit hands both the edited
 * list and m_loaded to History::saveList, and closes the window only when that succeeds. Delete
 * All, by contrast, empties the history file at once.
 */
#include "HistoryWindow.h"

#include "BrowserLayout.h"
#include "BrowserServices.h"
#include "History.h"
#include "MenuBuilder.h"
#include "PathFunctions.h"
#include "Questions.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>

HistoryWindow::HistoryWindow(const QString &programFolder, Questions &questions,
                             WindowOpener &opener, QWidget *parent, qsizetype capacity)
    : QMainWindow(parent, Qt::Window), m_folder(programFolder), m_questions(questions),
      m_opener(opener), m_capacity(capacity)
{
    setObjectName(QStringLiteral("history"));
    // The window is deleted once it is closed, so a pointer held to it is not valid after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Previous Velms"));
    resize(Twips::toPixels(4695, logicalDpiX()), Twips::toPixels(3765, logicalDpiY()));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->installEventFilter(this);
    setCentralWidget(new QWidget(this));
    // The central widget has no layout; resizeEvent sets the list's geometry by hand.
    m_list->setParent(centralWidget());

    using namespace Menus;
    QMenu *action = menuBar()->addMenu(QStringLiteral("&Action"));
    QMenu *open = action->addMenu(QStringLiteral("&Open"));
    connect(item(open, QStringLiteral("In New &Multi Velm Window"), {}, "mnuMultiVelm"),
            &QAction::triggered, this, &HistoryWindow::openInNewMulti);
    connect(item(open, QStringLiteral("In New &Single Velm Window"), {}, "mnuSingleVelm"),
            &QAction::triggered, this, &HistoryWindow::openInNewClassic);
    open->addSeparator();
    connect(item(open, QStringLiteral("In &Current Multi Velm Window"), {}, "mnucurrentvelm"),
            &QAction::triggered, this, &HistoryWindow::openInCurrentMulti);
    action->addSeparator();
    connect(item(action, QStringLiteral("&Delete"), {}, "mnuDelete"), &QAction::triggered, this,
            &HistoryWindow::deleteSelected);
    connect(item(action, QStringLiteral("Delete &All"), {}, "mnuDeleteAll"), &QAction::triggered,
            this, &HistoryWindow::deleteAll);
    action->addSeparator();
    connect(item(action, QStringLiteral("&Exit"), {}, "mnuExit"), &QAction::triggered, this,
            &HistoryWindow::exitWindow);
}

void HistoryWindow::loadList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const History::Listing listing = History::load(m_folder, m_capacity);
    // The listing as it was read is kept apart from the edited list, and exitWindow passes both to
    // History::saveList.
    m_loaded = listing.entries;
    m_list->clear();
    m_list->addItems(listing.entries);
    // The cursor is restored before the warning below, so the message box does not show the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (listing.truncated)
        m_questions.warn(QStringLiteral("Too Long"),
                         QStringLiteral("History is too long to read, open '") +
                             EnsureTrailingSlash(QDir::toNativeSeparators(m_folder)) +
                             QStringLiteral("history.txt' and delete some addresses."));
}

QString HistoryWindow::selectedEntry() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // An item can be current without being selected, so both are required. An empty string stands
    // for no selection, which means an entry whose text is empty can be neither opened nor
    // deleted.
    return item && item->isSelected() ? item->text() : QString();
}

QStringList HistoryWindow::entries() const
{
    QStringList all;
    for (int i = 0; i < m_list->count(); ++i)
        all.append(m_list->item(i)->text());
    return all;
}

// All three Open actions share this: the WindowOpener member to call is passed in, and nothing is
// called when no entry is selected.
void HistoryWindow::openSelected(void (WindowOpener::*open)(const QString &))
{
    const QString entry = selectedEntry();
    if (!entry.isEmpty())
        (m_opener.*open)(entry);
}

void HistoryWindow::openInNewMulti()
{
    openSelected(&WindowOpener::OpenAddressInNewMulti);
}

void HistoryWindow::openInNewClassic()
{
    openSelected(&WindowOpener::OpenAddressInNewClassic);
}

void HistoryWindow::openInCurrentMulti()
{
    openSelected(&WindowOpener::OpenAddressInActiveMulti);
}

void HistoryWindow::deleteSelected()
{
    if (selectedEntry().isEmpty())
        return;
    const int position = m_list->currentRow();
    delete m_list->takeItem(position);
    // The entry that followed takes the place; after the last one, the new last.
    const int next = std::min(position, m_list->count() - 1);
    // With three entries, deleting row 1 leaves two and selects row 1. Deleting row 2 gives min(2,
    // 1) = 1, the new last. Deleting the only entry gives min(0, -1) = -1, so nothing is selected.
    if (next >= 0) {
        m_list->setCurrentRow(next);
        m_list->item(next)->setSelected(true);
    }
}

void HistoryWindow::deleteAll()
{
    if (!m_questions.askYesNo(
            QStringLiteral("Delete All?"),
            QStringLiteral("Are you sure you want to delete the contents of 'Previous Velms'?")))
        return;
    // The file is emptied before the list, so a failed clear leaves both the list and m_loaded as
    // they were.
    const SaveResult result = History::clear(m_folder);
    if (!result.ok) {
        m_questions.warn(QStringLiteral("Delete All"),
                         QStringLiteral("Could not empty %1: %2")
                             .arg(QDir::toNativeSeparators(History::path(m_folder)), result.error));
        return;
    }
    // One reset, not a removal per item: seconds saved on a long history.
    m_list->clear();
    // m_loaded is emptied too, so it matches the file that was just cleared.
    m_loaded.clear();
}

void HistoryWindow::exitWindow()
{
    const SaveResult result = History::saveList(m_folder, entries(), m_loaded);
    if (!result.ok) {
        // The list stays open so nothing the user did here is lost.
        m_questions.warn(QStringLiteral("Previous Velms"),
                         QStringLiteral("Could not save %1: %2")
                             .arg(QDir::toNativeSeparators(History::path(m_folder)), result.error));
        return;
    }
    close();
}

void HistoryWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize inner = centralWidget()->size();
    // A margin of 10 twips is kept free at the right and bottom. While the inner area is no larger
    // than that, the list keeps its last geometry.
    const int margin = Twips::toPixels(10, logicalDpiX());
    if (inner.width() > margin && inner.height() > margin)
        m_list->setGeometry(0, 0, inner.width() - margin, inner.height() - margin);
}

bool HistoryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A typed full stop deletes the selected entry; the Delete key does nothing here.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // The filter is installed on the list alone. Returning true keeps the key from reaching
        // the list, which is how the Delete key is swallowed.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral(".")) {
            deleteSelected();
            return true;
        }
        if (key->key() == Qt::Key_Delete)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
