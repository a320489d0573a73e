/*
 * Drives whole PadWindow instances through their menus, toolbar, keys and close box. It checks
 * what a user would meet: captions, shortcuts, status panels, text, files on disk, the clipboard
 * and the open-window count. PadFixture builds the services a Pad needs from a temporary folder,
 * scripted questions, a lifetime counter preset to three windows, scripted views and a
 * RecordingOpener that only logs requests. Every dialog answer must therefore be queued before the
 * command that asks for it. Helpers select text, type as a person would, trigger menu items by
 * object name and read the Undo and Redo state, and most tests compare the fixture's question log
 * against expected lists with the folder written as <dir>.
 */
#include "BrowserServices.h"
#include "PadLayout.h"
#include "PadTextBox.h"
#include "PadWindow.h"
#include "Placement.h"
#include "ProgramLifetime.h"
#include "ScriptedQuestions.h"
#include "ScriptedWebView.h"
#include "Settings.h"
#include "TestFiles.h"
#include "TextRules.h"
#include "TopLevelInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {
// Records what a Pad asks of the opener; opens nothing.
class RecordingOpener : public WindowOpener
{
public:
    // Each request is appended in call order, with its address or text where it has one;
    // viewFileIn compares the whole list.
    QStringList calls;

    // Returning nullptr means no window is made, so a Pad that asks for one gets nothing back and
    // nothing appears on screen.
    BrowserWindow *OpenMultiWindow() override
    {
        calls.append(QStringLiteral("OpenMultiWindow"));
        return nullptr;
    }
    BrowserWindow *OpenClassicWindow() override
    {
        calls.append(QStringLiteral("OpenClassicWindow"));
        return nullptr;
    }
    BrowserWindow *OpenPrivateWindow(WindowKind, const QString &address) override
    {
        calls.append(QStringLiteral("OpenPrivateWindow ") + address);
        return nullptr;
    }
    void OpenAddressInNewMulti(const QString &address) override
    {
        calls.append(QStringLiteral("OpenAddressInNewMulti ") + address);
    }
    void OpenAddressInNewClassic(const QString &address) override
    {
        calls.append(QStringLiteral("OpenAddressInNewClassic ") + address);
    }
    void OpenAddressInActiveMulti(const QString &address) override
    {
        calls.append(QStringLiteral("OpenAddressInActiveMulti ") + address);
    }
    void OpenCurrentFileIn(const BrowserWindow &, WindowKind) override
    {
        calls.append(QStringLiteral("OpenCurrentFileIn"));
    }
    void OpenDownload(const QString &address, WindowKind, bool) override
    {
        calls.append(QStringLiteral("OpenDownload ") + address);
    }
    BrowserWindow *OpenWindowForPage(WindowKind, bool) override
    {
        calls.append(QStringLiteral("OpenWindowForPage"));
        return nullptr;
    }
    void OpenIncomingDownload(const QString &address, const QString &, WindowKind,
                              const TransferHandOver &, bool) override
    {
        calls.append(QStringLiteral("OpenIncomingDownload ") + address);
    }
    void ShowAbout() override { calls.append(QStringLiteral("ShowAbout")); }
    void ShowHistory() override { calls.append(QStringLiteral("ShowHistory")); }
    PadWindow *OpenPad(const QString &text, const QString &fileName) override
    {
        // Text and file name are joined with | so one entry shows both what the Pad hands over and
        // the name it hands over with it.
        calls.append(QStringLiteral("OpenPad ") + text + u'|' + fileName);
        return nullptr;
    }
    void ShowAntiSiteOptions() override { calls.append(QStringLiteral("ShowAntiSiteOptions")); }
    void ShowDownloadExtensions() override
    {
        calls.append(QStringLiteral("ShowDownloadExtensions"));
    }
    void ShowPicksDialog() override { calls.append(QStringLiteral("ShowPicksDialog")); }
    void ShowOptions() override { calls.append(QStringLiteral("ShowOptions")); }
    void SetPicksChanged() override { calls.append(QStringLiteral("SetPicksChanged")); }
};

// Pads opened as the frame opens them, among other counted windows (three in all).
struct PadFixture
{
    // Starting at three counted windows acts as if two others were open beside this Pad. A single
    // close drops the count to two without the Pad being the last window.
    PadFixture() { lifetime.setOpenWindowCount(3); }
    // A QPointer turns null when its Pad was already deleted by its own close, and deleting null
    // does nothing, so only surviving windows are deleted. This body runs before the members are
    // destroyed, so the services still exist while the windows go.
    ~PadFixture()
    {
        for (const QPointer<PadWindow> &pad : pads)
            delete pad;
    }

    // Builds the window as the frame does: handed the services, given its text and name, then
    // shown. setDocumentCountsAChange shows that non-empty text handed in here counts as a change.
    PadWindow *openPad(const QString &text = {}, const QString &fileName = {})
    {
        auto *pad = new PadWindow(services);
        pad->setDocument(text, fileName);
        pad->show();
        pads.append(pad);
        return pad;
    }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // Turns the <dir> placeholder in an expected row into this fixture's temporary folder, so the
    // data tables need no real path.
    QString withDir(QString text) const
    {
        return text.replace(QStringLiteral("<dir>"), dir.path());
    }
    // What was asked, one "kind|title|text" each, the folder written as <dir>.
    QStringList asked() const
    {
        QStringList list;
        // Writing the folder as <dir> makes the expected lists independent of where QTemporaryDir
        // puts the folder.
        for (const ScriptedQuestions::Asked &question : questions.asked())
            list.append(
                QStringList{question.kind, question.title, question.text}.join(u'|').replace(
                    dir.path(), QStringLiteral("<dir>")));
        return list;
    }

    // Members are built in declaration order. dir comes first because settings take its path, and
    // services comes last because it is built from the five members before it.
    QTemporaryDir dir;
    ScriptedQuestions questions;
    ProgramLifetime lifetime;
    ProgramSettings settings{dir.path()};
    ScriptedViewFactory views;
    RecordingOpener opener;
    BrowserServices services{settings, lifetime, questions, views, opener};
    // QPointer rather than a raw pointer, because a Pad may be deleted by its own close before the
    // fixture ends.
    QList<QPointer<PadWindow>> pads;
};

// Text typed into the Pad as a person types it: to its window, the text box focused.
void typeIn(PadWindow *pad, const QString &text)
{
    // Key events go to the Pad's window, so it must be active and its text box focused for the
    // typed text to land there; a window that is already active is left as it is.
    if (!pad->isActiveWindow())
        TopLevelInput::showActive(pad);
    TopLevelInput::focus(pad->textBox());
    TopLevelInput::type(pad, text);
}

void processDeletes()
{
    // Delivers pending deferred deletes now, so a Pad whose close scheduled its deletion is gone
    // and its QPointer reads null before the checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void select(PadWindow *pad, int start, int length)
{
    // The anchor goes at start and the position at start + length, both counted in editor
    // characters where a line end is one character; a length of 0 leaves a plain caret at start.
    QTextCursor cursor = pad->textBox()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    pad->textBox()->setTextCursor(cursor);
}

QString panel(PadWindow *pad, int number)
{
    // Status panels are the labels named Panel1 to Panel4. As the tests read them, 1 holds the
    // document name, 2 and 3 the lock keys and 4 the insert mode.
    return pad->findChild<QLabel *>(QStringLiteral("Panel%1").arg(number))->text();
}

void trigger(PadWindow *pad, const char *item)
{
    // Items are found by object name through PadWindow::menuItem. Triggering the action runs the
    // command just as a menu click would, its questions and dialogs included.
    QAction *action = pad->menuItem(QLatin1String(item));
    QVERIFY2(action, item);
    action->trigger();
}

// Undo and Redo as "U-", "-R", "UR" or "--".
QString undoState(PadWindow *pad)
{
    // Reads only the enabled state of the two menu items, not whether an Undo would change
    // anything.
    return QString(pad->menuItem(QStringLiteral("mnuUndo"))->isEnabled() ? u'U' : u'-') +
           (pad->menuItem(QStringLiteral("mnuRedo"))->isEnabled() ? u'R' : u'-');
}
} // namespace

class PadWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowAtCreation();
    void menuLayout_data();
    void menuLayout();
    void menuItems_data();
    void menuItems();
    void shownTexts_data();
    void shownTexts();
    void toolbarButtons_data();
    void toolbarButtons();
    void fileNameFollowers_data();
    void fileNameFollowers();
    void setDocumentCountsAChange_data();
    void setDocumentCountsAChange();
    void fileCommands_data();
    void fileCommands();
    void closingIsCountedOnce_data();
    void closingIsCountedOnce();
    void eachWindowHasItsOwnChangedFlag();
    void roundTripIsByteForByte_data();
    void roundTripIsByteForByte();
    void openRefusesWhatItCannotRead_data();
    void openRefusesWhatItCannotRead();
    void failedSaveKeepsTheDocument_data();
    void failedSaveKeepsTheDocument();
    void viewFileIn_data();
    void viewFileIn();
    void editingCommands_data();
    void editingCommands();
    void undoRedoSequences_data();
    void undoRedoSequences();
    void characterCountScope_data();
    void characterCountScope();
    void timeDateReplacesTheSelection();
    void commandKeysReachTheCommands();
    void insertPanel();
    void lockPanelsShowTheKeyboard();
    void printsOnAPrinter();
    void printWithoutAPrinterWarns();
};

void PadWindowTest::windowAtCreation()
{
    PadFixture f;
    PadWindow *pad = f.openPad();
    // Once the window is exposed it is laid out, so the sizes and child positions read below are
    // real.
    QVERIFY(QTest::qWaitForWindowExposed(pad));
    QCOMPARE(pad->objectName(), QStringLiteral("velmerpad"));
    QCOMPARE(pad->windowTitle(), QStringLiteral("'Untitled Document' - Velmer Pad"));
    // The window is 6975 × 4455 twips, turned into pixels at the window's own logical DPI, so the
    // check holds at any screen scale.
    QCOMPARE(pad->size(), QSize(Twips::toPixels(6975, pad->logicalDpiX()),
                                Twips::toPixels(4455, pad->logicalDpiY())));
    QStringList menus;
    for (const QAction *menu : pad->menuBar()->actions())
        menus.append(menu->text());
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Tools"}));

    PadTextBox *text = pad->textBox();
    QCOMPARE(text->objectName(), QStringLiteral("Text1"));
    QVERIFY(text->toPlainText().isEmpty());
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(pad->findChild<QToolBar *>(QStringLiteral("Toolbar1")));
    QCOMPARE(pad->statusBar()->objectName(), QStringLiteral("stbr"));
    // Panel 1 shows the untitled name, the two lock panels start empty, and panel 4 starts at INS
    // for insert mode.
    QCOMPARE((QStringList{panel(pad, 1), panel(pad, 2), panel(pad, 3), panel(pad, 4)}),
             (QStringList{"Untitled Document", "", "", "INS"}));

    // The text box stands 480 twips under the menu bar, 40 twips short of the right edge,
    // above the status bar; it follows the window's size.
    const int dpiY = pad->logicalDpiY();
    // Checked at the size the window was created with and again after a resize, so the box must
    // follow the window rather than be placed only once.
    for (const QSize size : {pad->size(), QSize(700, 500)}) {
        pad->resize(size);
        const QRect box(text->mapTo(pad, QPoint(0, 0)), text->size());
        QCOMPARE(box.topLeft(),
                 QPoint(0, pad->menuBar()->height() + Twips::toPixels(PadLayout::TextTop, dpiY)));
        // The width and the margin are each rounded from twips to pixels, so they may differ by
        // one pixel; hence the tolerance of 1.
        QVERIFY(qAbs(pad->width() - box.width() -
                     Twips::toPixels(PadLayout::RightMargin, pad->logicalDpiX())) <= 1);
        QVERIFY(box.bottom() < pad->statusBar()->y());
        // The gap above the status bar may be no larger than the least bottom margin in pixels, or
        // 2 pixels where that margin rounds to less.
        QVERIFY(pad->statusBar()->y() - box.bottom() <=
                qMax(Twips::toPixels(PadLayout::LeastBottomMargin, dpiY), 2));
    }
}

void PadWindowTest::menuLayout_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items"); // object names, "-" for a separator
    QTest::newRow("File") << "mnuFile"
                          << QStringList{"mnuViewFile", "-",       "mnuNew",    "mnuOpen",
                                         "-",           "mnuSave", "mnuSaveAs", "-",
                                         "mnuPrint",    "-",       "mnuExit"};
    QTest::newRow("View file in") << "mnuViewFile"
                                  << QStringList{"multithinog", "singlethoing", "-", "mnuVelPad"};
    QTest::newRow("Edit") << "mnuEdit"
                          << QStringList{"mnuUndo",      "mnuRedo",    "-",         "mnuCut",
                                         "mnuCopy",      "mnuPaste",   "mnuDelete", "-",
                                         "mnuSelectAll", "mnuTimeDate"};
    QTest::newRow("Tools") << "mnuSpecial" << QStringList{"mnureverse",   "-",
                                                          "mnuCharCount", "-",
                                                          "mnusendtotop", "mnusendtobottom"};
}

void PadWindowTest::menuLayout()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    PadFixture f;
    PadWindow *pad = f.openPad();
    // Menus are found by object name, so Tools is found as mnuSpecial, and the View file in
    // submenu as mnuViewFile, which is also an entry in File.
    const QMenu *found = pad->findChild<QMenu *>(menu);
    QVERIFY(found);
    QStringList names;
    for (const QAction *action : found->actions())
        names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(names, items);
}

void PadWindowTest::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    // View file in starts disabled because a new Pad has no file name; fileNameFollowers shows it
    // turning on once the document has a name.
    QTest::newRow("View file in, off while untitled") << "mnuViewFile"
                                                      << "&View file in"
                                                      << "" << false;
    QTest::newRow("Multi Style Window") << "multithinog"
                                        << "&Multi Style Window"
                                        << "" << true;
    QTest::newRow("Classic Style Window") << "singlethoing"
                                          << "&Classic Style Window"
                                          << "" << true;
    QTest::newRow("Velmer Pad") << "mnuVelPad"
                                << "V&elmer Pad"
                                << "" << true;
    QTest::newRow("New") << "mnuNew"
                         << "&New"
                         << "Ctrl+N" << true;
    QTest::newRow("Open") << "mnuOpen"
                          << "&Open"
                          << "Ctrl+O" << true;
    QTest::newRow("Save") << "mnuSave"
                          << "&Save"
                          << "Ctrl+S" << true;
    // Save as takes Ctrl+A; commandKeysReachTheCommands checks that this key runs Save as rather
    // than the text box's Select All.
    QTest::newRow("Save as") << "mnuSaveAs"
                             << "&Save as..."
                             << "Ctrl+A" << true;
    QTest::newRow("Print") << "mnuPrint"
                           << "&Print"
                           << "Ctrl+P" << true;
    // Exit is the only item whose caption has no accelerator letter.
    QTest::newRow("Exit") << "mnuExit"
                          << "Exit"
                          << "Ctrl+Q" << true;
    QTest::newRow("Undo, off at first") << "mnuUndo"
                                        << "&Undo"
                                        << "Ctrl+Z" << false;
    QTest::newRow("Redo, off at first") << "mnuRedo"
                                        << "&Redo"
                                        << "Ctrl+Y" << false;
    QTest::newRow("Cut") << "mnuCut"
                         << "&Cut"
                         << "Ctrl+X" << true;
    QTest::newRow("Copy") << "mnuCopy"
                          << "&Copy"
                          << "Ctrl+C" << true;
    QTest::newRow("Paste") << "mnuPaste"
                           << "&Paste"
                           << "Ctrl+V" << true;
    QTest::newRow("Delete") << "mnuDelete"
                            << "&Delete"
                            << "Ctrl+D" << true;
    QTest::newRow("Select All") << "mnuSelectAll"
                                << "&Select All"
                                << "" << true;
    QTest::newRow("Time/Date") << "mnuTimeDate"
                               << "Time/D&ate"
                               << "" << true;
    QTest::newRow("Reverse") << "mnureverse"
                             << "&Reverse"
                             << "Ctrl+R" << true;
    QTest::newRow("Character Count") << "mnuCharCount"
                                     << "&Character Count"
                                     << "" << true;
    QTest::newRow("Send to top") << "mnusendtotop"
                                 << "Send to &top"
                                 << "" << true;
    QTest::newRow("Send to bottom") << "mnusendtobottom"
                                    << "Send to &bottom"
                                    << "" << true;
}

void PadWindowTest::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    PadFixture f;
    PadWindow *pad = f.openPad();
    const QAction *action = pad->menuItem(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    // PortableText gives the same "Ctrl+N" form on every platform, and an item with no shortcut
    // compares as an empty string.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
}

