/*
 * Exercises the text helpers one at a time. TextRules works out the span a Delete removes and the
 * date text. TextControls applies cut, copy, paste, delete and select-all to whatever widget it is
 * given. PageSource reads a page's source either from its local file or from a ScriptedWebView's
 * content, and PropertiesDialog reads a view once, when it is built. Widget tests use real
 * QLineEdit and QPlainTextEdit controls and check their text afterwards; file tests write with
 * TestFiles into a QTemporaryDir, which removes its folder when it goes out of scope.
 */
#include "PageSource.h"
#include "PropertiesDialog.h"
#include "ScriptedWebView.h"
#include "TestFiles.h"
#include "TextControls.h"
#include "TextRules.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// The text commands, the source view's text and the Page Properties dialog, apart from the
// windows that offer them.
class TextCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deleteSpan_data();
    void deleteSpan();
    void deleteInControls_data();
    void deleteInControls();
    void clipboardCommands();
    void readOnlyControlKeepsItsText();
    void timeDateText();
    void localFileText_data();
    void localFileText();
    void sourceOfLocalPage();
    void sourceOfLargePageIsWhole();
    void propertiesShowThePage();
};

// With no selection, the span is what follows the caret: nothing at the end, a CR LF pair as one
// unit, and a lone CR or LF as one character. A selection is taken as it stands.
void TextCommandsTest::deleteSpan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("spanStart");
    QTest::addColumn<int>("spanLength");
    QTest::newRow("caret at the end: nothing") << "abc" << 3 << 0 << 0 << 0;
    QTest::newRow("caret in the text: one character") << "abc" << 1 << 0 << 1 << 1;
    QTest::newRow("caret before CR LF: the line break") << "ab\r\ncd" << 2 << 0 << 2 << 2;
    QTest::newRow("caret before a lone CR: one") << "ab\rcd" << 2 << 0 << 2 << 1;
    QTest::newRow("caret before a lone LF: one") << "ab\ncd" << 2 << 0 << 2 << 1;
    QTest::newRow("selection: the selection") << "abcdef" << 1 << 3 << 1 << 3;
    QTest::newRow("empty text") << "" << 0 << 0 << 0 << 0;
    // A whole character goes, never a part of one.
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // The emoji sits at index 1 and takes two units, so the span is start 1, length 2, never one
    // half of the pair.
    QTest::newRow("caret before an emoji: its surrogate pair")
        << QStringLiteral("a") + grin + QStringLiteral("b") << 1 << 0 << 1 << 2;
    QTest::newRow("caret before an emoji at the end") << grin << 0 << 0 << 0 << 2;
    // These rows delete a whole cluster: the letter and its mark give 2 units, and the
    // regional-indicator pair and the emoji with its modifier give 4 each.
    QTest::newRow("caret before e and a combining acute: both")
        << QString::fromUtf8("e\xCC\x81x") << 0 << 0 << 0 << 2;
    QTest::newRow("caret before a flag: both regional indicators")
        << QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA!") << 0 << 0 << 0 << 4;
    QTest::newRow("caret before an emoji with a skin tone: the sequence")
        << QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD.") << 0 << 0 << 0 << 4;
}

// The start is compared only when something is deleted, since the start of an empty span is not
// checked.
void TextCommandsTest::deleteSpan()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, spanStart);
    QFETCH(int, spanLength);
    const TextRules::Span span = TextRules::deleteSpan(text, start, length);
    QCOMPARE(span.length, spanLength);
    if (spanLength > 0)
        QCOMPARE(span.start, spanStart);
}

