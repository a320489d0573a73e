/*
 * Shows the history in a list that the user can open entries from and prune. HistoryEntries holds
 * the entry strings and gives every row one shared size hint, measured lazily from the longest
 * entries. HistoryList turns a typed full stop into a call back to deleteSelected. The window
 * reads the file in loadList and keeps that listing in m_loaded. Single deletions change only the
 * model; Exit passes both the current entries and m_loaded to History::saveList. Delete All
 * empties the file at once, after the user confirms.
 */
#include "HistoryWindow.h"

#include "History.h"
#include "MenuBuilder.h"
#include "PathFunctions.h"
#include "Questions.h"
#include "Twips.h"
#include "WindowOpener.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListView>
#include <QMenuBar>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The list's entries. With uniform item sizes the view asks one row for the size of all, so a
// million rows are never measured; every row answers the widest entry's width, so the view
// still scrolls across the longest address.
class HistoryEntries : public QAbstractListModel
{
public:
    // The model is parented to its view, so the list owns it; the view is also where rows are
    // measured.
    explicit HistoryEntries(QAbstractItemView *view) : QAbstractListModel(view), m_view(view) {}

    const QStringList &entries() const { return m_entries; }

    void setEntries(QStringList entries)
    {
        // A reset drops the measured size, so the next size request measures the new entries.
        beginResetModel();
        m_entries = std::move(entries);
        m_rowSize = QSize();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_entries.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows outside the list answer an empty value rather than reading past the end.
        if (!index.isValid() || index.row() >= m_entries.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_entries.at(index.row());
        case Qt::SizeHintRole: {
            const QSize size = rowSize();
            // An invalid size, as during measuring, answers no hint at all.
            return size.isValid() ? QVariant(size) : QVariant();
        }
        default: return {};
        }
    }

    bool removeRows(int row, int count, const QModelIndex &parent = {}) override
    {
        // Rejects child parents, negative rows, empty counts and ranges that run past the end.
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_entries.size())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        // Only the loss of an entry measured can narrow the list.
        for (int i = row; i < row + count; ++i) {
            // m_measuredFrom is the shortest measured candidate's length. For example, if it is
            // 40, removing a 39-character entry keeps the width, while removing one of 40 or more
            // forces a new measurement. With fewer than 16 entries it is 0, so every removal does.
            if (m_entries.at(i).size() >= m_measuredFrom)
                m_rowSize = QSize();
        }
        m_entries.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    // Characters stand in for width: the widest entry is all but surely among the longest.
    static constexpr size_t Measured = 16;

    QSize rowSize() const
    {
        // While measuring, m_rowSize is still invalid, so a request made during measuring gets the
        // invalid size back; this returns early and does not start measuring again.
        if (m_rowSize.isValid() || m_measuring)
            return m_rowSize;
        using Candidate = std::pair<qsizetype, int>; // characters, row
        std::vector<Candidate> longest;              // a min-heap: the shortest candidate first
        for (int row = 0; row < int(m_entries.size()); ++row) {
            const qsizetype length = m_entries.at(row).size();
            if (longest.size() < Measured) {
                longest.emplace_back(length, row);
                std::push_heap(longest.begin(), longest.end(), std::greater<>());
            } else if (length > longest.front().first) {
                std::pop_heap(longest.begin(), longest.end(), std::greater<>());
                longest.back() = {length, row};
                std::push_heap(longest.begin(), longest.end(), std::greater<>());
            }
        }
        // While measuring, rows answer no size hint, so the view's delegate measures the text.
        m_measuring = true;
        QSize size;
        for (const Candidate &candidate : longest)
            size = size.expandedTo(m_view->sizeHintForIndex(index(candidate.second)));
        m_measuring = false;
        // With fewer than 16 entries every entry was measured, so a threshold of 0 makes any
        // removal trigger a new measurement.
        m_measuredFrom = longest.size() < Measured ? 0 : longest.front().first;
        m_rowSize = size;
        return m_rowSize;
    }

    QAbstractItemView *m_view;
    QStringList m_entries;
    mutable QSize m_rowSize; // invalid until measured
    mutable qsizetype m_measuredFrom = 0;
    mutable bool m_measuring = false;
};

// The list's own keys: a typed full stop deletes the selected entry; the Delete key does
// nothing here. Taken where the keys arrive, the list with the focus.
class HistoryList : public QListView
{
public:
    HistoryList(std::function<void()> deleteSelected, QWidget *parent)
        : QListView(parent), m_deleteSelected(std::move(deleteSelected))
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The check is on the text the key produced, so any key that types a full stop deletes.
        if (event->text() == QStringLiteral(".")) {
            event->accept();
            m_deleteSelected();
            return;
        }
        // Delete is swallowed so the base view does nothing with it.
        if (event->key() == Qt::Key_Delete) {
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }

private:
    std::function<void()> m_deleteSelected;
};

