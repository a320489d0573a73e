/*
 * Checks how DialogQuestions shows its dialogs. shownText must return text of up to LongestShown
 * characters whole, and cut longer text to exactly that length, keeping both ends with an ellipsis
 * between them. warn must put that shortened text in its message box. login must be usable from
 * the keyboard alone. warn and login block until their dialog closes, so each test first arms a
 * zero-delay single-shot timer. Its lambda then runs inside the dialog's own modal loop, reads
 * what is shown and closes the dialog so the blocking call can return.
 */
#include "DialogQuestions.h"
#include "TopLevelInput.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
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
    void loginByKeyboard_data();
    void loginByKeyboard();
};

void DialogQuestionsTest::shownText_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a message") << qsizetype(60) << true;
    // The rows on either side of LongestShown pin the boundary: a text exactly at the limit comes
    // back unchanged, and one character more is shortened.
    QTest::newRow("at the limit") << DialogQuestions::LongestShown << true;
    QTest::newRow("one past the limit") << DialogQuestions::LongestShown + 1 << false;
    QTest::newRow("a 10 MB line from a store file") << qsizetype(10 * 1024 * 1024) << false;
}

void DialogQuestionsTest::shownText()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, whole);
    QString text(size, u'x');
    // Distinct first and last characters show whether the shortened text kept both the start and
    // the end, and not just one of them.
    text.front() = u'<';
    text.back() = u'>';
    const QString shown = DialogQuestions::shownText(text);
    if (whole) {
        QCOMPARE(shown, text);
        return;
    }
    // The shortened text fills the limit exactly, the ellipsis included, with U+2026 standing
    // between the kept ends.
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
    // The timer fires only once warn has entered the box's modal loop, so the active modal widget
    // is the box. Accepting it lets warn return.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        box->accept();
    });
    questions.warn("Background not found",
                   "Background image '" + QString(10 * 1024 * 1024, u'b') + "' was not found.");
    // A 10 MB path is cut to the limit, yet the opening words and the closing words of the message
    // both survive.
    QCOMPARE(shown.size(), DialogQuestions::LongestShown);
    QVERIFY(shown.startsWith("Background image 'bbb"));
    QVERIFY(shown.endsWith("bbb' was not found."));
}

void DialogQuestionsTest::loginByKeyboard_data()
{
    QTest::addColumn<QString>("knownUser"); // the user box's text when the dialog opens
    QTest::addColumn<int>("key");           // what ends the dialog
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("user");
    // In the first three rows no user is known, so "bob" is typed into the user box and Tab moves
    // to the password. In the last row typing starts in the password box, so the known user is
    // returned.
    QTest::newRow("Enter is OK") << "" << int(Qt::Key_Return) << true << "bob";
    QTest::newRow("keypad Enter is OK") << "" << int(Qt::Key_Enter) << true << "bob";
    QTest::newRow("Escape is Cancel") << "" << int(Qt::Key_Escape) << false << "";
    QTest::newRow("user known: typing goes to the password")
        << "alice" << int(Qt::Key_Return) << true << "alice";
}

// A site's login as a person answers it: the user name, Tab, the password unseen, a key.
void DialogQuestionsTest::loginByKeyboard()
{
    QFETCH(QString, knownUser);
    QFETCH(int, key);
    QFETCH(bool, answered);
    QFETCH(QString, user);
    DialogQuestions questions;
    QString site, realm, passwordShown;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    bool driven = false;
    QTimer::singleShot(0, [&] {
        QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // If the dialog never becomes active, rejecting it ends the modal loop and leaves driven
        // false, so the check after login fails instead of the test hanging.
        if (!QTest::qWaitForWindowActive(dialog)) {
            dialog->reject();
            return;
        }
        site = dialog->findChild<QLabel *>("site")->text();
        realm = dialog->findChild<QLabel *>("realm")->text();
        if (knownUser.isEmpty()) {
            TopLevelInput::type(dialog, QStringLiteral("bob"));
            TopLevelInput::key(dialog, Qt::Key_Tab);
        }
        TopLevelInput::type(dialog, QStringLiteral("s3cret"));
        const auto *password = dialog->findChild<QLineEdit *>("password");
        echo = password->echoMode();
        passwordShown = password->displayText();
        // The closing key is sent last, so the echo mode and the painted text are read while the
        // dialog is still open.
        TopLevelInput::key(dialog, Qt::Key(key));
        driven = true;
    });
    const std::optional<Login> login =
        questions.login("Authentication", "http://site.test:8080", "Staff only", knownUser);
    QVERIFY(driven);
    QCOMPARE(site, "http://site.test:8080");
    QCOMPARE(realm, "Staff only");
    QCOMPARE(echo, QLineEdit::Password);
    // displayText is what the box paints, so the typed password must not appear in it.
    QVERIFY(!passwordShown.contains("s3cret"));
    // Only an accepted dialog yields a Login, and Escape makes login return an empty optional.
    QCOMPARE(login.has_value(), answered);
    if (answered) {
        QCOMPARE(login->user, user);
        QCOMPARE(login->password, "s3cret");
    }
}

QTEST_MAIN(DialogQuestionsTest)
#include "tst_dialogquestions.moc"
