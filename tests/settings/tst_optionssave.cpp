#include "OptionsSave.h"
#include "ScriptedQuestions.h"
#include "ScriptedSecretStore.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TestFiles.h"
#include "TextLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {
QStringList fileWith(const QString &user, const QString &password)
{
    return TestFiles::settingsLines(user, password);
}

// True if any group or other read or write bit is set; owner bits are ignored, so an owner-only
// file gives false.
bool readableByOthers(const QString &path)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (QFile::permissions(path) & others) != QFileDevice::Permissions();
}

// How the scripted store behaves in a row; HangingAtLoad is switched back to answering right after
// the dialog's load, so only the load goes unanswered.
enum class Store
{
    Works,
    Refusing,      // reads, but fails every change, like a locked store
    Hanging,       // never answers
    HangingAtLoad, // never answers the dialog's load, answers at OK
    Missing        // no store on this system
};

using Typed = std::optional<QString>; // what the user leaves in the Password box, if edited

// Passed to SaveOptions; every recorded message must carry exactly this title.
const char Title[] = "Web Velmer 5.00 - Options";
} // namespace
Q_DECLARE_METATYPE(Store)
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(Questions::Answer)

class OptionsSaveTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void okWithTheStore_data();
    void okWithTheStore();
    void lateAnswerIsDropped();
};

