/*
 * Provides the frame's MDI client area and applies the background file to it. BackgroundArea is a
 * QMdiArea that lets the base class paint the brush colour, then draws its picture at the
 * viewport's top-left corner at the picture's own size. FrameBackground owns the request object:
 * its apply signal reloads the file, and the changed flag is passed through to it. LoadBackground
 * reads the colour and picture through Background::read and hands them to the area.
 */
#include "FrameBackground.h"

#include "Background.h"
#include "ColorRef.h"
#include "Questions.h"
#include "UnknownError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QPainter>

// The frame's client area: its background colour with the picture at the top left, neither
// tiled nor stretched.
class BackgroundArea : public QMdiArea
{
public:
    explicit BackgroundArea(QWidget *parent) : QMdiArea(parent) {}

    QColor color() const { return background().color(); }
    QImage picture() const { return m_picture; }
    void setColor(const QColor &color) { setBackground(color); }
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        // The base class does not know about the picture, so the viewport is repainted here.
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMdiArea::paintEvent(event);
        if (m_picture.isNull())
            return;
        QPainter painter(viewport());
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

FrameBackground::FrameBackground(QWidget *frame, const QString &programFolder, Questions &questions)
    : QObject(frame), m_folder(programFolder), m_questions(questions)
{
    m_area = new BackgroundArea(frame);
    // Mid grey until a background file says otherwise.
    m_area->setBackground(QColor(0x80, 0x80, 0x80));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_request = new BackgroundRequest(m_folder, this);
    // A reload on request runs through runGuarded with the frame's questions object.
    connect(m_request, &BackgroundRequest::apply, this,
            [this] { runGuarded(m_questions, [this] { LoadBackground(); }); });
}

QMdiArea *FrameBackground::area() const
{
    return m_area;
}

void FrameBackground::LoadBackground()
{
    const Background::Content content = Background::read(m_folder);
    // The colour is applied before the picture is checked, so a bad picture still leaves the new
    // colour in place.
    if (content.color)
        m_area->setColor(ColorRef::toColor(*content.color, QPalette::Dark));
    // A file without a second line leaves the picture as it is.
    if (!content.picture)
        return;
    const QString &picture = *content.picture;
    // An empty second line clears the picture. A missing file or an unreadable image warns and
    // keeps the picture already shown.
    if (picture.isEmpty()) {
        m_area->setPicture({});
        return;
    }
    if (!QFileInfo(picture).isFile()) {
        m_questions.warn(QStringLiteral("Background not found"),
                         QStringLiteral("Background image '") + picture +
                             QStringLiteral("' was not found."));
        return;
    }
    QImageReader reader(picture);
    const QImage image = reader.read();
    if (image.isNull()) {
        ShowUnknownError(m_questions, 481,
                         QStringLiteral("Invalid picture: ") + reader.errorString());
        return;
    }
    m_area->setPicture(image);
}

void FrameBackground::applyAtFirstLoad()
{
    // Unlike applyAtReload, a missing file leaves the initial grey, and nothing is written.
    if (Background::fileExists(m_folder))
        LoadBackground();
}

void FrameBackground::applyAtReload()
{
    // A failed default write (a read-only folder) leaves the frame as it was.
    if (!Background::fileExists(m_folder))
        Background::writeDefault(m_folder);
    if (Background::fileExists(m_folder))
        LoadBackground();
}

void FrameBackground::SetBackgroundChanged()
{
    m_request->set();
}

void FrameBackground::ClearBackgroundChanged()
{
    m_request->clear();
}

bool FrameBackground::BackgroundChanged() const
{
    return m_request->BackgroundChanged();
}

QColor FrameBackground::color() const
{
    return m_area->color();
}

QImage FrameBackground::picture() const
{
    return m_area->picture();
}
