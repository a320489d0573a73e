/*
 * Builds and runs the Options dialog over the settings file in the program folder, with every
 * control placed by hand at fixed coordinates. The constructor builds the widgets first and then
 * loads into them. load fills an OptionsControls record from the folder and the secret store and
 * pushes it into the widgets through setControls, and controls() reads the widgets back into the
 * same record. OK hands that record to SaveOptions along with how the password was loaded. In the
 * browser variant a successful save also reloads the live settings and emits the background and
 * picks signals.
 */
#include "OptionsDialog.h"

#include "ColorRef.h"
#include "OptionsSave.h"
#include "Placement.h"
#include "Questions.h"
#include "SecretStore.h"
#include "Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {
const char Title[] = "Web Velmer 5.00 - Options";
const char Home[] = "Home";
const char Search[] = "Search";

// Places a label under the given object name and rectangle and sets its text. Callers that only
// need the label shown drop the returned pointer.
QLabel *caption(QWidget *parent, const char *name, const QRect &twips, const char *text)
{
    auto *label = Twips::place<QLabel>(parent, name, twips);
    label->setText(QLatin1String(text));
    return label;
}

// palette() gives a read-only palette, so one role is changed on a copy, and the copy is set back.
void setColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// Sets black on every background role and pure green on every text role that an edit box, list or
// combo box paints with, so all three kinds look alike.
void greenOnBlack(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, Qt::black);
    for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, QColor(0, 0xFF, 0));
    widget->setPalette(palette);
}

// Draws the header picture: a left-to-right gradient from dark blue to black, with the program's
// name centred in bold green at half the picture's height, and at least 1 pixel for a very short
// picture.
QPixmap banner(const QSize &size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, QColor(0, 0, 0x80));
    gradient.setColorAt(1, Qt::black);
    // The gradient covers the whole pixmap, so none of its unset contents show.
    painter.fillRect(picture.rect(), gradient);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(size.height() / 2, 1));
    painter.setFont(font);
    painter.setPen(QColor(0, 0xFF, 0));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Web Velmer 5.00"));
    return picture;
}
} // namespace

