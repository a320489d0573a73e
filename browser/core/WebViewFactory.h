#pragma once

class QObject;
class WebView;

// Makes the web views windows hold, so windows need not know which implementation they get.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    // A new view owned by parent. A private view is off the record: it shares cookies and
    // storage with the other private views only, keeps nothing on disk, and all of it is
    // dropped once the last private view is gone.
    virtual WebView *createWebView(QObject *parent, bool privateView = false) = 0;
    // A view that fetches a file for saving instead of showing it, owned by parent; a private
    // one fetches as the private views do and counts as one of them.
    virtual WebView *createTransferView(QObject *parent, bool privateView = false)
    {
        return createWebView(parent, privateView);
    }
};

// The private views of another factory, whatever is asked for, for those that take a factory
// to make their views with.
class PrivateViewFactory : public WebViewFactory
{
public:
    explicit PrivateViewFactory(WebViewFactory &views) : m_views(views) {}
    WebView *createWebView(QObject *parent, bool) override
    {
        return m_views.createWebView(parent, true);
    }
    WebView *createTransferView(QObject *parent, bool) override
    {
        return m_views.createTransferView(parent, true);
    }

private:
    WebViewFactory &m_views;
};
