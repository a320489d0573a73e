/*
 * Tests reading and writing data.qzb, the 16-line settings file: TextLineReader's line splitting,
 * LoadSettings into a Settings record, LoadOptionsControls into the dialog's controls,
 * WriteSettingsFile, the colour line format, ProgramSettings' change signal and where the proxy
 * password comes from. Most rows start from fullFile and replace one line through withLine, so
 * each differs from the full file in a single field. LoadSettings keeps any field the file does
 * not supply, and the dialog load keeps the design values of OptionsControls.
 */
#include "SecretStore.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "TestFiles.h"
#include "TextLines.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Settings)
Q_DECLARE_METATYPE(OptionsControls)

namespace {
// A complete 16-line file as the Options dialog writes it.
QStringList fullFile()
{
    return TestFiles::settingsLines("ann", "secret");
}

// Numbers are 1-based, matching the file's line numbers: 5 is the home page, 8 the port, 10 the
// password, 12 the cookie line.
QStringList withLine(int number, const QString &text)
{
    QStringList lines = fullFile();
    lines[number - 1] = text;
    return lines;
}

enum class StoreState
{
    Empty,
    HoldsPassword,
    Unavailable,
    Refusing // holds a password but fails every change
};
} // namespace
Q_DECLARE_METATYPE(StoreState)

class SettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineReaderAcceptsEveryLineEnd_data();
    void lineReaderAcceptsEveryLineEnd();
    void loadSettingsFullFile();
    void loadSettingsLineRules_data();
    void loadSettingsLineRules();
    void missingOrMisnamedFileKeepsEverything();
    void shortFileKeepsLaterFields();
    void proxyPortFromLine_data();
    void proxyPortFromLine();
    void dialogLoadingRules_data();
    void dialogLoadingRules();
    void dialogMissingFileKeepsDesignValues();
    void writeThenReadRoundTrip();
    void colorLineNumberForm_data();
    void colorLineNumberForm();
    void programSettingsSignalsChange();
    void passwordReadFromStore_data();
    void passwordReadFromStore();
};

// CR LF, lone LF and lone CR each end a line, and a last line without an end still counts. Empty
// lines are kept, and an empty file yields no lines.
void SettingsTest::lineReaderAcceptsEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nc") << QStringList{"", "", "c"};
    // CR sits at byte 65535 and LF at byte 65536, straddling a 64 KiB boundary; the pair must
    // count as one line end, not add an empty line.
    QTest::newRow("CR LF split over the chunk edge")
        << QByteArray(64 * 1024 - 1, 'x') + "\r\ny"
        << QStringList{QString(64 * 1024 - 1, 'x'), "y"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void SettingsTest::lineReaderAcceptsEveryLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TextLineReader reader(buffer);
    QStringList read;
    QString line;
    // next returns false at the end, so the loop collects every line in order.
    while (reader.next(line))
        read.append(line);
    QCOMPARE(read, lines);
}

void SettingsTest::loadSettingsFullFile()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "data.qzb", fullFile());
    Settings s;
    LoadSettings(s, dir.path());
    // Colour fields hold the raw line text, surrounding blanks included, not a parsed number.
    QCOMPARE(s.TextColor, " 255 ");
    QCOMPARE(s.LinkColor, " 16711680 ");
    QCOMPARE(s.PageBackColor, "-2147483643 ");
    QCOMPARE(s.HomePage, "http://home.test/");
    QCOMPARE(s.SearchPage, "http://search.test/");
    QCOMPARE(s.ProxyServer, "proxy.test");
    QCOMPARE(s.ProxyPort, "8080");
    QCOMPARE(s.ProxyUser, "ann");
    QCOMPARE(s.ProxyPassword, "secret");
    QCOMPARE(s.StartStyle, "Multi Style");
    QCOMPARE(s.CookiePolicy, "1");
    QCOMPARE(s.DownloadDir, "/downloads");
    QCOMPARE(s.CookieDir, "/cookies");
    QVERIFY(s.ShowImages);
    QVERIFY(!s.HideFrames);
}

