/*
 * Tests backing up a data folder into one archive and restoring it into a new folder. The
 * DataFolder fixture builds a fresh folder with set-up's stores and adds invoice rows to the
 * company store. contents() turns each store into sorted text lines of every user table row and
 * generator value, so two stores compare as string lists. The tests cover a full round trip taken
 * while a connection is open, a backup stopped by its progress callback, archives that are damaged
 * or not archives at all, and the same work done through the set-up tool's command line.
 */
#include "data/connection.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/databackup.h"
#include "store/databasesettings.h"
#include "store/datafoldersetup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kovra::store::DataBackup;
using kovra::store::DatabaseSettings;

// The user name every test connection opens with; each open in this file passes an empty password
// with it.
const QString engineUser = QStringLiteral("SYSDBA");

// Runs all statements in one transaction and commits only after the last one; an exception from
// any statement leaves the commit unreached.
void run(const QString &database, const QStringList &statements)
{
    kovra::data::Connection connection;
    connection.open(database, engineUser, QString());
    kovra::data::Transaction transaction(connection);
    for (const QString &sql : statements) {
        kovra::data::Statement statement(transaction, sql);
        statement.execute();
    }
    transaction.commit();
}

// Every row of every table, and every generator's value, as text.
QStringList contents(const QString &database)
{
    kovra::data::Connection connection;
    connection.open(database, engineUser, QString());
    kovra::data::Transaction transaction(connection);
    QStringList tables;
    {
        // System flag 0 keeps only user tables, and a null view BLR leaves views out, so only
        // tables that hold rows are listed; the braces end this listing statement before the row
        // queries start.
        kovra::data::Statement list(
            transaction, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                        "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL "
                                        "ORDER BY 1"));
        list.execute();
        while (list.next())
            tables.append(list.value(0).toString());
    }
    QStringList result;
    for (const QString &table : tables) {
        kovra::data::Statement rows(transaction,
                                    QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        rows.execute();
        while (rows.next()) {
            QStringList values;
            for (const QVariant &value : rows.row())
                values.append(value.isNull() ? QStringLiteral("<null>") : value.toString());
            // Each row becomes one line: the table name, a colon, then the column values joined by
            // '|'.
            result.append(table + u':' + values.join(u'|'));
        }
    }
    kovra::data::Statement generators(
        transaction, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                    "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"));
    generators.execute();
    QStringList names;
    while (generators.next())
        names.append(generators.value(0).toString());
    for (const QString &name : names) {
        kovra::data::Statement value(
            transaction, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name));
        value.execute();
        value.next();
        result.append(name + u'=' + value.value(0).toString());
    }
    transaction.commit();
    return result;
}

// Builds a data folder in a temporary directory that is removed along with the object. `root` is
// declared before `folder` because `folder` is initialised from it.
struct DataFolder
{
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("Veri"));
    QString storeName;

    DataFolder()
    {
        // create returns the company store's name, which companyStore() needs to find that store's
        // path.
        storeName = kovra::store::DataFolderSetup::create(
            {folder, QStringLiteral("01"), QStringLiteral("DENEME TİCARET"), QStringLiteral("ALİ"),
             QStringLiteral("gizli"), QDateTime::currentDateTime()});
        // The inserted rows hold Turkish letters and fractional quantities and prices, so the
        // comparison after a restore also covers text and decimal values.
        run(companyStore(),
            {QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, SERI, EVRAK_NO, UNVANI, TARIH) "
                            "VALUES (1, 'A', '000001', 'ÇİÇEK GÜLŞEN ÖZTÜRK', '2026-03-01')"),
             QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, SERI, EVRAK_NO, UNVANI, TARIH) "
                            "VALUES (2, 'A', '000002', 'IŞIK İNŞAAT', '2026-03-02')"),
             QStringLiteral("INSERT INTO SATIS_FATURASI_ALT (ID, FATURA_ID, STOK_ADI, MIKTAR, "
                            "BIRIM_FIYAT) VALUES (1, 1, 'ŞEKER', 2.5, 12.345678)"),
             QStringLiteral("INSERT INTO SATIS_FATURASI_ALT (ID, FATURA_ID, STOK_ADI, MIKTAR, "
                            "BIRIM_FIYAT) VALUES (2, 2, 'ÇAY', 1, 99.99)")});
    }
    // Resolves the path through the folder's settings on each call, so it always reflects `folder`
    // as it is now.
    QString companyStore() const
    {
        return DatabaseSettings::forFolder(folder).companyStore(storeName);
    }
};

