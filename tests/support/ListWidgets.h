#pragma once

#include <QListWidget>
#include <QTest>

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

// A real mouse click on row, as the user selects it.
inline void click(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}
} // namespace ListWidgets