// The window flags ask for a title bar, a system menu and a close button only. build must come
// before load, since load writes into the widgets that build makes.
OptionsDialog::OptionsDialog(ProgramSettings &settings, Questions &questions, SecretStore &secrets,
                             Variant variant, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_settings(settings), m_questions(questions), m_secrets(secrets), m_variant(variant)
{
    build();
    load();
}

void OptionsDialog::build()
{
    setObjectName(QStringLiteral("options"));
    setWindowTitle(QLatin1String(Title));
    // Size and position are given in twips and turned into pixels with the logical DPI of each
    // axis.
    setFixedSize(Twips::toPixels(6300, logicalDpiX()), Twips::toPixels(6900, logicalDpiY()));
    move(Twips::toPixels(2745, logicalDpiX()), Twips::toPixels(915, logicalDpiY()));
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // The layout was drawn for a small 8 point face; larger ones would cut the captions.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto *image = Twips::place<QLabel>(this, "Image1", {165, 120, 6015, 810});
    image->setFrameShape(QFrame::Box);
    // contentsRect is read after the box and its frame are set, so the banner fits inside the
    // border.
    image->setPixmap(banner(image->contentsRect().size()));

    auto *pageFrame = Twips::place<QGroupBox>(this, "Frame6", {120, 960, 6135, 615});
    pageFrame->setTitle(QStringLiteral("Web Page Options"));
    m_showImages = Twips::place<QCheckBox>(pageFrame, "Check1", {120, 240, 1395, 255});
    m_showImages->setText(QLatin1String(SettingsFile::ShowImages));
    m_showFrames = Twips::place<QCheckBox>(pageFrame, "Check2", {1560, 240, 1500, 255});
    m_showFrames->setText(QLatin1String(SettingsFile::ShowFrames));

    auto *textButton = Twips::place<QPushButton>(this, "dfsdf", {120, 1800, 1335, 375});
    textButton->setText(QStringLiteral("Text"));
    auto *linkButton = Twips::place<QPushButton>(this, "Command2", {120, 2280, 1335, 375});
    linkButton->setText(QStringLiteral("Link"));
    auto *backButton = Twips::place<QPushButton>(this, "Command3", {120, 2760, 1335, 375});
    backButton->setText(QStringLiteral("Background"));

    // The samples are made after the preview box so they lie on top of it.
    m_preview = Twips::place<QLabel>(this, "Label54", {1560, 1800, 1575, 1335});
    m_preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_preview->setAutoFillBackground(true);
    m_textSample = caption(this, "Label55", {1680, 1920, 1335, 255}, "Normal Text");
    m_textSample->setAlignment(Qt::AlignCenter);
    m_linkSample = caption(this, "Label56", {1680, 2340, 1335, 255}, "Link Color");
    m_linkSample->setAlignment(Qt::AlignCenter);
    QFont linkFont = m_linkSample->font();
    linkFont.setBold(true);
    linkFont.setUnderline(m_variant == Variant::MainProgram);
    m_linkSample->setFont(linkFont);

    auto *sitesFrame = Twips::place<QGroupBox>(this, "Frame1", {3240, 1680, 3015, 1455});
    sitesFrame->setTitle(QStringLiteral("Default Sites"));
    m_sites = Twips::place<QListWidget>(sitesFrame, "List1", {120, 360, 2775, 450});
    m_sites->addItems({QLatin1String(Home), QLatin1String(Search)});
    m_sites->setSelectionMode(QAbstractItemView::SingleSelection);
    // Home and Search share one rectangle; the list's choice decides which of the two is visible,
    // in showChosenSite or in setControls.
    m_home = Twips::place<QLineEdit>(sitesFrame, "hom", {120, 960, 2775, 285});
    m_search = Twips::place<QLineEdit>(sitesFrame, "sea", {120, 960, 2775, 285});

    auto *proxyFrame = Twips::place<QGroupBox>(this, "Frame2", {120, 3240, 6135, 1095});
    proxyFrame->setTitle(QStringLiteral("Proxy Settings"));
    caption(proxyFrame, "Label1", {90, 270, 960, 255}, "Server:");
    m_proxy = Twips::place<QLineEdit>(proxyFrame, "prox", {1080, 240, 3855, 285});
    caption(proxyFrame, "Label2", {5040, 270, 450, 255}, "Port:");
    m_port = Twips::place<QLineEdit>(proxyFrame, "por", {5520, 240, 495, 285});
    caption(proxyFrame, "Label3", {90, 630, 960, 255}, "Username:");
    m_user = Twips::place<QLineEdit>(proxyFrame, "user", {1080, 600, 2055, 285});
    caption(proxyFrame, "Label4", {3195, 630, 870, 255}, "Password:");
    m_password = Twips::place<QLineEdit>(proxyFrame, "pass", {4080, 600, 1935, 285});
    m_password->setEchoMode(QLineEdit::Password);

    auto *startFrame = Twips::place<QGroupBox>(this, "Frame3", {120, 4440, 3015, 735});
    startFrame->setTitle(QStringLiteral("Start Web Velmer with"));
    m_multi = Twips::place<QRadioButton>(startFrame, "Option2", {240, 300, 1275, 255});
    m_multi->setText(QLatin1String(SettingsFile::MultiStyle));
    m_classic = Twips::place<QRadioButton>(startFrame, "Option1", {1560, 300, 1395, 255});
    m_classic->setText(QLatin1String(SettingsFile::ClassicStyle));

    auto *cookieFrame = Twips::place<QGroupBox>(this, "Frame4", {3240, 4440, 3015, 735});
    cookieFrame->setTitle(QStringLiteral("Cookies"));
    m_cookies = Twips::place<QComboBox>(cookieFrame, "cookies", {120, 300, 2775, 315});
    m_cookies->addItems({QLatin1String(SettingsFile::CookiesAlways),
                         QLatin1String(SettingsFile::CookiesNever),
                         QLatin1String(SettingsFile::CookiesSession)});

    auto *folderFrame = Twips::place<QGroupBox>(this, "Frame5", {120, 5280, 6135, 1095});
    folderFrame->setTitle(QStringLiteral("Default Directories"));
    caption(folderFrame, "Label5", {90, 270, 855, 255}, "Download:");
    m_downloadDir = Twips::place<QLineEdit>(folderFrame, "downdir", {960, 240, 5055, 285});
    caption(folderFrame, "Label6", {90, 630, 855, 255}, "Cookies:");
    m_cookieDir = Twips::place<QLineEdit>(folderFrame, "cookiedir", {960, 600, 5055, 285});

    auto *cancel = Twips::place<QPushButton>(this, "Command4", {3240, 6480, 1455, 375});
    cancel->setText(QStringLiteral("Cancel"));
    auto *ok = Twips::place<QPushButton>(this, "Command1", {4800, 6480, 1455, 375});
    ok->setText(QStringLiteral("OK"));

    // Greens every box the user types or chooses in; the group boxes, buttons and labels keep the
    // colours set below or the system's.
    for (QWidget *box :
         std::initializer_list<QWidget *>{m_sites, m_home, m_search, m_proxy, m_port, m_user,
                                          m_password, m_cookies, m_downloadDir, m_cookieDir})
        greenOnBlack(box);
    // In the browser the frames and check boxes keep the system's face colour of their own;
    // in the options program they carry the dialog's grey.
    const QColor face = m_variant == Variant::MainProgram
                            ? QApplication::palette().color(QPalette::Active, QPalette::Button)
                            : QColor(0xC0, 0xC0, 0xC0);
    for (QWidget *part :
         std::initializer_list<QWidget *>{pageFrame, sitesFrame, proxyFrame, startFrame,
                                          cookieFrame, folderFrame, m_showImages, m_showFrames}) {
        // Without autofill a group box or check box does not paint its Window colour, and the
        // dialog's grey would show through.
        part->setAutoFillBackground(true);
        setColor(part, QPalette::Window, face);
    }

    // Changing the site list's selection switches which of the Home and Search boxes is shown.
    connect(m_sites, &QListWidget::itemSelectionChanged, this, &OptionsDialog::showChosenSite);
    connect(textButton, &QPushButton::clicked, this, &OptionsDialog::chooseTextColor);
    connect(linkButton, &QPushButton::clicked, this, &OptionsDialog::chooseLinkColor);
    connect(backButton, &QPushButton::clicked, this, &OptionsDialog::chooseBackColor);
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::saveAndClose);
    // Cancel rejects without writing, so nothing changed in the dialog is kept.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses OK, not the first button (Text, whose picker would follow); a button with
    // the focus takes Enter for itself.
    ok->setDefault(true);
}

