#include "DialogQuestions.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class DialogQuestionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownText_data();
    void shownText();
    void messageOfMegabytesShowsAtOnce();
};

void DialogQuestionsTest::shownText_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a message") << qsizetype(60) << true;
    QTest::newRow("at the limit") << DialogQuestions::LongestShown << true;
    QTest::newRow("one past the limit") << DialogQuestions::LongestShown + 1 << false;
    QTest::newRow("a 10 MB line from a store file") << qsizetype(10 * 1024 * 1024) << false;
}

void DialogQuestionsTest::shownText()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, whole);
    QString text(size, u'x');
    text.front() = u'<';
    text.back() = u'>';
    const QString shown = DialogQuestions::shownText(text);
    if (whole) {
        QCOMPARE(shown, text);
        return;
    }
    QCOMPARE(shown.size(), DialogQuestions::LongestShown);
    QVERIFY(shown.startsWith(u'<') && shown.endsWith(u'>'));
    QVERIFY(shown.contains(QChar(0x2026)));
}

// A picture path of 10 MB in bg.qzb once kept the start-up message box laying out its text
// for a minute and a half.
void DialogQuestionsTest::messageOfMegabytesShowsAtOnce()
{
    DialogQuestions questions;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        box->accept();
    });
    questions.warn("Background not found",
                   "Background image '" + QString(10 * 1024 * 1024, u'b') + "' was not found.");
    QCOMPARE(shown.size(), DialogQuestions::LongestShown);
    QVERIFY(shown.startsWith("Background image 'bbb"));
    QVERIFY(shown.endsWith("bbb' was not found."));
}

QTEST_MAIN(DialogQuestionsTest)
#include "tst_dialogquestions.moc"
