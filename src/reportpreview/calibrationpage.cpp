/*
 * Builds a printer calibration page out of ordinary report objects, so it can go through the same
 * preview and printing as a report. marks gives the five measuring points: the four corners inset
 * by markInset and the paper's centre. page draws these points over a 10 mm grid, each with its
 * coordinates, and adds a short instruction for correcting the printer offset.
 */
#include "reportpreview/calibrationpage.h"

#include <QLocale>

#include <algorithm>

namespace kovra::reportpreview {

namespace {

using report::ObjectKind;
using report::PlacedObject;
using report::ReportObject;

ReportObject line(const QRectF &rect, double width, const QColor &color)
{
    ReportObject object;
    object.kind = ObjectKind::Line;
    object.rect = rect;
    object.lineWidth = width;
    object.lineColor = color;
    return object;
}

ReportObject text(const QRectF &rect, const QString &content, double size, bool bold = false)
{
    ReportObject object;
    object.rect = rect;
    object.text = content;
    object.style.fontSize = size;
    object.style.bold = bold;
    object.style.padding = 0;
    return object;
}

// Formats with one decimal and the Turkish decimal comma, so 12.5 gives "12,5".
QString millimetres(double value)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(value, 'f', 1);
}

} // namespace

QList<QPointF> CalibrationPage::marks(const QSizeF &paper)
{
    const double right = paper.width() - markInset;
    const double bottom = paper.height() - markInset;
    return {{markInset, markInset},
            {right, markInset},
            {paper.width() / 2, paper.height() / 2},
            {markInset, bottom},
            {right, bottom}};
}

report::PreparedPage CalibrationPage::page(const QSizeF &paper, const QString &printerName,
                                           const QPointF &offset)
{
    report::PreparedPage page;
    page.size = paper;
    auto add = [&page](const ReportObject &object) { page.objects << PlacedObject{object}; };

    const QColor minor(0xc8, 0xd2, 0xe0);
    const QColor major(0x60, 0x78, 0xa0);
    // Every 10 mm gets a thin light line and every 50 mm a thicker, darker one; the loops stop
    // before the paper's edges.
    for (int x = 10; x < paper.width(); x += 10)
        add(line(QRectF(x, 0, 0, paper.height()), x % 50 == 0 ? 0.25 : 0.1,
                 x % 50 == 0 ? major : minor));
    for (int y = 10; y < paper.height(); y += 10)
        add(line(QRectF(0, y, paper.width(), 0), y % 50 == 0 ? 0.25 : 0.1,
                 y % 50 == 0 ? major : minor));
    // Ruler numbers are added only where the label still fits with room to spare before the
    // paper's edge.
    for (int x = 50; x + 12 < paper.width(); x += 50)
        add(text(QRectF(x + 0.8, 1, 10, 3), QString::number(x), 6));
    for (int y = 50; y + 5 < paper.height(); y += 50)
        add(text(QRectF(1, y + 0.8, 10, 3), QString::number(y), 6));

    for (const QPointF &mark : marks(paper)) {
        constexpr double arm = 4.0;
        add(line(QRectF(mark.x() - arm, mark.y(), 2 * arm, 0), 0.3, Qt::black));
        add(line(QRectF(mark.x(), mark.y() - arm, 0, 2 * arm), 0.3, Qt::black));
        // A label that would pass the right edge moves to the left of its mark: on 210 mm paper, a
        // mark at 200 mm gives 228, so its label starts at 172.5 mm and ends at 198.5 mm.
        const double labelX = mark.x() + 28 < paper.width() ? mark.x() + 1.5 : mark.x() - 27.5;
        add(text(QRectF(labelX, mark.y() + 1.2, 26, 3.2),
                 QStringLiteral("X %1 / Y %2 mm").arg(millimetres(mark.x()), millimetres(mark.y())),
                 7, true));
    }

    // The title block is centred and at most 150 mm wide, narrower on small paper so that it stays
    // 5 mm inside the corner marks.
    const double width = std::min(150.0, paper.width() - 2 * markInset - 10);
    const double left = (paper.width() - width) / 2;
    add(text(QRectF(left, 32, width, 6), QStringLiteral("YAZICI AYAR SAYFASI"), 13, true));
    // An empty printer name shows as "-".
    add(text(QRectF(left, 39, width, 4),
             QStringLiteral("Yazıcı: %1   Kaydırma: X %2 mm, Y %3 mm")
                 .arg(printerName.isEmpty() ? QStringLiteral("-") : printerName,
                      millimetres(offset.x()), millimetres(offset.y())),
             8.5));
    add(text(QRectF(left, 45, width, 22),
             QStringLiteral("Her işaretin ortasının kâğıdın sol kenarına (X) ve üst kenarına (Y) "
                            "uzaklığını cetvelle ölçün. Ölçülen değer yazılı değerden büyükse "
                            "farkı kaydırmadan çıkarın, küçükse ekleyin; yeni kaydırmayı "
                            "\"Sayfa Düzeni\" penceresinde bu yazıcı için girin ve sayfayı "
                            "yeniden yazdırarak denetleyin. Izgara 10 mm aralıklıdır."),
             8.5));
    return page;
}

} // namespace kovra::reportpreview
