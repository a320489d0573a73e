/*
 * Checks the layout and settings rules without opening any window. It covers the design rectangles
 * each WindowKind starts from, and how multiResize and classicResize stretch them to an outer and
 * inner size. It also covers the Classic toolbar toggle, where the blocked-site picture goes,
 * which caption CaptionUpkeep asks for, how numericValue reads numbers from settings text, and how
 * SettingsSync copies a Settings record into a ScriptedWebView. Each layout test starts from a
 * fresh designLayout result and changes it in place, so no state is shared between tests.
 * ScriptedWebView counts writes per mirrored property, which lets the sync tests tell a skipped
 * write from one that repeats a value.
 */
#include "BrowserLayout.h"
#include "BrowserRules.h"
#include "ScriptedWebView.h"
#include "Settings.h"
#include "ViewSettings.h"

#include <QTest>

// Lets WindowKind be a QTest data column and a QFETCH type in captionUpkeep.
Q_DECLARE_METATYPE(WindowKind)

class BrowserRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void designLayouts();
    void multiResize_data();
    void multiResize();
    void classicResize_data();
    void classicResize();
    void classicToolbarToggleRoundTrip();
    void blockedPictureCentres();
    void captionUpkeep_data();
    void captionUpkeep();
    void numericValue_data();
    void numericValue();
    void settingsSyncWritesOnlyDifferences();
    void settingsSyncSkipsEmptyColours();
    void settingsSyncWithoutSettingsFile();
};

// Pins the rectangles both resize tests start from. Both kinds put the view at (120, 960), but the
// Multi view is 5175 high and the Classic view 3255. buttonX places the seventh button at 5040 in
// Multi but at 4440 in Classic.
void BrowserRulesTest::designLayouts()
{
    const BrowserLayout multi = designLayout(WindowKind::Multi);
    QCOMPARE(multi.strip, QRect(120, 0, 8775, 550));
    QCOMPARE(multi.address, QRect(120, 600, 3795, 330));
    QCOMPARE(multi.view, QRect(120, 960, 7335, 5175));
    QCOMPARE(multi.statusHeight, 270);
    const BrowserLayout classic = designLayout(WindowKind::Classic);
    QCOMPARE(classic.strip, QRect(120, 0, 7575, 560));
    QCOMPARE(classic.address, QRect(120, 600, 9255, 315));
    QCOMPARE(classic.view, QRect(120, 960, 7335, 3255));
    QCOMPARE(classic.statusHeight, 315);
    QCOMPARE(Twips::buttonX(WindowKind::Multi, 7), 5040);
    QCOMPARE(Twips::buttonX(WindowKind::Classic, 7), 4440);
    QCOMPARE(Twips::buttonX(WindowKind::Multi, 6), 3240);
}

// These rows share one outer and inner size. With the strip shown, every width becomes 8750 and
// the view is 5300 high. Hiding the strip keeps the widths but gives the view 5800, 500 more. An
// inner height of 700 leaves the view at its design height of 5175 while the widths still change.
void BrowserRulesTest::multiResize_data()
{
    QTest::addColumn<bool>("stripVisible");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<int>("width");  // address, strip and view
    QTest::addColumn<int>("height"); // view
    QTest::newRow("9000 wide gives 8750")
        << true << QSize(9000, 7000) << QSize(8880, 6600) << 8750 << 5300;
    QTest::newRow("strip hidden: 800 off the height")
        << false << QSize(9000, 7000) << QSize(8880, 6600) << 8750 << 5800;
    QTest::newRow("too low keeps the height")
        << true << QSize(9000, 1000) << QSize(8880, 700) << 8750 << 5175;
}

// Address, strip and view must all come out the same width, so a resize that stretches only one of
// them fails here.
void BrowserRulesTest::multiResize()
{
    QFETCH(bool, stripVisible);
    QFETCH(QSize, outer);
    QFETCH(QSize, inner);
    QFETCH(int, width);
    QFETCH(int, height);
    BrowserLayout layout = designLayout(WindowKind::Multi);
    // This is set before the resize because the rows expect a different view height for the same
    // sizes when the strip is hidden. The :: on the next call reaches the free function that this
    // slot's own name would otherwise hide.
    layout.stripVisible = stripVisible;
    ::multiResize(layout, outer, inner);
    QCOMPARE(layout.address.width(), width);
    QCOMPARE(layout.strip.width(), width);
    QCOMPARE(layout.view.width(), width);
    QCOMPARE(layout.view.height(), height);
}

