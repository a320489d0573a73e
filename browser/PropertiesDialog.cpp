/*
 * Builds a fixed-size dialog of facts about the page in a view: titled boxes for address, title,
 * content type, sizes, link count and handle, and a scrolling box for the HTTP header. Sizes are
 * kept in twips and turned into pixels with the dialog's logical DPI. The values are read once, in
 * the constructor, so the dialog shows the page as it was when it opened.
 */
#include "PropertiesDialog.h"

#include "Placement.h"
#include "WebView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The dialog's size, margin and header box height, in twips.
constexpr int Width = 4710;
constexpr int Height = 5550;
constexpr int Margin = 120;
constexpr int HeaderHeight = 1455;

// A titled box holding one label. The box takes the height its title and a line of text need
// in the font shown, so no line is cut.
QLabel *field(QGridLayout *grid, const QString &title, const char *name, int row, int column,
              int span)
{
    auto *box = new QGroupBox(title);
    auto *label = new QLabel(box);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long address is cut at the box's edge rather than widening the fixed dialog.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(label);
    grid->addWidget(box, row, column, 1, span);
    return label;
}

// A count of 2048 reads "2048 bytes.".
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

    auto *grid = new QGridLayout(this);
    const int margin = Twips::toPixels(Margin, logicalDpiX());
    // The top margin is half the others.
    grid->setContentsMargins(margin, margin / 2, margin, margin);
    QLabel *url = field(grid, QStringLiteral("URL"), "url", 0, 0, 2);
    QLabel *title = field(grid, QStringLiteral("Title"), "titley", 1, 0, 2);
    QLabel *type = field(grid, QStringLiteral("Content Type"), "conttype", 2, 0, 2);
    QLabel *pageSize = field(grid, QStringLiteral("Page Size:"), "pagsize", 3, 0, 1);
    QLabel *textSize = field(grid, QStringLiteral("Pure Text Size:"), "texsite", 3, 1, 1);
    QLabel *links = field(grid, QStringLiteral("Hyperlink Count"), "hyplink", 4, 0, 1);
    QLabel *handle = field(grid, QStringLiteral("Single Page Handle"), "singhand", 4, 1, 1);
    auto *headerBox = new QGroupBox(QStringLiteral("HTTP Header Information"));
    auto *header = new QPlainTextEdit(headerBox);
    header->setObjectName(QStringLiteral("httpheader"));
    header->setReadOnly(true);
    header->setLineWrapMode(QPlainTextEdit::NoWrap);
    header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The header text area may shrink to half its box's minimum height.
    header->setMinimumHeight(Twips::toPixels(HeaderHeight, logicalDpiY()) / 2);
    auto *headerLayout = new QVBoxLayout(headerBox);
    headerLayout->addWidget(header);
    headerBox->setMinimumHeight(Twips::toPixels(HeaderHeight, logicalDpiY()));
    grid->addWidget(headerBox, 5, 0, 1, 2);
    // Row 5 takes any spare height, so a taller dialog grows the header box.
    grid->setRowStretch(5, 1);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Command1"));
    close->setMinimumWidth(Twips::toPixels(1215, logicalDpiX()));
    // Column 1, right-aligned, puts the button at the bottom right under the header.
    grid->addWidget(close, 6, 1, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // The designed size, or taller where the font needs it.
    const int width = Twips::toPixels(Width, logicalDpiX());
    // The grid's minimum height counts every box at its font's height; when that is larger than
    // the designed height, it wins.
    const int height = qMax(Twips::toPixels(Height, logicalDpiY()), grid->minimumSize().height());
    setFixedSize(width, height);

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
