#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

class BackgroundArea;
class BackgroundRequest;
class QMdiArea;
class QWidget;
class Questions;

// What the frame shows behind its child windows: the client area itself, bg.qzb applied to
// it and the request to apply it again.
class FrameBackground : public QObject
{
    Q_OBJECT
public:
    FrameBackground(QWidget *frame, const QString &programFolder, Questions &questions);

    // The frame's client area, which holds the child windows.
    QMdiArea *area() const;

    // Applies bg.qzb: colour from line 1, picture from line 2.
    void LoadBackground();
    // The frame's first load applies bg.qzb where there is one; a later load first writes
    // the default file where there is none.
    void applyAtFirstLoad();
    void applyAtReload();

    void SetBackgroundChanged();
    void ClearBackgroundChanged();
    bool BackgroundChanged() const;
    BackgroundRequest &request() const { return *m_request; }

    QColor color() const;
    QImage picture() const;

private:
    QString m_folder;
    Questions &m_questions;
    BackgroundArea *m_area = nullptr;
    BackgroundRequest *m_request = nullptr;
};
