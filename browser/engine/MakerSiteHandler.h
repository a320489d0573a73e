#pragma once

#include <QWebEngineUrlSchemeHandler>

// Serves the maker's pages under velmer://site/ from the program's resources.
class MakerSiteHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
