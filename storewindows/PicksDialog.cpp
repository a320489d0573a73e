/*
 * Manages the picks in a fixed-size dialog: a list of pick captions sorted with the Picks rules,
 * and a bold label that shows the selected pick's address. Remove and Remove All delete pick files
 * and drop their rows. MSIE favourites are imported either through a DirectoryDialog or from one
 * chosen file, while Netscape bookmarks are imported and then the whole list is reloaded. Export
 * writes every pick to an HTML file. List changes run with signals blocked, so the address label
 * changes only where showSelectedAddress is called directly.
 */
#include "PicksDialog.h"

#include "DirectoryDialog.h"
#include "PathFunctions.h"
#include "Picks.h"
#include "PicksExport.h"
#include "PicksImport.h"
#include "Placement.h"
#include "Questions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {
const QString OpenTitle = QStringLiteral("Open");

QPushButton *button(QWidget *parent, const char *name, const QRect &twips, const QString &text)
{
    // The rectangle is in twips and converted by Twips::place.
    auto *button = Twips::place<QPushButton>(parent, name, twips);
    button->setText(text);
    return button;
}
} // namespace

PicksDialog::PicksDialog(const QString &programFolder, Questions &questions, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      m_folder(programFolder), m_questions(questions)
{
    setObjectName(QStringLiteral("picks"));
    setWindowTitle(QStringLiteral("Web Velmer 5.00 - Picks"));
    // The design's 3705 twips, and a row below them for what was added since.
    setFixedSize(Twips::toPixels(6735, logicalDpiX()), Twips::toPixels(4200, logicalDpiY()));

    m_list = Twips::place<QListWidget>(this, "List1", {120, 120, 3855, 2790});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_address = Twips::place<QLabel>(this, "Label1", {120, 3045, 6495, 495});
    m_address->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont bold = m_address->font();
    bold.setBold(true);
    m_address->setFont(bold);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *removeAllButton =
        button(this, "cmdRemoveAll", {4095, 120, 2520, 375}, QStringLiteral("Remove All"));
    auto *removeButton =
        button(this, "cmdRemove", {4095, 600, 2520, 375}, QStringLiteral("Remove"));
    auto *netscape = button(this, "cmdNetscape", {4095, 1320, 2520, 375},
                            QStringLiteral("Import Netscape Bookmarks"));
    auto *msie =
        button(this, "cmdMSIE", {4095, 1800, 2520, 375}, QStringLiteral("Import MSIE Favourites"));
    auto *ok = button(this, "cmdOK", {4095, 2535, 2520, 375}, QStringLiteral("OK"));
    auto *exportButton =
        button(this, "cmdExport", {4095, 3660, 2520, 375}, QStringLiteral("Export…"));
    // A font wider than the design's would cut the longest caption: the column of buttons,
    // the address below and the dialog grow to show it whole.
    int wider = 0;
    // The extra width is the largest shortfall among the six buttons. If the longest caption needs
    // 20 pixels more than its button has, every button, the address label and the dialog each grow
    // by 20.
    for (const QPushButton *each :
         {removeAllButton, removeButton, netscape, msie, ok, exportButton})
        wider = std::max(wider, each->sizeHint().width() - each->width());
    if (wider > 0) {
        for (QPushButton *each : {removeAllButton, removeButton, netscape, msie, ok, exportButton})
            each->resize(each->width() + wider, each->height());
        m_address->resize(m_address->width() + wider, m_address->height());
        setFixedSize(width() + wider, height());
    }

    connect(m_list, &QListWidget::currentRowChanged, this, &PicksDialog::showSelectedAddress);
    // Clicking the row that is already current raises no currentRowChanged, so itemClicked shows
    // its address again.
    connect(m_list, &QListWidget::itemClicked, this, &PicksDialog::showSelectedAddress);
    connect(removeAllButton, &QPushButton::clicked, this, &PicksDialog::removeAll);
    connect(removeButton, &QPushButton::clicked, this, &PicksDialog::removeSelected);
    connect(netscape, &QPushButton::clicked, this, &PicksDialog::importBookmarks);
    connect(msie, &QPushButton::clicked, this, &PicksDialog::importFavourites);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(exportButton, &QPushButton::clicked, this, &PicksDialog::exportPicks);
    // Enter presses OK, not the first button (Remove All); a button with the focus takes
    // Enter for itself.
    ok->setDefault(true);

    loadList();
}

void PicksDialog::exportPicks()
{
    const QString title = QStringLiteral("Export Picks");
    // The suggested file is bookmarks.html in the home folder; an empty answer means the user
    // cancelled.
    const QString file =
        m_questions.saveFile(title, QDir::home().filePath(QStringLiteral("bookmarks.html")),
                             QStringLiteral("Bookmarks (*.html *.htm)"));
    if (file.isEmpty())
        return;
    // The picks are read only after a file has been chosen.
    const QList<PicksExport::Bookmark> picks = PicksExport::picksOf(m_folder);
    const SaveResult saved = PicksExport::save(file, picks);
    if (!saved.ok) {
        m_questions.warn(title, QStringLiteral("The picks were not written to %1: %2")
                                    .arg(QDir::toNativeSeparators(file), saved.error));
        return;
    }
    // The count uses the singular form for exactly one pick.
    m_questions.message(title,
                        picks.size() == 1 ? QStringLiteral("1 pick exported.")
                                          : QStringLiteral("%1 picks exported.").arg(picks.size()),
                        Questions::Icon::Information, Questions::Buttons::Ok);
}

DirectoryDialog *PicksDialog::directoryDialog() const
{
    return m_directory;
}

void PicksDialog::loadList()
{
    // With signals blocked, clearing and refilling do not call showSelectedAddress, so the address
    // label keeps its text.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    // Sorted by title, which can differ from the file list's order by name.
    QStringList captions = Picks::pickCaptions(m_folder);
    Picks::sortCaptions(captions);
    m_list->addItems(captions);
}

void PicksDialog::insertSorted(const QString &caption)
{
    int row = 0;
    // The new caption goes in front of the first caption it sorts before, and after any equal
    // ones. For example, B goes between A and C at row 1.
    while (row < m_list->count() && !Picks::captionLess(caption, m_list->item(row)->text()))
        ++row;
    const QSignalBlocker blocker(m_list);
    m_list->insertItem(row, caption);
}

void PicksDialog::showSelectedAddress()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const QString file = Picks::pickPath(m_folder, selected.first()->text());
    // When the pick's file is missing, the label keeps the previous address.
    if (FileExists(file))
        m_address->setText(Picks::dialogAddress(file));
}

