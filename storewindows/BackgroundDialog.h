#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class Questions;

// "Background Options": the frame's background colour and picture, written to bg.qzb at OK.
class BackgroundDialog : public QDialog
{
    Q_OBJECT
public:
    BackgroundDialog(const QString &programFolder, Questions &questions, QWidget *parent = nullptr);

    // The colour dialog's current colour, a COLORREF; the swatch shows it.
    qint32 color() const { return m_color; }
    // The open-file dialog's current file name.
    QString pictureFileName() const { return m_fileName; }

    void chooseColor();
    void choosePicture();
    // OK: writes bg.qzb; on failure the dialog stays open with its values.
    void saveAndClose();
    // Cancel, and Escape: withdraws a pending background request.
    void reject() override;

Q_SIGNALS:
    // bg.qzb was written: the frame is to apply it.
    void backgroundChanged();
    // A background request not yet served is to be dropped.
    void backgroundWithdrawn();

private:
    void load();
    void setColor(qint32 color);

    QString m_folder;
    Questions &m_questions;
    QLabel *m_swatch = nullptr;
    QLineEdit *m_picture = nullptr;
    qint32 m_color = 0;
    QString m_fileName;
};