void PadWindowTest::shownTexts_data()
{
    // Each menu's entries in order: "caption", "caption<TAB>shortcut", or "-" for a line.
    QTest::addColumn<QString>("source"); // a menu's object name, "menu bar" or "Open refused"
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("menu bar") << "menu bar" << QStringList{"&File", "&Edit", "&Tools"};
    QTest::newRow("File") << "mnuFile"
                          << QStringList{"&View file in",
                                         "-",
                                         "&New\tCtrl+N",
                                         "&Open\tCtrl+O",
                                         "-",
                                         "&Save\tCtrl+S",
                                         "&Save as...\tCtrl+A",
                                         "-",
                                         "&Print\tCtrl+P",
                                         "-",
                                         "Exit\tCtrl+Q"};
    QTest::newRow("File, View file in")
        << "mnuViewFile"
        << QStringList{"&Multi Style Window", "&Classic Style Window", "-", "V&elmer Pad"};
    QTest::newRow("Edit")
        << "mnuEdit"
        << QStringList{"&Undo\tCtrl+Z",  "&Redo\tCtrl+Y",   "-", "&Cut\tCtrl+X", "&Copy\tCtrl+C",
                       "&Paste\tCtrl+V", "&Delete\tCtrl+D", "-", "&Select All",  "Time/D&ate"};
    QTest::newRow("Tools") << "mnuSpecial" << QStringList{"&Reverse\tCtrl+R", "-",
                                                          "&Character Count", "-",
                                                          "Send to &top",     "Send to &bottom"};
    // Title, then text, of the warning an Open that cannot read its file shows.
    QTest::newRow("Open of a file that cannot be opened")
        << "Open refused" << QStringList{"Cannot Open", "File too large"};
}

void PadWindowTest::shownTexts()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);
    PadFixture f;
    PadWindow *pad = f.openPad();
    QStringList shown;
    // A folder chosen in the Open dialog cannot be read as a file. The warning that follows is the
    // last question recorded, and its title and text are what this row compares.
    if (source == QLatin1String("Open refused")) {
        QVERIFY(QDir().mkpath(f.path(QStringLiteral("folder"))));
        f.questions.answerFile(f.path(QStringLiteral("folder")));
        trigger(pad, "mnuOpen");
        shown = QStringList{f.questions.last().title, f.questions.last().text};
    } else {
        const QWidget *menu = source == QLatin1String("menu bar")
                                  ? static_cast<QWidget *>(pad->menuBar())
                                  : pad->findChild<QMenu *>(source);
        QVERIFY(menu);
        // A tab and the portable shortcut are added only when the action has a shortcut, which
        // gives the row's caption, tab, shortcut form.
        for (const QAction *action : menu->actions()) {
            QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
            if (!action->shortcut().isEmpty())
                text += u'\t' + action->shortcut().toString(QKeySequence::PortableText);
            shown.append(text);
        }
    }
    QCOMPARE(shown, texts);
}

void PadWindowTest::toolbarButtons_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("position"); // among the toolbar's items, the separator included
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    // Each starts with "abc" (a change), "a" selected and "X" on the clipboard; every
    // question is answered No or Cancel.
    QTest::newRow("new") << "new" << 0 << "New"
                         << QStringList{"message|Save Changes?|Save changes to 'Untitled "
                                        "Document'?"}
                         << ""
                         << "X";
    // Open asks about the unsaved change first and then shows its dialog; no file is chosen there,
    // so "abc" stays.
    QTest::newRow("open") << "open" << 1 << "Open"
                          << QStringList{"message|Save Changes?|Save changes to 'Untitled "
                                         "Document'?",
                                         "openFile|Open|"}
                          << "abc"
                          << "X";
    // The untitled document has no path, so Save goes straight to the Save As dialog without
    // asking about changes; no file is chosen, so the text stays.
    QTest::newRow("save") << "save" << 2 << "Save" << QStringList{"saveFile|Save As|"} << "abc"
                          << "X";
    // Cutting the selected "a" leaves "bc" and puts "a" on the clipboard in place of X.
    QTest::newRow("cut") << "cut" << 4 << "Cut" << QStringList{} << "bc"
                         << "a";
    QTest::newRow("copy, without a tooltip") << "copy" << 5 << "" << QStringList{} << "abc"
                                             << "a";
    // Paste replaces the selected "a" with the clipboard's X and leaves the clipboard as it was.
    QTest::newRow("paste") << "paste" << 6 << "Paste" << QStringList{} << "Xbc"
                           << "X";
}

