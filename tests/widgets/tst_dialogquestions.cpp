/*
 * Tests DialogQuestions in two ways: its pure helpers shownText and fileFilter are called
 * directly, and its dialogs are driven the way a user meets them. Each dialog test queues a
 * zero-delay timer before the blocking call. The timer fires inside the dialog's own modal loop,
 * finds the dialog through QApplication::activeModalWidget, reads what it shows or types keys into
 * its top-level window, and then ends it. The test then checks what the call returned, and flags
 * set in the callback prove that the callback really ran.
 */
#include "DialogQuestions.h"
#include "TopLevelInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class DialogQuestionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownText_data();
    void shownText();
    void messageOfMegabytesShowsAtOnce();
    void keysAnswerAsTheDefaultSays_data();
    void keysAnswerAsTheDefaultSays();
    void loginByKeyboard_data();
    void loginByKeyboard();
    void inputPromptShowsAsWritten_data();
    void inputPromptShowsAsWritten();
    void fileFilter_data();
    void fileFilter();
    void openDialogShowsLabelAndMatchesAnyCase_data();
    void openDialogShowsLabelAndMatchesAnyCase();
};

void DialogQuestionsTest::shownText_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a message") << qsizetype(60) << true;
    // At exactly LongestShown the text must come back untouched; one more character must get it
    // shortened.
    QTest::newRow("at the limit") << DialogQuestions::LongestShown << true;
    QTest::newRow("one past the limit") << DialogQuestions::LongestShown + 1 << false;
    QTest::newRow("a 10 MB line from a store file") << qsizetype(10 * 1024 * 1024) << false;
}

void DialogQuestionsTest::shownText()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, whole);
    // The '<' and '>' mark the first and last characters, so a shortened result that keeps both
    // ends still starts and ends with them.
    QString text(size, u'x');
    text.front() = u'<';
    text.back() = u'>';
    const QString shown = DialogQuestions::shownText(text);
    if (whole) {
        QCOMPARE(shown, text);
        return;
    }
    // The kept ends plus the U+2026 mark add up to the limit: with 4096, that is 2047 leading
    // characters, the mark and 2048 trailing ones.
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
    // Queued before warn so that it runs once the message box's modal loop is going; accepting the
    // box lets warn return.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        box->accept();
    });
    questions.warn("Background not found",
                   "Background image '" + QString(10 * 1024 * 1024, u'b') + "' was not found.");
    // The box's text must already be cut to the limit, keeping the message's opening and closing
    // words around the elided picture path.
    QCOMPARE(shown.size(), DialogQuestions::LongestShown);
    QVERIFY(shown.startsWith("Background image 'bbb"));
    QVERIFY(shown.endsWith("bbb' was not found."));
}

void DialogQuestionsTest::keysAnswerAsTheDefaultSays_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    using Q = Questions;
    QTest::newRow("Yes/No: Enter is Yes")
        << int(Q::Buttons::YesNo) << int(Qt::Key_Return) << int(Q::Answer::Yes);
    QTest::newRow("Yes/No: Escape is No")
        << int(Q::Buttons::YesNo) << int(Qt::Key_Escape) << int(Q::Answer::No);
    QTest::newRow("No the default: Enter is No")
        << int(Q::Buttons::YesNoDefaultNo) << int(Qt::Key_Return) << int(Q::Answer::No);
    QTest::newRow("No the default: Escape is No")
        << int(Q::Buttons::YesNoDefaultNo) << int(Qt::Key_Escape) << int(Q::Answer::No);
    // With No as the default, the Y key still has to answer Yes.
    QTest::newRow("No the default: Y is Yes")
        << int(Q::Buttons::YesNoDefaultNo) << int(Qt::Key_Y) << int(Q::Answer::Yes);
}

// A question where Yes is the risky answer is not said Yes to by a hasty Enter.
void DialogQuestionsTest::keysAnswerAsTheDefaultSays()
{
    QFETCH(int, buttons);
    QFETCH(int, key);
    QFETCH(int, answer);
    DialogQuestions questions;
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Keys go to the active top-level window, so a box that never becomes active is rejected
        // to end its loop; driven then stays false and the test fails instead of hanging.
        if (!QTest::qWaitForWindowActive(box)) {
            box->reject();
            return;
        }
        // Sent to the box's window as real input, so the box's default button and its Escape
        // handling decide the answer.
        TopLevelInput::key(box, Qt::Key(key));
        driven = true;
    });
    const Questions::Answer given = questions.message(
        "Security Warning", "Go on?", Questions::Icon::Warning, Questions::Buttons(buttons));
    QVERIFY(driven);
    QCOMPARE(int(given), answer);
}

