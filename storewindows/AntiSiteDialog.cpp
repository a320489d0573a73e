/*
 * A dialog that edits two parallel lists, site names and address prefixes, in which the entries at
 * the same row form one pair. Selecting a row in either list selects the same row in the other,
 * and m_mirroring stops those mirrored changes from echoing back. New enables the entry boxes, Add
 * inserts the typed pair at or before the selection, Remove drops the selected pair, and OK hands
 * both lists to AntiSite::save. The dialog closes only when that save succeeds, and Remove is
 * enabled only while a name is selected.
 */
#include "AntiSiteDialog.h"

#include "AntiSite.h"
#include "EntryBox.h"
#include "Placement.h"
#include "Questions.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Returns the items' texts in list order, which is the order they are saved in.
QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all.append(list->item(i)->text());
    return all;
}

} // namespace

AntiSiteDialog::AntiSiteDialog(const QString &programFolder, Questions &questions, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_folder(programFolder), m_questions(questions)
{
    setObjectName(QStringLiteral("antisitey"));
    setWindowTitle(QStringLiteral("Web Velmer 5.00 Anti Site Option"));
    setFixedSize(Twips::toPixels(6135, logicalDpiX()), Twips::toPixels(4710, logicalDpiY()));

    auto *intro = Twips::place<QLabel>(this, "Label1", {120, 120, 5895, 255});
    intro->setText(
        QStringLiteral("Using the Anti Site option will let you block loading certain sites."));

    const QString example = QStringLiteral("http://www.example.com");
    auto *note = Twips::place<QLabel>(this, "Label4", {120, 420, 5895, 855});
    note->setText(QStringLiteral("Note: If you type in a domain name such as ") + example +
                  QStringLiteral(", all sites in that domain will be blocked. If you type in a "
                                 "URL such as ") +
                  example + QStringLiteral("/search.html") +
                  QStringLiteral(", only this URL will be blocked."));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    QPalette blue = note->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    note->setPalette(blue);

    auto *frame = Twips::place<QGroupBox>(this, "Frame2", {120, 1320, 5895, 2655});
    frame->setTitle(QStringLiteral("Anti-Site Options"));
    // Names sit on the left and prefixes on the right; row i of one list belongs with row i of the
    // other.
    m_names = Twips::place<QListWidget>(frame, "antilist", {120, 300, 2775, 1425});
    m_prefixes = Twips::place<QListWidget>(frame, "List1", {3000, 300, 2775, 1425});
    auto *newButton = Twips::place<QPushButton>(frame, "ad", {120, 1800, 1095, 330});
    newButton->setText(QStringLiteral("New"));
    m_remove = Twips::place<QPushButton>(frame, "remy", {1320, 1800, 1095, 330});
    m_remove->setText(QStringLiteral("Remove"));
    Twips::place<QLabel>(frame, "Label2", {120, 2220, 600, 255})->setText(QStringLiteral("Name:"));
    auto *name = Twips::place<EntryBox>(frame, "nam", {720, 2190, 1935, 300});
    // The member keeps only the QLineEdit side, so the local EntryBox pointers are still needed to
    // connect the entered signal below.
    m_name = name;
    Twips::place<QLabel>(frame, "Label3", {2760, 2220, 480, 255})->setText(QStringLiteral("URL:"));
    auto *prefix = Twips::place<EntryBox>(frame, "newyanti", {3240, 2190, 1695, 300});
    m_prefix = prefix;
    m_add = Twips::place<QPushButton>(frame, "Command2", {5040, 2160, 735, 345});
    m_add->setText(QStringLiteral("Add"));

    auto *ok = Twips::place<QPushButton>(this, "Command1", {4800, 4110, 1215, 405});
    ok->setText(QStringLiteral("OK"));
    // Enter presses OK, or Add when typed in an entry box; a button with the focus takes Enter
    // for itself.
    ok->setDefault(true);

    for (QListWidget *list : {m_names, m_prefixes}) {
        // Single selection keeps the pairing to one row at a time.
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, list] { mirrorSelection(list); });
    }
    // Any change to the names list can take the selection with it.
    connect(m_names, &QListWidget::itemSelectionChanged, this, &AntiSiteDialog::updateRemove);
    connect(m_names->model(), &QAbstractItemModel::rowsRemoved, this,
            &AntiSiteDialog::updateRemove);
    connect(m_names->model(), &QAbstractItemModel::rowsInserted, this,
            &AntiSiteDialog::updateRemove);
    connect(m_names->model(), &QAbstractItemModel::modelReset, this, &AntiSiteDialog::updateRemove);

    connect(newButton, &QPushButton::clicked, this, &AntiSiteDialog::newEntry);
    connect(m_add, &QPushButton::clicked, this, &AntiSiteDialog::addEntry);
    for (EntryBox *box : {name, prefix})
        connect(box, &EntryBox::entered, this, &AntiSiteDialog::addEntry);
    connect(m_remove, &QPushButton::clicked, this, &AntiSiteDialog::removeEntry);
    connect(ok, &QPushButton::clicked, this, &AntiSiteDialog::saveAndClose);

    loadLists();
    // Sets Remove's starting state even when loading inserts nothing, and so sends no
    // rowsInserted.
    updateRemove();
}