QString OptionsDialog::folder() const
{
    return m_settings.programFolder();
}

OptionsControls OptionsDialog::controls() const
{
    OptionsControls c;
    c.textColor = m_textColor;
    c.linkColor = m_linkColor;
    c.backColor = m_backColor;
    c.hom = m_home->text();
    c.sea = m_search->text();
    c.prox = m_proxy->text();
    c.por = m_port->text();
    c.user = m_user->text();
    c.pass = m_password->text();
    c.classicStyle = m_classic->isChecked();
    // An index of -1 means nothing is chosen, and it is saved as empty text, so no stray text is
    // saved in its place.
    c.cookies = m_cookies->currentIndex() < 0 ? QString() : m_cookies->currentText();
    c.downdir = m_downloadDir->text();
    c.cookiedir = m_cookieDir->text();
    c.showImages = m_showImages->isChecked();
    c.showFrames = m_showFrames->isChecked();
    // -1 when no row is current, which setControls turns back into the no-choice state.
    c.list1Selection = m_sites->currentRow();
    return c;
}

void OptionsDialog::setControls(const OptionsControls &c)
{
    // The colours go through the setters so the samples repaint as well as store the value.
    setTextColor(c.textColor);
    setLinkColor(c.linkColor);
    setBackColor(c.backColor);
    m_home->setText(c.hom);
    m_search->setText(c.sea);
    m_proxy->setText(c.prox);
    m_port->setText(c.por);
    m_user->setText(c.user);
    m_password->setText(c.pass);
    (c.classicStyle ? m_classic : m_multi)->setChecked(true);
    // findText gives -1 for text that matches none of the three entries. That leaves the combo
    // with no choice, which controls() reads back as empty.
    m_cookies->setCurrentIndex(m_cookies->findText(c.cookies));
    m_downloadDir->setText(c.downdir);
    m_cookieDir->setText(c.cookiedir);
    m_showImages->setChecked(c.showImages);
    m_showFrames->setChecked(c.showFrames);
    if (c.list1Selection < 0) {
        m_sites->setCurrentRow(-1);
        m_sites->clearSelection();
        // With nothing chosen the Home box shows, as at design.
        m_home->show();
        m_search->hide();
    } else {
        // ClearAndSelect makes the row both current and selected, because showChosenSite reads the
        // selection. A row past the two items selects nothing, and the boxes then keep the
        // visibility they had.
        m_sites->setCurrentRow(c.list1Selection, QItemSelectionModel::ClearAndSelect);
        showChosenSite();
    }
}

