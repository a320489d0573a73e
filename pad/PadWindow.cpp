/*
 * Runs the Pad's main window: menus, a toolbar and a four-panel status bar around a PadTextBox
 * placed by hand in a client widget with no layout. File commands go to PadDocument and edit
 * commands to PadEditing, both built on the same text box, while clipboard reads, printing and
 * counting happen here. Upkeep methods refresh the caption, menus and panels when the file name,
 * undo state, insert mode or lock keys change. resizeStep() places the text box again from
 * PadLayout whenever the client widget moves or resizes.
 */
#include "PadWindow.h"

#include "Icons.h"
#include "MenuBuilder.h"
#include "PadIcons.h"
#include "PadLayout.h"
#include "PadTextBox.h"
#include "PadTools.h"
#include "Placement.h"
#include "ProgramLifetime.h"
#include "TextRules.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QWindow>

namespace {
const QString PadTitle = QStringLiteral("Velmer Pad");

// A null key marks a separator; otherwise key is both the action's object name and the word
// toolbarClicked() dispatches on.
struct ToolbarButton
{
    const char *key;
    const char *tooltip; // empty: the button has none
    QIcon (*icon)();
};
const ToolbarButton ToolbarButtons[] = {
    {"new", "New", PadIcons::newDocument}, {"open", "Open", PadIcons::open},
    {"save", "Save", PadIcons::save},      {nullptr, nullptr, nullptr}, // separator
    {"cut", "Cut", PadIcons::cut},         {"copy", "", PadIcons::copy},
    {"paste", "Paste", PadIcons::paste},
};

// Design sizes are in twips; these convert them at the widget's own logical DPI, across and down
// separately.
int pixelsX(const QWidget *widget, int twips)
{
    return Twips::toPixels(twips, widget->logicalDpiX());
}
int pixelsY(const QWidget *widget, int twips)
{
    return Twips::toPixels(twips, widget->logicalDpiY());
}
} // namespace

// m_document and m_editing both work on *m_text, which starts without a parent and is moved into
// m_client below.
PadWindow::PadWindow(BrowserServices services, QWidget *parent)
    : QMainWindow(parent), m_services(services), m_text(new PadTextBox),
      m_document(*m_text, services.questions, services.lifetime), m_editing(*m_text)
{
    setObjectName(QStringLiteral("velmerpad"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Icons::program());
    setWindowTitle(PadTitle);

    // Only resizeStep(), run from eventFilter() on this widget's Move and Resize, sets the text
    // box's geometry.
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    m_text->setParent(m_client);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_client->installEventFilter(this);

    buildMenus();
    buildToolbar();
    buildStatusBar();

    // Every text change marks the document changed, and a new file name refreshes the caption, the
    // View file menu and the first panel together.
    connect(m_text, &QPlainTextEdit::textChanged, &m_document, &PadDocument::markChanged);
    connect(&m_document, &PadDocument::fileNameChanged, this, &PadWindow::fileNameChanged);
    connect(&m_editing, &PadEditing::undoStateChanged, this, &PadWindow::undoMenusUpkeep);
    connect(m_text, &PadTextBox::insertModeChanged, this, &PadWindow::lockPanelsUpkeep);
    // The right-click menu is the Edit menu itself, with the same enabled Undo and Redo.
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_text, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_edit->exec(m_text->mapToGlobal(at)); });

    resize(pixelsX(this, PadLayout::WindowSize.width()),
           pixelsY(this, PadLayout::WindowSize.height()));
    // No signal has fired yet, so the caption, the panels and the View file state are filled once
    // here.
    fileNameChanged();
    lockPanelsUpkeep();
}

