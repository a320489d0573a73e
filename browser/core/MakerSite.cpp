/*
 * Builds the addresses of the pages on the built-in site by joining its scheme and host with a
 * fixed path, and gives a fixed support address.
 */
#include "MakerSite.h"

namespace MakerSite {
namespace {
QString page(const char *path)
{
    return QLatin1String(Scheme) + QStringLiteral("://") + QLatin1String(Host) +
           QLatin1String(path);
}
} // namespace

QString homePage()
{
    return page("/");
}
QString searchPage()
{
    return page("/search.html");
}
QString releaseNotesPage()
{
    return page("/beta/510.html");
}
QString reportPage()
{
    return page("/beta/report.html");
}
QString supportEmail()
{
    return QStringLiteral("support@velmer.example");
}
} // namespace MakerSite
