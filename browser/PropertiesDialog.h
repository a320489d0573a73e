#pragma once

#include <QDialog>

class WebView;

// Page Properties: what the view reports about its page at the moment the dialog opens.
class PropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PropertiesDialog(const WebView &view, QWidget *parent = nullptr);
};