// before carries CookiePolicy "2" so rows can show when the cookie line leaves the policy alone.
// full is loaded once from fullFile, and each expected record starts from a copy of it.
void SettingsTest::loadSettingsLineRules_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Settings>("before");
    QTest::addColumn<Settings>("expected");

    Settings full;
    {
        QTemporaryDir dir;
        TestFiles::writeLines(dir.path(), "data.qzb", fullFile());
        LoadSettings(full, dir.path());
    }
    Settings before;
    before.CookiePolicy = "2";

    Settings s = full;
    QTest::newRow("first line of any text") << withLine(1, "garbage") << before << full;
    s = full;
    s.ShowImages = false;
    // Only the exact text "Show Images" sets ShowImages; other case clears it.
    QTest::newRow("show images in lower case") << withLine(15, "show images") << before << s;
    s = full;
    s.HideFrames = true;
    QTest::newRow("line 16 empty hides frames") << withLine(16, "") << before << s;
    s = full;
    s.CookiePolicy = "2";
    // An empty or unrecognised cookie line keeps the earlier policy, "2" here; only the exact
    // sentences map, for example "Always submit cookies." to "0".
    QTest::newRow("empty cookie line keeps the policy") << withLine(12, "") << before << s;
    QTest::newRow("unknown cookie text keeps the policy")
        << withLine(12, "always submit cookies.") << before << s;
    s = full;
    s.CookiePolicy = "0";
    QTest::newRow("always") << withLine(12, "Always submit cookies.") << before << s;
    s.CookiePolicy = "2";
    QTest::newRow("this session") << withLine(12, "Submit cookies received this session.") << before
                                  << s;
    s = full;
    s.StartStyle = "classic style";
    QTest::newRow("start style stored as text") << withLine(11, "classic style") << before << s;
    s = full;
    s.HomePage.clear();
    QTest::newRow("empty text line empties the field") << withLine(5, "") << before << s;
    s = full;
    s.ProxyPort = "80";
    // Any invalid port line, whether text, empty or above 65535, gives "80".
    QTest::newRow("port not a number") << withLine(8, "http") << before << s;
    QTest::newRow("port empty") << withLine(8, "") << before << s;
    QTest::newRow("port out of range") << withLine(8, "70000") << before << s;
    s = full;
    QStringList longer = fullFile();
    longer << "extra line 17"
           << "extra line 18";
    QTest::newRow("lines after the sixteenth ignored") << longer << before << full;
}

void SettingsTest::loadSettingsLineRules()
{
    QFETCH(QStringList, lines);
    QFETCH(Settings, before);
    QFETCH(Settings, expected);
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "data.qzb", lines);
    LoadSettings(before, dir.path());
    // Separate comparisons first make a failing row name the field; the final == covers all the
    // others.
    QCOMPARE(before.CookiePolicy, expected.CookiePolicy);
    QCOMPARE(before.ProxyPort, expected.ProxyPort);
    QCOMPARE(before.StartStyle, expected.StartStyle);
    QCOMPARE(before.ShowImages, expected.ShowImages);
    QCOMPARE(before.HideFrames, expected.HideFrames);
    QVERIFY(before == expected);
}

void SettingsTest::missingOrMisnamedFileKeepsEverything()
{
    QTemporaryDir dir;
    Settings s;
    s.HomePage = "kept";
    LoadSettings(s, dir.path());
    QCOMPARE(s.HomePage, "kept");
    // A name that differs in case counts as missing.
    TestFiles::writeLines(dir.path(), "DATA.QZB", fullFile());
    LoadSettings(s, dir.path());
    QCOMPARE(s.HomePage, "kept");
}

void SettingsTest::shortFileKeepsLaterFields()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "data.qzb", fullFile().mid(0, 6));
    Settings s;
    s.ProxyServer = "old.proxy";
    s.ShowImages = true;
    LoadSettings(s, dir.path());
    QCOMPARE(s.SearchPage, "http://search.test/");
    QCOMPARE(s.ProxyServer, "old.proxy");
    QCOMPARE(s.ProxyPort, QString());
    QVERIFY(s.ShowImages);
}

// Blanks are trimmed; only plain digits with no sign and no leading zero, within 1..65535, are
// kept. Anything else becomes "80", so "0080" gives "80".
void SettingsTest::proxyPortFromLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("port");
    QTest::newRow("typed port is used") << "8080"
                                        << "8080";
    QTest::newRow("blanks around") << " 3128 "
                                   << "3128";
    QTest::newRow("lowest") << "1"
                            << "1";
    QTest::newRow("highest") << "65535"
                             << "65535";
    QTest::newRow("zero") << "0"
                          << "80";
    QTest::newRow("too high") << "65536"
                              << "80";
    QTest::newRow("sign") << "+8080"
                          << "80";
    QTest::newRow("letters") << "80a"
                             << "80";
    QTest::newRow("empty") << ""
                           << "80";
    QTest::newRow("leading zero") << "0080"
                                  << "80";
}