void PadWindowTest::toolbarButtons()
{
    QFETCH(QString, key);
    QFETCH(int, position);
    QFETCH(QString, tooltip);
    QFETCH(QStringList, asked);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    PadFixture f;
    PadWindow *pad = f.openPad(QStringLiteral("abc"));
    select(pad, 0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    auto *toolbar = pad->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    // There are seven actions: New, Open and Save, a separator at index 3, then Cut, Copy and
    // Paste. That is why the rows skip position 3.
    QCOMPARE(toolbar->actions().size(), 7);
    QVERIFY(toolbar->actions().at(3)->isSeparator());
    QAction *action = toolbar->actions().at(position);
    QCOMPARE(action->objectName(), key);
    // The tooltip belongs to the button widget made for the action; the copy button has none.
    QCOMPARE(toolbar->widgetForAction(action)->toolTip(), tooltip);
    QVERIFY(!action->icon().isNull());

    // Clicking needs the window shown and active. Results are then read from the question log, the
    // text box and the clipboard.
    TopLevelInput::showActive(pad);
    TopLevelInput::click(toolbar->widgetForAction(action));
    QCOMPARE(f.asked(), asked);
    QCOMPARE(pad->textBox()->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void PadWindowTest::fileNameFollowers_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("untitled") << ""
                              << "Untitled Document";
    QTest::newRow("handed a name") << "named"
                                   << "<dir>/doc.txt";
    QTest::newRow("saved under a name") << "save"
                                        << "<dir>/new.txt";
    // New drops the file name, so the title and panel show the untitled name again.
    QTest::newRow("named, then New") << "named,new"
                                     << "Untitled Document";
    // With no file chosen in the Open dialog, the name the document had before is shown again.
    QTest::newRow("named, Open cancelled: the name is back") << "named,open"
                                                             << "<dir>/doc.txt";
}

void PadWindowTest::fileNameFollowers()
{
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    PadFixture f;
    shown = f.withDir(shown);
    PadWindow *pad = f.openPad();
    // Steps come from a comma-separated list and run in order; SkipEmptyParts makes the empty
    // "untitled" row run no step at all.
    for (const QString &step : steps.split(u',', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("named")) {
            // Passing empty text names the document without giving it any content.
            pad->setDocument({}, f.path(QStringLiteral("doc.txt")));
        } else if (step == QLatin1String("save")) {
            f.questions.answerFile(f.path(QStringLiteral("new.txt")));
            trigger(pad, "mnuSave");
        } else if (step == QLatin1String("new")) {
            trigger(pad, "mnuNew");
        } else if (step == QLatin1String("open")) {
            // No file answer is queued for this step, so the Open dialog chooses nothing.
            trigger(pad, "mnuOpen");
        }
    }
    // The title, panel 1 and the View file in item all follow the same name, whichever step set
    // it.
    QCOMPARE(pad->windowTitle(), QStringLiteral("'") + shown + QStringLiteral("' - Velmer Pad"));
    QCOMPARE(panel(pad, 1), shown);
    QCOMPARE(pad->menuItem(QStringLiteral("mnuViewFile"))->isEnabled(),
             shown != QLatin1String("Untitled Document"));
}

void PadWindowTest::setDocumentCountsAChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");
    QTest::newRow("a text is a change") << "page source" << true;
    QTest::newRow("an empty text is not") << "" << false;
}

void PadWindowTest::setDocumentCountsAChange()
{
    QFETCH(QString, text);
    QFETCH(bool, changed);
    PadFixture f;
    PadWindow *pad = f.openPad(text);
    // Text handed in counts as a change, so the close that follows asks the save question once;
    // empty text is no change and closes without asking.
    QCOMPARE(pad->document().isChanged(), changed);
    pad->close();
    // No answer is queued here; only the number of questions asked is compared.
    QCOMPARE(f.asked().size(), changed ? 1 : 0);
}

void PadWindowTest::fileCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("named");        // the document is <dir>/doc.txt
    QTest::addColumn<bool>("changed");      // else it was saved, or is empty and untitled
    QTest::addColumn<int>("answer");        // to the save question; -1: not scripted
    QTest::addColumn<QStringList>("files"); // dialog answers in <dir>, "" cancels
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("written"); // "name=content"

    // Answers are held as ints in the table, with -1 for none, and turned back into
    // Questions::Answer when queued.
    const int yes = int(Questions::Answer::Yes), no = int(Questions::Answer::No),
              cancel = int(Questions::Answer::Cancel);
    const QString untitledQuestion =
        QStringLiteral("message|Save Changes?|Save changes to 'Untitled Document'?");
    const QString namedQuestion =
        QStringLiteral("message|Save Changes?|Save changes to '<dir>/doc.txt'?");
    // New and Open name the document in their question, while Exit and the close box ask about the
    // current file instead.
    const QString currentQuestion =
        QStringLiteral("message|Save Changes?|Save changes to current file?");
    const QString saveDialog = QStringLiteral("saveFile|Save As|");
    const QString openDialog = QStringLiteral("openFile|Open|");
    // Once the document has a name, or was just saved into the folder, the Open dialog starts in
    // <dir>. Untitled and unsaved, it starts with no folder.
    const QString openInDir = QStringLiteral("openFile|Open|<dir>");

    // A saved document is emptied at once; doc.txt keeps what the earlier Save wrote into it.
    QTest::newRow("New, saved: emptied without a question")
        << "new" << true << false << -1 << QStringList{} << QStringList{} << true << ""
        << "" << QStringList{"doc.txt=text"};
    QTest::newRow("New, Cancel: nothing changes")
        << "new" << false << true << cancel << QStringList{} << QStringList{untitledQuestion}
        << true << "text"
        << "" << QStringList{};
    QTest::newRow("New, No: emptied unsaved") << "new" << false << true << no << QStringList{}
                                              << QStringList{untitledQuestion} << true << ""
                                              << "" << QStringList{};
    // Yes followed by a cancelled Save As still empties the untitled document, and nothing is
    // written.
    QTest::newRow("New, untitled, Yes, dialog cancelled: emptied unsaved")
        << "new" << false << true << yes << QStringList{""}
        << QStringList{untitledQuestion, saveDialog} << true << ""
        << "" << QStringList{};
    QTest::newRow("New, untitled, Yes, a name: saved, then emptied")
        << "new" << false << true << yes << QStringList{"new.txt"}
        << QStringList{untitledQuestion, saveDialog} << true << ""
        << "" << QStringList{"new.txt=text"};
    QTest::newRow("New, named, Yes: written to its file")
        << "new" << true << true << yes << QStringList{} << QStringList{namedQuestion} << true << ""
        << "" << QStringList{"doc.txt=text"};
    QTest::newRow("Open, Cancel: nothing changes")
        << "open" << false << true << cancel << QStringList{} << QStringList{untitledQuestion}
        << true << "text"
        << "" << QStringList{};
    // The dialog is cancelled, so doc.txt stays the name and "text" the content.
    QTest::newRow("Open, dialog cancelled: the name is back")
        << "open" << true << false << -1 << QStringList{""} << QStringList{openInDir} << true
        << "text"
        << "doc.txt" << QStringList{"doc.txt=text"};
    // A missing file is not refused: the name moves to missing.txt, while the text stays "text"
    // and doc.txt keeps its content.
    QTest::newRow("Open, a missing file: the name is taken, the text kept")
        << "open" << true << false << -1 << QStringList{"missing.txt"} << QStringList{openInDir}
        << true << "text"
        << "missing.txt" << QStringList{"doc.txt=text"};
    // On disk, other.txt holds "other\r\n", which the editor shows as "other\n".
    QTest::newRow("Open, No: the file is read")
        << "open" << false << true << no << QStringList{"other.txt"}
        << QStringList{untitledQuestion, openDialog} << true << "other\n"
        << "other.txt" << QStringList{};
    // Yes saves the untitled text to new.txt first, and so the Open dialog that follows starts in
    // <dir>.
    QTest::newRow("Open, untitled, Yes: saved, then the file is read")
        << "open" << false << true << yes << QStringList{"new.txt", "other.txt"}
        << QStringList{untitledQuestion, saveDialog, openInDir} << true << "other\n"
        << "other.txt" << QStringList{"new.txt=text"};
    QTest::newRow("Save, untitled, dialog cancelled: nothing written")
        << "save" << false << true << -1 << QStringList{""} << QStringList{saveDialog} << true
        << "text"
        << "" << QStringList{};
    // The Save As dialog is offered the current path. Cancelling it still writes the text to the
    // current name, doc.txt.
    QTest::newRow("Save as, named, dialog cancelled: written to its file")
        << "saveAs" << true << true << -1 << QStringList{""}
        << QStringList{"saveFile|Save As|<dir>/doc.txt"} << true << "text"
        << "doc.txt" << QStringList{"doc.txt=text"};
    QTest::newRow("Save as, a new name")
        << "saveAs" << true << true << -1 << QStringList{"new.txt"}
        << QStringList{"saveFile|Save As|<dir>/doc.txt"} << true << "text"
        << "new.txt" << QStringList{"new.txt=text"};
    QTest::newRow("Exit, saved: closes without a question")
        << "exit" << true << false << -1 << QStringList{} << QStringList{} << false << ""
        << "" << QStringList{"doc.txt=text"};
    QTest::newRow("Exit, No: closes unsaved") << "exit" << true << true << no << QStringList{}
                                              << QStringList{currentQuestion} << false << ""
                                              << "" << QStringList{};
    // Cancel keeps the window with its text and name, and the count stays at 3.
    QTest::newRow("Exit, Cancel: stays") << "exit" << true << true << cancel << QStringList{}
                                         << QStringList{currentQuestion} << true << "text"
                                         << "doc.txt" << QStringList{};
    // Exit with a cancelled Save As stays open, while the close box in the same case closes
    // unsaved, as the rows below show.
    QTest::newRow("Exit, untitled, Yes, dialog cancelled: stays")
        << "exit" << false << true << yes << QStringList{""}
        << QStringList{currentQuestion, saveDialog} << true << "text"
        << "" << QStringList{};
    QTest::newRow("Exit, named, Yes: saved, closes")
        << "exit" << true << true << yes << QStringList{} << QStringList{currentQuestion} << false
        << ""
        << "" << QStringList{"doc.txt=text"};
    QTest::newRow("close box, Cancel: stays") << "close" << false << true << cancel << QStringList{}
                                              << QStringList{currentQuestion} << true << "text"
                                              << "" << QStringList{};
    QTest::newRow("close box, untitled, Yes, dialog cancelled: closes unsaved")
        << "close" << false << true << yes << QStringList{""}
        << QStringList{currentQuestion, saveDialog} << false << ""
        << "" << QStringList{};
    QTest::newRow("close box, untitled, Yes, a name: saved, closes")
        << "close" << false << true << yes << QStringList{"new.txt"}
        << QStringList{currentQuestion, saveDialog} << false << ""
        << "" << QStringList{"new.txt=text"};
    QTest::newRow("close box, saved: no question")
        << "close" << true << false << -1 << QStringList{} << QStringList{} << false << ""
        << "" << QStringList{"doc.txt=text"};
}

void PadWindowTest::fileCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, named);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QStringList, files);
    QFETCH(QStringList, asked);
    QFETCH(bool, open);
    QFETCH(QString, text);
    QFETCH(QString, fileName);
    QFETCH(QStringList, written);

    PadFixture f;
    // other.txt exists in every row, with CR LF, for the Open rows to read.
    TestFiles::write(f.dir.path(), QStringLiteral("other.txt"), "other\r\n");
    // A named but unchanged document still starts with "text", so the Save below has content to
    // write before it counts as saved.
    QPointer<PadWindow> pad = f.openPad(changed || named ? QStringLiteral("text") : QString(),
                                        named ? f.path(QStringLiteral("doc.txt")) : QString());
    // Saving first leaves a named document unchanged with doc.txt on disk, and clearing the log
    // drops that Save's entries so only the command's questions are compared.
    if (named && !changed) {
        trigger(pad, "mnuSave");
        f.questions.clear();
    }
    // A value of -1 queues no message answer, for rows that must not ask the save question.
    if (answer >= 0)
        f.questions.answerMessage(Questions::Answer(answer));
    // Each file answer is queued as a full path in the temporary folder, and an empty entry as a
    // null QString.
    for (const QString &file : files)
        f.questions.answerFile(file.isEmpty() ? QString() : f.path(file));

    if (command == QLatin1String("new"))
        trigger(pad, "mnuNew");
    else if (command == QLatin1String("open"))
        trigger(pad, "mnuOpen");
    else if (command == QLatin1String("save"))
        trigger(pad, "mnuSave");
    else if (command == QLatin1String("saveAs"))
        trigger(pad, "mnuSaveAs");
    else if (command == QLatin1String("exit"))
        trigger(pad, "mnuExit");
    else
        pad->close();
    // The close box and Exit may delete the window; pending deletions are carried out before the
    // QPointer is checked.
    processDeletes();

    QCOMPARE(f.asked(), asked);
    // Every save question must offer Yes, No and Cancel with the Question icon.
    for (const ScriptedQuestions::Asked &question : f.questions.asked()) {
        if (question.kind == QLatin1String("message")) {
            QCOMPARE(question.icon, Questions::Icon::Question);
            QCOMPARE(question.buttons, Questions::Buttons::YesNoCancel);
        }
    }
    // A closed Pad is deleted and lowers the count from 3 to 2; a Pad that stays open leaves it at
    // 3.
    QCOMPARE(!pad.isNull(), open);
    QCOMPARE(f.lifetime.OpenWindowCount(), open ? 3 : 2);
    if (open) {
        QCOMPARE(pad->textBox()->text(), text);
        QCOMPARE(pad->document().fileName(), fileName.isEmpty() ? QString() : f.path(fileName));
    }
    // Both possible targets are checked. A name listed in written must hold exactly that content
    // as bytes, and any other must not exist, so a stray write fails the row.
    for (const QString &name : {QStringLiteral("doc.txt"), QStringLiteral("new.txt")}) {
        QString content;
        for (const QString &entry : written) {
            if (entry.startsWith(name + u'='))
                content = entry.mid(name.size() + 1);
        }
        if (content.isEmpty())
            QVERIFY2(!QFile::exists(f.path(name)), qPrintable(name));
        else
            QCOMPARE(TestFiles::read(f.path(name)), content.toUtf8());
    }
}

