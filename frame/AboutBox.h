#pragma once

#include <QDialog>

// The About box: the product's pictures, its version, the credits and the maker's details.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
};