void SettingsTest::proxyPortFromLine()
{
    QFETCH(QString, line);
    QFETCH(QString, port);
    QCOMPARE(ProxyPortFromLine(line), port);
}

// Colours become numbers, and a line that is not a number or exceeds 32 bits keeps the control's
// value. Only "Classic Style" with exact case selects Classic. An unknown cookie text leaves no
// selection, and the port is shown as stored, without LoadSettings' fallback.
void SettingsTest::dialogLoadingRules_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<OptionsControls>("expected");

    OptionsControls full;
    full.textColor = 255;
    full.linkColor = 16711680;
    full.backColor = -2147483643;
    full.hom = "http://home.test/";
    full.sea = "http://search.test/";
    full.prox = "proxy.test";
    full.por = "8080";
    full.user = "ann";
    full.pass = "secret";
    full.cookies = "Never submit cookies.";
    full.downdir = "/downloads";
    full.cookiedir = "/cookies";
    full.showImages = true;
    full.showFrames = true;
    full.list1Selection = 0;
    QTest::newRow("full file") << fullFile() << full;

    OptionsControls c = full;
    c.showImages = false;
    QTest::newRow("show images in lower case clears the box") << withLine(15, "show images") << c;
    c = full;
    c.showFrames = false; // the design value
    QTest::newRow("line 16 empty keeps the design value") << withLine(16, "") << c;
    c = full;
    c.classicStyle = false;
    QTest::newRow("classic style in lower case selects Multi")
        << withLine(11, "classic style") << c;
    c.classicStyle = true;
    QTest::newRow("Classic Style") << withLine(11, "Classic Style") << c;
    c = full;
    c.cookies.clear();
    QTest::newRow("unknown cookie text leaves the list") << withLine(12, "sometimes") << c;
    c = full;
    c.por = "12345";
    QTest::newRow("port shown as stored") << withLine(8, "12345") << c;
    c = full;
    c.linkColor = OptionsControls().linkColor;
    QTest::newRow("colour that is no number keeps the control") << withLine(3, "blue") << c;
    QTest::newRow("colour beyond 32 bits keeps the control") << withLine(3, "99999999999") << c;
    c = full;
    c.hom.clear();
    QTest::newRow("empty text line keeps the design value") << withLine(5, "") << c;
}

void SettingsTest::dialogLoadingRules()
{
    QFETCH(QStringList, lines);
    QFETCH(OptionsControls, expected);
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "data.qzb", lines);
    OptionsControls controls;
    // The return value reports that the file was found; the list selection becomes 0 after a load.
    QVERIFY(LoadOptionsControls(controls, dir.path()));
    QCOMPARE(controls.textColor, expected.textColor);
    QCOMPARE(controls.linkColor, expected.linkColor);
    QCOMPARE(controls.classicStyle, expected.classicStyle);
    QCOMPARE(controls.cookies, expected.cookies);
    QCOMPARE(controls.showImages, expected.showImages);
    QCOMPARE(controls.showFrames, expected.showFrames);
    QVERIFY(controls == expected);
}

void SettingsTest::dialogMissingFileKeepsDesignValues()
{
    QTemporaryDir dir;
    OptionsControls controls;
    // Without a file, the load returns false and leaves every control as designed, including
    // list1Selection -1.
    QVERIFY(!LoadOptionsControls(controls, dir.path()));
    QVERIFY(controls == OptionsControls());
    QCOMPARE(controls.list1Selection, -1);
    QVERIFY(!controls.classicStyle);
}

