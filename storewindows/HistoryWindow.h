#pragma once

#include <QMainWindow>
#include <QStringList>

class HistoryEntries;
class QListView;
class Questions;
class WindowOpener;

// "Previous Velms": the history as a sorted list to open in browser windows and to prune.
// The list is a working copy: the file changes at Delete All and at Exit.
class HistoryWindow : public QMainWindow
{
    Q_OBJECT
public:
    // How many entries the list takes before it warns that the history is too long.
    static constexpr qsizetype Capacity = 1'000'000;

    HistoryWindow(const QString &programFolder, Questions &questions, WindowOpener &opener,
                  QWidget *parent = nullptr, qsizetype capacity = Capacity);

    // Reads history.txt into the list; warns when it holds more than the list takes.
    void loadList();
    QListView *list() const { return m_list; }

    void openInNewMulti();
    void openInNewClassic();
    void openInCurrentMulti();
    void deleteSelected();
    void deleteAll();
    void exitWindow();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString selectedEntry() const;
    // Hands the selected entry to the opener; nothing when no entry is selected.
    void openSelected(void (WindowOpener::*open)(const QString &));

    QString m_folder;
    Questions &m_questions;
    WindowOpener &m_opener;
    qsizetype m_capacity;
    QListView *m_list = nullptr;
    HistoryEntries *m_entries = nullptr;
    QStringList m_loaded;
};
