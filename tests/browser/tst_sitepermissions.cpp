/*
 * Checks that SitePermissions asks about a site's request through a Questions object and keeps the
 * answer for each site and kind of request. ScriptedQuestions records each question asked, and
 * answerMessage sets the reply it gives next, so a test can count questions and choose answers.
 * decide returns whether the request is allowed. remembered reports 1 or 0 for a kept answer and
 * -1 when nothing is kept.
 */
#include "ScriptedQuestions.h"
#include "SitePermissions.h"

#include <QTest>

// Registers Kind with the meta-type system so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(SitePermissions::Kind)

using Kind = SitePermissions::Kind;
using Answer = Questions::Answer;

class SitePermissionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void questionText_data();
    void questionText();
    void answersKeptPerSiteAndKind_data();
    void answersKeptPerSiteAndKind();
    void closedQuestionRefusesAndAsksAgain();
    void noSiteNoQuestion();
};

void SitePermissionsTest::questionText_data()
{
    QTest::addColumn<QUrl>("origin");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");

    const QUrl local("http://127.0.0.1:8080");
    QTest::newRow("camera") << local << Kind::Camera
                            << "127.0.0.1 wants to use your camera. Allow?";
    QTest::newRow("microphone") << local << Kind::Microphone
                                << "127.0.0.1 wants to use your microphone. Allow?";
    QTest::newRow("camera and microphone")
        << local << Kind::CameraAndMicrophone
        << "127.0.0.1 wants to use your camera and microphone. Allow?";
    QTest::newRow("notifications")
        << local << Kind::Notifications << "127.0.0.1 wants to show notifications. Allow?";
    QTest::newRow("location") << local << Kind::Location
                              << "127.0.0.1 wants to know your location. Allow?";
    QTest::newRow("screen") << local << Kind::ScreenSharing
                            << "127.0.0.1 wants to share your screen. Allow?";
    QTest::newRow("clipboard") << local << Kind::ClipboardRead
                               << "127.0.0.1 wants to read your clipboard. Allow?";
    QTest::newRow("a named host") << QUrl("https://maps.example.org/") << Kind::Location
                                  << "maps.example.org wants to know your location. Allow?";
}

// A first decision, with nothing kept, must ask exactly once, using the shared title, the question
// icon and Yes/No buttons.
void SitePermissionsTest::questionText()
{
    QFETCH(QUrl, origin);
    QFETCH(Kind, kind);
    QFETCH(QString, text);

    ScriptedQuestions questions;
    SitePermissions permissions(questions);
    permissions.decide(origin, kind);
    QCOMPARE(questions.asked().size(), 1);
    QCOMPARE(questions.last().text, text);
    QCOMPARE(questions.last().title, SitePermissions::title());
    QCOMPARE(questions.last().icon, Questions::Icon::Question);
    QCOMPARE(questions.last().buttons, Questions::Buttons::YesNo);
}

// Rows show that scheme, host and port together pick the kept answer while path and query do not.
// The first row reuses the answer; changing any one of the three, or the kind, asks again.
void SitePermissionsTest::answersKeptPerSiteAndKind_data()
{
    QTest::addColumn<QUrl>("second");
    QTest::addColumn<Kind>("secondKind");
    QTest::addColumn<bool>("askedAgain");

    QTest::newRow("same site, same kind")
        << QUrl("http://a.test/other/page?x=1") << Kind::Camera << false;
    QTest::newRow("same site, another kind") << QUrl("http://a.test/") << Kind::Microphone << true;
    QTest::newRow("another port") << QUrl("http://a.test:81/") << Kind::Camera << true;
    QTest::newRow("another scheme") << QUrl("https://a.test/") << Kind::Camera << true;
    QTest::newRow("another host") << QUrl("http://b.test/") << Kind::Camera << true;
}

// Runs once with Yes and once with No as the first answer.
void SitePermissionsTest::answersKeptPerSiteAndKind()
{
    QFETCH(QUrl, second);
    QFETCH(Kind, secondKind);
    QFETCH(bool, askedAgain);

    for (const Answer first : {Answer::Yes, Answer::No}) {
        ScriptedQuestions questions;
        SitePermissions permissions(questions);
        questions.answerMessage(first);
        QCOMPARE(permissions.decide(QUrl("http://a.test/page"), Kind::Camera),
                 first == Answer::Yes);
        // A second question, if asked, gets the other answer.
        questions.answerMessage(first == Answer::Yes ? Answer::No : Answer::Yes);
        // Because the prepared second answer is the opposite of the first, the result shows its
        // source: with Yes first, a new question gives false and a reused answer gives true.
        const bool allowed = permissions.decide(second, secondKind);
        QCOMPARE(questions.asked().size(), askedAgain ? 2 : 1);
        QCOMPARE(allowed, askedAgain ? first != Answer::Yes : first == Answer::Yes);
        // Whatever the second call decided is kept for the second site and kind, whether it came
        // from memory or from a new question.
        QCOMPARE(permissions.remembered(second, secondKind), int(allowed));
    }
}

// Cancel refuses this one time but is not kept: remembered stays -1, and the next decide asks
// again and gets Yes.
void SitePermissionsTest::closedQuestionRefusesAndAsksAgain()
{
    ScriptedQuestions questions;
    SitePermissions permissions(questions);
    const QUrl site("http://a.test/");
    questions.answerMessage(Answer::Cancel);
    QVERIFY(!permissions.decide(site, Kind::Location));
    QCOMPARE(permissions.remembered(site, Kind::Location), -1);
    questions.answerMessage(Answer::Yes);
    QVERIFY(permissions.decide(site, Kind::Location));
    QCOMPARE(questions.asked().size(), 2);
}

// An empty URL is refused at once, without putting any question to the user.
void SitePermissionsTest::noSiteNoQuestion()
{
    ScriptedQuestions questions;
    SitePermissions permissions(questions);
    QVERIFY(!permissions.decide(QUrl(), Kind::Camera));
    QVERIFY(questions.asked().isEmpty());
}

QTEST_GUILESS_MAIN(SitePermissionsTest)
#include "tst_sitepermissions.moc"