void OptionsSaveTest::okWithTheStore_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("line10"); // line 10 of the file the dialog opens
    QTest::addColumn<QString>("stored"); // what the store holds at first; empty = nothing
    QTest::addColumn<Store>("store");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<Questions::Answer>("answer"); // to "keep it in the file instead?"
    // Expected:
    QTest::addColumn<bool>("saved");
    // Three counts in the order reads, writes, removes; writes leave out the one that seeded the
    // stored password.
    QTest::addColumn<QString>("reads_writes_removes");
    QTest::addColumn<QString>("line10After");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<bool>("ownerOnly");
    // Each entry is "Question" or "Warning", in the order shown; every Question must also offer
    // Yes and No buttons.
    QTest::addColumn<QStringList>("asked"); // icons of the messages shown

    // An empty optional means the Password box was never edited, unlike Typed(""), where the user
    // emptied it and a stored password gets removed.
    const Typed untouched;
    const auto yes = Questions::Answer::Yes;
    const auto no = Questions::Answer::No;
    const QStringList none;
    const QStringList question{"Question"};
    const QStringList warning{"Warning"};
    // clang-format off
    QTest::newRow("no user, no password: store untouched")
        << "" << "" << "" << Store::Works << untouched << true << no
        << true << "0 0 0" << "" << "" << false << none;
    QTest::newRow("no user, password typed: line 10, owner only, store untouched")
        << "" << "" << "" << Store::Works << Typed("pw-n3w") << true << no
        << true << "0 0 0" << "pw-n3w" << "" << true << none;
    QTest::newRow("no user, hanging store: never asked")
        << "" << "" << "s3cret-old" << Store::Hanging << untouched << true << no
        << true << "0 0 0" << "" << "s3cret-old" << false << none;
    QTest::newRow("user, no password, unchanged: read once, nothing changed")
        << "ann" << "" << "" << Store::Works << untouched << true << no
        << true << "1 0 0" << "" << "" << false << none;
    QTest::newRow("user, stored password unchanged: read once, nothing changed")
        << "ann" << "" << "s3cret-old" << Store::Works << untouched << true << no
        << true << "1 0 0" << "" << "s3cret-old" << false << none;
    QTest::newRow("user, password typed: stored, line 10 empty")
        << "ann" << "" << "" << Store::Works << Typed("pw-n3w") << true << no
        << true << "1 1 0" << "" << "pw-n3w" << false << none;
    QTest::newRow("user, stored password changed")
        << "ann" << "" << "s3cret-old" << Store::Works << Typed("pw-n3w") << true << no
        << true << "1 1 0" << "" << "pw-n3w" << false << none;
    QTest::newRow("user, stored password retyped as it was: nothing changed")
        << "ann" << "" << "s3cret-old" << Store::Works << Typed("s3cret-old") << true << no
        << true << "1 0 0" << "" << "s3cret-old" << false << none;
    QTest::newRow("user, password emptied: removed from the store")
        << "ann" << "" << "s3cret-old" << Store::Works << Typed("") << true << no
        << true << "1 0 1" << "" << "" << false << none;
    QTest::newRow("user, old password in line 10 moves to the store")
        << "ann" << "s3cret-old" << "" << Store::Works << untouched << true << no
        << true << "0 1 0" << "" << "s3cret-old" << false << none;
    QTest::newRow("no store on the system: line 10, owner only, nothing asked")
        << "ann" << "" << "" << Store::Missing << Typed("pw-n3w") << true << no
        << true << "1 1 0" << "pw-n3w" << "" << true << none;
    QTest::newRow("store refuses, user keeps it in the file")
        << "ann" << "" << "" << Store::Refusing << Typed("pw-n3w") << true << yes
        << true << "1 1 0" << "pw-n3w" << "" << true << question;
    QTest::newRow("store refuses, user declines: not in the file")
        << "ann" << "" << "" << Store::Refusing << Typed("pw-n3w") << true << no
        << true << "1 1 0" << "" << "" << false << question;
    QTest::newRow("store refuses the removal: warned, file written")
        << "ann" << "" << "s3cret-old" << Store::Refusing << Typed("") << true << no
        << true << "1 0 1" << "" << "s3cret-old" << false << warning;
    QTest::newRow("store hangs, no password: file written, store unchanged")
        << "ann" << "" << "s3cret-old" << Store::Hanging << untouched << true << no
        << true << "1 0 0" << "" << "s3cret-old" << false << none;
    QTest::newRow("store hangs, password typed, user keeps it in the file")
        << "ann" << "" << "s3cret-old" << Store::Hanging << Typed("pw-n3w") << true << yes
        << true << "1 1 0" << "pw-n3w" << "s3cret-old" << true << question;
    QTest::newRow("store hung at load, box untouched: stored password kept")
        << "ann" << "" << "s3cret-old" << Store::HangingAtLoad << untouched << true << no
        << true << "1 0 0" << "" << "s3cret-old" << false << none;
    // The load's read timed out, yet emptying the box still removes the stored password at OK,
    // since the store answers by then.
    QTest::newRow("store hung at load, box emptied: removed")
        << "ann" << "" << "s3cret-old" << Store::HangingAtLoad << Typed("") << true << no
        << true << "1 0 1" << "" << "" << false << none;
    // When data.qzb cannot be written, the store sees only the load's read ("1 0 0"), so neither a
    // new password nor a removal reaches it.
    QTest::newRow("file write fails, password typed: store unchanged")
        << "ann" << "" << "s3cret-old" << Store::Works << Typed("pw-n3w") << false << yes
        << false << "1 0 0" << "" << "s3cret-old" << false << none;
    QTest::newRow("file write fails, password emptied: store unchanged")
        << "ann" << "" << "s3cret-old" << Store::Works << Typed("") << false << yes
        << false << "1 0 0" << "" << "s3cret-old" << false << none;
    // clang-format on
}

