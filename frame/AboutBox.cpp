/*
 * Builds the fixed-size white About dialog from child widgets placed by hand, each rectangle given
 * in twips and converted to pixels for this dialog. It shows two pictures from the resources, a
 * large version label, a list of credits and the maker's contact text.
 */
#include "AboutBox.h"

#include "MakerSite.h"
#include "Placement.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>

namespace {
// The icon renders the resource at the size of place, and the label centres the result.
QLabel *picture(QWidget *parent, const QString &resource, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QIcon(resource).pixmap(place.size()));
    return label;
}
} // namespace

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("About Web Velmer 5.00"));
    // Auto-fill makes the white Window colour set below paint the dialog's whole background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(Twips::toPixels(QRect(0, 0, 6675, 4410), this).size());

    picture(this, QStringLiteral(":/velmer/about/logo.svg"),
            Twips::toPixels(QRect(300, 0, 5985, 1530), this));
    picture(this, QStringLiteral(":/velmer/about/version.svg"),
            Twips::toPixels(QRect(1305, 1560, 4065, 480), this));

    auto *beta = new QLabel(QStringLiteral("BETA v1.0"), this);
    QFont big = beta->font();
    big.setPointSize(24);
    big.setBold(true);
    beta->setFont(big);
    beta->setAlignment(Qt::AlignCenter);
    beta->setGeometry(Twips::toPixels(QRect(0, 2070, 6675, 600), this));

    auto *credits = new QListWidget(this);
    credits->setObjectName(QStringLiteral("List1"));
    credits->addItems({
        QStringLiteral("Written by the Velmer developers"),
        QStringLiteral("Owned by the Velmer Project"),
        QStringLiteral("Pictures drawn as SVG by hand"),
        QStringLiteral("Tested by the Velmer test suite"),
        QStringLiteral("Built with Qt 6 (The Qt Company and contributors)"),
        QStringLiteral("Pages shown by Qt WebEngine, on Chromium"),
    });
    credits->setGeometry(Twips::toPixels(QRect(120, 2760, 3600, 1500), this));

    auto *maker = new QLabel(this);
    maker->setObjectName(QStringLiteral("Label2"));
    // The support email and home page come from MakerSite and fill the last two lines.
    maker->setText(QStringLiteral("Velmer Project\nExample Road 1\n00000 Example City\n%1\n%2")
                       .arg(MakerSite::supportEmail(), MakerSite::homePage()));
    maker->setStyleSheet(QStringLiteral("color: #000080;"));
    maker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    maker->setGeometry(Twips::toPixels(QRect(3840, 2760, 2715, 1500), this));
    // Only mouse selection is allowed, so the contact lines can be copied but not edited.
    maker->setTextInteractionFlags(Qt::TextSelectableByMouse);
}
