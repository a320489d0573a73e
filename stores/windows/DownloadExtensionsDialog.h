#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class Questions;

// "Download Extensions": edits the endings that browser windows save instead of showing.
// The entry strip sits below the dialog's lower edge and is revealed by growing the dialog.
class DownloadExtensionsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClosedHeight = 3555; // twips
    static constexpr int StripHeight = 735;

    DownloadExtensionsDialog(const QString &programFolder, Questions &questions,
                             QWidget *parent = nullptr);

    int heightTwips() const { return m_heightTwips; }

    void showStrip();
    void addTyped();
    void removeSelected();
    void saveAndClose();

private:
    void setHeightTwips(int twips);
    // Where the selected entry's text first occurs, or -1 when nothing is selected.
    int selectedPosition() const;

    QString m_folder;
    Questions &m_questions;
    QListWidget *m_list = nullptr;
    QLineEdit *m_typed = nullptr;
    int m_heightTwips = 0;
};
