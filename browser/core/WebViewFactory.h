#pragma once

class QObject;
class WebView;

// Makes the web views windows hold, so windows need not know which implementation they get.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    // A new view owned by parent.
    virtual WebView *createWebView(QObject *parent) = 0;
    // A view that fetches a file for saving instead of showing it, owned by parent.
    virtual WebView *createTransferView(QObject *parent) { return createWebView(parent); }
};