// Default-constructed controls are written with a few fields set; empty fields become empty lines,
// and the default unchecked frames box becomes "Do not show frames", which LoadSettings reads as
// HideFrames true.
void SettingsTest::writeThenReadRoundTrip()
{
    QTemporaryDir dir;
    OptionsControls controls;
    controls.hom = "http://home.test/";
    controls.por = "3128";
    controls.classicStyle = true;
    controls.showImages = true;
    QVERIFY(WriteSettingsFile(controls, dir.path()).ok);

    const QByteArray bytes = TestFiles::read(dir.path() + "/data.qzb");
    // Every one of the 16 lines, the last included, ends in CR LF.
    QCOMPARE(bytes.count("\r\n"), 16);
    QVERIFY(
        bytes.startsWith("Web Velmer 5.00 DATA\r\n-2147483640 \r\n 12582912 \r\n-2147483643 \r\n"));
    QVERIFY(bytes.endsWith("Classic Style\r\n\r\n\r\n\r\nShow Images\r\nDo not show frames\r\n"));

    OptionsControls read;
    QVERIFY(LoadOptionsControls(read, dir.path()));
    // The load sets the list selection to 0; every other control must round-trip unchanged.
    controls.list1Selection = 0;
    QVERIFY(read == controls);

    Settings s;
    LoadSettings(s, dir.path());
    QCOMPARE(s.ProxyPort, "3128");
    QCOMPARE(s.StartStyle, "Classic Style");
    QVERIFY(s.HideFrames);
}

// Non-negative values get a blank on both sides, negative ones only after, so 0x80000005 as int,
// -2147483643, gives "-2147483643 ".
void SettingsTest::colorLineNumberForm_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("line");
    QTest::newRow("255") << 255 << " 255 ";
    QTest::newRow("zero") << 0 << " 0 ";
    QTest::newRow("system window colour") << int(0x80000005u) << "-2147483643 ";
}

void SettingsTest::colorLineNumberForm()
{
    QFETCH(int, color);
    QFETCH(QString, line);
    QCOMPARE(SettingsFile::colorLine(color), line);
    // parseColor must turn each line back into the same value.
    QCOMPARE(SettingsFile::parseColor(line), std::optional<qint32>(color));
}

void SettingsTest::programSettingsSignalsChange()
{
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "data.qzb", fullFile());
    ProgramSettings settings(dir.path());
    int changes = 0;
    connect(&settings, &ProgramSettings::changed, this, [&changes] { ++changes; });
    settings.load();
    // One load emits changed exactly once.
    QCOMPARE(changes, 1);
    QCOMPARE(settings.value().HomePage, "http://home.test/");
}

void SettingsTest::passwordReadFromStore_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<StoreState>("store");
    QTest::addColumn<QString>("password");
    QTest::newRow("empty line 10 stands for the stored password")
        << withLine(10, "") << StoreState::HoldsPassword << "stored";
    QTest::newRow("a password in line 10 wins over the store")
        << fullFile() << StoreState::HoldsPassword << "secret";
    QTest::newRow("empty line 10, store holds nothing")
        << withLine(10, "") << StoreState::Empty << "";
    QTest::newRow("empty line 10, no store") << withLine(10, "") << StoreState::Unavailable << "";
    QTest::newRow("file too short for line 10 keeps the old password")
        << fullFile().mid(0, 9) << StoreState::HoldsPassword << "before";
}

// LoadSettings, the running program's record and the dialog's loading agree on the password.
void SettingsTest::passwordReadFromStore()
{
    QFETCH(QStringList, lines);
    QFETCH(StoreState, store);
    QFETCH(QString, password);
    QTemporaryDir dir;
    TestFiles::writeLines(dir.path(), "data.qzb", lines);
    MemorySecretStore secrets;
    // The secret is stored under passwordSecretName for this folder, the name all three readers
    // must look up to get "stored".
    if (store == StoreState::HoldsPassword)
        secrets.write(SettingsFile::passwordSecretName(dir.path()), "stored");
    secrets.setAvailable(store != StoreState::Unavailable);

    Settings s;
    s.ProxyPassword = "before";
    LoadSettings(s, dir.path(), &secrets);
    QCOMPARE(s.ProxyPassword, password);

    ProgramSettings program(dir.path());
    program.setSecretStore(&secrets);
    Settings old;
    old.ProxyPassword = "before";
    // Seeds the program's record with "before" so the short-file row can show the load keeping it.
    program.replace(old);
    program.load();
    QCOMPARE(program.value().ProxyPassword, password);

    OptionsControls controls;
    LoadOptionsControls(controls, dir.path(), &secrets);
    // The dialog has no earlier password, so where the other two readers keep "before", pass stays
    // empty.
    QCOMPARE(controls.pass, password == "before" ? QString() : password);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
