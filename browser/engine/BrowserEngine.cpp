#include "BrowserEngine.h"

#include "ColorRef.h"
#include "EngineTransferView.h"
#include "EngineValueCheck.h"
#include "EngineWebView.h"
#include "MakerSite.h"
#include "MakerSiteHandler.h"
#include "Questions.h"
#include "SiteQuestions.h"

#include <QAuthenticator>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QStandardPaths>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

namespace {
const char ColourScriptName[] = "velmer-default-colours";

QString cssColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

} // namespace

void BrowserEngine::registerSchemes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme(MakerSite::Scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure so its pages are a secure context; local so web pages cannot link or load it.
    QWebEngineUrlScheme::Flags flags = QWebEngineUrlScheme::SecureScheme |
                                       QWebEngineUrlScheme::LocalScheme |
                                       QWebEngineUrlScheme::CorsEnabled;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    flags |= QWebEngineUrlScheme::FetchApiAllowed;
#endif
    scheme.setFlags(flags);
    QWebEngineUrlScheme::registerScheme(scheme);
}

BrowserEngine::BrowserEngine(const QString &programFolder, Questions &questions, QObject *parent)
    : QObject(parent), m_questions(questions),
      m_defaultStorage(QDir(programFolder).filePath(QStringLiteral("engine-profile")))
{
    m_profile = new QWebEngineProfile(QStringLiteral("velmer"), this);
    QDir().mkpath(m_defaultStorage);
    m_profile->setPersistentStoragePath(m_defaultStorage);
    m_profile->setCachePath(cacheFolder());
    m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    m_siteQuestions = new SiteQuestions(m_questions, this);
    m_makerSite = new MakerSiteHandler(this);
    setUpProfile(m_profile);
}

void BrowserEngine::setUpProfile(QWebEngineProfile *profile)
{
    QWebEngineSettings *settings = profile->settings();
    // Every window a script asks for reaches its view, which refuses those without a click
    // behind them and says so; the engine's own blocker would refuse them without a word.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // A video's full-screen button; the view shows the page alone on the screen.
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // The engine asks no permission to read the clipboard: pages may not read it at all.
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    // Without this the engine refuses every request to share the screen before asking; the
    // person is asked each site instead, as for the camera.
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, m_showImages);
    if (profile != m_profile)
        profile->setDownloadPath(m_profile->downloadPath());
    // A browser page's files go to its view; a transfer view takes its own.
    connect(profile, &QWebEngineProfile::downloadRequested, this, &BrowserEngine::routeDownload);
    profile->installUrlSchemeHandler(MakerSite::Scheme, m_makerSite);

    // Mode 1 keeps cookies away from every request and every page; the filter may run on the
    // network thread, so it reads only the shared atomic.
    profile->cookieStore()->setCookieFilter(
        [mode = m_cookieMode](const QWebEngineCookieStore::FilterRequest &) {
            return mode->load() != 1;
        });
    applyColours(profile);
}

QList<QWebEngineProfile *> BrowserEngine::profiles() const
{
    QList<QWebEngineProfile *> all{m_profile};
    if (m_privateProfile)
        all.append(m_privateProfile);
    return all;
}

QWebEngineProfile *BrowserEngine::takeProfile(bool privateView)
{
    if (!privateView)
        return m_profile;
    if (!m_privateProfile) {
        // No storage name: off the record, cookies, cache and storage in memory only.
        m_privateProfile = new QWebEngineProfile(this);
        setUpProfile(m_privateProfile);
    }
    ++m_privateViews;
    return m_privateProfile;
}

void BrowserEngine::returnProfile(QWebEngineProfile *profile)
{
    if (!profile || profile != m_privateProfile || --m_privateViews > 0)
        return;
    // The last private page is gone: its cookies and storage go with the profile, and the
    // next private view starts afresh. Later, as the page that went may still be on the stack.
    m_privateProfile = nullptr;
    profile->cookieStore()->setCookieFilter({});
    profile->disconnect(this);
    profile->deleteLater();
    if (m_privateNetwork) {
        m_privateNetwork->deleteLater();
        m_privateNetwork = nullptr;
    }
}

BrowserEngine::~BrowserEngine()
{
    // Pages must go before their profile; views left over lose their page here.
    for (const QPointer<EngineWebView> &view : std::as_const(m_views)) {
        if (view)
            view->releasePage();
    }
    for (const QPointer<EngineTransferView> &view : std::as_const(m_transfers)) {
        if (view)
            view->releasePage();
    }
    m_profile->cookieStore()->setCookieFilter({});
    delete m_profile;
    m_profile = nullptr;
}

WebView *BrowserEngine::createWebView(QObject *parent, bool privateView)
{
    return new EngineWebView(*this, m_questions, parent, privateView);
}

WebView *BrowserEngine::createTransferView(QObject *parent, bool privateView)
{
    auto *view = new EngineTransferView(*this, parent, privateView);
    m_transfers.removeAll(nullptr);
    m_transfers.append(view);
    return view;
}

