/*
 * Edits the list of download extensions: the constructor builds the controls at twip positions and
 * fills the list from DownloadExtensions::load, and OK hands the entries, in list order, back to
 * DownloadExtensions::save. The dialog's height is held in twips in m_heightTwips. setHeightTwips
 * stores it, and applyHeight turns it into a fixed pixel size. applyHeight runs again on Show and
 * Move, when the window frame becomes known. Add grows the dialog by StripHeight so the entry
 * strip comes into view, and adding a typed entry shrinks it back.
 */
#include "DownloadExtensionsDialog.h"

#include "DownloadExtensions.h"
#include "EntryBox.h"
#include "PathFunctions.h"
#include "Placement.h"
#include "Questions.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {
// The dialog's width in twips; applyHeight converts it to pixels with the horizontal DPI.
constexpr int Width = 4695;

// Places a push button on parent at a rectangle given in twips and gives it its caption.
QPushButton *button(QWidget *parent, const char *name, const QString &text, QRect twips)
{
    auto *pushButton = Twips::place<QPushButton>(parent, name, twips);
    pushButton->setText(text);
    return pushButton;
}
} // namespace

DownloadExtensionsDialog::DownloadExtensionsDialog(const QString &programFolder,
                                                   Questions &questions, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_folder(programFolder), m_questions(questions)
{
    setObjectName(QStringLiteral("downlo"));
    setWindowTitle(QStringLiteral("Download Extensions"));

    auto *intro = Twips::place<QLabel>(this, "Label1", {120, 120, 4455, 660});
    intro->setText(QStringLiteral("Any files loaded in Web Velmer with the following extensions "
                                  "will be downloaded, not interally viewed."));
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);

    m_list = Twips::place<QListWidget>(this, "List1", {120, 840, 4455, 1815});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *add = button(this, "Command3", QStringLiteral("Add"), {120, 2760, 1035, 375});
    auto *remove = button(this, "Command4", QStringLiteral("Remove"), {1260, 2760, 1035, 375});
    auto *cancel = button(this, "Command2", QStringLiteral("Cancel"), {2400, 2760, 1035, 375});
    auto *ok = button(this, "Command1", QStringLiteral("OK"), {3540, 2760, 1035, 375});

    // Below the closed dialog's edge (see applyHeight): only growing the dialog brings it into
    // view.
    auto *strip = Twips::place<QGroupBox>(this, "Frame1", {120, ClosedHeight + 30, 4455, 615});
    m_strip = strip;
    strip->setTitle(QStringLiteral("Extension (eg '.zip')"));
    auto *typed = Twips::place<EntryBox>(strip, "Text1", {120, 240, 3255, 285});
    m_typed = typed;
    auto *addTyped = button(strip, "Command5", QStringLiteral("Add"), {3480, 210, 855, 345});

    connect(add, &QPushButton::clicked, this, &DownloadExtensionsDialog::showStrip);
    connect(remove, &QPushButton::clicked, this, &DownloadExtensionsDialog::removeSelected);
    connect(cancel, &QPushButton::clicked, this, &DownloadExtensionsDialog::reject);
    connect(ok, &QPushButton::clicked, this, &DownloadExtensionsDialog::saveAndClose);
    connect(addTyped, &QPushButton::clicked, this, &DownloadExtensionsDialog::addTyped);
    connect(typed, &EntryBox::entered, this, &DownloadExtensionsDialog::addTyped);
    // Enter presses OK, or the strip's Add when typed in its box; a button with the focus
    // takes Enter for itself.
    ok->setDefault(true);

    // Called before the window is shown, so the frame counts as 0 and the client takes the whole
    // closed height; the Show event sizes it again once the frame is known.
    setHeightTwips(ClosedHeight);
    m_list->addItems(DownloadExtensions::load(m_folder));
}

int DownloadExtensionsDialog::clientHeightPixels(int outerTwips, int frameHeightPixels, int dpi)
{
    // The client gets the outer height less the frame, but never less than the height of the
    // content above the strip. For example, at the closed height 3555 the floor is ContentBottom,
    // 3135 twips, so a tall frame cannot cut the buttons. Opened to 4290, the floor becomes 4290 −
    // 3555 + 3135 = 3870 twips.
    return std::max(Twips::toPixels(outerTwips, dpi) - frameHeightPixels,
                    Twips::toPixels(outerTwips - ClosedHeight + ContentBottom, dpi));
}

