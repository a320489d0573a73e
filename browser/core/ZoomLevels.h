#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

// Page zoom, remembered per site for the run: Ctrl+= and Ctrl+- step through the usual
// levels, Ctrl+0 goes back to 100 %.
class ZoomLevels
{
public:
    // The levels in percent, smallest first.
    static const QList<int> &levels();
    // The next level up or down from percent; percent itself at either end.
    static int stepUp(int percent);
    static int stepDown(int percent);

    // The zoom kept for the page's site, 100 when there is none.
    int zoomFor(const QUrl &page) const;
    // Keeps percent for the page's site (100 forgets it) and returns it.
    int setZoom(const QUrl &page, int percent);
    int zoomIn(const QUrl &page) { return setZoom(page, stepUp(zoomFor(page))); }
    int zoomOut(const QUrl &page) { return setZoom(page, stepDown(zoomFor(page))); }
    int reset(const QUrl &page) { return setZoom(page, 100); }

private:
    static QString siteOf(const QUrl &page);

    QHash<QString, int> m_zoom;
};