QString BrowserEngine::storageFolder() const
{
    return m_cookieFolder.isEmpty() ? m_defaultStorage : m_cookieFolder;
}

QString BrowserEngine::cacheFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/velmer");
}

QNetworkAccessManager *BrowserEngine::network(bool privateView)
{
    QNetworkAccessManager *&network = privateView ? m_privateNetwork : m_network;
    if (!network) {
        network = new QNetworkAccessManager(this);
        connect(network, &QNetworkAccessManager::proxyAuthenticationRequired, this,
                [this](const QNetworkProxy &, QAuthenticator *authenticator) {
                    if (m_proxyUser.isEmpty())
                        return;
                    authenticator->setUser(m_proxyUser);
                    authenticator->setPassword(m_proxyPassword);
                });
    }
    return network;
}

void BrowserEngine::siteZoomChanged()
{
    for (EngineWebView *view : std::as_const(m_views)) {
        if (view)
            view->applySiteZoom();
    }
}

void BrowserEngine::viewCreated(EngineWebView *view)
{
    m_views.removeAll(nullptr);
    m_views.append(view);
    view->restyle();
}

void BrowserEngine::routeDownload(QWebEngineDownloadRequest *request)
{
    for (const QPointer<EngineWebView> &view : std::as_const(m_views)) {
        if (view && view->page() && view->page() == request->page()) {
            view->downloadArrived(request);
            return;
        }
    }
}

void BrowserEngine::applyMirror(const WebView &view, WebView::Mirror which)
{
    // Every window writes its settings to its own view; the engine acts on changes only.
    auto update = [](auto &field, const auto &value) {
        if (field == value)
            return false;
        field = value;
        return true;
    };
    using Mirror = WebView::Mirror;
    switch (which) {
    case Mirror::ForeColor: updateColour(m_foreColor, view.ForeColor(), "text"); break;
    case Mirror::BackColor: updateColour(m_backColor, view.BackColor(), "background"); break;
    case Mirror::LinkColor: updateColour(m_linkColor, view.LinkColor(), "link"); break;
    case Mirror::ProxyServer:
        if (update(m_proxyServer, view.ProxyServer()))
            applyProxy();
        break;
    case Mirror::ProxyPort:
        if (update(m_proxyPort, view.ProxyPort()))
            applyProxy();
        break;
    case Mirror::ProxyUserName:
        if (update(m_proxyUser, view.ProxyUserName()))
            applyProxy();
        break;
    case Mirror::ProxyPassword:
        if (update(m_proxyPassword, view.ProxyPassword()))
            applyProxy();
        break;
    case Mirror::DownloadDirectory:
        if (!EngineValueCheck::isFolder(view.DownloadDirectory())) {
            refuse(QStringLiteral("The download folder \"%1\" cannot be used.")
                       .arg(EngineValueCheck::shown(view.DownloadDirectory())));
        } else if (!view.DownloadDirectory().isEmpty()) {
            for (QWebEngineProfile *profile : profiles())
                profile->setDownloadPath(view.DownloadDirectory());
        }
        break;
    case Mirror::CookieDirectory:
        if (EngineValueCheck::isFolder(view.CookieDirectory())) {
            m_cookieFolder = view.CookieDirectory();
        } else {
            refuse(QStringLiteral("The cookie folder \"%1\" cannot be used; cookies are kept "
                                  "in the program's folder.")
                       .arg(EngineValueCheck::shown(view.CookieDirectory())));
            m_cookieFolder.clear();
        }
        applyStorageFolder();
        break;
    case Mirror::CookieMode:
        m_cookieMode->store(qBound(0, view.CookieMode(), 2));
        applyCookies();
        break;
    case Mirror::ShowImages:
        m_showImages = view.ShowImages();
        for (QWebEngineProfile *profile : profiles())
            profile->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, m_showImages);
        break;
    case Mirror::SuppressFrames: m_suppressFrames = view.SuppressFrames(); break;
    }
}

void BrowserEngine::applyProxy()
{
    ++m_proxyGeneration;
    const EngineValueCheck::Proxy proxy = EngineValueCheck::proxy(m_proxyServer, m_proxyPort);
    switch (proxy.kind) {
    case EngineValueCheck::Proxy::Kind::None:
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        return;
    case EngineValueCheck::Proxy::Kind::Refused:
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        refuse(QStringLiteral("The proxy server \"%1\" cannot be used; pages load without a "
                              "proxy.")
                   .arg(EngineValueCheck::shown(m_proxyServer)));
        return;
    case EngineValueCheck::Proxy::Kind::Use: break;
    }
    // No credentials here: the engine would send them again and again to a proxy that
    // refuses them. The views answer the proxy's challenge instead, once per load.
    // The engine re-reads this lazily: the first request after a change still goes the old
    // way and makes it look again, so the change holds from the request after that.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, proxy.port));
}

void BrowserEngine::updateColour(qint32 &field, qint32 value, const char *which)
{
    if (!EngineValueCheck::isColorRef(value)) {
        refuse(QStringLiteral("The %1 colour %2 cannot be used.")
                   .arg(QLatin1String(which))
                   .arg(value));
        return;
    }
    if (field == value)
        return;
    field = value;
    applyColours();
}

