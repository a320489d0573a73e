#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

class QComboBox;
class QListWidget;
class Questions;

// "Browse Directory Structure": a drive list over a folder list, and Done, which imports
// every favourite of the folder shown into the pick store and closes the dialog.
class DirectoryDialog : public QDialog
{
    Q_OBJECT
public:
    // drives are the root folders the drive list offers; the dialog starts in the first one
    // that holds the home folder.
    DirectoryDialog(const QString &programFolder, Questions &questions,
                    const QStringList &drives = defaultDrives(), QWidget *parent = nullptr);

    // "/", the home folder and the volumes mounted for the user.
    static QStringList defaultDrives();

    QComboBox *driveList() const { return m_drives; }
    QListWidget *folderList() const { return m_folders; }
    // The folder shown: the one Done imports from.
    QString folder() const { return m_folder; }

    // Shows folder in the folder list; the drive list follows with the folder's drive.
    void setFolder(const QString &folder);
    // Shows the drive's current folder (the last one shown on it, at first its root). A drive
    // that cannot be read is refused with a message and the list stays as it was.
    void setDrive(const QString &drive);
    // The "Done" button.
    void finish();

Q_SIGNALS:
    // Favourites were copied into the pick store.
    void imported();

private:
    void fillFolderList();
    void selectDriveOf(const QString &folder);

    QString m_programFolder;
    Questions &m_questions;
    QStringList m_driveRoots;
    QHash<QString, QString> m_currentFolders;
    QString m_folder;
    QComboBox *m_drives = nullptr;
    QListWidget *m_folders = nullptr;
};
