/*
 * Checks ColorRef's conversions between COLORREF numbers and QColor, both ways. A palette with a
 * distinct colour in every role is installed as the application palette first, so each
 * system-colour row can work out its expected colour by reading its role from that same palette. A
 * wrong role, or the inactive group, then shows up as a different colour. Plain rows carry their
 * expected rgb directly, and the fromColor rows also check the round trip back through toColor.
 */
#include "ColorRef.h"

#include <QGuiApplication>
#include <QTest>

namespace {
// A palette with a colour of its own in every role, so a wrong role shows as a wrong colour.
QPalette distinctPalette()
{
    QPalette palette;
    // Role r gets (0x10 + r, 0x40 + r, 0x80 + r), so role 1 is (0x11, 0x41, 0x81); no two roles
    // share a colour and no byte goes past 0xFF.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // NoRole lies inside the enum's range but is not a colour slot, so it gets no colour.
        if (role == QPalette::NoRole)
            continue;
        const QColor color(0x10 + role, 0x40 + role, 0x80 + role);
        palette.setColor(QPalette::Active, QPalette::ColorRole(role), color);
        // The inactive group gets a darker copy, so reading Inactive instead of Active shows as a
        // mismatch.
        palette.setColor(QPalette::Inactive, QPalette::ColorRole(role), color.darker());
    }
    return palette;
}

// Sets the top bit over the index, which makes the qint32 negative, and a negative value is what
// marks a system colour: system(5) is 0x80000005.
qint32 system(int index)
{
    return qint32(0x80000000u | quint32(index));
}
} // namespace

class ColorRefTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void toColor_data();
    void toColor();
    void fromColor_data();
    void fromColor();
};

void ColorRefTest::initTestCase()
{
    // Must run before any toColor row, because both the expected colour and the converted one are
    // read from the application palette.
    QGuiApplication::setPalette(distinctPalette());
}

void ColorRefTest::toColor_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QPalette::ColorRole>("fallback");
    // A plain colour (role NoRole) is the rgb one; a system colour is its role's active colour.
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("rgb");

    // Plain rows pass Base as the fallback only to fill the column; a non-negative value never
    // consults it.
    const auto plain = [](const char *name, qint32 value, QColor rgb) {
        QTest::newRow(name) << value << QPalette::Base << QPalette::NoRole << rgb;
    };
    plain("black", 0, QColor(0, 0, 0));
    plain("white", 0x00FFFFFF, QColor(0xFF, 0xFF, 0xFF));
    plain("red is the low byte", 0x000000FF, QColor(0xFF, 0, 0));
    plain("green is the middle byte", 0x0000FF00, QColor(0, 0xFF, 0));
    plain("blue is the high byte", 0x00FF0000, QColor(0, 0, 0xFF));
    // 0x00336699 reads as red 0x99, green 0x66, blue 0x33, because the low byte is red.
    plain("mixed bytes", 0x00336699, QColor(0x99, 0x66, 0x33));
    // The 0x02 top byte must not change the colour: 0x02102030 gives red 0x30, green 0x20, blue
    // 0x10.
    plain("top byte ignored", 0x02102030, QColor(0x30, 0x20, 0x10));

    const auto sys = [](const char *name, int index, QPalette::ColorRole role) {
        // BrightText is the fallback here and no mapped index yields it, so a known index that
        // wrongly falls back gives a different colour.
        QTest::newRow(name) << system(index) << QPalette::BrightText << role << QColor();
    };
    sys("menu background", 4, QPalette::Window);
    sys("window background", 5, QPalette::Base);
    sys("menu text", 7, QPalette::WindowText);
    sys("window text", 8, QPalette::Text);
    sys("MDI workspace", 12, QPalette::Dark);
    sys("selected item", 13, QPalette::Highlight);
    sys("selected item text", 14, QPalette::HighlightedText);
    sys("button face", 15, QPalette::Button);
    sys("button shadow", 16, QPalette::Dark);
    sys("grey text", 17, QPalette::PlaceholderText);
    sys("button text", 18, QPalette::ButtonText);
    sys("button highlight", 20, QPalette::Light);
    sys("3D dark shadow", 21, QPalette::Shadow);
    sys("3D light", 22, QPalette::Midlight);
    sys("tooltip text", 23, QPalette::ToolTipText);
    sys("tooltip background", 24, QPalette::ToolTipBase);
    sys("hot-tracked item", 26, QPalette::Link);
    sys("selected menu item", 29, QPalette::Highlight);
    sys("menu bar", 30, QPalette::Window);

    // No role is near these: the caller's fallback.
    sys("scroll bar falls back", 0, QPalette::BrightText);
    sys("desktop falls back", 1, QPalette::BrightText);
    sys("active caption falls back", 2, QPalette::BrightText);
    sys("window frame falls back", 6, QPalette::BrightText);
    sys("active border falls back", 10, QPalette::BrightText);
    sys("unused index 25 falls back", 25, QPalette::BrightText);
    sys("first index past the last falls back", 31, QPalette::BrightText);
    sys("index 255 falls back", 255, QPalette::BrightText);
    // -1 is 0xFFFFFFFF: it is negative, and its low byte 0xFF is index 255, which has no role.
    QTest::newRow("-1 falls back")
        << qint32(-1) << QPalette::BrightText << QPalette::BrightText << QColor();
    QTest::newRow("the caller's fallback, another one")
        << system(2) << QPalette::Dark << QPalette::Dark << QColor();
    // Index 5 maps to Base, so the Dark fallback passed here must not be used.
    QTest::newRow("a known index ignores the fallback")
        << system(5) << QPalette::Dark << QPalette::Base << QColor();
}

void ColorRefTest::toColor()
{
    QFETCH(qint32, value);
    QFETCH(QPalette::ColorRole, fallback);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, rgb);
    // For a system colour the expectation is read from the Active group, the group toColor must
    // use.
    const QColor expected =
        role == QPalette::NoRole ? rgb : QGuiApplication::palette().color(QPalette::Active, role);
    QCOMPARE(ColorRef::toColor(value, fallback), expected);
}

void ColorRefTest::fromColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<qint32>("value");
    QTest::newRow("black") << QColor(0, 0, 0) << qint32(0);
    QTest::newRow("white") << QColor(0xFF, 0xFF, 0xFF) << qint32(0x00FFFFFF);
    QTest::newRow("red to the low byte") << QColor(0xFF, 0, 0) << qint32(0x000000FF);
    QTest::newRow("blue to the high byte") << QColor(0, 0, 0xFF) << qint32(0x00FF0000);
    QTest::newRow("mixed") << QColor(0x99, 0x66, 0x33) << qint32(0x00336699);
    // An alpha of 0x10 must not reach the number, because only red, green and blue are packed.
    QTest::newRow("alpha dropped") << QColor(0x99, 0x66, 0x33, 0x10) << qint32(0x00336699);
}

void ColorRefTest::fromColor()
{
    QFETCH(QColor, color);
    QFETCH(qint32, value);
    QCOMPARE(ColorRef::fromColor(color), value);
    // A QColor built from rgb() is opaque, so the round trip is compared against the colour with
    // its alpha dropped.
    QCOMPARE(ColorRef::toColor(value, QPalette::Base), QColor(color.rgb()));
}

QTEST_MAIN(ColorRefTest)
#include "tst_colorref.moc"