TEST(DataBackup, RoundTripsEveryStoreRowForRow)
{
    DataFolder data;
    const DatabaseSettings settings = DatabaseSettings::forFolder(data.folder);
    const QStringList stores = DataBackup::stores(settings);
    // Only the first two stores are checked by name: the system store comes first and the template
    // store second.
    ASSERT_EQ(stores.size(), 3);
    EXPECT_EQ(stores[0], QStringLiteral("FIRMA.FDB"));
    EXPECT_EQ(stores[1], QStringLiteral("Bos_Data/DATA.FDB"));

    // Taken while a connection to the company store is open, as in the running program.
    kovra::data::Connection open;
    // The connection stays open until the test ends, so the backup runs while it is still open.
    open.open(data.companyStore(), engineUser, QString());
    const QString archive = data.root.filePath(QStringLiteral("yedek.zip"));
    QStringList seen;
    // The callback can be called more than once for the same store, so `seen` keeps each store
    // once, in the order it was first reported; returning true lets the backup go on.
    ASSERT_TRUE(DataBackup::backup(settings, archive, [&](const QString &store, int, int) {
        if (!seen.contains(store))
            seen.append(store);
        return true;
    }));
    // The backup must visit every store, in the order stores() gives.
    EXPECT_EQ(seen, stores);
    // verify reads the archive back and must list the same stores.
    EXPECT_EQ(DataBackup::verify(archive), stores);

    // Neither "Geri" nor "Veri" exists yet, so restore has to create the target folder and its
    // parent.
    const QString restored = data.root.filePath(QStringLiteral("Geri/Veri"));
    DataBackup::restore(archive, restored);
    const DatabaseSettings back = DatabaseSettings::forFolder(restored);
    for (const QString &store : stores) {
        SCOPED_TRACE(store.toStdString());
        // Each store is compared through the same path relative to its folder, once in the source
        // folder and once in the restored one.
        const QStringList before = contents(data.folder + u'/' + store);
        EXPECT_EQ(contents(restored + u'/' + store), before);
    }
    // The comparison above saw the invoices, not two empty stores.
    EXPECT_TRUE(contents(back.companyStore(data.storeName)).join(u'\n').contains(u"IŞIK İNŞAAT"));
    // No staging folder or backup file is left beside the result.
    EXPECT_EQ(QDir(data.root.filePath(QStringLiteral("Geri")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Veri")});

    // Never over a folder that holds something.
    EXPECT_THROW(DataBackup::restore(archive, restored), std::runtime_error);
}

// The callback returns false once its second argument reaches 1, so the backup stops partway; it
// must then return false and remove both the archive and the partial file ending in ".yarim".
TEST(DataBackup, AStoppedBackupLeavesNoArchive)
{
    DataFolder data;
    const QString archive = data.root.filePath(QStringLiteral("yedek.zip"));
    EXPECT_FALSE(DataBackup::backup(DatabaseSettings::forFolder(data.folder), archive,
                                    [](const QString &, int index, int) { return index < 1; }));
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".yarim")));
}

// All three bad inputs must fail with the same Turkish message prefix and must not leave the
// target folder behind.
TEST(DataBackup, RefusesADamagedOrForeignArchiveInTurkish)
{
    DataFolder data;
    const QString archive = data.root.filePath(QStringLiteral("yedek.zip"));
    ASSERT_TRUE(DataBackup::backup(DatabaseSettings::forFolder(data.folder), archive));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    QByteArray flipped = good;
    // Sixty-four bytes starting a third of the way into the archive are XORed with a non-zero
    // constant, so every one of them changes.
    for (qsizetype at = good.size() / 3; at < good.size() / 3 + 64; ++at)
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5a);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"bytes changed inside a store", flipped},
        {"cut short", good.left(good.size() / 2)},
        {"not an archive", QByteArray("[DB_YOL]\nVeri Tabani Yol=Veri\n")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The same file is rewritten with truncation for each case, so nothing from the case
        // before remains in it.
        const QString damaged = data.root.filePath(QStringLiteral("bozuk.zip"));
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(row.bytes);
        out.close();
        const QString target = data.root.filePath(QStringLiteral("Bozuk"));
        try {
            DataBackup::restore(damaged, target);
            // ADD_FAILURE does not end the test, so the loop still tries the remaining cases.
            ADD_FAILURE() << "restored from a damaged archive";
        } catch (const std::runtime_error &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what())
                            .startsWith(QStringLiteral(
                                "Yedek dosyası bozuk ya da bir Kovra Fatura yedeği değil")))
                << error.what();
        }
        EXPECT_FALSE(QDir(target).exists());
    }
}

// Runs the set-up tool as a separate process, allowing each run two minutes; on a non-zero exit
// its standard error is printed.
TEST(DataBackup, TheSetUpToolBacksUpAndRestores)
{
    DataFolder data;
    const QString archive = data.root.filePath(QStringLiteral("arac.zip"));
    QProcess tool;
    tool.start(QStringLiteral(KOVRA_SETUP_TOOL),
               {QStringLiteral("--yedekle"), archive, QStringLiteral("--veri"), data.folder});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QString restored = data.root.filePath(QStringLiteral("Arac"));
    // The same QProcess is started again only after the previous run has finished.
    tool.start(QStringLiteral(KOVRA_SETUP_TOOL),
               {QStringLiteral("--geri-yukle"), archive, QStringLiteral("--veri"), restored});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(contents(DatabaseSettings::forFolder(restored).companyStore(data.storeName)),
              contents(data.companyStore()));

    // Without --veri the restore has no target and exits with 2, the same code that the set-up
    // tool's parameterised tests expect for a refused command line.
    tool.start(QStringLiteral(KOVRA_SETUP_TOOL), {QStringLiteral("--geri-yukle"), archive});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 2);
}

} // namespace
