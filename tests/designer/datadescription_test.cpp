// The data tree's default description lists the columns the store's tables really have.
#include "designer/reportdatadescription.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

// Reads a file under KOVRA_SOURCE_DIR. A missing or unreadable file gives an empty text, which the
// size check in the test then catches.
QString sourceText(const QString &relative)
{
    QFile file(qEnvironmentVariable("KOVRA_SOURCE_DIR") + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The columns of a CREATE TABLE and of the ALTER TABLE ... ADD after it, as name:kind words,
// kinds as ReportDataDescription keeps them.
QStringList tableColumns(const QString &script, const QString &table)
{
    // The body of CREATE TABLE name ( up to a line that starts with ");". The lazy match across
    // lines stops at the first such line.
    const QRegularExpression create(QStringLiteral("CREATE TABLE %1 \\((.*?)\\n\\);").arg(table),
                                    QRegularExpression::DotMatchesEverythingOption);
    QString body = create.match(script).captured(1);
    // The text of each ALTER TABLE name up to its semicolon is appended, so added columns follow
    // the created ones in script order.
    const QRegularExpression alter(QStringLiteral("ALTER TABLE %1\\n(.*?);").arg(table),
                                   QRegularExpression::DotMatchesEverythingOption);
    for (auto it = alter.globalMatch(script); it.hasNext();)
        body += u'\n' + it.next().captured(1);
    QStringList columns;
    // A column line starts with whitespace, an optional ADD, an upper-case name and one of the
    // listed types; any other line is skipped. The third capture is the NUMERIC scale.
    const QRegularExpression column(
        QStringLiteral("^\\s+(?:ADD\\s+)?([A-Z_0-9]+)\\s+(INTEGER|SMALLINT|VARCHAR|CHAR|BLOB|DATE|"
                       "TIME|NUMERIC\\(\\d+,(\\d+)\\))"),
        QRegularExpression::MultilineOption);
    for (auto it = column.globalMatch(body); it.hasNext();) {
        const auto match = it.next();
        const QString type = match.captured(2);
        // VARCHAR, CHAR and BLOB stay s. For example, TOPLAM NUMERIC(15,2) gives TOPLAM:n2.
        QString kind = QStringLiteral("s");
        if (type == QLatin1String("INTEGER") || type == QLatin1String("SMALLINT"))
            kind = QStringLiteral("i");
        else if (type == QLatin1String("DATE"))
            kind = QStringLiteral("d");
        else if (type == QLatin1String("TIME"))
            kind = QStringLiteral("t");
        else if (type.startsWith(QLatin1String("NUMERIC")))
            kind = QLatin1Char('n') + match.captured(3);
        columns << match.captured(1) + QLatin1Char(':') + kind;
    }
    return columns;
}

// Writes a dataset's fields from invoiceDefault in the same name:kind words as tableColumns, so
// the two lists compare directly.
QStringList describedColumns(const QString &dataset)
{
    const auto description = ReportDataDescription::invoiceDefault();
    QStringList columns;
    for (const DataField &field : description.dataset(dataset)->fields) {
        // Indexed by the FieldKind value, so this order must follow the enum's; a Number also gets
        // its decimals appended.
        static const char *const kinds[] = {"s", "i", "n", "d", "t"};
        QString kind = QString::fromLatin1(kinds[int(field.kind)]);
        if (field.kind == FieldKind::Number)
            kind += QString::number(field.decimals);
        columns << field.name + QLatin1Char(':') + kind;
    }
    return columns;
}

TEST(DataDescription, DatasetsCarryTheColumnsOfTheirTables)
{
    // A new store runs the e-document step after data.sql, and an older one gets it on opening.
    const QString company = sourceText(QStringLiteral("src/store/data.sql")) + u'\n' +
                            sourceText(QStringLiteral("src/store/edocumentcolumns.sql"));
    const QString system = sourceText(QStringLiteral("src/store/firma.sql"));
    const struct
    {
        const char *dataset;
        const QString &script;
        const char *table;
    } cases[] = {{"Fr_FU", company, "SATIS_FATURASI_UST"},
                 {"Fr_FA", company, "SATIS_FATURASI_ALT"},
                 {"Fr_FT", company, "TANIMLAR"},
                 {"Fr_RaporUst", company, "SATIS_FATURASI_UST"},
                 {"Fr_RaporAlt", company, "SATIS_FATURASI_ALT"},
                 {"Fr_Firma", system, "FIRMA_TANIM"}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.dataset);
        QStringList expected = tableColumns(entry.script, QString::fromLatin1(entry.table));
        // The row version is the store's own bookkeeping, not a value a layout prints.
        expected.removeAll(QStringLiteral("SURUM:i"));
        // More than five columns keeps an empty or misread script from passing.
        ASSERT_GT(expected.size(), 5);
        EXPECT_EQ(describedColumns(QString::fromLatin1(entry.dataset)), expected);
    }
}

TEST(DataDescription, VatTotalsAreTheColumnsOfTheirQuery)
{
    // The VAT totals come from a query in the source, not from a table. The test first checks that
    // the query text is still there, then checks the three columns with their names in upper case.
    const QString statements = sourceText(QStringLiteral("src/store/companystatements.cpp"));
    ASSERT_TRUE(statements.contains(
        QStringLiteral("select SUM(MATRAH)as matrah,kdv_orani,SUM(KDV_TUTARI)as kdvtutar")));
    EXPECT_EQ(describedColumns(QStringLiteral("Fr_FK")),
              (QStringList{"MATRAH:n2", "KDV_ORANI:i", "KDVTUTAR:n2"}));
}

TEST(DataDescription, NamesMatchWithoutRegardToCase)
{
    const auto description = ReportDataDescription::invoiceDefault();
    // Names match in any case; OZEL_ALAN_3 is a field of Fr_Firma but not of Fr_FU.
    EXPECT_TRUE(description.field(QStringLiteral("fr_fu"), QStringLiteral("ozel_alan_1")));
    EXPECT_FALSE(description.field(QStringLiteral("Fr_FU"), QStringLiteral("OZEL_ALAN_3")));
    EXPECT_TRUE(description.field(QStringLiteral("Fr_Firma"), QStringLiteral("OZEL_ALAN_3")));
    EXPECT_TRUE(description.hasVariable(QStringLiteral("FATURA_YAZI_DVZ")));
    EXPECT_TRUE(description.hasVariable(QStringLiteral("EBELGE_KAREKOD")));
    EXPECT_EQ(description.variables.size(), 5);
}

} // namespace
} // namespace kovra::designer