void DialogQuestionsTest::loginByKeyboard_data()
{
    QTest::addColumn<QString>("knownUser"); // the user box's text when the dialog opens
    QTest::addColumn<int>("key");           // what ends the dialog
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("user");
    QTest::newRow("Enter is OK") << "" << int(Qt::Key_Return) << true << "bob";
    QTest::newRow("keypad Enter is OK") << "" << int(Qt::Key_Enter) << true << "bob";
    QTest::newRow("Escape is Cancel") << "" << int(Qt::Key_Escape) << false << "";
    // When a user name is given, the focus must start in the password box, so no Tab is typed.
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
        if (!QTest::qWaitForWindowActive(dialog)) {
            dialog->reject();
            return;
        }
        // The labels are found by object name, so the dialog must name them "site" and "realm".
        site = dialog->findChild<QLabel *>("site")->text();
        realm = dialog->findChild<QLabel *>("realm")->text();
        // With an empty user name, typing starts in the user box and Tab moves on to the password.
        if (knownUser.isEmpty()) {
            TopLevelInput::type(dialog, QStringLiteral("bob"));
            TopLevelInput::key(dialog, Qt::Key_Tab);
        }
        TopLevelInput::type(dialog, QStringLiteral("s3cret"));
        const auto *password = dialog->findChild<QLineEdit *>("password");
        // Read before the ending key, while the dialog and its password box still exist.
        echo = password->echoMode();
        passwordShown = password->displayText();
        // Return and keypad Enter must accept; Escape must reject, which gives no login.
        TopLevelInput::key(dialog, Qt::Key(key));
        driven = true;
    });
    const std::optional<Login> login =
        questions.login("Authentication", "http://site.test:8080", "Staff only", knownUser);
    QVERIFY(driven);
    QCOMPARE(site, "http://site.test:8080");
    QCOMPARE(realm, "Staff only");
    QCOMPARE(echo, QLineEdit::Password);
    // The displayed text must hide the typed password, whatever mask characters stand in for it.
    QVERIFY(!passwordShown.contains("s3cret"));
    QCOMPARE(login.has_value(), answered);
    if (answered) {
        QCOMPARE(login->user, user);
        QCOMPARE(login->password, "s3cret");
    }
}

void DialogQuestionsTest::inputPromptShowsAsWritten_data()
{
    QTest::addColumn<QString>("prompt");
    // The real prompt has an ampersand among the forbidden characters; a shortcut marker would
    // swallow it and underline the character after it.
    QTest::newRow("the Add to Picks prompt") << QStringLiteral(
        "Please enter title for Pick. Cannot include characters: / \\ : , * < > | \" & ");
    // Both ampersands must show, not collapse to one.
    QTest::newRow("two ampersands in a row") << QStringLiteral("R&&D");
    QTest::newRow("no ampersand") << QStringLiteral("Please Enter New Title");
}

// Drawn as a plain label draws the same text: every character there, none underlined.
void DialogQuestionsTest::inputPromptShowsAsWritten()
{
    QFETCH(QString, prompt);
    DialogQuestions questions;
    QImage shown;
    QImage written;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The first label found in the dialog is taken as the prompt.
        QLabel *label = dialog->findChild<QLabel *>();
        QVERIFY(label);
        // Converted so that both images share one format, since QImage equality compares format as
        // well as pixels.
        shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A plain-text label with the same font, palette, alignment and size shows what the prompt
        // should look like, pixel for pixel.
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setText(prompt);
        plain.setFont(label->font());
        plain.setPalette(label->palette());
        plain.setAlignment(label->alignment());
        plain.resize(label->size());
        written = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Rejecting makes input return nothing; only the two pictures are compared.
        dialog->reject();
    });
    questions.input("Pick Title", prompt, "A page");
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, written);
}

