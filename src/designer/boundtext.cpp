/*
 * Turns a bound data-tree entry into a ready text object and carries it through drag and drop.
 * object() gives the bracketed expression a width and alignment by field kind, vertically centred
 * and 5 mm high. mimeData() packs expression, kind and decimals as three newline-separated lines
 * under mimeType, plus a bracketed plain-text copy for other drop targets. fromMimeData() unpacks
 * exactly that form and refuses anything else.
 */
#include "designer/boundtext.h"

#include <QStringList>

namespace kovra::designer {

report::ReportObject BoundText::object(QPointF at) const
{
    report::ReportObject text;
    text.kind = report::ObjectKind::Text;
    text.text = QLatin1Char('[') + expression + QLatin1Char(']');
    // Text fields keep this 40 mm default; a Number gets 25 mm, an Integer 15 mm, and a date or
    // time 22 mm.
    double width = 40.0;
    switch (kind) {
    case FieldKind::Number:
        width = 25.0;
        text.style.horizontalAlignment = report::HorizontalAlignment::Right;
        // Quantities and prices keep the digits they have beyond the kuruş.
        text.numberFormat = decimals > 2 ? QStringLiteral(",0.00##") : QStringLiteral(",0.00");
        break;
    case FieldKind::Integer:
        width = 15.0;
        text.style.horizontalAlignment = report::HorizontalAlignment::Right;
        break;
    case FieldKind::Date:
    case FieldKind::Time:
        width = 22.0;
        break;
    case FieldKind::Text:
        break;
    }
    text.rect = QRectF(at, QSizeF(width, 5.0));
    text.style.verticalAlignment = report::VerticalAlignment::Center;
    return text;
}

std::unique_ptr<QMimeData> BoundText::mimeData() const
{
    auto data = std::make_unique<QMimeData>();
    // This order is the one fromMimeData() reads back: parts[0] is the expression, parts[1] the
    // kind as its enum number, and parts[2] the decimals.
    const QString encoded =
        QStringList{expression, QString::number(int(kind)), QString::number(decimals)}.join(
            QLatin1Char('\n'));
    data->setData(QString::fromLatin1(mimeType), encoded.toUtf8());
    data->setText(QLatin1Char('[') + expression + QLatin1Char(']'));
    return data;
}

std::optional<BoundText> BoundText::fromMimeData(const QMimeData *data)
{
    if (!data || !data->hasFormat(QString::fromLatin1(mimeType)))
        return std::nullopt;
    const QStringList parts =
        QString::fromUtf8(data->data(QString::fromLatin1(mimeType))).split(QLatin1Char('\n'));
    if (parts.size() != 3 || parts[0].isEmpty())
        return std::nullopt;
    const int kind = parts[1].toInt();
    // A kind number outside Text..Time is refused, so a stray integer never becomes a FieldKind;
    // decimals that are not a number read as 0.
    if (kind < int(FieldKind::Text) || kind > int(FieldKind::Time))
        return std::nullopt;
    return BoundText{parts[0], FieldKind(kind), parts[2].toInt()};
}

} // namespace kovra::designer