HistoryWindow::HistoryWindow(const QString &programFolder, Questions &questions,
                             WindowOpener &opener, QWidget *parent, qsizetype capacity)
    : QMainWindow(parent, Qt::Window), m_folder(programFolder), m_questions(questions),
      m_opener(opener), m_capacity(capacity)
{
    setObjectName(QStringLiteral("history"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Previous Velms"));
    resize(Twips::toPixels(4695, logicalDpiX()), Twips::toPixels(3765, logicalDpiY()));

    // The list is parented to the window first and moved into the central widget below;
    // resizeEvent sets its geometry by hand.
    m_list = new HistoryList([this] { deleteSelected(); }, this);
    m_list->setObjectName(QStringLiteral("List1"));
    // Set before the model is attached, so the view asks for a single shared row size from the
    // start.
    m_list->setUniformItemSizes(true);
    m_entries = new HistoryEntries(m_list);
    m_list->setModel(m_entries);
    setCentralWidget(new QWidget(this));
    m_list->setParent(centralWidget());

    using namespace Menus;
    QMenu *action = menuBar()->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("mnuAction"));
    QMenu *open = action->addMenu(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("mnuOpen"));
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
    // The wait cursor covers reading the file, and it is restored before any warning so the
    // message box does not show it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const History::Listing listing = History::load(m_folder, m_capacity);
    // m_loaded keeps the listing as read; exitWindow passes it to History::saveList next to the
    // edited list.
    m_loaded = listing.entries;
    m_entries->setEntries(listing.entries);
    QApplication::restoreOverrideCursor();
    if (listing.truncated)
        m_questions.warn(QStringLiteral("Too Long"),
                         QStringLiteral("History is too long to read, open '") +
                             EnsureTrailingSlash(QDir::toNativeSeparators(m_folder)) +
                             QStringLiteral("history.txt' and delete some addresses."));
}

QString HistoryWindow::selectedEntry() const
{
    const QModelIndex current = m_list->currentIndex();
    // An entry counts only when the current row is also selected. A current row without a
    // selection gives an empty string, which callers treat as nothing selected.
    return current.isValid() && m_list->selectionModel()->isSelected(current)
               ? m_entries->entries().at(current.row())
               : QString();
}

void HistoryWindow::openSelected(void (WindowOpener::*open)(const QString &))
{
    const QString entry = selectedEntry();
    // One helper serves all three Open items; each passes a different WindowOpener member.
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
    // Only the model changes here; the file is not written until Exit.
    const int position = m_list->currentIndex().row();
    m_entries->removeRow(position);
    // The entry that followed takes the place; after the last one, the new last.
    const int next = std::min(position, m_entries->rowCount() - 1);
    if (next >= 0)
        m_list->selectionModel()->setCurrentIndex(m_entries->index(next),
                                                  QItemSelectionModel::ClearAndSelect);
}

void HistoryWindow::deleteAll()
{
    if (!m_questions.askYesNo(
            QStringLiteral("Delete All?"),
            QStringLiteral("Are you sure you want to delete the contents of 'Previous Velms'?")))
        return;
    // If clearing the file fails, the list is left untouched.
    const SaveResult result = History::clear(m_folder);
    if (!result.ok) {
        m_questions.warn(QStringLiteral("Delete All"),
                         QStringLiteral("Could not empty %1: %2")
                             .arg(QDir::toNativeSeparators(History::path(m_folder)), result.error));
        return;
    }
    // One reset, not a removal per item: seconds saved on a long history.
    m_entries->setEntries({});
    // m_loaded is emptied along with the list, so the next Exit saves against an empty listing.
    m_loaded.clear();
}

void HistoryWindow::exitWindow()
{
    const SaveResult result = History::saveList(m_folder, m_entries->entries(), m_loaded);
    if (!result.ok) {
        // The list stays open so nothing the user did here is lost.
        m_questions.warn(QStringLiteral("Previous Velms"),
                         QStringLiteral("Could not save %1: %2")
                             .arg(QDir::toNativeSeparators(History::path(m_folder)), result.error));
        return;
    }
    // The window has WA_DeleteOnClose, so closing it also deletes it.
    close();
}

void HistoryWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize inner = centralWidget()->size();
    const int margin = Twips::toPixels(10, logicalDpiX());
    // The list fills the central widget less a 10-twip margin on the right and bottom. A client
    // smaller than the margin leaves the geometry alone, so the list is never given a negative
    // size.
    if (inner.width() > margin && inner.height() > margin)
        m_list->setGeometry(0, 0, inner.width() - margin, inner.height() - margin);
}
