/*
 * Reads the shipped unit table once from units.tsv, a code followed by its names on each row, and
 * maps each name's comparison key to the code. Lookups and added mappings use the same key, so
 * 'adet', 'ADET' and 'Ad.' reach one entry. The accepted codes are read once from
 * acceptedunits.txt and decide which codes addMapping takes.
 */
#include "edocument/unitcodes.h"

#include "edocument/shippedtable.h"

namespace kovra::edocument {

namespace {

// Upper case by Turkish rules: i becomes İ and ı becomes I; everything else as Unicode says.
QString turkishUpper(const QString &text)
{
    // i becomes İ before toUpper so that 'litre' keys as 'LİTRE' and stays apart from 'LITRE'.
    QString mapped = text;
    for (QChar &c : mapped) {
        if (c == QLatin1Char('i'))
            c = QChar(0x0130);
        else if (c == QChar(0x0131))
            c = QLatin1Char('I');
    }
    return mapped.toUpper();
}

const QSet<QString> &acceptedCodes()
{
    static const QSet<QString> codes = [] {
        QSet<QString> result;
        // A row's first column may list several codes separated by blanks, and each of them is
        // accepted.
        for (const QStringList &row : ShippedTable::rows(QStringLiteral("acceptedunits.txt")))
            for (const QString &code : row.constFirst().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                result.insert(code);
        return result;
    }();
    return codes;
}

} // namespace

const UnitCodes &UnitCodes::shipped()
{
    static const UnitCodes table = [] {
        UnitCodes result;
        for (const QStringList &row : ShippedTable::rows(QStringLiteral("units.tsv"))) {
            if (row.size() < 2)
                qFatal("Birim tablosunda eksik satır: %s", qPrintable(row.join(QLatin1Char(' '))));
            const QString &code = row.constFirst();
            result.m_entries.append({code, row.at(1)});
            // Every column from the second on is a name, and the second is also the name entries()
            // shows. A key repeated anywhere in the table stops the program, so each key has
            // exactly one shipped code.
            for (qsizetype i = 1; i < row.size(); ++i) {
                const QString key = comparisonKey(row.at(i));
                if (result.m_codeByKey.contains(key))
                    qFatal("Birim tablosunda iki kez geçen ad: %s", qPrintable(row.at(i)));
                result.m_codeByKey.insert(key, code);
            }
        }
        return result;
    }();
    return table;
}

QString UnitCodes::codeFor(const QString &unit) const
{
    return m_codeByKey.value(comparisonKey(unit));
}

bool UnitCodes::addMapping(const QString &unit, const QString &code)
{
    const QString key = comparisonKey(unit);
    if (key.isEmpty() || !isAcceptedCode(code))
        return false;
    m_codeByKey.insert(key, code);
    return true;
}

bool UnitCodes::isAcceptedCode(const QString &code)
{
    return acceptedCodes().contains(code);
}

QString UnitCodes::comparisonKey(const QString &unit)
{
    // ' Ad. ' simplifies to 'Ad.', becomes 'AD.' and loses its dot, giving 'AD'. Only one final
    // dot is dropped, and a lone '.' gives an empty key.
    QString key = turkishUpper(unit.simplified());
    if (key.endsWith(QLatin1Char('.')))
        key.chop(1);
    return key.trimmed();
}

} // namespace kovra::edocument
