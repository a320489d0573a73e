#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

class QAction;
class QMenu;

// The pick items of a Picks menu, `mnupickz`: item 0 is always there (hidden while there are
// no picks), items 1 and up come and go. An item's text is its pick's title: an "&" in it
// underlines the next character in the menu and still names the file with the "&".
class PicksMenu : public QObject
{
    Q_OBJECT
public:
    // Adds item 0 and a separator after it at the end of menu.
    PicksMenu(QMenu *menu, const QString &programFolder);

    QList<QAction *> items() const { return m_items; }
    // The items are switched together; new ones take the same state. Kept here because a
    // hidden action always reads as disabled.
    bool itemsEnabled() const { return m_itemsEnabled; }
    void setItemsEnabled(bool enabled);
    // The titles of the visible items, in menu order.
    QStringList shownCaptions() const;

    // Every item but item 0 goes; then one item per pick of the pick list, in its order.
    void RebuildPicksMenu();
    // A new item after the last one.
    void appendItem(const QString &caption);
    // Choosing item index: the address to load by the menu rule. When the pick's file is gone
    // the item goes away instead (item 0 is hidden, any other removed) and there is nothing.
    std::optional<QString> choose(int index);

Q_SIGNALS:
    // An item was chosen and its pick file read.
    void pickChosen(const QString &address);

private:
    QAction *createItem();

    QMenu *m_menu;
    QString m_folder;
    QList<QAction *> m_items;
    QAction *m_end = nullptr;
    bool m_itemsEnabled = true;
};
