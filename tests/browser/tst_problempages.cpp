/*
 * Checks the problem-page text helpers by calling ProblemPages' static functions and inspecting
 * the strings they return. Each certificate error code in a fixed set must get its own wording
 * that does not quote the code, and an unknown code must fall back to quoting its number.
 * Addresses put into the certificate and crash pages must come out as text, not markup, and the
 * crash page's Reload link must lead back to the address. The certificate question must name the
 * host and the reason.
 */
#include "ProblemPages.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class ProblemPagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyKnownReasonHasItsOwnWords();
    void unknownReasonNamesTheNumber();
    void addressesAreShownAsText_data();
    void addressesAreShownAsText();
    void crashedPageReloadsTheAddress();
    void certificateQuestionNamesHostAndReason_data();
    void certificateQuestionNamesHostAndReason();
};

// Every code in the list is treated as known. A reason that quotes its own number fails, and so
// does one that an earlier code already produced; the failing reason is printed. If two codes
// shared one wording, the second would find it already in seen.
void ProblemPagesTest::everyKnownReasonHasItsOwnWords()
{
    QSet<QString> seen;
    for (int error : {-150, -200, -201, -202, -203, -204, -205, -206, -207, -208, -210, -211, -212,
                      -213, -214, -215, -217, -218}) {
        const QString reason = ProblemPages::certificateReason(error);
        QVERIFY2(!reason.contains(QString::number(error)), qPrintable(reason));
        QVERIFY2(!seen.contains(reason), qPrintable(reason));
        seen.insert(reason);
    }
}

// -299 is outside the list above, so its reason must fall back to quoting the number as text.
void ProblemPagesTest::unknownReasonNamesTheNumber()
{
    QVERIFY(ProblemPages::certificateReason(-299).contains(QStringLiteral("-299")));
}

// Each row holds markup that would become live tags if the address were copied into the page as it
// is.
void ProblemPagesTest::addressesAreShownAsText_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::newRow("markup in the path") << QUrl("https://a.test/<script>alert(1)</script>");
    QTest::newRow("quotes and markup in the query")
        << QUrl("https://a.test/?q=\"><img src=x onerror=alert(1)>");
    QTest::newRow("an ampersand") << QUrl("https://a.test/?a=1&b=<b>");
}

// Both page builders are searched for the raw tag openings, so any escaping that removes the bare
// < passes. The last check makes sure the certificate page still carries its reason, so an empty
// page cannot pass the escaping checks.
void ProblemPagesTest::addressesAreShownAsText()
{
    QFETCH(QUrl, address);
    for (const QString &page : {ProblemPages::certificatePage(address, -202),
                                ProblemPages::crashedPage(address, false)}) {
        QVERIFY2(!page.contains(QStringLiteral("<script")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("<img")), qPrintable(page));
        QVERIFY2(!page.contains(QStringLiteral("<b>")), qPrintable(page));
    }
    QVERIFY(ProblemPages::certificatePage(address, -202)
                .contains(ProblemPages::certificateReason(-202)));
}

// The address holds a space and quotes. The href must therefore be escaped so that QUrl parses it
// back to the same address; the capture stops at the first double quote, so a raw quote would cut
// it short. killed picks between the two wordings.
void ProblemPagesTest::crashedPageReloadsTheAddress()
{
    const QUrl address("http://127.0.0.1:8000/a page.html?x=\"1\"");
    for (bool killed : {false, true}) {
        const QString page = ProblemPages::crashedPage(address, killed);
        const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">Reload</a>"));
        const QRegularExpressionMatch match = link.match(page);
        QVERIFY2(match.hasMatch(), qPrintable(page));
        QCOMPARE(QUrl(match.captured(1)), address);
        QVERIFY(page.contains(killed ? QStringLiteral("stopped") : QStringLiteral("crashed")));
    }
}

// The host column holds the host alone. The port 8443 in the first row must not appear, and -299
// checks that an unknown reason still fits into the question.
void ProblemPagesTest::certificateQuestionNamesHostAndReason_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("host");
    QTest::newRow("an address and a port")
        << QUrl("https://127.0.0.1:8443/page.html") << -202 << "127.0.0.1";
    QTest::newRow("a name") << QUrl("https://shop.example.test/") << -200 << "shop.example.test";
    QTest::newRow("an unknown reason") << QUrl("https://a.test/") << -299 << "a.test";
}

void ProblemPagesTest::certificateQuestionNamesHostAndReason()
{
    QFETCH(QUrl, address);
    QFETCH(int, error);
    QFETCH(QString, host);
    const QString question = ProblemPages::certificateQuestion(address, error);
    QVERIFY2(question.contains(QStringLiteral("certificate of ") + host + QStringLiteral(" is")),
             qPrintable(question));
    QVERIFY2(question.contains(ProblemPages::certificateReason(error)), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Go on to ") + host + QStringLiteral(" anyway?")),
             qPrintable(question));
}

QTEST_GUILESS_MAIN(ProblemPagesTest)
#include "tst_problempages.moc"
