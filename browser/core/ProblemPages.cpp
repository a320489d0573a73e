#include "ProblemPages.h"

namespace ProblemPages {

namespace {
QString page(const QString &title, const QString &body)
{
    // The escaped title fills both %1 places. The body goes in unescaped, so callers escape any
    // text they put in it. The two-argument arg replaces both markers in one pass, so a "%2"
    // inside a title stays as written.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;margin:2em;max-width:40em}"
                          "code{word-break:break-all}</style></head><body><h1>%1</h1>%2"
                          "</body></html>")
        .arg(title.toHtmlEscaped(), body);
}

QString shownAddress(const QUrl &address)
{
    // toDisplayString shows the address decoded for reading, and it is escaped because it lands in
    // HTML.
    return QStringLiteral("<p><code>%1</code></p>").arg(address.toDisplayString().toHtmlEscaped());
}
} // namespace

QString certificateReason(int error)
{
    // Each listed number maps to a fixed sentence. Any other number falls through to the generic
    // sentence that names it; for example, -209 gives "…could not be verified (error -209)."
    switch (error) {
    case -150:
        return QStringLiteral("The certificate does not hold the keys this site is known to use.");
    case -200: return QStringLiteral("The certificate was made out for another site.");
    case -201: return QStringLiteral("The certificate has expired or is not yet valid.");
    case -202: return QStringLiteral("The certificate is not signed by a trusted authority.");
    case -203: return QStringLiteral("The certificate contains errors.");
    case -204:
        return QStringLiteral("The certificate gives no way to check whether it was revoked.");
    case -205: return QStringLiteral("Whether the certificate was revoked could not be checked.");
    case -206: return QStringLiteral("The certificate has been revoked.");
    case -207: return QStringLiteral("The certificate is invalid.");
    case -208: return QStringLiteral("The certificate is signed with a weak algorithm.");
    case -210: return QStringLiteral("The certificate names a host that is not unique.");
    case -211: return QStringLiteral("The certificate's key is too weak.");
    case -212: return QStringLiteral("The certificate names a host its authority may not certify.");
    case -213: return QStringLiteral("The certificate is valid for too long.");
    case -214: return QStringLiteral("The certificate was not publicly logged as required.");
    case -215: return QStringLiteral("The certificate's authority is no longer trusted.");
    case -217: return QStringLiteral("The connection is being intercepted.");
    case -218: return QStringLiteral("The site uses an obsolete version of the secure protocol.");
    }
    return QStringLiteral("The certificate could not be verified (error %1).").arg(error);
}

QString certificateQuestionTitle()
{
    return QStringLiteral("Security Warning");
}

QString certificateQuestion(const QUrl &address, int error)
{
    // An address without a host, such as a file, is shown whole, so the question still names
    // something.
    const QString host = address.host().isEmpty() ? address.toDisplayString() : address.host();
    // The host fills both %1 places. The reason sits on its own line, and a blank line sets off
    // the question and its risk.
    return QStringLiteral("The certificate of %1 is not valid.\n%2\n\nGo on to %1 anyway? "
                          "Someone else may then read or change what you send and see there.")
        .arg(host, certificateReason(error));
}

QString certificatePage(const QUrl &address, int error)
{
    // The reason is escaped here because page inserts the body unescaped.
    return page(QStringLiteral("This site's certificate is not valid"),
                shownAddress(address) +
                    QStringLiteral("<p>%1</p><p>The page was not loaded, so that nothing you "
                                   "send or see there can be read or changed by someone "
                                   "else.</p>")
                        .arg(certificateReason(error).toHtmlEscaped()));
}

QString crashedPage(const QUrl &address, bool killed)
{
    // killed only chooses between the stopped and crashed wording; the rest of the page is the
    // same.
    const QString why = killed ? QStringLiteral("The process showing this page was stopped.")
                               : QStringLiteral("The process showing this page has crashed.");
    return page(QStringLiteral("This page could not be shown"),
                shownAddress(address) +
                    QStringLiteral("<p>%1 Other windows are not affected.</p>"
                                   "<p><a href=\"%2\">Reload</a></p>")
                        .arg(why, address.toString(QUrl::FullyEncoded).toHtmlEscaped()));
}

} // namespace ProblemPages
