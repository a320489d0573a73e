#include "PropertiesDialog.h"

#include "Placement.h"
#include "WebView.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int Width = 4710;
constexpr int Height = 5550;
constexpr int Full = 4470;
constexpr int Half = 2175;

// A titled box holding one label.
QLabel *field(QWidget *parent, const QString &title, const char *name, const QRect &twips)
{
    auto *box = Twips::place<QGroupBox>(parent, "", twips);
    box->setTitle(title);
    auto *label = new QLabel(box);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 0, 6, 2);
    layout->addWidget(label);
    return label;
}

QString bytes(qint64 count)
{
    return QString::number(count) + QStringLiteral(" bytes.");
}
} // namespace

PropertiesDialog::PropertiesDialog(const WebView &view, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("propy"));
    setWindowTitle(QStringLiteral("Page Properties - Web Velmer 5.00"));
    setFixedSize(Twips::toPixels(Width, logicalDpiX()), Twips::toPixels(Height, logicalDpiY()));

    QLabel *url = field(this, QStringLiteral("URL"), "url", {120, 60, Full, 495});
    QLabel *title = field(this, QStringLiteral("Title"), "titley", {120, 600, Full, 495});
    QLabel *type = field(this, QStringLiteral("Content Type"), "conttype", {120, 1140, Full, 495});
    QLabel *pageSize = field(this, QStringLiteral("Page Size:"), "pagsize", {120, 1680, Half, 495});
    QLabel *textSize =
        field(this, QStringLiteral("Pure Text Size:"), "texsite", {2415, 1680, Half, 495});
    QLabel *links =
        field(this, QStringLiteral("Hyperlink Count"), "hyplink", {120, 2220, Half, 495});
    QLabel *handle =
        field(this, QStringLiteral("Single Page Handle"), "singhand", {2415, 2220, Half, 495});
    auto *headerBox = Twips::place<QGroupBox>(this, "", {120, 2760, Full, 1815});
    headerBox->setTitle(QStringLiteral("HTTP Header Information"));
    auto *header = new QPlainTextEdit(headerBox);
    header->setObjectName(QStringLiteral("httpheader"));
    header->setReadOnly(true);
    header->setLineWrapMode(QPlainTextEdit::NoWrap);
    header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *headerLayout = new QVBoxLayout(headerBox);
    headerLayout->setContentsMargins(6, 0, 6, 6);
    headerLayout->addWidget(header);
    auto *close = Twips::place<QPushButton>(this, "Command1", {3375, 4710, 1215, 375});
    close->setText(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // In the order the view is asked.
    title->setText(view.GetTitle());
    url->setText(view.PageURL());
    textSize->setText(bytes(view.GetTextSize()));
    type->setText(view.GetContentType());
    links->setText(QString::number(view.GetLinkCount()));
    handle->setText(QString::number(view.GetSingleObjectHandle()));
    pageSize->setText(bytes(view.GetContentSizeRead()));
    header->setPlainText(view.GetHTTPHeader());
}
