/*
 * Turns the names of a list of sheets into worksheet names that are valid and distinct, in the
 * sheets' order.
 */
#include "spreadsheet/sheetnames.h"

namespace kovra::spreadsheet {

namespace {

QString cleaned(const QString &name)
{
    QString result;
    for (const QChar c : name) {
        if (QStringLiteral(":\\/?*[]").contains(c))
            result += QLatin1Char('_');
        else if (c.category() != QChar::Other_Control)
            result += c;
    }
    result = result.trimmed();
    while (result.startsWith(QLatin1Char('\'')))
        result.remove(0, 1);
    while (result.endsWith(QLatin1Char('\'')))
        result.chop(1);
    return result.left(SheetNames::maximumLength);
}

bool taken(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

QStringList SheetNames::forSheets(const QVector<Sheet> &sheets)
{
    QStringList names;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        QString base = cleaned(sheets[i].name());
        if (base.isEmpty())
            base = QStringLiteral("Sayfa%1").arg(i + 1);
        QString name = base;
        // Numbers from 2 until the name is free, shortening the base so the whole fits in 31
        // characters: a taken "Stok" becomes "Stok (2)", and a 31-character base keeps 27 before "
        // (2)".
        for (int n = 2; taken(names, name); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = base.left(maximumLength - suffix.size()) + suffix;
        }
        names.append(name);
    }
    return names;
}

} // namespace kovra::spreadsheet
