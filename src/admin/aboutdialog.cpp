/*
 * Builds the frameless, modal "Hakkında" dialog. At the top is a logo rendered from an SVG
 * resource at the screen's pixel ratio. Below it is a grid of bold captions and values taken from
 * rows(), and a close button bound to one QAction that Escape also triggers. paintEvent draws a
 * one-pixel frame, since the window has no border of its own.
 */
#include "admin/aboutdialog.h"

#include "signin/makercontact.h"
#include "version.h"
#include "widgets/actionbutton.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

// Resources of a static library are registered by hand, outside any namespace.
static void registerAdminResources()
{
    Q_INIT_RESOURCE(admin);
}

namespace kovra::admin {

namespace {

// The logical size in device-independent pixels; the logo label is fixed to it.
constexpr int logoWidth = 400;
constexpr int logoHeight = 110;

QPixmap logo(qreal devicePixelRatio)
{
    // The static initialiser calls registerAdminResources only on the first logo() call, so the
    // resource is registered once before the SVG path is read.
    static const bool registered = (registerAdminResources(), true);
    Q_UNUSED(registered);
    QSvgRenderer renderer(QStringLiteral(":/admin/kovralogo.svg"));
    // The pixmap has physical pixels, e.g. a ratio of 2 gives 800 x 220, while drawing uses the
    // 400 x 110 logical rectangle.
    QPixmap pixmap(QSize(logoWidth, logoHeight) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A white fill makes transparent parts of the SVG match the dialog's white background.
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, logoWidth, logoHeight));
    return pixmap;
}

} // namespace

QList<std::pair<QString, QString>> AboutDialog::rows()
{
    using signin::MakerContact;
    // The ": " is part of each value's text, so the values column shows ": 1.0" beside the caption
    // "Ürün Sürümü".
    const QString lead = QStringLiteral(": ");
    return {
        {QStringLiteral("Ürün Adı"), lead + QStringLiteral("Kovra Fatura Yazdırma Programı")},
        {QStringLiteral("Ürün Sürümü"), lead + programVersion()},
        {QStringLiteral("E-Mail"), lead + MakerContact::emailAddress()},
        {QStringLiteral("Web Adresi"), lead + MakerContact::webAddress()},
        {QStringLiteral("Gsm No"), lead + MakerContact::mobile()},
        {QStringLiteral("Telefon"), lead + MakerContact::telephone()},
    };
}

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_close(new QAction(QStringLiteral("&Kapat"), this))
{
    setObjectName(QStringLiteral("FRMHAKKINDA"));
    setWindowTitle(QStringLiteral("Hakkında"));
    setModal(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Auto-fill is needed for the Window color of the palette to be painted behind the children.
    setAutoFillBackground(true);

    // Escape is the window's own key, before any control sees it; the caption's "&" gives the
    // button its Alt+K.
    m_close->setObjectName(QStringLiteral("Act_Kapat"));
    m_close->setShortcut(QKeySequence(Qt::Key_Escape));
    m_close->setShortcutContext(Qt::WindowShortcut);
    addAction(m_close);
    connect(m_close, &QAction::triggered, this, &QDialog::accept);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Lbl_Logo"));
    picture->setPixmap(logo(devicePixelRatioF()));
    picture->setFixedSize(logoWidth, logoHeight);

    auto *list = new QGridLayout;
    list->setContentsMargins(16, 10, 16, 6);
    list->setHorizontalSpacing(8);
    list->setVerticalSpacing(4);
    const QList<std::pair<QString, QString>> texts = rows();
    for (int row = 0; row < texts.size(); ++row) {
        auto *caption = new QLabel(texts[row].first, this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        auto *value = new QLabel(texts[row].second, this);
        // Only the value labels get object names, Lbl_0 onward in the order of rows(); the
        // captions have none.
        value->setObjectName(QStringLiteral("Lbl_%1").arg(row));
        list->addWidget(caption, row, 0);
        list->addWidget(value, row, 1);
    }
    // The values column takes any extra width, so the captions stay as narrow as their text.
    list->setColumnStretch(1, 1);

    auto *closeButton = new widgets::ActionButton(m_close, this);
    closeButton->setIcon(m_close->icon());
    closeButton->setObjectName(QStringLiteral("Btn_Kapat"));
    closeButton->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 12);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The one-pixel margin keeps children off the frame that paintEvent draws.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addLayout(list);
    layout->addLayout(buttons);
    closeButton->setFocus();
}

void AboutDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // The rectangle is shrunk by one pixel on the right and bottom because a one-pixel pen at
    // rect()'s far edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kovra::admin