AntiSiteDialog::~AntiSiteDialog()
{
    // The list empties its model while the children are deleted, when this is no longer an
    // AntiSiteDialog and the Remove button may be gone.
    m_names->model()->disconnect(this);
}

void AntiSiteDialog::loadLists()
{
    const AntiSite::Lists lists = AntiSite::load(m_folder);
    m_names->addItems(lists.names);
    // When both files exist, the entry boxes and Add start disabled and stay so until New is
    // pressed.
    m_prefixes->addItems(lists.prefixes);
    // Without both files the user is taken to be starting a list: typing goes straight in.
    if (lists.namesFileFound && lists.prefixesFileFound)
        setEntryEnabled(false);
}

void AntiSiteDialog::setEntryEnabled(bool enabled)
{
    m_name->setEnabled(enabled);
    m_prefix->setEnabled(enabled);
    m_add->setEnabled(enabled);
}

int AntiSiteDialog::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_names->selectedItems();
    return selected.isEmpty() ? -1 : m_names->row(selected.first());
}

void AntiSiteDialog::selectInBoth(int row)
{
    // While the flag is set, the selection changes made below reach mirrorSelection and stop
    // there, so a change does not trigger a second pass. The earlier value is put back afterwards.
    const bool wasMirroring = m_mirroring;
    m_mirroring = true;
    for (QListWidget *list : {m_names, m_prefixes}) {
        // The two lists can differ in length, so each is checked on its own. With three names and
        // two prefixes, row 2 is selected in the names list and nothing is selected in the
        // prefixes list.
        if (row >= 0 && row < list->count()) {
            list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        } else {
            list->clearSelection();
            // Clearing the selection alone would leave a current row behind; setting -1 removes
            // that as well.
            list->setCurrentRow(-1);
        }
    }
    m_mirroring = wasMirroring;
}

void AntiSiteDialog::mirrorSelection(QListWidget *from)
{
    if (m_mirroring)
        return;
    const QList<QListWidgetItem *> selected = from->selectedItems();
    // Takes the first selected row of the list that changed, or -1 when that list lost its
    // selection, and applies it to both lists.
    selectInBoth(selected.isEmpty() ? -1 : from->row(selected.first()));
}

void AntiSiteDialog::updateRemove()
{
    m_remove->setEnabled(selectedRow() >= 0);
}

void AntiSiteDialog::newEntry()
{
    setEntryEnabled(true);
}

void AntiSiteDialog::addEntry()
{
    const QString name = m_name->text();
    const QString prefix = m_prefix->text();
    // Both boxes need text; otherwise nothing is added and the boxes keep what was typed.
    if (name.isEmpty() || prefix.isEmpty())
        return;
    const int row = selectedRow();
    // The flag keeps selection changes caused by the two inserts from being mirrored while only
    // one list has the new item.
    m_mirroring = true;
    // Without a selection the new pair goes on top; otherwise before the selected pair.
    const int at = std::max(row, 0);
    m_names->insertItem(at, name);
    m_prefixes->insertItem(at, prefix);
    m_mirroring = false;
    // With row 2 selected, the pair goes in at 2 and the old pair moves to 3, so selecting row + 1
    // keeps that same pair selected. With no selection, the pair goes in at 0 and nothing is
    // selected.
    if (row >= 0)
        selectInBoth(row + 1);
    setEntryEnabled(false);
    m_name->clear();
    m_prefix->clear();
}

void AntiSiteDialog::removeEntry()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_mirroring = true;
    delete m_names->takeItem(row);
    // The prefix is removed only when the prefixes list has that row, since the two lists can
    // differ in length.
    if (row < m_prefixes->count())
        delete m_prefixes->takeItem(row);
    m_mirroring = false;
    // The selection moves up one: removing row 3 selects row 2, removing row 0 selects the new row
    // 0, and removing the last pair selects nothing.
    if (m_names->count() == 0)
        selectInBoth(-1);
    else
        selectInBoth(std::max(row - 1, 0));
}

void AntiSiteDialog::saveAndClose()
{
    const SaveResult result = AntiSite::save(m_folder, texts(m_names), texts(m_prefixes));
    if (!result.ok) {
        // The dialog stays open so the edits are not lost.
        m_questions.warn(QStringLiteral("Anti Site Options"),
                         QStringLiteral("Could not save the Anti Site list in %1: %2")
                             .arg(QDir::toNativeSeparators(m_folder), result.error));
        return;
    }
    accept();
}