// The Options dialog's load and OK against a store that counts its calls: the store is asked
// only for a proxy login's password and changed only after data.qzb is written.
void OptionsSaveTest::okWithTheStore()
{
    QFETCH(QString, user);
    QFETCH(QString, line10);
    QFETCH(QString, stored);
    QFETCH(Store, store);
    QFETCH(Typed, typed);
    QFETCH(bool, fileWritable);
    QFETCH(Questions::Answer, answer);
    QFETCH(bool, saved);
    QFETCH(QString, reads_writes_removes);
    QFETCH(QString, line10After);
    QFETCH(QString, storedAfter);
    QFETCH(bool, ownerOnly);
    QFETCH(QStringList, asked);

    QTemporaryDir dir;
    const QString path = TestFiles::writeLines(dir.path(), "data.qzb", fileWith(user, line10));
    // The secret's name is computed from the folder path, so each temporary folder gets its own
    // entry in the store.
    const QString name = SettingsFile::passwordSecretName(dir.path());
    ScriptedSecretStore secrets;
    if (!stored.isEmpty())
        secrets.write(name, stored);
    // Subtracted from the later write count so the expected counts cover only the load and the
    // save.
    const int setUpWrites = secrets.writes();
    // Behaviour is set after the seeding write, so that write itself is never refused or held.
    secrets.setAvailable(store != Store::Missing);
    secrets.setRefusingChanges(store == Store::Refusing);
    secrets.setHanging(store == Store::Hanging || store == Store::HangingAtLoad);

    OptionsControls controls;
    LoadedPassword loaded;
    // The load fills loaded, which SaveOptions receives together with typed.has_value() to tell an
    // edited box from an untouched one.
    QVERIFY(LoadOptionsControls(controls, dir.path(), &secrets, &loaded));
    QCOMPARE(controls.user, user);
    // Stops the hang here so the load alone timed out, while the calls made at OK get answers.
    if (store == Store::HangingAtLoad)
        secrets.setHanging(false);
    // Only an edited box replaces what the load put in pass.
    if (typed)
        controls.pass = *typed;
    if (!fileWritable) {
        // A folder where the file belongs: permissions would not stop a test run as root.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(dir.path()).mkdir("data.qzb"));
    }

    ScriptedQuestions questions;
    questions.answerMessage(answer);
    // The scripted questions give the row's answer to any question that is asked.
    const SaveResult result =
        SaveOptions(controls, loaded, typed.has_value(), dir.path(), secrets, questions, Title);
    QCOMPARE(result.ok, saved);
    QCOMPARE(QStringLiteral("%1 %2 %3")
                 .arg(secrets.reads())
                 .arg(secrets.writes() - setUpWrites)
                 .arg(secrets.removes()),
             reads_writes_removes);
    QStringList icons;
    for (const ScriptedQuestions::Asked &q : questions.asked()) {
        QCOMPARE(q.title, Title);
        // No message may reveal the stored or typed password; an empty typed value is skipped
        // because every text contains the empty string.
        if (!stored.isEmpty())
            QVERIFY2(!q.text.contains(stored), qPrintable(q.text));
        if (typed && !typed->isEmpty())
            QVERIFY2(!q.text.contains(*typed), qPrintable(q.text));
        icons << (q.icon == Questions::Icon::Question ? "Question" : "Warning");
        if (q.icon == Questions::Icon::Question)
            QCOMPARE(q.buttons, Questions::Buttons::YesNo);
    }
    QCOMPARE(icons, asked);

    // Makes the store answer again so value() reports what it really holds, even in Missing and
    // Hanging rows.
    secrets.setAvailable(true);
    secrets.setHanging(false);
    QCOMPARE(secrets.value(name), storedAfter);
    // After a failed save, only the store is checked; the file's content is not compared.
    if (!saved)
        return;
    QCOMPARE(readTextLines(path), fileWith(user, line10After));
    if (ownerOnly)
        QVERIFY(!readableByOthers(path));

    // Once the store answers, both readers find the password where it went.
    const QString next = !line10After.isEmpty() ? line10After
                         : user.isEmpty()       ? QString()
                                                : storedAfter;
    Settings settings;
    LoadSettings(settings, dir.path(), &secrets);
    QCOMPARE(settings.ProxyPassword, next);
    OptionsControls reread;
    LoadOptionsControls(reread, dir.path(), &secrets);
    QCOMPARE(reread.pass, next);
}

// An answer that comes after the call gave up changes nothing the caller holds.
void OptionsSaveTest::lateAnswerIsDropped()
{
    ScriptedSecretStore secrets;
    secrets.write("name", "old");
    secrets.setHanging(true);
    // On a hanging store, the read gives up with TimedOut, an empty value and a non-empty error
    // text.
    const SecretResult read = secrets.read("name");
    QCOMPARE(read.status, SecretResult::Status::TimedOut);
    QVERIFY(read.value.isEmpty());
    QVERIFY(!read.error.isEmpty());
    // The held answer arrives only after the read returned; the next read must still find "old".
    secrets.answerHeld();
    secrets.setHanging(false);
    QCOMPARE(secrets.read("name").value, "old");
}

QTEST_GUILESS_MAIN(OptionsSaveTest)
#include "tst_optionssave.moc"
