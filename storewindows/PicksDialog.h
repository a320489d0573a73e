#pragma once

#include <QDialog>
#include <QPointer>

class DirectoryDialog;
class QLabel;
class QListWidget;
class Questions;

// "Web Velmer 5.00 - Picks": the pick titles, the address of the one selected, removing and
// importing. Every change acts on the pick files at once; OK (accepted()) only asks for the
// menus to be rebuilt.
class PicksDialog : public QDialog
{
    Q_OBJECT
public:
    PicksDialog(const QString &programFolder, Questions &questions, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QLabel *addressLabel() const { return m_address; }
    // The file name the imports' file dialog holds between uses.
    QString fileName() const { return m_fileName; }
    // The Browse Directory Structure dialog, while it is open.
    DirectoryDialog *directoryDialog() const;

    // Every entry removed, then the title of each pick file added.
    void loadList();
    // Shows the address of the selected entry, when its pick file exists.
    void showSelectedAddress();
    // "Remove": the selected entry and its pick file; the entry now in its place (or the new
    // last one) is selected. A pick file that cannot be deleted keeps its entry.
    void removeSelected();
    // "Remove All", after asking. Entries whose pick file cannot be deleted stay.
    void removeAll();
    void importFavourites();
    void importBookmarks();
    // Export...: every pick into a Netscape bookmark file the user names.
    void exportPicks();
    void showDirectoryDialog();

    // Esc (or any close but OK) also asks for the rebuild: there is nothing to cancel.
    void reject() override;

private:
    // Adds a title in its sorted place.
    void insertSorted(const QString &caption);
    void selectRow(int row);
    // Deletes caption's pick file; true when it is gone.
    bool removePickFile(const QString &caption, QString *error = nullptr);

    QString m_folder;
    Questions &m_questions;
    QListWidget *m_list = nullptr;
    QLabel *m_address = nullptr;
    QString m_fileName;
    QPointer<DirectoryDialog> m_directory;
};