// With the toolbar hidden, the address box moves up from y 600 to 80 and the view from 960 to 440,
// and the view grows from 3700 to 4150. An inner height of 0 leaves the view at its design
// rectangle, although the address box still widens to 8700 and the strip to 8600.
void BrowserRulesTest::classicResize_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QRect>("address");
    QTest::addColumn<QRect>("view");
    QTest::addColumn<int>("stripWidth");
    QTest::newRow("toolbar shown")
        << true << QSize(9000, 6000) << QSize(8800, 5000) << QRect(120, 600, 8700, 315)
        << QRect(120, 960, 8600, 3700) << 8600;
    QTest::newRow("toolbar hidden: 850 off the height")
        << false << QSize(9000, 6000) << QSize(8800, 5000) << QRect(120, 80, 8700, 315)
        << QRect(120, 440, 8600, 4150) << 8600;
    QTest::newRow("minimised keeps the view")
        << true << QSize(9000, 6000) << QSize(8800, 0) << QRect(120, 600, 8700, 315)
        << QRect(120, 960, 7335, 3255) << 8600;
}

void BrowserRulesTest::classicResize()
{
    QFETCH(bool, toolbar);
    QFETCH(QSize, outer);
    QFETCH(QSize, inner);
    QFETCH(QRect, address);
    QFETCH(QRect, view);
    QFETCH(int, stripWidth);
    BrowserLayout layout = designLayout(WindowKind::Classic);
    // The toolbar is hidden through the toggle before resizing, so the resize has to keep the
    // moved positions rather than fall back to the design ones.
    if (!toolbar)
        classicToolbarToggle(layout);
    ::classicResize(layout, outer, inner);
    QCOMPARE(layout.address, address);
    QCOMPARE(layout.view, view);
    QCOMPARE(layout.strip.width(), stripWidth);
}

// The toggle undoes itself. The first call unchecks the toolbar, hides the strip, lifts the
// address box and view by 520 and adds those 520 to the view's height. The second call must give
// back a layout that compares equal to the design layout.
void BrowserRulesTest::classicToolbarToggleRoundTrip()
{
    BrowserLayout layout = designLayout(WindowKind::Classic);
    classicToolbarToggle(layout);
    QVERIFY(!layout.toolbarChecked);
    QVERIFY(!layout.stripVisible);
    QCOMPARE(layout.address.y(), 80);
    QCOMPARE(layout.view.y(), 440);
    QCOMPARE(layout.view.height(), 3255 + 520);
    classicToolbarToggle(layout);
    QVERIFY(layout == designLayout(WindowKind::Classic));
}

// The picture moves only while pictureVisible is set. While hidden it stays at the design (120,
// 960). Once shown, its top-left lands 1920 left of and 1920 above (4500, 3500), the centre of the
// 9000 by 7000 outer size.
void BrowserRulesTest::blockedPictureCentres()
{
    BrowserLayout layout = designLayout(WindowKind::Multi);
    ::multiResize(layout, QSize(9000, 7000), QSize(8880, 6600));
    QCOMPARE(layout.picture.topLeft(), QPoint(120, 960)); // hidden: not moved
    layout.pictureVisible = true;
    ::multiResize(layout, QSize(9000, 7000), QSize(8880, 6600));
    QCOMPARE(layout.picture.topLeft(), QPoint(4500 - 1920, 3500 - 1920));
}

// An empty title gives the kind's untitled caption whatever the current caption is, even a blank
// one. A title gives "title - " plus the kind's name. A caption already equal to the bare title or
// to the wanted text must yield no change, written here as an empty wanted.
void BrowserRulesTest::captionUpkeep_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("wanted"); // empty: leave the caption
    QTest::newRow("Multi, untitled") << WindowKind::Multi << ""
                                     << "Web Velmer Window..."
                                     << "Web Velmer 5.00 BETA v1.0 Browser Window";
    QTest::newRow("Classic, untitled") << WindowKind::Classic << ""
                                       << "Web Velmer 5.00 BETA v1.0"
                                       << "Web Velmer 5.00 Browser Window";
    QTest::newRow("Multi, untitled, blank caption") << WindowKind::Multi << ""
                                                    << ""
                                                    << "Web Velmer 5.00 BETA v1.0 Browser Window";
    QTest::newRow("Classic, untitled, blank caption") << WindowKind::Classic << ""
                                                      << ""
                                                      << "Web Velmer 5.00 Browser Window";
    QTest::newRow("Multi, News") << WindowKind::Multi << "News"
                                 << "old"
                                 << "News - Web Velmer 5.00 BETA v1.0";
    QTest::newRow("Classic, News") << WindowKind::Classic << "News"
                                   << "old"
                                   << "News - Web Velmer 5.00";
    QTest::newRow("bare title stays") << WindowKind::Multi << "News"
                                      << "News"
                                      << "";
    QTest::newRow("already wanted") << WindowKind::Classic << "News"
                                    << "News - Web Velmer 5.00"
                                    << "";
}

