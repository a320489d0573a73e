/*
 * Answers the Questions interface with Qt's modal dialogs. Each method builds or calls a dialog
 * parented on dialogParent, waits for it to close, and maps the outcome to the interface's types.
 * No answer comes back as an empty optional, as Cancel or as an empty string. Caller texts that a
 * dialog shows are passed through shownText first, file filters through fileFilter, and colours
 * cross between COLORREF numbers and QColor through ColorRef.
 */
#include "DialogQuestions.h"

#include "ColorRef.h"
#include "LoginDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

QWidget *DialogQuestions::dialogParent() const
{
    // Without a set parent the active window is used; that may be null, and the dialog then has no
    // parent.
    return m_parent ? m_parent : QApplication::activeWindow();
}

QString DialogQuestions::shownText(const QString &text)
{
    // A text of exactly LongestShown characters comes back unchanged.
    if (text.size() <= LongestShown)
        return text;
    // With a limit of 4096, half is 2048: the first 2047 characters, an ellipsis and the last 2048
    // make exactly 4096.
    const qsizetype half = LongestShown / 2;
    return text.left(half - 1) + QChar(0x2026) + text.right(half);
}

DialogQuestions::FileFilter DialogQuestions::fileFilter(const QString &filter)
{
    // No '|' means Qt's own form, which is passed through with its patterns left visible.
    if (!filter.contains(u'|'))
        return {filter, false};
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // The parts pair up as label then patterns, and i + 1 < size drops a trailing label that has
    // no patterns. "All Files (*.*)|*.*|Text|*.txt" gives two pairs.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        // SkipEmptyParts drops the empty pieces that doubled or trailing semicolons would make.
        for (const QString &pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            // "*.url" becomes "*.[uU][rR][lL]": native dialogs match patterns by case.
            QString caseless;
            for (const QChar c : pattern) {
                // Letters without case, where the lower and upper forms are equal, are copied as
                // they are.
                if (c.isLetter() && c.toLower() != c.toUpper())
                    caseless += u'[' + c.toLower() + c.toUpper() + u']';
                else
                    caseless += c;
            }
            patterns.append(caseless);
        }
        // Qt reads the patterns from the last parentheses and, with the details hidden, shows
        // what stands before them: the label as written, parentheses and commas included.
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return {filters.join(QStringLiteral(";;")), true};
}

Questions::Answer DialogQuestions::message(const QString &title, const QString &text, Icon icon,
                                           Buttons buttons)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setText(shownText(text));
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Making No the default means Enter answers No; the tests expect Escape to give No as
        // well.
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, Cancel included, becomes Cancel.
    default: return Answer::Cancel;
    }
}

std::optional<QString> DialogQuestions::input(const QString &title, const QString &prompt,
                                              const QString &initial)
{
    bool ok = false;
    // The prompt's label is the box's buddy, which takes "&" for a shortcut marker.
    const QString text = QInputDialog::getText(
        dialogParent(), title, shownText(prompt).replace(u'&', QStringLiteral("&&")),
        QLineEdit::Normal, shownText(initial), &ok);
    // ok is false when the user cancels; an empty but accepted text still returns a value.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<Login> DialogQuestions::login(const QString &title, const QString &site,
                                            const QString &realm, const QString &user)
{
    LoginDialog dialog(title, shownText(site), shownText(realm), dialogParent());
    dialog.setUser(user);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Login{dialog.user(), dialog.password()};
}

QString DialogQuestions::openFile(const QString &title, const QString &folder,
                                  const QString &filter)
{
    const FileFilter shown = fileFilter(filter);
    return QFileDialog::getOpenFileName(dialogParent(), title, folder, shown.filter, nullptr,
                                        shown.labelsOnly ? QFileDialog::HideNameFilterDetails
                                                         : QFileDialog::Options());
}

QString DialogQuestions::saveFile(const QString &title, const QString &proposedPath,
                                  const QString &filter)
{
    const FileFilter shown = fileFilter(filter);
    return QFileDialog::getSaveFileName(dialogParent(), title, proposedPath, shown.filter, nullptr,
                                        shown.labelsOnly ? QFileDialog::HideNameFilterDetails
                                                         : QFileDialog::Options());
}

std::optional<qint32> DialogQuestions::color(qint32 initial)
{
    // A system colour with no near role starts from the palette's Window colour.
    const QColor start = ColorRef::toColor(initial, QPalette::Window);
    const QColor chosen = QColorDialog::getColor(start, dialogParent());
    // Cancelling the colour dialog gives an invalid colour, which is returned as no answer.
    if (!chosen.isValid())
        return std::nullopt;
    // fromColor keeps only red, green and blue, so any alpha chosen in the dialog is dropped.
    return ColorRef::fromColor(chosen);
}

QString DialogQuestions::folder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(dialogParent(), title, start);
}

std::optional<PrintChoice> DialogQuestions::print(const QString &title)
{
    // Only the chosen printer's name and output file leave this function; the configured QPrinter
    // is destroyed when it returns.
    QPrinter printer;
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PrintChoice{printer.printerName(), printer.outputFileName()};
}

void DialogQuestions::beep()
{
    QApplication::beep();
}