void DialogQuestionsTest::fileFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    QTest::addColumn<bool>("labelsOnly");
    // A filter with no '|' is passed through unchanged and keeps Qt's display of its patterns.
    QTest::newRow("Qt's form stays") << "Internet Documents (*.html);;All Files (*.*)"
                                     << "Internet Documents (*.html);;All Files (*.*)" << false;
    QTest::newRow("one pattern") << "MSIE Favourites (*.url)|*.url"
                                 << "MSIE Favourites (*.url) (*.[uU][rR][lL])" << true;
    QTest::newRow("two patterns, a comma in the label")
        << "Netscape Bookmarks (*.htm, *.html)|*.htm;*.html"
        << "Netscape Bookmarks (*.htm, *.html) (*.[hH][tT][mM] *.[hH][tT][mM][lL])" << true;
    // "*.*" has no letters and stays as it is; each label-and-patterns pair becomes one entry, and
    // the entries are joined by ";;".
    QTest::newRow("two pairs") << "All Files (*.*)|*.*|Text|*.txt"
                               << "All Files (*.*) (*.*);;Text (*.[tT][xX][tT])" << true;
}

void DialogQuestionsTest::fileFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QFETCH(bool, labelsOnly);
    const DialogQuestions::FileFilter converted = DialogQuestions::fileFilter(filter);
    QCOMPARE(converted.filter, qtFilter);
    QCOMPARE(converted.labelsOnly, labelsOnly);
}

void DialogQuestionsTest::openDialogShowsLabelAndMatchesAnyCase_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("favourites") << "MSIE Favourites (*.url)|*.url"
                                << "MSIE Favourites (*.url)"
                                << QStringList({"Lower.url", "Mixed.Url", "Upper.URL"});
    QTest::newRow("bookmarks") << "Netscape Bookmarks (*.htm, *.html)|*.htm;*.html"
                               << "Netscape Bookmarks (*.htm, *.html)"
                               << QStringList({"BOOK.HTML", "book.htm"});
}

void DialogQuestionsTest::openDialogShowsLabelAndMatchesAnyCase()
{
    QFETCH(QString, filter);
    QFETCH(QString, label);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    // Names without a matching extension, such as "url" and "htm.txt", must not be listed; the
    // matching names differ in case.
    for (const char *name : {"Lower.url", "Mixed.Url", "Upper.URL", "book.htm", "BOOK.HTML",
                             "notes.txt", "url", "htm.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    DialogQuestions questions;
    QStringList labels;
    QStringList files;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // fileTypeCombo is the object name of the filter box in Qt's own file dialog; its items
        // are the labels the user sees.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (int i = 0; i < types->count(); ++i)
            labels.append(types->itemText(i));
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        const QModelIndex folder = model->index(dir.path());
        const auto shown = [&] {
            QStringList names;
            // Only enabled rows count, so a file that is shown greyed because the filter shuts it
            // out is not taken as listed. The names are sorted so they can be compared with the
            // sorted expected list.
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex index = model->index(row, 0, folder);
                if (model->flags(index) & Qt::ItemIsEnabled)
                    names.append(model->fileName(index));
            }
            names.sort();
            return names;
        };
        // The model reads the folder in the background and fills in as it goes.
        const QDeadlineTimer deadline(10000);
        while ((files = shown()) != listed && !deadline.hasExpired()) {
            // Each pass waits in a local loop until the model reports a change or the deadline
            // passes, then reads the listing again; on timeout, files keeps the last listing and
            // the comparison after the call fails.
            QEventLoop loop;
            connect(model, &QAbstractItemModel::rowsInserted, &loop, &QEventLoop::quit);
            connect(model, &QAbstractItemModel::rowsRemoved, &loop, &QEventLoop::quit);
            connect(model, &QAbstractItemModel::layoutChanged, &loop, &QEventLoop::quit);
            connect(model, &QAbstractItemModel::dataChanged, &loop, &QEventLoop::quit);
            connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
            // Caps this wait at the time left, so the loop cannot run past the deadline.
            QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
            loop.exec();
        }
        // Cancelling makes openFile return an empty path; the test needs only what the dialog
        // showed.
        dialog->reject();
    });
    questions.openFile("Open", dir.path() + u'/', filter);
    // With the details hidden there must be a single entry: the label exactly as written, with no
    // patterns added to it.
    QCOMPARE(labels, QStringList{label});
    QCOMPARE(files, listed);
}

QTEST_MAIN(DialogQuestionsTest)
#include "tst_dialogquestions.moc"