void BrowserRulesTest::captionUpkeep()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, wanted);
    // CaptionUpkeep returns no value when the caption should stay; value_or turns that into an
    // empty string, so one column covers both outcomes as long as no row wants an empty caption.
    const std::optional<QString> result = CaptionUpkeep(kind, title, caption);
    QCOMPARE(result.value_or(QString()), wanted);
}

// numericValue skips leading blanks, reads an optional minus sign and the digits that follow, and
// stops at the first other character. For example, "80abc" reads 80. Text with no leading digits,
// including the empty string, gives 0.
void BrowserRulesTest::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("colour line") << " 255 " << qint64(255);
    QTest::newRow("negative") << "-2147483643 " << qint64(-2147483643LL);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("letters after digits") << "80abc" << qint64(80);
    QTest::newRow("no digits") << "abc" << qint64(0);
}

void BrowserRulesTest::numericValue()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(::numericValue(text), value);
}

// A full Settings record goes into a fresh view, and every value must arrive converted. For
// example, the padded text " 255 " becomes ForeColor 255, HideFrames true becomes SuppressFrames
// on, and CookiePolicy "2" becomes CookieMode 2.
void BrowserRulesTest::settingsSyncWritesOnlyDifferences()
{
    Settings s;
    s.TextColor = " 255 ";
    s.LinkColor = " 16711680 ";
    s.PageBackColor = " 16777215 ";
    s.ProxyServer = "proxy.test";
    s.ProxyPort = "80";
    s.ProxyUser = "ann";
    s.ProxyPassword = "secret";
    s.CookieDir = "/cookies";
    s.DownloadDir = "/downloads";
    s.ShowImages = false;
    s.HideFrames = true;
    s.CookiePolicy = "2";

    ScriptedWebView view;
    SettingsSync(s, view);
    QCOMPARE(view.ForeColor(), 255);
    QCOMPARE(view.LinkColor(), 16711680);
    QCOMPARE(view.BackColor(), 16777215);
    QCOMPARE(view.ProxyServer(), "proxy.test");
    QCOMPARE(view.ProxyPort(), 80);
    QCOMPARE(view.ProxyUserName(), "ann");
    QCOMPARE(view.ProxyPassword(), "secret");
    QCOMPARE(view.CookieDirectory(), "/cookies");
    QCOMPARE(view.DownloadDirectory(), "/downloads");
    QVERIFY(!view.ShowImages());
    QVERIFY(view.SuppressFrames());
    QCOMPARE(view.CookieMode(), 2);

    // In step: nothing is written again.
    view.clearWrites();
    // The counters were zeroed just before this call, so any write counted below comes from this
    // second sync; only five of the mirrored properties are sampled.
    SettingsSync(s, view);
    for (auto which :
         {WebView::Mirror::ForeColor, WebView::Mirror::ProxyServer, WebView::Mirror::ProxyPort,
          WebView::Mirror::CookieMode, WebView::Mirror::ShowImages})
        QCOMPARE(view.writes(which), 0);

    // One change: one write.
    s.LinkColor = " 255 ";
    // LinkColor is given the same value ForeColor already has. Exactly one LinkColor write and
    // still no ForeColor write show that each property is compared with the view's own current
    // value.
    SettingsSync(s, view);
    QCOMPARE(view.writes(WebView::Mirror::LinkColor), 1);
    QCOMPARE(view.LinkColor(), 255);
    QCOMPARE(view.writes(WebView::Mirror::ForeColor), 0);
}

// The view is seeded with a link colour and a proxy server so that the two outcomes differ
// visibly: one survives the empty record and the other is overwritten.
void BrowserRulesTest::settingsSyncSkipsEmptyColours()
{
    ScriptedWebView view;
    view.setLinkColor(0x123456);
    view.setProxyServer("old.proxy");
    Settings s; // every field empty
    SettingsSync(s, view);
    QCOMPARE(view.LinkColor(), 0x123456);    // an empty colour leaves the view alone
    QCOMPARE(view.ProxyServer(), QString()); // an empty proxy server is written as empty
}

void BrowserRulesTest::settingsSyncWithoutSettingsFile()
{
    // Port and cookie policy are empty when there is no settings file; the step goes on.
    ScriptedWebView view;
    // Starting from nonzero values makes the zero results visible. The unreadable port text is
    // written as 0 and the empty cookie policy as mode 0, instead of being skipped the way an
    // empty colour is.
    view.setProxyPort(3128);
    view.setCookieMode(1);
    Settings s;
    s.ProxyPort = "not a port";
    SettingsSync(s, view);
    QCOMPARE(view.ProxyPort(), 0);
    QCOMPARE(view.CookieMode(), 0);
}

// Runs under a QCoreApplication, so nothing these rules call may create a widget.
QTEST_GUILESS_MAIN(BrowserRulesTest)
#include "tst_browserrules.moc"