// mnuViewFile names both the submenu and its action; only the action is a QAction, so that is what
// this finds.
QAction *PadWindow::menuItem(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void PadWindow::buildMenus()
{
    using namespace Menus;
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // ViewFileUpkeep() disables this submenu while there is no file name for its items to open.
    m_viewFile = file->addMenu(QStringLiteral("&View file in"));
    m_viewFile->setObjectName(QStringLiteral("mnuViewFile"));
    m_viewFile->menuAction()->setObjectName(QStringLiteral("mnuViewFile"));
    connect(item(m_viewFile, QStringLiteral("&Multi Style Window"), {}, "multithinog"),
            &QAction::triggered, this,
            [this] { m_services.opener.OpenAddressInNewMulti(m_document.fileName()); });
    connect(item(m_viewFile, QStringLiteral("&Classic Style Window"), {}, "singlethoing"),
            &QAction::triggered, this,
            [this] { m_services.opener.OpenAddressInNewClassic(m_document.fileName()); });
    m_viewFile->addSeparator();
    connect(item(m_viewFile, QStringLiteral("V&elmer Pad"), {}, "mnuVelPad"), &QAction::triggered,
            this, &PadWindow::viewFileInPad);
    file->addSeparator();
    connect(item(file, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), "mnuNew"),
            &QAction::triggered, this, [this] { m_document.newDocument(); });
    connect(item(file, QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O), "mnuOpen"),
            &QAction::triggered, this, [this] { m_document.open(); });
    file->addSeparator();
    connect(item(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), "mnuSave"),
            &QAction::triggered, this, [this] { m_document.save(); });
    // Save as holds Ctrl+A, so Select All below gets no key, and Ctrl+A in the text box reaches
    // this command.
    connect(
        item(file, QStringLiteral("&Save as..."), QKeySequence(Qt::CTRL | Qt::Key_A), "mnuSaveAs"),
        &QAction::triggered, this, [this] { m_document.saveAs(); });
    file->addSeparator();
    connect(item(file, QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), "mnuPrint"),
            &QAction::triggered, this, &PadWindow::print);
    file->addSeparator();
    connect(item(file, QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), "mnuExit"),
            &QAction::triggered, this, &PadWindow::exitWindow);

    m_edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_edit->setObjectName(QStringLiteral("mnuEdit"));
    m_undo = item(m_edit, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), "mnuUndo");
    connect(m_undo, &QAction::triggered, &m_editing, &PadEditing::undo);
    m_redo = item(m_edit, QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), "mnuRedo");
    connect(m_redo, &QAction::triggered, &m_editing, &PadEditing::redo);
    m_edit->addSeparator();
    connect(item(m_edit, QStringLiteral("&Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), "mnuCut"),
            &QAction::triggered, this, &PadWindow::cut);
    connect(item(m_edit, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), "mnuCopy"),
            &QAction::triggered, this, &PadWindow::copy);
    connect(item(m_edit, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), "mnuPaste"),
            &QAction::triggered, this, &PadWindow::paste);
    connect(
        item(m_edit, QStringLiteral("&Delete"), QKeySequence(Qt::CTRL | Qt::Key_D), "mnuDelete"),
        &QAction::triggered, &m_editing, &PadEditing::deleteForward);
    m_edit->addSeparator();
    connect(item(m_edit, QStringLiteral("&Select All"), {}, "mnuSelectAll"), &QAction::triggered,
            m_text, &QPlainTextEdit::selectAll);
    connect(item(m_edit, QStringLiteral("Time/D&ate"), {}, "mnuTimeDate"), &QAction::triggered,
            this, &PadWindow::insertTimeDate);

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuSpecial"));
    connect(
        item(tools, QStringLiteral("&Reverse"), QKeySequence(Qt::CTRL | Qt::Key_R), "mnureverse"),
        &QAction::triggered, &m_editing, &PadEditing::reverse);
    tools->addSeparator();
    connect(item(tools, QStringLiteral("&Character Count"), {}, "mnuCharCount"),
            &QAction::triggered, this, &PadWindow::characterCount);
    tools->addSeparator();
    connect(item(tools, QStringLiteral("Send to &top"), {}, "mnusendtotop"), &QAction::triggered,
            &m_editing, &PadEditing::sendToTop);
    connect(item(tools, QStringLiteral("Send to &bottom"), {}, "mnusendtobottom"),
            &QAction::triggered, &m_editing, &PadEditing::sendToBottom);

    undoMenusUpkeep();
    // Runs after every menu item exists: each shortcut found becomes a command key, which
    // PadTextBox passes on to these menus instead of using it itself.
    QList<QKeySequence> keys;
    for (const QAction *action : findChildren<QAction *>()) {
        if (!action->shortcut().isEmpty())
            keys.append(action->shortcut());
    }
    m_text->setCommandKeys(keys);
}