void PicksDialog::selectRow(int row)
{
    {
        const QSignalBlocker blocker(m_list);
        // The row is changed with signals blocked, and the address is then shown once, directly.
        m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    showSelectedAddress();
}

bool PicksDialog::removePickFile(const QString &caption, QString *error)
{
    const QString path = Picks::pickPath(m_folder, caption);
    QFile file(path);
    // A failed remove still counts as success when nothing is left at the path. A link that
    // remains but points nowhere fails exists(), so isSymLink keeps it counted as still there.
    if (file.remove())
        return true;
    const QFileInfo left(path);
    if (!left.exists() && !left.isSymLink())
        return true; // already gone
    if (error)
        *error = file.errorString();
    return false;
}

void PicksDialog::removeSelected()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_list->row(selected.first());
    const QString caption = selected.first()->text();
    QString error;
    // When the file cannot be removed, the row stays and the user is told why.
    if (!removePickFile(caption, &error)) {
        m_questions.warn(
            QStringLiteral("Cannot remove Pick"),
            QStringLiteral("The Pick \"%1\" could not be removed: %2").arg(caption, error));
        return;
    }
    {
        const QSignalBlocker blocker(m_list);
        delete m_list->takeItem(row);
    }
    if (m_list->count() == 0) {
        m_address->clear();
        return;
    }
    // The row that took the removed row's place is selected, or the new last row if the removed
    // one was last.
    selectRow(std::min(row, m_list->count() - 1));
}

void PicksDialog::removeAll()
{
    if (!m_questions.askYesNo(
            QStringLiteral("Delete Previous Velms?"),
            QStringLiteral("Are you sure you want to remove the contents of your Picks?")))
        return;
    {
        const QSignalBlocker blocker(m_list);
        // Rows are taken from the end, so removing one does not shift the rows not yet visited.
        for (int row = m_list->count() - 1; row >= 0; --row) {
            // An entry stays while its pick is still there, so the list does not hide it.
            if (removePickFile(m_list->item(row)->text()))
                delete m_list->takeItem(row);
        }
    }
    // The address is cleared only when every pick went; otherwise it is left as it was.
    if (m_list->count() == 0)
        m_address->clear();
}

void PicksDialog::importFavourites()
{
    // Yes imports a whole folder through the directory dialog; No imports a single favourite file.
    if (m_questions.askYesNo(QLatin1String(PicksImport::ChoiceTitle), PicksImport::choiceText())) {
        showDirectoryDialog();
        return;
    }
    // The name is cleared, so the file dialog offers no earlier choice.
    m_fileName.clear();
    m_fileName =
        m_questions.openFile(OpenTitle, m_fileName, QLatin1String(PicksImport::FavouritesFilter));
    const PicksImport::Result result = PicksImport::importFavourite(m_fileName, m_folder);
    // Only captions not already listed are added, each at its sorted place.
    for (const QString &caption : result.created) {
        bool listed = false;
        for (int row = 0; row < m_list->count() && !listed; ++row)
            listed = m_list->item(row)->text() == caption;
        if (!listed)
            insertSorted(caption);
    }
    if (result.status == PicksImport::Result::Status::NotCreated)
        Picks::warnNotCreated(m_questions, result.failedTitle, result.error);
}

void PicksDialog::importBookmarks()
{
    // Cancel keeps the name from the last use, which is read again.
    const QString chosen =
        m_questions.openFile(OpenTitle, m_fileName, QLatin1String(PicksImport::BookmarksFilter));
    if (!chosen.isEmpty())
        m_fileName = chosen;
    const PicksImport::Result result =
        PicksImport::importBookmarks(m_fileName, m_folder, m_questions);
    if (result.status == PicksImport::Result::Status::NotCreated)
        Picks::warnNotCreated(m_questions, result.failedTitle, result.error);
    // A bookmark import can create many picks, so the list is read again in full.
    loadList();
}

void PicksDialog::showDirectoryDialog()
{
    // One directory dialog is reused while it exists. It deletes itself on close, and each import
    // it makes reloads this list.
    if (!m_directory) {
        m_directory =
            new DirectoryDialog(m_folder, m_questions, DirectoryDialog::defaultDrives(), this);
        m_directory->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_directory, &DirectoryDialog::imported, this, &PicksDialog::loadList);
    }
    m_directory->show();
    m_directory->raise();
    m_directory->activateWindow();
}

void PicksDialog::reject()
{
    // Escape and the close button end the dialog as accepted, the same as OK.
    accept();
}
