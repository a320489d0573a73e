/*
 * Keeps a Picks menu's pick items together: each is inserted before a trailing separator made at
 * construction, so they stay in list order above it. Rebuilding keeps item 0 and makes the rest
 * afresh from the pick list; choosing an item reads its pick file, or drops the item when the file
 * is gone. Every item shares one enabled state, and its index is looked up only when it is
 * triggered.
 */
#include "PicksMenu.h"

#include "PathFunctions.h"
#include "Picks.h"

#include <QAction>
#include <QMenu>

PicksMenu::PicksMenu(QMenu *menu, const QString &programFolder)
    : QObject(menu), m_menu(menu), m_folder(programFolder)
{
    // Every item is inserted before this separator.
    m_end = menu->addSeparator();
    QAction *first = createItem();
    // Hidden until a rebuild finds at least one pick.
    first->setVisible(false);
}

void PicksMenu::setItemsEnabled(bool enabled)
{
    m_itemsEnabled = enabled;
    for (QAction *item : std::as_const(m_items))
        item->setEnabled(enabled);
}

QAction *PicksMenu::createItem()
{
    auto *action = new QAction(m_menu);
    action->setObjectName(QStringLiteral("mnupickz"));
    action->setEnabled(m_itemsEnabled);
    m_menu->insertAction(m_end, action);
    m_items.append(action);
    // indexOf gives -1 for an item no longer in the list, and choose returns nothing for it.
    connect(action, &QAction::triggered, this, [this, action] {
        // Items before this one may have gone since it was made.
        if (const std::optional<QString> address = choose(int(m_items.indexOf(action))))
            Q_EMIT pickChosen(*address);
    });
    return action;
}

QStringList PicksMenu::shownCaptions() const
{
    QStringList captions;
    for (const QAction *action : m_items) {
        if (action->isVisible())
            captions.append(action->text());
    }
    return captions;
}

void PicksMenu::RebuildPicksMenu()
{
    // Deleting a QAction also takes it out of the menu.
    while (m_items.size() > 1)
        delete m_items.takeLast();
    const QStringList captions = Picks::pickCaptions(m_folder);
    QAction *first = m_items.first();
    if (captions.isEmpty()) {
        first->setVisible(false);
        return;
    }
    first->setVisible(true);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // With three captions, item 0 takes the first and items 1 and 2 are made for the others.
        QAction *action = i == 0 ? first : createItem();
        action->setText(captions.at(i));
    }
}

void PicksMenu::appendItem(const QString &caption)
{
    createItem()->setText(caption);
}

std::optional<QString> PicksMenu::choose(int index)
{
    if (index < 0 || index >= m_items.size())
        return std::nullopt;
    QAction *action = m_items.at(index);
    const QString file = Picks::pickPath(m_folder, action->text());
    if (!FileExists(file)) {
        if (index == 0) {
            action->setVisible(false);
        } else {
            m_items.removeAt(index);
            m_menu->removeAction(action);
            // It may be the action whose signal is running.
            action->deleteLater();
        }
        return std::nullopt;
    }
    return Picks::menuAddress(file);
}
