#pragma once

#include "Questions.h"

class QWidget;

// The question seam answered by the user through Qt's dialogs.
class DialogQuestions : public Questions
{
public:
    // parent: the window dialogs are centred on; null for none.
    explicit DialogQuestions(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    Answer message(const QString &title, const QString &text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &initial) override;
    std::optional<Login> login(const QString &title, const QString &site, const QString &realm,
                               const QString &user) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedPath,
                     const QString &filter) override;
    std::optional<qint32> color(qint32 initial) override;
    QString folder(const QString &title, const QString &start) override;
    std::optional<PrintChoice> print(const QString &title) override;
    void beep() override;

    // The text a dialog shows: longer texts (a line of junk from a store file can be
    // megabytes, which a message box takes minutes to lay out) lose their middle. No real path
    // or message comes near the limit.
    static constexpr qsizetype LongestShown = 4096;
    static QString shownText(const QString &text);

    // A file filter as Qt's dialogs take it. One in the designs' form ("label|patterns", pairs
    // joined by "|", patterns split by ";") shows each label exactly as written and nothing
    // more, and matches its patterns ignoring case, as on the system the designs come from. A
    // filter in Qt's form is left as it is.
    struct FileFilter
    {
        QString filter;
        bool labelsOnly = false; // show the labels without the patterns Qt appends
    };
    static FileFilter fileFilter(const QString &filter);

private:
    QWidget *dialogParent() const;

    QWidget *m_parent = nullptr;
};