void PadWindowTest::closingIsCountedOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changed"); // untitled; Yes to the question, Save dialog cancelled
    QTest::addColumn<int>("countBefore");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<bool>("ending");
    // A close-box close with Save cancelled still closes and is counted. On the last window, the
    // count stays at 1 and the program is marked as ending.
    QTest::newRow("close box, Save cancelled, others open: closes, counted")
        << "close" << true << 3 << false << 2 << false;
    QTest::newRow("close box, Save cancelled, last window: the program ends")
        << "close" << true << 1 << false << 1 << true;
    // Exit with Save cancelled keeps the window, leaves the count alone and ends nothing, even on
    // the last window.
    QTest::newRow("Exit, Save cancelled, others open: stays, not counted")
        << "exit" << true << 3 << true << 3 << false;
    QTest::newRow("Exit, Save cancelled, last window: stays, not counted")
        << "exit" << true << 1 << true << 1 << false;
    QTest::newRow("Exit, unchanged, others open: counted once")
        << "exit" << false << 3 << false << 2 << false;
    QTest::newRow("Exit, unchanged, last window: the program ends")
        << "exit" << false << 1 << false << 1 << true;
    QTest::newRow("close box, unchanged, two windows: counted once")
        << "close" << false << 2 << false << 1 << false;
    QTest::newRow("close box, unchanged, last window: the program ends")
        << "close" << false << 1 << false << 1 << true;
}

void PadWindowTest::closingIsCountedOnce()
{
    QFETCH(QString, how);
    QFETCH(bool, changed);
    QFETCH(int, countBefore);
    QFETCH(bool, open);
    QFETCH(int, countAfter);
    QFETCH(bool, ending);
    PadFixture f;
    f.lifetime.setOpenWindowCount(countBefore);
    QPointer<PadWindow> pad = f.openPad(changed ? QStringLiteral("text") : QString());
    // A Yes and a cancelled dialog are queued for every row; an unchanged document asks nothing
    // and leaves them unused.
    f.questions.answerMessage(Questions::Answer::Yes);
    f.questions.answerFile({});
    if (how == QLatin1String("exit"))
        trigger(pad, "mnuExit");
    else
        pad->close();
    processDeletes();
    QCOMPARE(!pad.isNull(), open);
    QCOMPARE(f.lifetime.OpenWindowCount(), countAfter);
    QCOMPARE(f.lifetime.isEnding(), ending);
    // A changed document records exactly two entries, the save question and the Save As dialog.
    QCOMPARE(f.asked().size(), changed ? 2 : 0);
}

void PadWindowTest::eachWindowHasItsOwnChangedFlag()
{
    PadFixture f;
    QPointer<PadWindow> first = f.openPad();
    // The second Pad is named but empty, so it starts unchanged and its Save writes without any
    // dialog.
    QPointer<PadWindow> second = f.openPad({}, f.path(QStringLiteral("second.txt")));
    typeIn(first, QStringLiteral("typed"));
    QVERIFY(first->document().isChanged());
    QVERIFY(!second->document().isChanged());

    typeIn(second, QStringLiteral("more"));
    // Saving one window clears only its own changed flag; the other's stays set.
    trigger(second, "mnuSave");
    QVERIFY(!second->document().isChanged());
    QVERIFY(first->document().isChanged());

    // The saved window closes without a question; the other still asks.
    QVERIFY(second->close());
    QVERIFY(f.asked().isEmpty());
    f.questions.answerMessage(Questions::Answer::Cancel);
    // Cancel makes close() return false, and the window keeps its typed text.
    QVERIFY(!first->close());
    QCOMPARE(f.asked(), QStringList{"message|Save Changes?|Save changes to current file?"});
    QCOMPARE(first->textBox()->text(), QStringLiteral("typed"));
}

void PadWindowTest::roundTripIsByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed"); // at the end; "\n" is Enter, "\b" Backspace
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << "" << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("LF") << QByteArray("one\ntwo\n") << "" << QByteArray("one\ntwo\n");
    QTest::newRow("CR") << QByteArray("one\rtwo\r") << "" << QByteArray("one\rtwo\r");
    QTest::newRow("no final line end")
        << QByteArray("one\r\ntwo") << "" << QByteArray("one\r\ntwo");
    QTest::newRow("empty file") << QByteArray() << "" << QByteArray();
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n") << "" << QByteArray("\r\n\r\n");
    QTest::newRow("UTF-8, a tab and a no-break space")
        << QByteArray("caf\xc3\xa9\t\xc2\xa0x\r\n") << ""
        << QByteArray("caf\xc3\xa9\t\xc2\xa0x\r\n");
    // Bytes that are not valid UTF-8 must come back exactly as they were, not replaced or
    // re-encoded.
    QTest::newRow("Latin-1, not valid in the local encoding")
        << QByteArray("caf\xe9 na\xefve\r\n\xff") << "" << QByteArray("caf\xe9 na\xefve\r\n\xff");
    // An unedited document keeps each of its line ends as read, not just the first style found.
    QTest::newRow("mixed line ends")
        << QByteArray("a\nb\r\nc\rd\r\n") << "" << QByteArray("a\nb\r\nc\rd\r\n");
    // LF followed by CR is two line ends rather than one pair, and must not merge.
    QTest::newRow("a line end inside a line end pair: LF CR")
        << QByteArray("a\n\rb") << "" << QByteArray("a\n\rb");
    // A Unicode paragraph separator inside a line must survive and not be turned into a line end.
    QTest::newRow("a paragraph separator") << QByteArray("a\xe2\x80\xa9"
                                                         "b\n")
                                           << ""
                                           << QByteArray("a\xe2\x80\xa9"
                                                         "b\n");
    // Typing x and deleting it again leaves the text as it was opened, so the mixed line ends are
    // still written as read.
    QTest::newRow("mixed line ends, typed and taken back")
        << QByteArray("a\nb\r\n") << "x\b" << QByteArray("a\nb\r\n");
    QTest::newRow("CR LF, a line typed") << QByteArray("one\r\ntwo\r\n") << "x\n"
                                         << QByteArray("one\r\ntwo\r\nx\r\n");
    QTest::newRow("LF, a line typed") << QByteArray("one\n") << "x\n" << QByteArray("one\nx\n");
    QTest::newRow("CR, a line typed") << QByteArray("one\r") << "x\n" << QByteArray("one\rx\r");
    // A real edit writes every line end in the first style found, LF here, so the CR LF after b
    // becomes LF.
    QTest::newRow("mixed line ends, a line typed: the first style for all")
        << QByteArray("a\nb\r\n") << "x\n"
        << QByteArray("a\nb\nx\n");
    // With no line end to copy, the new one is the platform's; this row expects LF.
    QTest::newRow("no line end, a line typed: the platform's") << QByteArray("one") << "x\n"
                                                               << QByteArray("onex\n");
}

void PadWindowTest::roundTripIsByteForByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    PadFixture f;
    // TestFiles::write returns the path it wrote, and the Open dialog answer uses that path.
    const QString path = TestFiles::write(f.dir.path(), QStringLiteral("doc.txt"), bytes);
    PadWindow *pad = f.openPad();
    f.questions.answerFile(path);
    trigger(pad, "mnuOpen");
    QCOMPARE(pad->document().fileName(), path);
    QVERIFY(!pad->document().isChanged());
    if (!typed.isEmpty()) {
        pad->textBox()->moveCursor(QTextCursor::End);
        // Typing nothing only activates the window and focuses the text box, and keeps the caret
        // at the end where it was just put.
        typeIn(pad, {});
        // Each character is sent on its own, so "\n" and "\b" become the Return and Backspace keys
        // rather than text.
        for (const QChar c : typed) {
            if (c == u'\n')
                TopLevelInput::key(pad, Qt::Key_Return);
            else if (c == u'\b')
                TopLevelInput::key(pad, Qt::Key_Backspace);
            else
                TopLevelInput::type(pad, QString(c));
        }
    }
    trigger(pad, "mnuSave");
    QCOMPARE(TestFiles::read(path), saved);
    QVERIFY(!pad->document().isChanged());
    // Saved again, or under another name, without an edit: the same bytes.
    trigger(pad, "mnuSave");
    QCOMPARE(TestFiles::read(path), saved);
    const QString copy = f.path(QStringLiteral("copy.txt"));
    f.questions.answerFile(copy);
    trigger(pad, "mnuSaveAs");
    QCOMPARE(TestFiles::read(copy), saved);
    QCOMPARE(f.asked().size(), 2); // the Open and Save As dialogs alone
}