void DownloadExtensionsDialog::setHeightTwips(int twips)
{
    m_heightTwips = twips;
    applyHeight();
}

void DownloadExtensionsDialog::applyHeight()
{
    const int dpi = logicalDpiY();
    // Before the first show there is no frame geometry yet, so the frame's share is taken as 0.
    const int frame = isVisible() ? frameGeometry().height() - geometry().height() : 0;
    const int closed = clientHeightPixels(ClosedHeight, frame, dpi);
    // The strip's top sits 30 twips below the closed client's lower edge, so it is hidden until
    // the dialog grows.
    const int top = closed + Twips::toPixels(30, dpi);
    if (m_strip->y() != top)
        m_strip->move(m_strip->x(), top);
    const QSize size(Twips::toPixels(Width, logicalDpiX()),
                     clientHeightPixels(m_heightTwips, frame, dpi));
    // Calls setFixedSize only when the size has changed, because applyHeight runs on every Move
    // event.
    if (size != minimumSize() || size != maximumSize())
        setFixedSize(size);
}

bool DownloadExtensionsDialog::event(QEvent *event)
{
    // The base class handles the event first, so on Show the frame geometry is already in place
    // when applyHeight reads it.
    const bool handled = QDialog::event(event);
    // The frame becomes known when the window is shown, and a window manager may report it
    // later still, when it places the window.
    if (event->type() == QEvent::Show || event->type() == QEvent::Move)
        applyHeight();
    return handled;
}

int DownloadExtensionsDialog::selectedPosition() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return -1;
    // Entries are told apart by their text, so a repeated entry stands for its first copy.
    const QString text = selected.first()->text();
    // Looks for the first row with the selected text. With .zip, .exe, .zip and the last row
    // selected, this gives 0.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text() == text)
            return i;
    }
    return -1;
}

void DownloadExtensionsDialog::showStrip()
{
    // Grows the dialog only when it is closed, so pressing Add again does not add a second strip
    // height.
    if (m_heightTwips == ClosedHeight)
        setHeightTwips(ClosedHeight + StripHeight);
}

void DownloadExtensionsDialog::addTyped()
{
    if (!m_typed->text().isEmpty()) {
        m_typed->setText(DownloadExtensions::normalised(m_typed->text()));
        const int at = selectedPosition();
        // The new entry goes in front of the selected one, or at the end when nothing is selected.
        m_list->insertItem(at < 0 ? m_list->count() : at, m_typed->text());
    }
    // Tab can reach the strip while it is out of view; the dialog never shrinks past closed.
    if (m_heightTwips > ClosedHeight)
        setHeightTwips(m_heightTwips - StripHeight);
}

void DownloadExtensionsDialog::removeSelected()
{
    const int at = selectedPosition();
    if (at < 0)
        return;
    delete m_list->takeItem(at);
    // The selection moves to the entry above the removed one. When the first entry is removed and
    // two or more remain, it moves to row 1: removing a from a, b, c leaves b, c with c selected.
    int next = -1;
    if (at > 0)
        next = at - 1;
    else if (m_list->count() >= 2)
        next = 1;
    if (next >= 0) {
        m_list->setCurrentRow(next, QItemSelectionModel::ClearAndSelect);
    } else {
        m_list->clearSelection();
        // When the list is left empty, the selection and the current row are both cleared.
        m_list->setCurrentRow(-1);
    }
}

void DownloadExtensionsDialog::saveAndClose()
{
    QStringList entries;
    for (int i = 0; i < m_list->count(); ++i)
        entries.append(m_list->item(i)->text());
    // Entries are saved in the order shown, repeats included.
    const SaveResult result = DownloadExtensions::save(m_folder, entries);
    if (!result.ok) {
        // The dialog stays open so the edits are not lost.
        m_questions.warn(
            QStringLiteral("Download Extensions"),
            QStringLiteral("Could not save %1: %2")
                .arg(QDir::toNativeSeparators(EnsureTrailingSlash(m_folder) +
                                              QLatin1String(DownloadExtensions::FileName)),
                     result.error));
        return;
    }
    accept();
}
