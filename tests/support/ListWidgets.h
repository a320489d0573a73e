#pragma once

#include "TopLevelInput.h"

#include <QListWidget>

// Reading and clicking the list widgets of the stores' dialogs.
namespace ListWidgets {
inline QStringList texts(const QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all.append(list->item(i)->text());
    return all;
}

// The selected row, -1 when none.
inline int selectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// A click on row through the list's window, as the user selects it; the window must be
// active.
inline void click(QListWidget *list, int row)
{
    TopLevelInput::click(list->viewport(), list->visualItemRect(list->item(row)).center());
}
} // namespace ListWidgets