void PadWindowTest::openRefusesWhatItCannotRead_data()
{
    QTest::addColumn<bool>("named"); // else untitled
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a dot-file, named document") << true << "<dir>/.htaccess";
    QTest::newRow("a dot-file, untitled document") << false << "<dir>/.htaccess";
    QTest::newRow("a folder") << true << "<dir>/folder";
    QTest::newRow("a link to nowhere") << true << "<dir>/dangling";
    // Readable by name, but every read fails, even for root.
    QTest::newRow("a file whose read fails") << true << "/proc/self/mem";
}

void PadWindowTest::openRefusesWhatItCannotRead()
{
    QFETCH(bool, named);
    QFETCH(QString, chosen);
    PadFixture f;
    chosen = f.withDir(chosen);
    // Where /proc does not exist, the row is skipped rather than failed.
    if (!QFileInfo::exists(chosen) && chosen.startsWith(QLatin1String("/proc")))
        QSKIP("No /proc here.");
    // The dot-file gets known content, so afterwards it can be checked as not overwritten.
    const QByteArray hidden("Deny from all\n");
    TestFiles::write(f.dir.path(), QStringLiteral(".htaccess"), hidden);
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("folder"))));
    // The link points into a folder that does not exist, so following it reaches no file.
    QVERIFY(QFile::link(f.path(QStringLiteral("nowhere/file.txt")),
                        f.path(QStringLiteral("dangling"))));
    const QString doc = named ? f.path(QStringLiteral("doc.txt")) : QString();
    PadWindow *pad = f.openPad(QStringLiteral("mine"), doc);
    // A named document is saved first, so it is unchanged, doc.txt exists, and the Open dialog
    // starts in <dir>.
    if (named)
        trigger(pad, "mnuSave");
    f.questions.clear();

    QStringList asked{QStringLiteral("openFile|Open|<dir>")};
    if (!named) {
        // Unsaved: No to the save question, and the Open dialog starts nowhere.
        f.questions.answerMessage(Questions::Answer::No);
        asked = QStringList{"message|Save Changes?|Save changes to 'Untitled Document'?",
                            "openFile|Open|"};
    }
    // Every row ends with the same Cannot Open warning, whatever makes the chosen file unreadable.
    asked.append(QStringLiteral("message|Cannot Open|File too large"));
    f.questions.answerFile(chosen);
    trigger(pad, "mnuOpen");
    QCOMPARE(f.asked(), asked);
    QCOMPARE(f.questions.last().icon, Questions::Icon::Warning);
    QCOMPARE(f.questions.last().buttons, Questions::Buttons::Ok);
    // The window keeps its text and its own name, and a Save never lands on the chosen path.
    QCOMPARE(pad->textBox()->text(), QStringLiteral("mine"));
    QCOMPARE(pad->document().fileName(), doc);
    QCOMPARE(pad->windowTitle(), QStringLiteral("'") + pad->document().displayName() +
                                     QStringLiteral("' - Velmer Pad"));
    // The changed flag is as it was before the Open: cleared for the saved named document, still
    // set for the untitled one.
    QCOMPARE(pad->document().isChanged(), !named);
    f.questions.clear();
    // A null file answer cancels any Save As dialog, so an untitled Save writes nothing.
    f.questions.answerFile(QString());
    trigger(pad, "mnuSave");
    QCOMPARE(f.asked(), named ? QStringList{} : QStringList{"saveFile|Save As|"});
    // No chosen path was touched: the dot-file keeps its bytes, the folder and the link are still
    // what they were, and no folder was made for the link's target.
    QCOMPARE(TestFiles::read(f.path(QStringLiteral(".htaccess"))), hidden);
    QVERIFY(QFileInfo(f.path(QStringLiteral("folder"))).isDir());
    QVERIFY(QFileInfo(f.path(QStringLiteral("dangling"))).isSymLink());
    QVERIFY(!QFile::exists(f.path(QStringLiteral("nowhere"))));
}

void PadWindowTest::failedSaveKeepsTheDocument_data()
{
    // Every row reaches a write to the folder. Save uses the name directly, Save as uses the
    // dialog answer, and the rest get there through Yes to the save question.
    QTest::addColumn<QString>("command");
    QTest::newRow("Save") << "save";
    QTest::newRow("Save as") << "saveAs";
    QTest::newRow("Exit, Yes") << "exit";
    QTest::newRow("close box, Yes") << "close";
    QTest::newRow("New, Yes") << "new";
    QTest::newRow("Open, Yes") << "open";
}

void PadWindowTest::failedSaveKeepsTheDocument()
{
    QFETCH(QString, command);
    PadFixture f;
    // A folder cannot be written over, whoever runs the test.
    const QString folder = f.path(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    // The document's own name is the folder, so Save, and any Yes to a save question, writes there
    // and fails.
    QPointer<PadWindow> pad = f.openPad(QStringLiteral("text"), folder);
    f.questions.answerMessage(Questions::Answer::Yes);
    f.questions.answerFile(folder);                              // for Save as
    f.questions.answerFile(f.path(QStringLiteral("other.txt"))); // an Open dialog must not come

    if (command == QLatin1String("save"))
        trigger(pad, "mnuSave");
    else if (command == QLatin1String("saveAs"))
        trigger(pad, "mnuSaveAs");
    else if (command == QLatin1String("exit"))
        trigger(pad, "mnuExit");
    else if (command == QLatin1String("new"))
        trigger(pad, "mnuNew");
    else if (command == QLatin1String("open"))
        trigger(pad, "mnuOpen");
    else
        pad->close();
    processDeletes();

    // The window must still exist after Exit and the close box too, because the save behind them
    // failed.
    QVERIFY(pad);
    const ScriptedQuestions::Asked warning = f.questions.last();
    QCOMPARE(warning.kind, QStringLiteral("message"));
    QCOMPARE(warning.title, QStringLiteral("Cannot Save"));
    QCOMPARE(warning.icon, Questions::Icon::Warning);
    QCOMPARE(warning.buttons, Questions::Buttons::Ok);
    // The warning text starts with the quoted path that could not be written.
    QVERIFY2(warning.text.startsWith(QStringLiteral("'") + folder + QStringLiteral("'")),
             qPrintable(warning.text));
    // An Open whose save failed must stop before its dialog, so no openFile entry may appear.
    for (const ScriptedQuestions::Asked &question : f.questions.asked())
        QVERIFY(question.kind != QLatin1String("openFile"));
    QVERIFY(pad->document().isChanged());
    QCOMPARE(pad->textBox()->text(), QStringLiteral("text"));
    QCOMPARE(pad->document().fileName(), folder);
    // Nothing closed, so the count stays at 3 and the program is not ending.
    QCOMPARE(f.lifetime.OpenWindowCount(), 3);
    QVERIFY(!f.lifetime.isEnding());
}

void PadWindowTest::viewFileIn_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("call");
    QTest::newRow("Multi Style Window") << "multithinog"
                                        << "OpenAddressInNewMulti <dir>/doc.txt";
    QTest::newRow("Classic Style Window") << "singlethoing"
                                          << "OpenAddressInNewClassic <dir>/doc.txt";
    // Velmer Pad hands over the current text, edit included, with the handed-in CR LF, followed by
    // the file name.
    QTest::newRow("Velmer Pad: the text, line ends as the file has them")
        << "mnuVelPad"
        << "OpenPad one\r\ntwo edited|<dir>/doc.txt";
}

void PadWindowTest::viewFileIn()
{
    QFETCH(QString, item);
    QFETCH(QString, call);
    PadFixture f;
    PadWindow *pad = f.openPad(QStringLiteral("one\r\ntwo"), f.path(QStringLiteral("doc.txt")));
    pad->textBox()->moveCursor(QTextCursor::End);
    // The edit makes the document changed, yet nothing is asked before the file is handed over.
    typeIn(pad, QStringLiteral(" edited"));
    trigger(pad, qPrintable(item));
    QCOMPARE(f.opener.calls, QStringList{f.withDir(call)});
    // Whoever opens the window counts it.
    QCOMPARE(f.lifetime.OpenWindowCount(), 3);
    QVERIFY(f.asked().isEmpty());
}

