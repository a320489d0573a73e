// Editing keys in a page's own form field, pressed as a person presses them: through the
// window, where the menus carry the same keys.
#include "BrowserWindow.h"
#include "EngineProgram.h"
#include "EngineWebView.h"
#include "HttpServer.h"
#include "TopLevelInput.h"
#include "WebView.h"
#include "WindowDriving.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(WindowKind)

namespace {
// The field's focus and its value at every edit become the title, for the test to wait on.
const QByteArray FormPage =
    "<html><head><title>start</title></head><body>"
    "<input id=\"f\" value=\"hello world\" style=\"position:absolute;left:10px;top:10px;"
    "width:300px;height:30px\" onfocus=\"document.title = 'focused'\" oninput=\"document.title = "
    "'[' + this.value + ']'\">"
    "</body></html>";
} // namespace

class PageKeysTest : public QObject
{
    Q_OBJECT
public:
    static void initMain() { EngineTest::prepareProcess(); }

private Q_SLOTS:
    void initTestCase();
    void editingKeysStayWithTheField_data();
    void editingKeysStayWithTheField();

private:
    HttpServer m_server;
};

void PageKeysTest::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.route("/form.html", HttpResponse::html(FormPage));
}

void PageKeysTest::editingKeysStayWithTheField_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("value");     // the field's value after the key
    QTest::addColumn<QString>("clipboard"); // the clipboard after the key
    for (const WindowKind kind : {WindowKind::Multi, WindowKind::Classic}) {
        const char *name = kind == WindowKind::Multi ? "Multi" : "Classic";
        QTest::addRow("%s Ctrl+X cuts from the field", name)
            << kind << int(Qt::Key_X) << int(Qt::ControlModifier) << " world"
            << "hello";
        QTest::addRow("%s Ctrl+C copies from the field", name)
            << kind << int(Qt::Key_C) << int(Qt::ControlModifier) << "hello world"
            << "hello";
        QTest::addRow("%s Ctrl+V pastes into the field", name)
            << kind << int(Qt::Key_V) << int(Qt::ControlModifier) << "pasted world"
            << "pasted";
        QTest::addRow("%s Del deletes in the field", name)
            << kind << int(Qt::Key_Delete) << 0 << " world"
            << "pasted";
    }
}

void PageKeysTest::editingKeysStayWithTheField()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, value);
    QFETCH(QString, clipboard);
    const QString style = kind == WindowKind::Multi ? "Multi Style" : "Classic Style";
    const QString address = m_server.address("/form.html");
    EngineProgram p(style, address);
    BrowserWindow *window = WindowDriving::startShown(p, style, address);
    QVERIFY(window);
    auto &view = WindowDriving::engineView(*window);
    // The person clicks into the field, then picks "hello" with the keyboard.
    // A click that comes before the view has taken its new place is lost, as it would be for
    // a person, who then clicks again.
    QSignalSpy focused(&view, &WebView::PageTitleChanged);
    for (int click = 0; click < 5 && view.PageTitle() != "focused"; ++click) {
        TopLevelInput::click(view.viewWidget(), QPoint(40, 25));
        focused.wait(2000);
    }
    QCOMPARE(view.PageTitle(), "focused");
    QCOMPARE(EngineTest::evaluate(view.page(),
                                  "const f = document.getElementById('f');"
                                  "document.activeElement === f && (f.setSelectionRange(0, 5), "
                                  "true)")
                 .toBool(),
             true);
    QApplication::clipboard()->setText("pasted");

    QSignalSpy titled(&view, &WebView::PageTitleChanged);
    QSignalSpy copied(QApplication::clipboard(), &QClipboard::dataChanged);
    TopLevelInput::key(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (value != "hello world")
        QVERIFY(
            EngineTest::waitUntil(titled, [&] { return view.PageTitle() == "[" + value + "]"; }));
    if (clipboard != "pasted")
        QVERIFY(EngineTest::waitUntil(
            copied, [&] { return QApplication::clipboard()->text() == clipboard; }));
    QCOMPARE(EngineTest::evaluate(view.page(), "document.getElementById('f').value").toString(),
             value);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

QTEST_MAIN(PageKeysTest)
#include "tst_pagekeys.moc"
