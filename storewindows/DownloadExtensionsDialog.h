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
    // The dialog's outer height, frame included, in twips.
    static constexpr int ClosedHeight = 3555;
    static constexpr int StripHeight = 735;
    // Where the controls above the strip end: the buttons' lower edge.
    static constexpr int ContentBottom = 3135;

    // The client height in pixels for an outer height in twips, given what the window frame
    // adds to the height; never so low that the controls above the strip are cut.
    static int clientHeightPixels(int outerTwips, int frameHeightPixels, int dpi);

    DownloadExtensionsDialog(const QString &programFolder, Questions &questions,
                             QWidget *parent = nullptr);

    // The outer height in twips.
    int heightTwips() const { return m_heightTwips; }

    void showStrip();
    void addTyped();
    void removeSelected();
    void saveAndClose();

protected:
    bool event(QEvent *event) override;

private:
    void setHeightTwips(int twips);
    // Sizes the client for the outer height, with the frame as the platform reports it (none
    // before the window is shown), and keeps the strip just below the closed client.
    void applyHeight();
    // Where the selected entry's text first occurs, or -1 when nothing is selected.
    int selectedPosition() const;

    QString m_folder;
    Questions &m_questions;
    QListWidget *m_list = nullptr;
    QLineEdit *m_typed = nullptr;
    QWidget *m_strip = nullptr;
    int m_heightTwips = 0;
};
