#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <utility>

// What windows show as text, for tables that hold every text as the designs write it.
namespace ShownTexts {
// The text a control shows: a button's or label's text, a frame's title, a window's caption.
inline QString textOf(const QWidget *widget)
{
    if (widget->isWindow())
        return widget->windowTitle();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    return {};
}

// Every control of window that shows a text, by object name.
inline QStringList namesWithText(const QWidget *window)
{
    QStringList names;
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (!textOf(child).isEmpty())
            names.append(child->objectName());
    }
    names.sort();
    return names;
}

// Empty when one line of the given width fits the room; otherwise by how much it does not.
inline QString whyNotInside(int needed, const QFontMetrics &metrics, const QRect &room)
{
    return needed <= room.width() && metrics.height() <= room.height()
               ? QString()
               : QStringLiteral("needs %1 x %2 pixels, has %3 x %4")
                     .arg(needed)
                     .arg(metrics.height())
                     .arg(room.width())
                     .arg(room.height());
}

// Empty when the control's text fits it whole; otherwise what does not fit.
inline QString whyCut(const QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const QString text = textOf(widget);
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed <= label->height() ? QString()
                                             : QStringLiteral("needs %1 pixels of height, has %2")
                                                   .arg(needed)
                                                   .arg(label->height());
        }
        const int needed = metrics.horizontalAdvance(text);
        return whyNotInside(needed, metrics, room);
    }
    if (qobject_cast<const QAbstractButton *>(widget)) {
        // The text is drawn in the button's contents, inside its bevel, and cut there.
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = text;
        const QRect room =
            widget->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget);
        const int needed = metrics.horizontalAdvance(QString(text).remove(u'&'));
        return whyNotInside(needed, metrics, room);
    }
    if (qobject_cast<const QGroupBox *>(widget)) {
        const int needed = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
        return needed <= widget->width() ? QString()
                                         : QStringLiteral("needs %1 pixels of width, has %2")
                                               .arg(needed)
                                               .arg(widget->width());
    }
    return {};
}

// One item of a menu bar, in the order the bar shows it.
struct MenuItem
{
    int depth = 0; // 0 for the bar's menus
    QString name;  // object name
    QString caption;
    QKeySequence shortcut;
};

inline void walk(const QList<QAction *> &actions, int depth, QList<MenuItem> &items)
{
    for (const QAction *action : actions) {
        items.append({depth, action->menu() ? action->menu()->objectName() : action->objectName(),
                      action->isSeparator() ? QStringLiteral("-") : action->text(),
                      action->shortcut()});
        if (const QMenu *menu = action->menu())
            walk(menu->actions(), depth + 1, items);
    }
}

inline QList<MenuItem> items(const QMenuBar *bar)
{
    QList<MenuItem> all;
    walk(bar->actions(), 0, all);
    return all;
}
// A dialog's texts by control name; the dialog itself goes by its own object name.
using Table = QList<std::pair<QString, QString>>;

// One row per control, named after it, with columns "control" and "text".
inline void addRows(const Table &texts)
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    for (const auto &[control, text] : texts)
        QTest::newRow(qPrintable(control)) << control << text;
}

// The control shows the text as written, and whole.
inline void verifyShown(QWidget *dialog, const QString &control, const QString &text)
{
    QWidget *widget =
        control == dialog->objectName() ? dialog : dialog->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(textOf(widget), text);
    const QString cut = whyCut(widget);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

// No control shows a text the table leaves out, and the dialog has no minimise or maximise box.
inline void verifyNoOtherTexts(QWidget *dialog, const Table &texts)
{
    QStringList listed;
    for (const auto &entry : texts) {
        if (entry.first != dialog->objectName())
            listed.append(entry.first);
    }
    listed.sort();
    QCOMPARE(namesWithText(dialog), listed);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
}

} // namespace ShownTexts