// The same cases run through real widgets. caret is where the selection starts and selected is its
// length; 0 means a bare caret.
void TextCommandsTest::deleteInControls_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("after");
    QTest::newRow("line edit, caret at end") << false << "abcdef" << 6 << 0 << "abcdef";
    QTest::newRow("line edit, caret inside") << false << "abcdef" << 2 << 0 << "abdef";
    QTest::newRow("line edit, selection") << false << "abcdef" << 1 << 3 << "aef";
    // Deleting before the LF joins the two lines, so abc\ndef becomes abcdef.
    QTest::newRow("text box, before a line break") << true << "abc\ndef" << 3 << 0 << "abcdef";
    QTest::newRow("text box, selection across lines") << true << "abc\ndef" << 2 << 3 << "abef";
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("line edit, caret before an emoji: the emoji")
        << false << "ab" + grin + "c" << 2 << 0 << "abc";
    QTest::newRow("text box, caret before an emoji: the emoji")
        << true << "a\n" + grin + "b" << 2 << 0 << "a\nb";
    QTest::newRow("text box, caret before a letter with a combining mark: both")
        << true << QString::fromUtf8("xe\xCC\x81y") << 1 << 0 << "xy";
}

void TextCommandsTest::deleteInControls()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, after);
    QLineEdit line;
    QPlainTextEdit box;
    // Only one of the two controls gets text. remove receives it as a plain QWidget and must tell
    // the two types apart itself.
    QWidget *control = multiLine ? static_cast<QWidget *>(&box) : &line;
    if (multiLine) {
        box.setPlainText(text);
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(caret);
        // The anchor stays at caret and the cursor moves to caret + selected, so the selection
        // runs forward from the caret.
        cursor.setPosition(caret + selected, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    } else {
        line.setText(text);
        line.setSelection(caret, selected);
        if (selected == 0)
            line.setCursorPosition(caret);
    }
    TextControls::remove(control);
    QCOMPARE(multiLine ? box.toPlainText() : line.text(), after);
}

// One QLineEdit carries the whole sequence, and each step relies on the text the one before it
// left: copy "example", cut it, cut an empty selection, paste "site" into the gap, then select
// all.
void TextCommandsTest::clipboardCommands()
{
    QClipboard *clipboard = QApplication::clipboard();
    QLineEdit line("http://example.test/");
    line.setSelection(7, 7);
    TextControls::copy(&line);
    QCOMPARE(clipboard->text(), "example");
    QCOMPARE(line.text(), "http://example.test/");

    TextControls::cut(&line);
    QCOMPARE(clipboard->text(), "example");
    QCOMPARE(line.text(), "http://.test/");

    // An empty selection cuts nothing but still sets the clipboard.
    line.deselect();
    TextControls::cut(&line);
    QCOMPARE(clipboard->text(), QString());
    QCOMPARE(line.text(), "http://.test/");

    clipboard->setText("site");
    line.setCursorPosition(7);
    TextControls::paste(&line);
    QCOMPARE(line.text(), "http://site.test/");

    TextControls::selectAll(&line);
    QCOMPARE(line.selectedText(), "http://site.test/");

    // Not a text control: nothing happens.
    QWidget plain;
    TextControls::cut(&plain);
    TextControls::remove(&plain);
    // A null pointer gets the same treatment as a widget that holds no text: the call returns with
    // nothing changed.
    TextControls::cut(nullptr);
}

// A read-only box refuses cut, delete and paste, even with all its text selected and the clipboard
// filled.
void TextCommandsTest::readOnlyControlKeepsItsText()
{
    QPlainTextEdit box("header: value");
    box.setReadOnly(true);
    box.selectAll();
    TextControls::cut(&box);
    TextControls::remove(&box);
    QApplication::clipboard()->setText("x");
    TextControls::paste(&box);
    QCOMPARE(box.toPlainText(), "header: value");
}

// The same moment is written in each locale's short format with a two-digit year: month first with
// AM/PM for US English, day first on a 24-hour clock for German.
void TextCommandsTest::timeDateText()
{
    const QDateTime when(QDate(2026, 12, 13), QTime(14, 5, 9));
    QCOMPARE(TextRules::timeDateText(when, QLocale(QLocale::English, QLocale::UnitedStates)),
             "12/13/26 2:05:09 PM");
    QCOMPARE(TextRules::timeDateText(when, QLocale(QLocale::German, QLocale::Germany)),
             "13.12.26 14:05:09");
}

