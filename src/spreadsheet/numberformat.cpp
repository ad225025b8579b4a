/*
 * Maps Excel's built-in number format numbers to their format texts, and decides whether a
 * built-in number or a format text shows a date or a time. isDate scans a format text one
 * character at a time, skipping quoted literals, escaped and padding characters and bracketed
 * sections. It answers on the first date or time letter it meets.
 */
#include "spreadsheet/numberformat.h"

namespace kovra::spreadsheet {

QString NumberFormat::builtIn(int id)
{
    // Ids 37 and 38 share one text, as do 39 and 40. Any id not listed, such as 0 or 14, gives an
    // empty text.
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 37:
    case 38:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 39:
    case 40:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    default:
        return {};
    }
}

bool NumberFormat::isBuiltInDate(int id)
{
    // The ranges are inclusive: 14 to 22, 27 to 36, 45 to 47 and 50 to 58 are dates. So 45
    // ("mm:ss") is a date while 23 is not.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

bool NumberFormat::isDate(const QString &format)
{
    if (format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"') {
            // A quote that is never closed makes the whole format count as no date.
            const qsizetype end = format.indexOf(u'"', i + 1);
            if (end < 0)
                return false;
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // Backslash escapes the next character, underscore pads with its width and asterisk
            // repeats it, so that character is skipped. In "\d" the d is shown literally and is
            // not a date part.
            ++i;
        } else if (c == u'[') {
            const qsizetype end = format.indexOf(u']', i + 1);
            if (end < 0)
                return false;
            // Elapsed time: [h], [mm], [ss].
            const QString inside = format.mid(i + 1, end - i - 1).toLower();
            // Only a bracket holding one letter repeated, such as [h] or [MM], is elapsed time. A
            // bracket like [Red] is skipped whole, so the d in it is not taken for a day.
            if (!inside.isEmpty() &&
                (inside.count(u'h') == inside.size() || inside.count(u'm') == inside.size() ||
                 inside.count(u's') == inside.size()))
                return true;
            i = end;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

} // namespace kovra::spreadsheet