void PadWindowTest::editingCommands_data()
{
    QTest::addColumn<QString>("text"); // handed in; the text box holds a line end as "\n"
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("clipboardBefore"); // "<none>": no text on the clipboard
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboardAfter");
    // Positions count in the editor text, where "ab\r\ncd" is "ab\ncd" and a line end is one
    // character, so caret 5 is the end.
    QTest::newRow("Delete, caret at the end: nothing") << "ab\r\ncd" << 5 << 0 << "mnuDelete"
                                                       << "X"
                                                       << "ab\ncd"
                                                       << "X";
    // Caret 2 sits before the line end. Delete removes it as one character, which in the handed-in
    // text was CR LF.
    QTest::newRow("Delete, caret before a CR LF: the line end goes whole")
        << "ab\r\ncd" << 2 << 0 << "mnuDelete"
        << "X"
        << "abcd"
        << "X";
    QTest::newRow("Delete, caret in a line: one character") << "ab\r\ncd" << 0 << 0 << "mnuDelete"
                                                            << "X"
                                                            << "b\ncd"
                                                            << "X";
    // The four-byte character fills positions 1 and 2, and Delete at 1 removes both units.
    QTest::newRow("Delete, caret before an emoji: the whole emoji")
        << QString::fromUtf8("a\xF0\x9F\x98\x80z") << 1 << 0 << "mnuDelete"
        << "X"
        << "az"
        << "X";
    // Position 1 is the e, and the combining mark after it goes with it, leaving "az".
    QTest::newRow("Delete, caret before a letter and its combining mark: both")
        << QString::fromUtf8("ae\xCC\x81z") << 1 << 0 << "mnuDelete"
        << "X"
        << "az"
        << "X";
    // Start 1 with length 3 covers "b\nc" of "ab\ncd", leaving "ad".
    QTest::newRow("Delete, a selection") << "ab\r\ncd" << 1 << 3 << "mnuDelete"
                                         << "X"
                                         << "ad"
                                         << "X";
    QTest::newRow("Reverse abc") << "abc" << 0 << 0 << "mnureverse"
                                 << "X"
                                 << "\ncba"
                                 << "X";
    QTest::newRow("Reverse, empty: one line end") << "" << 0 << 0 << "mnureverse"
                                                  << "X"
                                                  << "\n"
                                                  << "X";
    QTest::newRow("Reverse, two lines keep their order") << "ab\r\ncd" << 0 << 0 << "mnureverse"
                                                         << "X"
                                                         << "\nba\ndc"
                                                         << "X";
    // A single selected character is treated as no selection, so all of "abc" is reversed.
    QTest::newRow("Reverse, one character selected: the whole text")
        << "abc" << 1 << 1 << "mnureverse"
        << "X"
        << "\ncba"
        << "X";
    // Only "bc" is reversed, replaced where it stands by "\ncb": "a" + "\ncb" + "d".
    QTest::newRow("Reverse, a selection") << "abcd" << 1 << 2 << "mnureverse"
                                          << "X"
                                          << "a\ncbd"
                                          << "X";
    // The selected "de" moves to the front: "de" + "abc" + "f".
    QTest::newRow("Send to top") << "abcdef" << 3 << 2 << "mnusendtotop"
                                 << "X"
                                 << "deabcf"
                                 << "X";
    QTest::newRow("Send to top, nothing selected") << "abcdef" << 3 << 0 << "mnusendtotop"
                                                   << "X"
                                                   << "abcdef"
                                                   << "X";
    // The selected "bc" moves to the end: "a" + "def" + "bc".
    QTest::newRow("Send to bottom") << "abcdef" << 1 << 2 << "mnusendtobottom"
                                    << "X"
                                    << "adefbc"
                                    << "X";
    // The selection "b\n" takes its line end along to the end, giving "acd" + "b\n".
    QTest::newRow("Send to bottom, across a line end") << "ab\r\ncd" << 1 << 2 << "mnusendtobottom"
                                                       << "X"
                                                       << "acdb\n"
                                                       << "X";
    QTest::newRow("Cut") << "abc" << 1 << 1 << "mnuCut"
                         << "X"
                         << "ac"
                         << "b";
    // The clipboard gets the editor's LF form, "b\nc".
    QTest::newRow("Cut across a line end") << "ab\r\ncd" << 1 << 3 << "mnuCut"
                                           << "X"
                                           << "ad"
                                           << "b\nc";
    QTest::newRow("Paste over a selection") << "abc" << 1 << 1 << "mnuPaste"
                                            << "X"
                                            << "aXc"
                                            << "X";
    // With no text on the clipboard, Paste still removes the selection, and the clipboard text
    // stays empty.
    QTest::newRow("Paste, no text on the clipboard: the selection goes")
        << "abc" << 1 << 1 << "mnuPaste"
        << "<none>"
        << "ac"
        << "";
}

void PadWindowTest::editingCommands()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, command);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, after);
    QFETCH(QString, clipboardAfter);
    PadFixture f;
    PadWindow *pad = f.openPad(text);
    // The clipboard is set for each row, so Cut and Paste results do not depend on what earlier
    // tests left there.
    if (clipboardBefore == QLatin1String("<none>"))
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(clipboardBefore);
    select(pad, start, length);
    trigger(pad, qPrintable(command));
    QCOMPARE(pad->textBox()->text(), after);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    // Every editing command offers Undo, which gives the text back.
    QCOMPARE(undoState(pad), QStringLiteral("U-"));
    trigger(pad, "mnuUndo");
    // Undo must give back the handed-in text in its editor form, with line ends as LF.
    QCOMPARE(pad->textBox()->text(), PadFile::toEditorText(text));
}

void PadWindowTest::undoRedoSequences_data()
{
    // Each starts with "abc def", "def" selected.
    QTest::addColumn<QStringList>("steps"); // menu items, "type:<text>" or "select:<s>,<n>"
    QTest::addColumn<QStringList>("texts"); // after each step
    QTest::addColumn<QStringList>("states");
    // carets holds the caret position after each step, as PadTextBox::caret() reports it.
    QTest::addColumn<QList<int>>("carets");
    QTest::newRow("Cut, Undo, Redo")
        << QStringList{"mnuCut", "mnuUndo", "mnuRedo"} << QStringList{"abc ", "abc def", "abc "}
        << QStringList{"U-", "-R", "U-"} << QList<int>{4, 4, 4};
    // Typing makes no Undo step, so Undo returns to before the Cut and the typed "xyz" is lost.
    // Redo then restores "abc xyz", the text as it was when Undo ran.
    QTest::newRow("Cut, typing, Undo: the typing is lost; Redo brings it back")
        << QStringList{"mnuCut", "type:xyz", "mnuUndo", "mnuRedo"}
        << QStringList{"abc ", "abc xyz", "abc def", "abc xyz"}
        << QStringList{"U-", "U-", "-R", "U-"} << QList<int>{4, 7, 7, 7};
    // After Undo, moving the selection keeps Redo, but a new editing command replaces it with
    // Undo.
    QTest::newRow("after Undo an editing command turns Redo off")
        << QStringList{"mnuCut", "mnuUndo", "select:0,1", "mnuDelete"}
        << QStringList{"abc ", "abc def", "abc def", "bc def"}
        << QStringList{"U-", "-R", "-R", "U-"} << QList<int>{4, 4, 1, 0};
    // Delete at the end changes nothing yet turns Undo on; taking it keeps the text, and the state
    // stays U-.
    QTest::newRow("Delete at the end: Undo offered, but does nothing")
        << QStringList{"select:7,0", "mnuDelete", "mnuUndo"}
        << QStringList{"abc def", "abc def", "abc def"} << QStringList{"--", "U-", "U-"}
        << QList<int>{7, 7, 7};
    // Before Undo the caret is at 10, but "abc def" is only 7 characters long, so it lands at 7,
    // the end.
    QTest::newRow("Undo puts the caret at the end when its place is gone")
        << QStringList{"mnuCut", "type:xyzxyz", "mnuUndo"}
        << QStringList{"abc ", "abc xyzxyz", "abc def"} << QStringList{"U-", "U-", "-R"}
        << QList<int>{4, 10, 7};
    // None of these make an Undo step, and typing "q" replaces the whole selected text.
    QTest::newRow("Copy, Select All, Time/Date and typing leave Undo alone")
        << QStringList{"mnuCopy", "mnuSelectAll", "type:q"}
        << QStringList{"abc def", "abc def", "q"} << QStringList{"--", "--", "--"}
        << QList<int>{7, 7, 1};
}