void OptionsDialog::load()
{
    OptionsControls c;
    LoadOptionsControls(c, folder(), &m_secrets, &m_loadedPassword);
    setControls(c);
    // Only an unreachable store warns; the dialog still opens with every other value loaded.
    if (m_loadedPassword.source == LoadedPassword::Source::StoreUnreachable)
        m_questions.warn(QLatin1String(Title),
                         QStringLiteral("The secret store did not give the proxy password: "
                                        "%1\n\nThe stored password is kept unless you change "
                                        "the Password box.")
                             .arg(m_loadedPassword.error));
}

// With no selection the boxes keep their visibility. Any text other than Home shows the Search
// box.
void OptionsDialog::showChosenSite()
{
    const QList<QListWidgetItem *> chosen = m_sites->selectedItems();
    if (chosen.isEmpty())
        return;
    const bool home = chosen.first()->text() == QLatin1String(Home);
    m_home->setVisible(home);
    m_search->setVisible(!home);
}

void OptionsDialog::setTextColor(qint32 color)
{
    // The raw value is kept so controls() returns it unchanged; only the sample's colour is
    // derived from it.
    m_textColor = color;
    setColor(m_textSample, QPalette::WindowText, ColorRef::toColor(color, QPalette::Text));
}

void OptionsDialog::setLinkColor(qint32 color)
{
    m_linkColor = color;
    setColor(m_linkSample, QPalette::WindowText, ColorRef::toColor(color, QPalette::Link));
}

void OptionsDialog::setBackColor(qint32 color)
{
    m_backColor = color;
    // The background colour shows on the preview box behind both samples.
    setColor(m_preview, QPalette::Window, ColorRef::toColor(color, QPalette::Base));
}

// The colour dialog starts at black; a cancelled one leaves the colour as it was.
void OptionsDialog::chooseTextColor()
{
    if (const auto chosen = m_questions.color(0))
        setTextColor(*chosen);
}

void OptionsDialog::chooseLinkColor()
{
    if (const auto chosen = m_questions.color(0))
        setLinkColor(*chosen);
}

void OptionsDialog::chooseBackColor()
{
    if (const auto chosen = m_questions.color(0))
        setBackColor(*chosen);
}

void OptionsDialog::saveAndClose()
{
    const OptionsControls c = controls();
    // isModified reports whether the Password box was edited since it was last filled. setText
    // clears that flag, so a password put in by load counts as unedited.
    const SaveResult result = SaveOptions(c, m_loadedPassword, m_password->isModified(), folder(),
                                          m_secrets, m_questions, QLatin1String(Title));
    if (!result.ok) {
        // The dialog stays open so the edits are not lost.
        m_questions.warn(
            QLatin1String(Title),
            QStringLiteral("Could not save the settings to %1: %2")
                .arg(QDir::toNativeSeparators(SettingsFile::path(folder())), result.error));
        return;
    }
    // Only the browser variant has live settings to refresh; the signals go out after the reload.
    if (m_variant == Variant::MainProgram) {
        // The password is known now: the store need not be asked again.
        m_settings.load(c.pass);
        Q_EMIT backgroundChanged();
        Q_EMIT picksChanged();
    }
    // accept comes last, so the dialog closes only after a save that succeeded.
    accept();
}
