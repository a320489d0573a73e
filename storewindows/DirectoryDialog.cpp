/*
 * A folder browser for choosing a folder to import. It has a combo of drive roots and a list
 * showing the path from the drive's root down to the current folder, followed by that folder's
 * sub-folders. Activating a list item opens that folder, and choosing a drive returns to the last
 * folder shown on it, which m_currentFolders keeps. Done passes the current folder to
 * PicksImport::importFavouriteFolder, reports any failure through Questions, emits imported when
 * the import went ahead, and then closes.
 */
#include "DirectoryDialog.h"

#include "Picks.h"
#include "PicksImport.h"
#include "Placement.h"
#include "Questions.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace {
const QString CannotReadTitle = QStringLiteral("Cannot import");

QString cannotReadText(const QString &folder)
{
    return QStringLiteral("The folder %1 cannot be read.").arg(QDir::toNativeSeparators(folder));
}

// On Unix a folder must also be executable before it can be entered and listed.
bool readable(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}
} // namespace

DirectoryDialog::DirectoryDialog(const QString &programFolder, Questions &questions,
                                 const QStringList &drives, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_programFolder(programFolder), m_questions(questions)
{
    setObjectName(QStringLiteral("directory"));
    setWindowTitle(QStringLiteral("Browse Directory Structure"));
    setFixedSize(Twips::toPixels(4215, logicalDpiX()), Twips::toPixels(3960, logicalDpiY()));

    m_drives = Twips::place<QComboBox>(this, "Drive1", {120, 120, 3975, 315});
    m_folders = Twips::place<QListWidget>(this, "Dir1", {120, 555, 3975, 2790});
    auto *done = Twips::place<QPushButton>(this, "Command1", {2880, 3465, 1215, 375});
    done->setText(QStringLiteral("Done"));
    // Enter in the folder list opens the folder; as the default button Done would import it
    // at the same time.
    done->setAutoDefault(false);

    for (const QString &drive : drives) {
        // Drives are compared after cleaning, so "/home/u/" and "/home/u" are kept once. Each item
        // keeps the clean path as its data and shows it with native separators.
        const QString root = QDir::cleanPath(drive);
        if (!m_driveRoots.contains(root)) {
            m_driveRoots.append(root);
            m_drives->addItem(QDir::toNativeSeparators(root), root);
        }
    }
    const QString home = QDir::homePath();
    // Starts in the home folder when it lies on one of the drives, and otherwise at the first
    // drive's root.
    setFolder(PicksImport::driveOf(home, m_driveRoots).isEmpty() ? m_driveRoots.value(0) : home);

    // activated comes only from the user, so the setCurrentIndex call in selectDriveOf does not
    // call setDrive again.
    connect(m_drives, &QComboBox::activated, this,
            [this](int index) { setDrive(m_drives->itemData(index).toString()); });
    connect(m_folders, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setFolder(item->data(Qt::UserRole).toString()); });
    connect(done, &QPushButton::clicked, this, &DirectoryDialog::finish);
}

QStringList DirectoryDialog::defaultDrives()
{
    // Lists the root, the home folder, and each mounted volume under /media/, /mnt/ or
    // /run/media/, each one only once.
    QStringList drives = {QStringLiteral("/"), QDir::homePath()};
    const QStringList mountFolders = {QStringLiteral("/media/"), QStringLiteral("/mnt/"),
                                      QStringLiteral("/run/media/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        for (const QString &mountFolder : mountFolders) {
            if (root.startsWith(mountFolder) && !drives.contains(root))
                drives.append(root);
        }
    }
    return drives;
}

void DirectoryDialog::setFolder(const QString &folder)
{
    m_folder = QDir::cleanPath(QDir(folder).absolutePath());
    selectDriveOf(m_folder);
    fillFolderList();
}

void DirectoryDialog::selectDriveOf(const QString &folder)
{
    const QString drive = PicksImport::driveOf(folder, m_driveRoots);
    // Remembers this folder as the last one shown on its drive; setDrive goes back to it.
    m_currentFolders.insert(drive, folder);
    m_drives->setCurrentIndex(m_drives->findData(drive));
}

void DirectoryDialog::setDrive(const QString &drive)
{
    if (!readable(drive)) {
        m_questions.warn(CannotReadTitle, cannotReadText(drive));
        // The combo already shows the unreadable drive, so it is set back to the drive of the
        // folder still shown.
        selectDriveOf(m_folder);
        return;
    }
    setFolder(m_currentFolders.value(drive, drive));
}

// The folders from the drive's root down to the folder shown, then the folder's sub-folders,
// each indented one step further.
void DirectoryDialog::fillFolderList()
{
    m_folders->clear();
    const QString drive = PicksImport::driveOf(m_folder, m_driveRoots);
    QStringList chain = {m_folder};
    QString up = m_folder;
    // For drive /home/u and folder /home/u/docs/a, the chain becomes /home/u, /home/u/docs,
    // /home/u/docs/a. The walk also stops at a filesystem root.
    while (up != drive && !QDir(up).isRoot()) {
        up = QFileInfo(up).path();
        chain.prepend(up);
    }
    const QString step = QStringLiteral("    ");
    auto add = [this](const QString &text, const QString &path) {
        auto *item = new QListWidgetItem(text, m_folders);
        item->setData(Qt::UserRole, path);
        return item;
    };
    int depth = 0;
    for (const QString &folder : std::as_const(chain)) {
        const QString name = folder == drive || QDir(folder).isRoot()
                                 ? QDir::toNativeSeparators(folder)
                                 : QFileInfo(folder).fileName();
        // Each entry is indented four spaces deeper than the last. The drive or root shows its
        // whole path and the others show their last name. Making each entry current in turn leaves
        // the shown folder current.
        m_folders->setCurrentItem(add(step.repeated(depth++) + name, folder));
    }
    const QDir dir(m_folder);
    // Sub-folders are sorted by name, ignoring case, leaving out . and .., and all sit one step
    // below the shown folder.
    const QStringList subFolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subFolders)
        add(step.repeated(depth) + name, dir.filePath(name));
}

void DirectoryDialog::finish()
{
    const PicksImport::Result result =
        PicksImport::importFavouriteFolder(m_folder, m_programFolder);
    switch (result.status) {
    case PicksImport::Result::Status::OwnFolder:
        m_questions.warn(QLatin1String(PicksImport::OwnFolderTitle),
                         QLatin1String(PicksImport::OwnFolderText));
        break;
    case PicksImport::Result::Status::Unreadable:
        m_questions.warn(CannotReadTitle, cannotReadText(m_folder));
        break;
    case PicksImport::Result::Status::NotCreated:
        // After the warning, imported is emitted just as it is for Done.
        Picks::warnNotCreated(m_questions, result.failedTitle, result.error);
        Q_EMIT imported();
        break;
    case PicksImport::Result::Status::Done: Q_EMIT imported(); break;
    }
    // The dialog closes after every outcome, the warnings included.
    close();
}
