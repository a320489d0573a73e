/*
 * Checks the page context menu's pure functions with Qt Test data tables. For each context,
 * entries() is turned by shown() into readable lines and compared with the expected menu.
 * searchText() is checked for folding blanks and for a twenty-character cut. searchAddress() is
 * checked for how selected terms are put into a search page's address. Each _data slot builds rows
 * that the slot of the same name reads with QFETCH, so column names and types must match within
 * each pair.
 */
#include "PageMenu.h"

#include <QTest>

// Context is used as a QTest column type in addColumn and QFETCH, which needs this meta-type
// declaration.
Q_DECLARE_METATYPE(PageMenu::Context)

namespace {
// The menu as a person reads it: texts, "-" for a separator, "(off)" after a disabled item.
QStringList shown(const QList<PageMenu::Entry> &entries)
{
    // Separators are tested first, so their text and enabled flag never show. Lines keep the order
    // of the entries, so a menu in the wrong order fails the comparison.
    QStringList lines;
    for (const PageMenu::Entry &entry : entries) {
        if (entry.item == PageMenu::Item::Separator)
            lines << QStringLiteral("-");
        else
            lines << entry.text + (entry.enabled ? QString() : QStringLiteral(" (off)"));
    }
    return lines;
}

// Every expected menu ends with this group after a separator, so rows are built as their context's
// own group, then "-", then Always.
const QStringList Always = {"Select All", "View Source Code", "Page Properties"};
} // namespace

class PageMenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entries_data();
    void entries();
    void searchText_data();
    void searchText();
    void searchAddress_data();
    void searchAddress();
};

void PageMenuTest::entries_data()
{
    QTest::addColumn<PageMenu::Context>("context");
    QTest::addColumn<QStringList>("menu");

    const QStringList link = {"Open Link in New Window", "Copy Link Address", "Save Link As..."};
    const QStringList image = {"Save Image As...", "Copy Image", "Copy Image Address"};
    // One Context is changed from row to row, so each row keeps every field set by the rows above
    // it. For example, "a link" still has canGoBack true, and the field rows still carry whatever
    // selection was last set.
    PageMenu::Context c;
    QTest::newRow("bare page, nowhere to go")
        << c << QStringList{"Back (off)", "Forward (off)", "Reload", "-"} + Always;
    c.canGoBack = true;
    QTest::newRow("bare page with a page behind")
        << c << QStringList{"Back", "Forward (off)", "Reload", "-"} + Always;
    c.link = QUrl("http://a.test/next");
    QTest::newRow("a link") << c << link + QStringList{"-"} + Always;
    c.image = QUrl("http://a.test/p.png");
    // With both a link and an image, the link group comes first, then the image group, each closed
    // by a separator.
    QTest::newRow("an image in a link")
        << c << link + QStringList{"-"} + image + QStringList{"-"} + Always;
    c.link.clear();
    QTest::newRow("an image") << c << image + QStringList{"-"} + Always;
    c.image.clear();
    c.selection = QStringLiteral("some words");
    QTest::newRow("a selection") << c
                                 << QStringList{"Copy", "Search for \"some words\"", "-"} + Always;
    // A selection of only blanks and a newline counts as no selection: the bare-page menu returns,
    // with Back on because canGoBack is still true.
    c.selection = QStringLiteral("  \n ");
    QTest::newRow("only blanks selected")
        << c << QStringList{"Back", "Forward (off)", "Reload", "-"} + Always;
    // editable swaps the navigation group for the edit group. With the blank selection still in
    // place, Cut and Copy are off while Paste stays on.
    c.editable = true;
    QTest::newRow("a field, nothing selected")
        << c << QStringList{"Cut (off)", "Copy (off)", "Paste", "-"} + Always;
    c.selection = QStringLiteral("typed");
    QTest::newRow("a field with a selection")
        << c << QStringList{"Cut", "Copy", "Paste", "-"} + Always;
}

void PageMenuTest::entries()
{
    QFETCH(PageMenu::Context, context);
    QFETCH(QStringList, menu);
    // The menus are compared as readable lines, so a failure prints both menus as text.
    QCOMPARE(shown(PageMenu::entries(context)), menu);
}

void PageMenuTest::searchText_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("shown");

    QTest::newRow("short") << "word"
                           << "word";
    QTest::newRow("blanks folded") << "  two\n\twords  "
                                   << "two words";
    // Twenty characters is the limit: 20 letters stay whole, while 21 letters keep the first
    // twenty followed by U+2026.
    QTest::newRow("twenty characters stay whole") << "abcdefghijklmnopqrst"
                                                  << "abcdefghijklmnopqrst";
    QTest::newRow("longer cut with an ellipsis")
        << "abcdefghijklmnopqrstu" << QString("abcdefghijklmnopqrst") + QChar(0x2026);
    // The first twenty characters end exactly at "goes", and the blank that follows falls outside
    // the cut, so no blank precedes the ellipsis.
    QTest::newRow("no blank before the ellipsis")
        << "a sentence that goes on and on" << QString("a sentence that goes") + QChar(0x2026);
}

void PageMenuTest::searchText()
{
    QFETCH(QString, selection);
    QFETCH(QString, shown);
    QCOMPARE(PageMenu::searchText(selection), shown);
}

void PageMenuTest::searchAddress_data()
{
    QTest::addColumn<QString>("searchPage");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("address");

    // The blank between the terms is encoded as %20, not as +.
    QTest::newRow("q added to a bare page") << "velmer://site/search.html"
                                            << "two words"
                                            << "velmer://site/search.html?q=two%20words";
    // An existing query is kept, and q is appended after it with &.
    QTest::newRow("q after the page's own query") << "http://find.test/?lang=en"
                                                  << "x"
                                                  << "http://find.test/?lang=en&q=x";
    // An existing q parameter is replaced, not duplicated.
    QTest::newRow("the page's own q replaced") << "http://find.test/?q=old"
                                               << "new"
                                               << "http://find.test/?q=new";
    // When the page holds %s, the encoded terms go there in the path and no q parameter is added.
    QTest::newRow("%s put in place") << "http://find.test/search/%s/all"
                                     << "a b"
                                     << "http://find.test/search/a%20b/all";
    // Each of +, &, =, # and % in the selection is percent-encoded (+ as %2B, % as %25), so none
    // can split the query or start a fragment.
    QTest::newRow("query characters of the terms stay terms")
        << "http://find.test/"
        << "a+b & c=d #e 100%"
        << "http://find.test/?q=a%2Bb%20%26%20c%3Dd%20%23e%20100%25";
    // Blanks are folded as in searchText before encoding, so leading and trailing whitespace
    // disappears and the inner run becomes one %20.
    QTest::newRow("blanks folded") << "http://find.test/"
                                   << "\n  spaced\tout  "
                                   << "http://find.test/?q=spaced%20out";
}

void PageMenuTest::searchAddress()
{
    QFETCH(QString, searchPage);
    QFETCH(QString, selection);
    QFETCH(QString, address);
    // FullyEncoded makes the comparison on the exact percent-encoded text, which is why the
    // expected addresses are written already encoded.
    QCOMPARE(PageMenu::searchAddress(searchPage, selection).toString(QUrl::FullyEncoded), address);
}

QTEST_GUILESS_MAIN(PageMenuTest)
#include "tst_pagemenu.moc"
