/*
 * Loads the data tables the library ships as Qt resources and returns each as rows of
 * tab-separated fields. The resources are registered on the first call only, and a table missing
 * from the build stops the program.
 */
#include "edocument/shippedtable.h"

#include <QFile>

// Resources of a static library are registered by hand, outside any namespace.
static void registerShippedTables()
{
    Q_INIT_RESOURCE(edocument);
}

namespace kovra::edocument {

QList<QStringList> ShippedTable::rows(const QString &name)
{
    // A function-local static is initialized once, so the resource registration runs on the first
    // call and never again.
    static const bool registered = (registerShippedTables(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/kovra/edocument/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Gömülü tablo okunamadı: %s", qPrintable(name));
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(file.readAll());
    // A trailing "\r" is dropped, so CRLF files give the same rows as LF files. Blank and "#"
    // lines are skipped, but kept lines are split untrimmed.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        rows.append(line.split(QLatin1Char('\t')));
    }
    return rows;
}

} // namespace kovra::edocument
