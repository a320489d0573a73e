/*
 * A fixed-size dialog for the frame's background, with a swatch showing a COLORREF colour and a
 * box holding a picture path; both are read through Background when the dialog is built.
 * Background Color and Background Image change them through Questions. OK hands the colour and the
 * box's current text to Background::save, and only when that succeeds does it emit
 * backgroundChanged and accept. Cancel and Escape go through reject, which emits
 * backgroundWithdrawn first.
 */
#include "BackgroundDialog.h"

#include "Background.h"
#include "ColorRef.h"
#include "Placement.h"
#include "Questions.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

BackgroundDialog::BackgroundDialog(const QString &programFolder, Questions &questions,
                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      m_folder(programFolder), m_questions(questions)
{
    // Only a title hint is given, so the title bar shows no close button.
    setObjectName(QStringLiteral("bg"));
    setWindowTitle(QStringLiteral("Background Options"));
    setFixedSize(Twips::toPixels(2430, logicalDpiX()), Twips::toPixels(2085, logicalDpiY()));

    auto *frame = Twips::place<QGroupBox>(this, "Frame1", {0, 0, 2415, 1575});
    m_swatch = Twips::place<QLabel>(frame, "Label1", {120, 240, 375, 375});
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    auto *colorButton = Twips::place<QPushButton>(frame, "Command1", {600, 240, 1695, 375});
    colorButton->setText(QStringLiteral("Background Color"));
    m_picture = Twips::place<QLineEdit>(frame, "Text1", {120, 720, 2175, 285});
    auto *pictureButton = Twips::place<QPushButton>(frame, "Command2", {120, 1080, 2175, 375});
    pictureButton->setText(QStringLiteral("Background Image"));
    auto *cancel = Twips::place<QPushButton>(this, "Command4", {0, 1680, 1095, 375});
    cancel->setText(QStringLiteral("Cancel"));
    auto *ok = Twips::place<QPushButton>(this, "Command3", {1320, 1680, 1095, 375});
    ok->setText(QStringLiteral("OK"));

    connect(colorButton, &QPushButton::clicked, this, &BackgroundDialog::chooseColor);
    connect(pictureButton, &QPushButton::clicked, this, &BackgroundDialog::choosePicture);
    connect(ok, &QPushButton::clicked, this, &BackgroundDialog::saveAndClose);
    connect(cancel, &QPushButton::clicked, this, &BackgroundDialog::reject);
    // Enter presses OK, not the first button (Background Color); a button with the focus
    // takes Enter for itself.
    ok->setDefault(true);

    load();
}

void BackgroundDialog::load()
{
    // Without the file, the colour is black and the picture is the default path. With the file,
    // one that gives no picture leaves the path empty.
    if (Background::fileExists(m_folder)) {
        const Background::Content content = Background::read(m_folder);
        // A first line that is not a number leaves the design black.
        setColor(content.color.value_or(0));
        m_fileName = content.picture.value_or(QString());
    } else {
        setColor(0);
        m_fileName = Background::defaultPicturePath(m_folder);
    }
    // m_fileName follows only loading and the file dialog. Text typed into the box changes the box
    // alone, and the box's text is what OK saves.
    m_picture->setText(m_fileName);
}

void BackgroundDialog::setColor(qint32 color)
{
    // The colour is stored before the swatch is repainted, so color() and OK use the same value
    // the swatch shows.
    m_color = color;
    QPalette palette = m_swatch->palette();
    // The frame's colour: a system colour no role is near shows as the frame's workspace.
    palette.setColor(QPalette::Window, ColorRef::toColor(color, QPalette::Dark));
    m_swatch->setPalette(palette);
}

void BackgroundDialog::chooseColor()
{
    // Nothing changes when the colour dialog yields no colour.
    if (const std::optional<qint32> chosen = m_questions.color(m_color))
        setColor(*chosen);
}

void BackgroundDialog::choosePicture()
{
    // The file dialog starts at the current file name; an empty result keeps the current picture.
    const QString chosen = m_questions.openFile({}, m_fileName, {});
    if (chosen.isEmpty())
        return;
    m_fileName = chosen;
    m_picture->setText(chosen);
}

void BackgroundDialog::saveAndClose()
{
    const SaveResult result = Background::save(m_folder, m_color, m_picture->text());
    if (!result.ok) {
        m_questions.warn(
            QStringLiteral("Background Options"),
            QStringLiteral("Could not save the background in %1: %2")
                .arg(QDir::toNativeSeparators(Background::path(m_folder)), result.error));
        return;
    }
    Q_EMIT backgroundChanged();
    accept();
}

void BackgroundDialog::reject()
{
    // The signal goes out before the dialog closes, so a pending background request is dropped
    // even though nothing is saved.
    Q_EMIT backgroundWithdrawn();
    QDialog::reject();
}
