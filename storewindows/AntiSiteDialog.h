#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class Questions;

// "Anti Site Options": edits the names and address prefixes of the anti-site list side by
// side. Both lists are a working copy; the files change only at OK.
class AntiSiteDialog : public QDialog
{
    Q_OBJECT
public:
    AntiSiteDialog(const QString &programFolder, Questions &questions, QWidget *parent = nullptr);
    ~AntiSiteDialog() override;

    void newEntry();
    void addEntry();
    void removeEntry();
    void saveAndClose();

private:
    void loadLists();
    void setEntryEnabled(bool enabled);
    // The row selected in the names list, or -1.
    int selectedRow() const;
    // Shows the same row in both lists; -1 or a row past a list's end selects nothing there.
    void selectInBoth(int row);
    void mirrorSelection(QListWidget *from);
    void updateRemove();

    QString m_folder;
    Questions &m_questions;
    QListWidget *m_names = nullptr;
    QListWidget *m_prefixes = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_prefix = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    bool m_mirroring = false;
};
