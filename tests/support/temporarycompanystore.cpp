/*
 * Gives each test its own copy of a company store built once by the store factory, with helpers
 * that reach it through fresh connections and so see only committed data. describe turns a
 * connection's trace into short words: describeOne names the kind of statement and tableWord its
 * table. writesOf then keeps only writes and transaction ends, so tests can compare the statements
 * an operation sent.
 */
#include "support/temporarycompanystore.h"

#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/storefactory.h"

#include <QFile>

namespace kovra::testsupport {

namespace {

// The empty store every test copies; made on first use.
QString templateStore()
{
    // Built on the first call and kept until exit, when the static folder removes the template
    // file.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("template.fdb"));
        store::StoreFactory::createCompanyStore(file, TemporaryCompanyStore::user(),
                                                TemporaryCompanyStore::password());
        return file;
    }();
    return path;
}

QString tableWord(const QString &sql)
{
    const QString upper = sql.toUpper();
    // Order matters: text naming both invoice tables is a report, and SUM(MATRAH) is tested before
    // the line table so a VAT total over lines reads as vat, not line.
    if (upper.contains(QLatin1String("SATIS_FATURASI_UST")))
        return upper.contains(QLatin1String("SATIS_FATURASI_ALT")) ? QStringLiteral("report")
                                                                   : QStringLiteral("header");
    if (upper.contains(QLatin1String("SUM(MATRAH)")))
        return QStringLiteral("vat");
    if (upper.contains(QLatin1String("SATIS_FATURASI_ALT")))
        return QStringLiteral("line");
    if (upper.contains(QLatin1String("TANIMLAR")))
        return QStringLiteral("settings");
    if (upper.contains(QLatin1String("CARI_KART")))
        return QStringLiteral("customer");
    if (upper.contains(QLatin1String("STOK_KARTI")))
        return QStringLiteral("product");
    if (upper.contains(QLatin1String("SABLON")))
        return QStringLiteral("template");
    // An unknown table leaves the whole statement, so an unmatched query shows up in full.
    return sql;
}

QString describeOne(const data::TraceEntry &entry)
{
    const QString sql = entry.sql.trimmed();
    const QString upper = sql.toUpper();
    // Transaction ends keep their whole text, upper-cased: commit retaining becomes COMMIT
    // RETAINING.
    if (upper.startsWith(QLatin1String("COMMIT")) || upper.startsWith(QLatin1String("ROLLBACK")))
        return sql.toUpper();
    if (upper.contains(QLatin1String("GEN_ID("))) {
        if (upper.contains(QLatin1String("GEN_SATIS_FATURASI_UST_ID")))
            return QStringLiteral("key header");
        if (upper.contains(QLatin1String("GEN_SATIS_FATURASI_ALT_ID")))
            return QStringLiteral("key line");
        if (upper.contains(QLatin1String("GEN_CARI_KART_ID")))
            return QStringLiteral("key customer");
        if (upper.contains(QLatin1String("GEN_STOK_KARTI_ID")))
            return QStringLiteral("key product");
        if (upper.contains(QLatin1String("GEN_SABLON_ID")))
            return QStringLiteral("key template");
        // Any generator not named above is reported as key settings.
        return QStringLiteral("key settings");
    }
    const QString table = tableWord(sql);
    QString word;
    // Writes get a verb; a select with :OLD_ID is a re-read of one row, any other select is
    // plural, so a select over the line table becomes select lines.
    if (upper.startsWith(QLatin1String("UPDATE")))
        word = QStringLiteral("update ");
    else if (upper.startsWith(QLatin1String("INSERT")))
        word = QStringLiteral("insert ");
    else if (upper.startsWith(QLatin1String("DELETE")))
        word = QStringLiteral("delete ");
    else if (upper.contains(QLatin1String(":OLD_ID")))
        return QStringLiteral("reread ") + table;
    else
        return QStringLiteral("select ") + (table == QLatin1String("header")     ? "headers"
                                            : table == QLatin1String("line")     ? "lines"
                                            : table == QLatin1String("template") ? "templates"
                                                                                 : table);
    QString text = word + table;
    // Header inserts and updates carry their ISLEM parameter: an update of SATIS_FATURASI_UST with
    // ISLEM 1 reads update header ISLEM=1.
    if (table == QLatin1String("header") && word != QLatin1String("delete "))
        text += QStringLiteral(" ISLEM=") + entry.parameter(QStringLiteral("ISLEM")).toString();
    return text;
}

} // namespace

TemporaryCompanyStore::TemporaryCompanyStore()
{
    // Only the owner may read and write the copy.
    QFile::copy(templateStore(), path());
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
}

QString TemporaryCompanyStore::path() const
{
    return m_folder.filePath(QStringLiteral("company.fdb"));
}

std::unique_ptr<data::Connection> TemporaryCompanyStore::openConnection() const
{
    auto connection = std::make_unique<data::Connection>();
    connection->open(path(), user(), password());
    return connection;
}

void TemporaryCompanyStore::execute(const QStringList &statements) const
{
    const auto connection = openConnection();
    // One transaction covers every statement and is committed once, after the last.
    data::Transaction transaction(*connection);
    for (const QString &sql : statements)
        connection->executeImmediate(transaction, sql);
    transaction.commit();
}

QVariant TemporaryCompanyStore::queryValue(const QString &sql) const
{
    const auto connection = openConnection();
    data::Transaction transaction(*connection);
    data::Statement statement(transaction, sql);
    statement.execute();
    // An empty result gives a null QVariant.
    return statement.next() ? statement.value(0) : QVariant();
}

QStringList TemporaryCompanyStore::queryRows(const QString &sql) const
{
    const auto connection = openConnection();
    data::Transaction transaction(*connection);
    data::Statement statement(transaction, sql);
    statement.execute();
    QStringList rows;
    while (statement.next()) {
        QStringList values;
        for (const QVariant &value : statement.row())
            values.append(value.isNull() ? QStringLiteral("NULL")
                                         : data::fieldvalue::toText(value));
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList describe(const QList<data::TraceEntry> &trace)
{
    QStringList described;
    for (const data::TraceEntry &entry : trace)
        described.append(describeOne(entry));
    return described;
}

QStringList writesOf(const QStringList &described)
{
    QStringList writes;
    for (const QString &text : described) {
        // Matched by prefix, so select, reread and key entries are dropped while COMMIT and
        // ROLLBACK forms stay.
        if (text.startsWith(QLatin1String("update")) || text.startsWith(QLatin1String("insert")) ||
            text.startsWith(QLatin1String("delete")) || text.startsWith(QLatin1String("COMMIT")) ||
            text.startsWith(QLatin1String("ROLLBACK")))
            writes.append(text);
    }
    return writes;
}

} // namespace kovra::testsupport