void PadWindowTest::undoRedoSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, states);
    QFETCH(QList<int>, carets);
    PadFixture f;
    PadWindow *pad = f.openPad(QStringLiteral("abc def"));
    select(pad, 4, 3);
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps.at(i);
        // Steps are told apart by prefix: typed text follows the 5 characters of "type:", and the
        // start,length numbers follow the 7 of "select:".
        if (step.startsWith(QLatin1String("type:"))) {
            typeIn(pad, step.mid(5));
        } else if (step.startsWith(QLatin1String("select:"))) {
            const QStringList numbers = step.mid(7).split(u',');
            select(pad, numbers.at(0).toInt(), numbers.at(1).toInt());
        } else {
            trigger(pad, qPrintable(step));
        }
        QCOMPARE(pad->textBox()->text(), texts.at(i));
        QCOMPARE(undoState(pad), states.at(i));
        QCOMPARE(pad->textBox()->caret(), carets.at(i));
    }
}

void PadWindowTest::characterCountScope_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result");
    // Caret at 2 with no selection counts all of "Banana": three a's.
    QTest::newRow("nothing selected: the whole text")
        << 2 << 0 << "3 instance(s) of 'a' were found.";
    // Start 1 with length 2 is "an", which holds one a.
    QTest::newRow("a selection: only it") << 1 << 2 << "1 instance(s) of 'a' were found.";
}

void PadWindowTest::characterCountScope()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, result);
    PadFixture f;
    PadWindow *pad = f.openPad(QStringLiteral("Banana"));
    select(pad, start, length);
    f.questions.answerInput(QStringLiteral("a"));
    trigger(pad, "mnuCharCount");
    QCOMPARE(f.questions.last().title, QStringLiteral("Character Count Results"));
    QCOMPARE(f.questions.last().text, result);
    // Counting edits nothing, so Undo and Redo both stay off.
    QCOMPARE(undoState(pad), QStringLiteral("--"));
}

void PadWindowTest::timeDateReplacesTheSelection()
{
    PadFixture f;
    PadWindow *pad = f.openPad();
    const QDateTime when(QDate(2006, 3, 14), QTime(15, 9, 26));
    // A fixed clock makes the inserted text predictable, and TextRules::timeDateText gives its
    // expected form.
    pad->setClock([when] { return when; });
    // Naming the document with empty text leaves it unchanged, so the changed flag below comes
    // from the typing and the insert.
    pad->setDocument({}, f.path(QStringLiteral("doc.txt")));
    typeIn(pad, QStringLiteral("[now]"));
    // Start 1 with length 3 selects "now" between the brackets.
    select(pad, 1, 3);
    trigger(pad, "mnuTimeDate");
    QCOMPARE(pad->textBox()->text(),
             QStringLiteral("[") + TextRules::timeDateText(when) + QStringLiteral("]"));
    QVERIFY(pad->document().isChanged());
    // Time/Date replaces the selection without making an Undo step.
    QCOMPARE(undoState(pad), QStringLiteral("--"));
}

void PadWindowTest::commandKeysReachTheCommands()
{
    PadFixture f;
    PadWindow *pad = f.openPad(QStringLiteral("abc def"));
    TopLevelInput::showActive(pad);
    TopLevelInput::focus(pad->textBox());
    select(pad, 4, 3);
    // Ctrl+X with the text box focused must reach the Cut command, and so it makes an Undo step as
    // the menu item does.
    TopLevelInput::key(pad, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(pad->textBox()->text(), QStringLiteral("abc "));
    QCOMPARE(undoState(pad), QStringLiteral("U-"));
    TopLevelInput::key(pad, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pad->textBox()->text(), QStringLiteral("abc def"));
    QCOMPARE(undoState(pad), QStringLiteral("-R"));
    // Ctrl+A is Save as here, not the text box's Select All.
    TopLevelInput::key(pad, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.asked(), QStringList{"saveFile|Save As|"});
    // The selection stays empty, so the text box's own Select All did not run.
    QCOMPARE(pad->textBox()->selectionLength(), 0);
}

void PadWindowTest::insertPanel()
{
    PadFixture f;
    PadWindow *pad = f.openPad(QStringLiteral("ab"));
    PadTextBox *text = pad->textBox();
    TopLevelInput::showActive(pad);
    TopLevelInput::focus(text);
    // Insert switches to overwrite: panel 4 goes blank, and with the caret at the start, "x"
    // replaces "a".
    TopLevelInput::key(pad, Qt::Key_Insert);
    QCOMPARE(panel(pad, 4), QString());
    TopLevelInput::type(pad, QStringLiteral("x"));
    QCOMPARE(text->text(), QStringLiteral("xb"));
    // A second Insert returns to insert mode, and INS shows again.
    TopLevelInput::key(pad, Qt::Key_Insert);
    QCOMPARE(panel(pad, 4), QStringLiteral("INS"));
}

void PadWindowTest::lockPanelsShowTheKeyboard()
{
    PadFixture f;
    PadWindow *pad = f.openPad();
    TopLevelInput::showActive(pad);
    TopLevelInput::focus(pad->textBox());
    // Panel 2 reads CAPS and panel 3 NUM when those locks are on, and each is empty otherwise.
    const auto locks = [pad] { return QStringList{panel(pad, 2), panel(pad, 3)}; };
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // This platform cannot tell; what is typed guesses nothing.
        TopLevelInput::key(pad, 'Q'); // a capital without Shift
        TopLevelInput::key(pad, Qt::Key_7, Qt::KeypadModifier);
        QCOMPARE(locks(), (QStringList{"", ""}));
    }

    LockState keyboard;
    // Lock state now comes from this reader. As the checks show, LockState's first field is Caps
    // Lock and its second Num Lock.
    pad->setLockReader([&keyboard] { return keyboard; });
    keyboard = {true, false};
    // A key press alone, with no release, must already update the panels.
    QTest::keyPress(pad->windowHandle(), Qt::Key_CapsLock);
    QCOMPARE(locks(), (QStringList{"CAPS", ""}));
    keyboard = {true, true};
    TopLevelInput::key(pad, Qt::Key_NumLock);
    QCOMPARE(locks(), (QStringList{"CAPS", "NUM"}));
    // Caps Lock goes off as its key comes up.
    keyboard = {false, true};
    QTest::keyRelease(pad->windowHandle(), Qt::Key_CapsLock);
    QCOMPARE(locks(), (QStringList{"", "NUM"}));
    // With no widget focused the lock keys still count.
    pad->textBox()->clearFocus();
    keyboard = {false, false};
    TopLevelInput::key(pad, Qt::Key_NumLock);
    QCOMPARE(locks(), (QStringList{"", ""}));

    // Changed while another window had the keyboard: read again on coming back.
    PadWindow *other = f.openPad();
    TopLevelInput::showActive(other);
    keyboard = {true, true};
    QCOMPARE(locks(), (QStringList{"", ""}));
    TopLevelInput::showActive(pad);
    QCOMPARE(locks(), (QStringList{"CAPS", "NUM"}));

    // Unknown shows as off.
    keyboard = {};
    TopLevelInput::key(pad, Qt::Key_CapsLock);
    QCOMPARE(locks(), (QStringList{"", ""}));
}

void PadWindowTest::printsOnAPrinter()
{
    PadFixture f;
    QStringList lines;
    // 200 lines, each "line N " repeated i % 20 + 1 times, give a mix of 1 to 20 repeats per line.
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("line %1 ").arg(i).repeated(i % 20 + 1));
    PadWindow *pad = f.openPad(lines.join(u'\n'));
    QPrinter printer;
    // PDF output needs no printer and leaves a file whose header can be checked.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(f.path(QStringLiteral("pad.pdf")));
    QVERIFY(pad->printTo(printer));
    QVERIFY(TestFiles::read(f.path(QStringLiteral("pad.pdf"))).startsWith("%PDF"));

    printer.setOutputFileName(f.path(QStringLiteral("no/such/folder/pad.pdf")));
    // A path in a missing folder makes QPainter::begin fail. Its warning is declared as expected,
    // so it does not fail the test, and printTo returns false.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!pad->printTo(printer));
    // A failed printTo shows no message of its own.
    QVERIFY(f.asked().isEmpty());
}

void PadWindowTest::printWithoutAPrinterWarns()
{
    // Without a default printer, Print must warn; where one exists, Print would really print, so
    // the test is skipped.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This system has a default printer; Print would use it.");
    PadFixture f;
    PadWindow *pad = f.openPad(QStringLiteral("text"));
    trigger(pad, "mnuPrint");
    QCOMPARE(f.asked(), QStringList{"message|Print|There is no default printer to print on."});
    QCOMPARE(f.questions.last().icon, Questions::Icon::Warning);
}

QTEST_MAIN(PadWindowTest)
#include "tst_padwindow.moc"