bool BrowserEngine::takesAddress(const QString &address, const QUrl &target)
{
    if (EngineValueCheck::isAddress(address) &&
        target.toEncoded().size() <= EngineValueCheck::LongestAddress)
        return true;
    refuse(QStringLiteral("The address \"%1\" cannot be opened.")
               .arg(EngineValueCheck::shown(address)));
    return false;
}

void BrowserEngine::refuse(const QString &sentence)
{
    if (m_refused.contains(sentence))
        return;
    m_refused.insert(sentence);
    m_refusalsToTell.append(sentence);
    // Told once the windows being set up are done: every view refuses the same value then.
    if (m_refusalsToTell.size() == 1)
        QMetaObject::invokeMethod(this, &BrowserEngine::tellRefusals, Qt::QueuedConnection);
}

void BrowserEngine::tellRefusals()
{
    const QStringList sentences = std::exchange(m_refusalsToTell, {});
    if (sentences.isEmpty())
        return;
    m_questions.warn(QStringLiteral("Web Velmer"), sentences.join(QLatin1Char('\n')));
}

void BrowserEngine::applyCookies()
{
    // Mode 2 swaps the profile's cookie jar for one in memory: cookies of earlier runs are
    // not loaded and nothing of this run reaches the disk. Modes 0 and 1 use the jar on disk
    // (mode 1 through the filter, which lets nothing in or out).
    const auto policy = *m_cookieMode == 2 ? QWebEngineProfile::NoPersistentCookies
                                           : QWebEngineProfile::AllowPersistentCookies;
    if (m_profile->persistentCookiesPolicy() != policy)
        m_profile->setPersistentCookiesPolicy(policy);
}

void BrowserEngine::applyStorageFolder()
{
    const QString folder = QDir::cleanPath(storageFolder());
    if (QDir::cleanPath(m_profile->persistentStoragePath()) == folder)
        return;
    QDir().mkpath(folder);
    m_profile->setPersistentStoragePath(folder);
}

QString BrowserEngine::defaultStyleSheet() const
{
    // :where() has no specificity, so any rule of the page wins over these.
    return QStringLiteral(":where(html){color:%1}:where(a:link){color:%2}")
        .arg(cssColor(ColorRef::toColor(m_foreColor, QPalette::Text)),
             cssColor(ColorRef::toColor(m_linkColor, QPalette::Link)));
}

QColor BrowserEngine::backgroundColor() const
{
    return ColorRef::toColor(m_backColor, QPalette::Base);
}

QString BrowserEngine::colourScript() const
{
    // An adopted sheet, so the page's own DOM and source stay as they were.
    const QString css = QString::fromUtf8(
        QJsonDocument(QJsonArray{defaultStyleSheet()}).toJson(QJsonDocument::Compact));
    return QStringLiteral(R"((function (css) {
    let sheet = window.__velmerColours;
    if (!sheet) {
        try { sheet = new CSSStyleSheet(); } catch (e) { return; }
        window.__velmerColours = sheet;
        document.adoptedStyleSheets = [sheet, ...document.adoptedStyleSheets];
    }
    sheet.replaceSync(css);
})(%1[0]);)")
        .arg(css);
}

void BrowserEngine::applyColours()
{
    for (QWebEngineProfile *profile : profiles())
        applyColours(profile);
    for (const QPointer<EngineWebView> &view : std::as_const(m_views)) {
        if (view)
            view->restyle();
    }
}

void BrowserEngine::applyColours(QWebEngineProfile *profile)
{
    QWebEngineScriptCollection *scripts = profile->scripts();
    for (const QWebEngineScript &old : scripts->find(QLatin1String(ColourScriptName)))
        scripts->remove(old);
    QWebEngineScript script;
    script.setName(QLatin1String(ColourScriptName));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(colourScript());
    scripts->insert(script);
}

QByteArray BrowserEngine::makerPage(const QString &path, QByteArray *mimeType)
{
    QString clean = QDir::cleanPath(path.isEmpty() ? QStringLiteral("/") : path);
    if (!clean.startsWith(QLatin1Char('/')) || clean.contains(QLatin1String("..")))
        return {};
    if (clean == QLatin1String("/"))
        clean = QStringLiteral("/index.html");
    QFile file(QStringLiteral(":/velmer/site") + clean);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    QByteArray mime = "application/octet-stream";
    if (clean.endsWith(QLatin1String(".html"))) {
        mime = "text/html";
        bytes.replace("@SUPPORT_EMAIL@", MakerSite::supportEmail().toUtf8());
    } else if (clean.endsWith(QLatin1String(".css"))) {
        mime = "text/css";
    } else if (clean.endsWith(QLatin1String(".js"))) {
        mime = "text/javascript";
    } else if (clean.endsWith(QLatin1String(".png"))) {
        mime = "image/png";
    } else if (clean.endsWith(QLatin1String(".svg"))) {
        mime = "image/svg+xml";
    }
    if (mimeType)
        *mimeType = mime;
    return bytes;
}