void PadWindow::buildToolbar()
{
    m_toolbar = addToolBar(QString());
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Icons take two thirds of the bar's height, so a 30-pixel bar gets 20 by 20 icons.
    const int height = pixelsY(this, PadLayout::ToolbarHeight);
    m_toolbar->setFixedHeight(height);
    m_toolbar->setIconSize(QSize(height * 2 / 3, height * 2 / 3));
    for (const ToolbarButton &button : ToolbarButtons) {
        // A separator row is skipped before its null icon pointer could be called.
        if (!button.key) {
            m_toolbar->addSeparator();
            continue;
        }
        // A button without a tooltip needs an empty text too, or the text shows as its tip.
        QAction *action = m_toolbar->addAction(button.icon(), QLatin1String(button.tooltip));
        action->setObjectName(QLatin1String(button.key));
        // The data holds the key again for the actionTriggered handler below.
        action->setData(QLatin1String(button.key));
    }
    connect(m_toolbar, &QToolBar::actionTriggered, this,
            [this](QAction *action) { toolbarClicked(action->data().toString()); });
}

void PadWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("stbr"));
    // Panels in order: display name, CAPS, NUM and INS, each at least its design width.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(pixelsX(this, PadLayout::PanelWidths[i]));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(m_panels[i]);
    }
}

// A key not listed here does nothing.
void PadWindow::toolbarClicked(const QString &key)
{
    if (key == QLatin1String("new"))
        m_document.newDocument();
    else if (key == QLatin1String("open"))
        m_document.open();
    else if (key == QLatin1String("save"))
        m_document.save();
    else if (key == QLatin1String("cut"))
        cut();
    else if (key == QLatin1String("copy"))
        copy();
    else if (key == QLatin1String("paste"))
        paste();
}

void PadWindow::setDocument(const QString &text, const QString &fileName)
{
    m_document.load(text, fileName);
}

void PadWindow::fileNameChanged()
{
    ViewFileUpkeep();
    CaptionUpkeep();
    FileNamePanelUpkeep();
}

void PadWindow::ViewFileUpkeep()
{
    m_viewFile->menuAction()->setEnabled(!m_document.fileName().isEmpty());
}

