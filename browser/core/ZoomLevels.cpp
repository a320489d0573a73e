/*
 * A fixed ascending list of zoom levels and a per-site zoom table for the run, keyed by lower-case
 * host or, for pages without a host, by scheme. Stepping moves to the neighbouring listed level,
 * and setZoom clamps to the list's ends and stores only values other than 100.
 */
#include "ZoomLevels.h"

#include <algorithm>

const QList<int> &ZoomLevels::levels()
{
    static const QList<int> all = {25,  33,  50,  67,  75,  80,  90,  100, 110,
                                   125, 150, 175, 200, 250, 300, 400, 500};
    return all;
}

int ZoomLevels::stepUp(int percent)
{
    const QList<int> &all = levels();
    const auto next = std::upper_bound(all.cbegin(), all.cend(), percent);
    // Next level strictly above: 105 gives 110, 500 stays 500, 600 stays 600.
    return next == all.cend() ? std::max(percent, all.last()) : *next;
}

int ZoomLevels::stepDown(int percent)
{
    const QList<int> &all = levels();
    const auto at = std::lower_bound(all.cbegin(), all.cend(), percent);
    // Level strictly below: 105 gives 100, 25 stays 25, 20 stays 20.
    return at == all.cbegin() ? std::min(percent, all.first()) : *(at - 1);
}

QString ZoomLevels::siteOf(const QUrl &page)
{
    // A page without a host (a file) is a site of its own kind: all files share one zoom.
    const QString host = page.host().toLower();
    return host.isEmpty() ? page.scheme() + QStringLiteral(":") : host;
}

int ZoomLevels::zoomFor(const QUrl &page) const
{
    // A site never set reads as 100.
    return m_zoom.value(siteOf(page), 100);
}

int ZoomLevels::setZoom(const QUrl &page, int percent)
{
    percent = std::clamp(percent, levels().first(), levels().last());
    // 100 is the default, so it is dropped, not stored; the clamped value is returned, 1000 giving
    // 500.
    if (percent == 100)
        m_zoom.remove(siteOf(page));
    else
        m_zoom.insert(siteOf(page), percent);
    return percent;
}