// Every line end is read as CR LF. A lone CR ends a line but a lone LF does not, a last line
// without an end gets CR LF, and an empty file stays empty. The bytes are read as UTF-8, so é
// comes out as one character.
void TextCommandsTest::localFileText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF lines") << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n";
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << "a\r\nb\r\n";
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb") << "a\r\nb\r\n";
    QTest::newRow("lone LF stays in the line") << QByteArray("a\nb") << "a\nb\r\n";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("UTF-8 text") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("café\r\n");
}

void TextCommandsTest::localFileText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir folder;
    const QString path = TestFiles::write(folder.path(), "page.html", bytes);
    QCOMPARE(PageSource::localFileText(path), text);
}

// The view's address is a local file, so the source comes from the file and not from the view's
// content. The space in the name is percent-encoded in the address and must be decoded to find the
// file.
void TextCommandsTest::sourceOfLocalPage()
{
    QTemporaryDir folder;
    const QString path = TestFiles::write(folder.path(), "my page.html", "<p>one</p>\n<p>two</p>");
    ScriptedWebView view;
    view.content = "what the engine holds";
    view.arrive(QUrl::fromLocalFile(path).toString()); // "my%20page.html"
    QCOMPARE(PageSource::sourceText(view), "<p>one</p>\n<p>two</p>\r\n");

    // A file gone since it was loaded: what the view received.
    QFile::remove(path);
    QCOMPARE(PageSource::sourceText(view), "what the engine holds");
}

// The 100000 bytes plus the 5 of "<end>" make 100005. The whole content must come back uncut, with
// its last characters in place.
void TextCommandsTest::sourceOfLargePageIsWhole()
{
    ScriptedWebView view;
    view.arrive("http://big.test/");
    view.content = QByteArray(100000, 'x') + "<end>";
    QCOMPARE(PageSource::sourceText(view).size(), 100005);
    QVERIFY(PageSource::sourceText(view).endsWith("<end>"));
}

// Labels are looked up by object name and their results used directly, so the names here must
// match the ones the dialog gives its children.
void TextCommandsTest::propertiesShowThePage()
{
    ScriptedWebView view;
    view.arrive("http://site.test/a.html", "A page");
    view.content = QByteArray(1234, 'x');
    view.contentType = "text/html";
    view.linkCount = 7;
    view.httpHeader = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
    PropertiesDialog dialog(view);
    const auto text = [&dialog](const char *name) {
        return dialog.findChild<QLabel *>(name)->text();
    };
    QCOMPARE(dialog.objectName(), "propy");
    QCOMPARE(dialog.windowTitle(), "Page Properties - Web Velmer 5.00");
    QCOMPARE(text("url"), "http://site.test/a.html");
    QCOMPARE(text("titley"), "A page");
    QCOMPARE(text("conttype"), "text/html");
    // Both size labels show the content's byte count, 1234, followed by " bytes.".
    QCOMPARE(text("pagsize"), "1234 bytes.");
    QCOMPARE(text("texsite"), "1234 bytes.");
    QCOMPARE(text("hyplink"), "7");
    QCOMPARE(text("singhand"), "1");
    // The header is shown with each CR LF pair turned into a plain line feed.
    QCOMPARE(dialog.findChild<QPlainTextEdit *>("httpheader")->toPlainText(),
             "HTTP/1.1 200 OK\nContent-Type: text/html\n");
    // It shows the page as it was: later changes do not reach it.
    view.arrive("http://site.test/b.html", "B page");
    QCOMPARE(text("titley"), "A page");

    // A view that never received a page gives an empty title and 0 bytes in both size labels.
    ScriptedWebView empty;
    PropertiesDialog nothing(empty);
    QCOMPARE(nothing.findChild<QLabel *>("titley")->text(), QString());
    QCOMPARE(nothing.findChild<QLabel *>("pagsize")->text(), "0 bytes.");
    QCOMPARE(nothing.findChild<QLabel *>("texsite")->text(), "0 bytes.");
}

QTEST_MAIN(TextCommandsTest)
#include "tst_textcommands.moc"