// Reads like 'name' - Velmer Pad, and is set only when it differs from the current title.
void PadWindow::CaptionUpkeep()
{
    const QString caption =
        QLatin1Char('\'') + m_document.displayName() + QStringLiteral("' - ") + PadTitle;
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void PadWindow::FileNamePanelUpkeep()
{
    const QString name = m_document.displayName();
    if (m_panels[0]->text() != name)
        m_panels[0]->setText(name);
}

// Swaps the lock source, as tests do, and shows its answer at once.
void PadWindow::setLockReader(LockKeys::Reader reader)
{
    m_lockReader = std::move(reader);
    lockPanelsUpkeep();
}

// INS shows in insert mode, and the panel is emptied in overwrite mode.
void PadWindow::lockPanelsUpkeep()
{
    // A state the platform cannot tell shows as off.
    const LockState locks = m_lockReader();
    m_panels[1]->setText(locks.capsLock.value_or(false) ? QStringLiteral("CAPS") : QString());
    m_panels[2]->setText(locks.numLock.value_or(false) ? QStringLiteral("NUM") : QString());
    m_panels[3]->setText(m_text->insertMode() ? QStringLiteral("INS") : QString());
}

void PadWindow::undoMenusUpkeep()
{
    m_undo->setEnabled(m_editing.canUndo());
    m_redo->setEnabled(m_editing.canRedo());
}

// Works in design twips: the window less the menu bar is the client size, and PadLayout leaves
// room for the status bar. With a 20-pixel menu bar and m_client at y 50, the box is then shifted
// by 20 minus 50, so 30 pixels up, into m_client's coordinates.
void PadWindow::resizeStep()
{
    // The design's client area starts under the menu bar, which Qt counts inside the window.
    const int top = menuBar()->isHidden() ? 0 : menuBar()->height();
    const QSize client(Twips::fromPixels(width(), logicalDpiX()),
                       Twips::fromPixels(height() - top, logicalDpiY()));
    const int statusHeight = Twips::fromPixels(statusBar()->height(), logicalDpiY());
    const std::optional<QRect> box = PadLayout::textBox(client, statusHeight);
    // Without a box, the text box keeps its last geometry.
    if (!box)
        return;
    // The text box itself lives in the area under the toolbar.
    m_text->setGeometry(Twips::toPixels(*box, this).translated(QPoint(0, top) - m_client->pos()));
}

bool PadWindow::event(QEvent *event)
{
    switch (event->type()) {
    // windowHandle() can be null before the first show, so the filter is installed here.
    case QEvent::Show:
        // The lock keys reach the window whichever of its widgets has the focus, or none.
        if (QWindow *window = windowHandle())
            window->installEventFilter(this);
        break;
    case QEvent::WindowActivate:
        // The locks may have changed while another window had the keyboard.
        lockPanelsUpkeep();
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

// No event is consumed: each one goes on to QMainWindow after the checks.
bool PadWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A lock turns on at its key's press and off at its release.
    if (watched == windowHandle() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // The panels ask the reader again rather than flip a flag, so they show what the platform
        // reports.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
            lockPanelsUpkeep();
    }
    // The area under the toolbar moves when the bars above it settle, and resizes with the
    // window.
    if (watched == m_client && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        resizeStep();
    return QMainWindow::eventFilter(watched, event);
}

// Any close, the title-bar button included, goes ahead only when m_document.closeStep() allows it.
void PadWindow::closeEvent(QCloseEvent *event)
{
    event->setAccepted(m_document.closeStep());
}

// close() then runs closeEvent(), so closeStep() is consulted after exit() too.
void PadWindow::exitWindow()
{
    if (m_document.exit())
        close();
}

// The selection is copied out before m_editing removes it.
void PadWindow::cut()
{
    QGuiApplication::clipboard()->setText(m_text->selectedText());
    m_editing.cutSelection();
}

void PadWindow::copy()
{
    QGuiApplication::clipboard()->setText(m_text->selectedText());
}

void PadWindow::paste()
{
    m_editing.paste(QGuiApplication::clipboard()->text());
}

// With nothing selected the length is 0, so the time and date text goes in at the caret.
void PadWindow::insertTimeDate()
{
    m_text->replaceRange(m_text->selectionStart(), m_text->selectionLength(),
                         TextRules::timeDateText(m_clock()));
}

// Counts the selection when there is one, and the whole text otherwise.
void PadWindow::characterCount()
{
    const QString scope = m_text->selectionLength() > 0 ? m_text->selectedText() : m_text->text();
    PadTools::characterCount(m_services.questions, scope);
}

void PadWindow::viewFileInPad()
{
    m_services.opener.OpenPad(m_document.fileText(), m_document.fileName());
}

// Prints straight to the default printer with no dialog, warning when there is none or when
// printTo() fails.
void PadWindow::print()
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) {
        m_services.questions.warn(QStringLiteral("Print"),
                                  QStringLiteral("There is no default printer to print on."));
        return;
    }
    QPrinter printer(printerInfo);
    if (!printTo(printer))
        m_services.questions.warn(QStringLiteral("Print"),
                                  QStringLiteral("The text could not be printed on '%1'.")
                                      .arg(printerInfo.printerName()));
}

// Lays the text out in its own QTextDocument sized to the printer's paint rectangle, then draws
// each page by shifting the painter up and clipping to that page's slice. With 1000-pixel pages,
// page 2 moves by -1000 and draws y 1000 to 2000. Returns false when painting cannot start or end,
// or when a new page fails.
bool PadWindow::printTo(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QTextDocument paper;
    // Layout on the printer's device measures the font at the printer's resolution, so the pages
    // match the paper.
    paper.documentLayout()->setPaintDevice(&printer);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    paper.setDefaultFont(font);
    QTextOption option = paper.defaultTextOption();
    // Wrapping anywhere lets a word too long for a line break rather than run past the page edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper.setDefaultTextOption(option);
    paper.setPlainText(m_text->text());
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    paper.setPageSize(page);
    // The painter's begin() already opened the first page, so newPage() comes only before later
    // ones.
    for (int i = 0; i < paper.pageCount(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        painter.save();
        painter.translate(0, -i * page.height());
        paper.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
    }
    return painter.end();
}
