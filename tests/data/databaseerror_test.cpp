/*
 * Checks that DatabaseError turns engine failures into a Turkish sentence with a detail line
 * carrying the engine's own text, and gives each kind of failure a Cause. The failures covered are
 * files that are empty, not a database or missing; key, foreign key, check and length rule
 * violations; and a full or read-only disk. expectWorded is the shared check for all of these.
 * Messages made by the layer itself stay as written. withContext puts a prefix before the message
 * and keeps the GDS codes. The two disk tests run only when the FullDisk helper reports itself
 * ready, and are skipped otherwise.
 */
#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "support/fulldisk.h"
#include "support/temporarydatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace kovra::data;
using kovra::testsupport::TemporaryDatabase;

namespace {

using Cause = DatabaseError::Cause;

// ASSERT_TRUE inside a void helper returns only from the helper, so a failed open marks the test
// failed while the caller goes on with its cases.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The user reads a Turkish sentence first and the engine's own text on the detail line.
void expectWorded(const DatabaseError &error, Cause cause, const char *sentence,
                  const char *engineText)
{
    EXPECT_EQ(error.cause(), cause) << error.what();
    const QString message = error.message();
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(sentence))) << error.what();
    // The marker must sit after at least one character of the sentence. The engine text is then
    // looked for only from the marker on, so words inside the Turkish sentence cannot satisfy the
    // check.
    const qsizetype detail = message.indexOf(QStringLiteral("\nAyrıntı: "));
    ASSERT_GT(detail, 0) << error.what();
    EXPECT_TRUE(message.mid(detail).contains(QString::fromUtf8(engineText))) << error.what();
    // what() must yield the same text as message(), as UTF-8 bytes.
    EXPECT_EQ(QString::fromUtf8(error.what()), message);
}

} // namespace

TEST(DatabaseError, FilesThatAreNoDatabaseAreWordedInTurkish)
{
    QTemporaryDir folder;
    const QString empty = folder.filePath("bos.fdb");
    const QString text = folder.filePath("metin.fdb");
    // The empty file and the file of 'x' bytes share Cause::NotADatabase but need different
    // sentences. The empty one carries the same "I/O error" as the missing file, yet gets a
    // different Cause, so the engine text alone does not decide the wording.
    writeFile(empty, {});
    writeFile(text, QByteArray(16384, 'x'));
    struct Case
    {
        QString database;
        Cause cause;
        const char *sentence;
        const char *engineText;
    };
    const Case cases[] = {
        {empty, Cause::NotADatabase, "Veri tabanı dosyası boş ya da yarım kalmış", "I/O error"},
        {text, Cause::NotADatabase, "Dosya bir veri tabanı değil ya da bozuk",
         "not a valid database"},
        {folder.filePath("yok.fdb"), Cause::FileMissing,
         "Veri tabanı dosyası ya da klasörü bulunamadı", "I/O error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.database.toStdString());
        Connection connection;
        try {
            connection.open(c.database, "SYSDBA", "x");
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError &error) {
            expectWorded(error, c.cause, c.sentence, c.engineText);
        }
    }
}

TEST(DatabaseError, RuleViolationsAreWordedInTurkish)
{
    TemporaryDatabase database;
    // Row 1 of kart (ad 'a', adet 1) is referenced by row 1 of satir. This way each case below
    // breaks exactly one rule: a repeated key 1, a missing parent 9, a delete of a referenced
    // parent, a negative adet, and the ten characters of "uzun metin" in a varchar(5).
    database.execute({"create table kart (id integer not null primary key, ad varchar(5), "
                      "adet integer check (adet >= 0))",
                      "create table satir (id integer, kart_id integer references kart(id))",
                      "insert into kart values (1, 'a', 1)", "insert into satir values (1, 1)"});
    struct Case
    {
        const char *sql;
        Cause cause;
        const char *sentence;
        const char *engineText;
    };
    const Case cases[] = {
        {"insert into kart values (1, 'b', 1)", Cause::DuplicateKey,
         "Aynı değere sahip başka bir kayıt var", "PRIMARY or UNIQUE KEY"},
        {"insert into satir values (2, 9)", Cause::MissingParent,
         "Kaydın bağlı olduğu kayıt bulunamadı", "FOREIGN KEY"},
        {"delete from kart", Cause::ChildrenExist, "Bu kayda bağlı başka kayıtlar var",
         "FOREIGN KEY"},
        {"update kart set adet = -1", Cause::CheckFailed,
         "Girilen değer veri tabanının kurallarına uymuyor", "CHECK"},
        {"update kart set ad = 'uzun metin'", Cause::TextTooLong, "Yazılan metin alana sığmıyor",
         "string right truncation"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Each case gets its own transaction, which is rolled back after the failure, so every
        // case starts from the same rows.
        Transaction transaction(database.connection());
        try {
            Statement(transaction, QString::fromUtf8(c.sql)).execute();
            ADD_FAILURE() << "executed";
        } catch (const DatabaseError &error) {
            expectWorded(error, c.cause, c.sentence, c.engineText);
        }
        transaction.rollback();
    }
}

TEST(DatabaseError, LayerTextsAndContextStayReadable)
{
    // The layer's own Turkish texts have no sentence put before them.
    const DatabaseError own(QStringLiteral("Veri kümesi açık değil."));
    EXPECT_EQ(own.message(), QStringLiteral("Veri kümesi açık değil."));
    EXPECT_EQ(own.cause(), Cause::Other);

    TemporaryDatabase database;
    Transaction transaction(database.connection());
    try {
        Statement(transaction, "select * from yok").execute();
        FAIL();
    } catch (const DatabaseError &error) {
        // withContext is called on a const error and yields a separate one, so the next line can
        // compare against the original message unchanged.
        const DatabaseError placed = error.withContext(QStringLiteral("Betiğin 4. satırı"));
        EXPECT_EQ(placed.message(), QStringLiteral("Betiğin 4. satırı: ") + error.message());
        EXPECT_EQ(placed.gdsCodes(), error.gdsCodes());
        // The engine upper-cases the unquoted name, so the message names YOK rather than yok.
        EXPECT_TRUE(placed.message().contains("YOK")) << placed.what();
    }
}

// A store whose disk runs full while rows are written: the user reads that the disk is full;
// what was committed before stays, and the store opens again.
TEST(DatabaseError, AFullDiskIsWordedAndTheStoreStaysValid)
{
    kovra::testsupport::FullDisk disk(false);
    if (!disk.isReady())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString path = disk.filePath("dolu.fdb");
    Connection::create(path, "SYSDBA", QString());
    {
        Connection connection;
        connection.open(path, "SYSDBA", QString());
        Transaction transaction(connection);
        // One Transaction object is used again after each commit, so commit must leave it usable
        // for the next statement. The row with id 0 is committed before the disk fills, and it is
        // what the reopen below must find.
        connection.executeImmediate(transaction, "create table t (id integer, s varchar(8000))");
        transaction.commit();
        connection.executeImmediate(transaction, "insert into t values (0, 'kalıcı')");
        transaction.commit();
        disk.fill();

        std::optional<DatabaseError> failure;
        Statement insert(transaction, "insert into t values (:id, :s)");
        // Each row carries 8000 characters, and every 50th row is committed so pages reach the
        // disk. The loop stops at the first failure. If the disk never fills, 100000 rows, about
        // 800 million characters, bound it.
        for (int id = 1; id <= 100000 && !failure; ++id) {
            try {
                insert.setParameter("id", id);
                insert.setParameter("s", QString(8000, QChar(u'a' + id % 26)));
                insert.execute();
                if (id % 50 == 0)
                    transaction.commit();
            } catch (const DatabaseError &error) {
                failure = error;
            }
        }
        ASSERT_TRUE(failure.has_value());
        expectWorded(*failure, Cause::DiskFull, "Diskte yer kalmadı", "write");
        // The rollback may itself fail on the full disk; that error is swallowed so the test
        // reaches the reopen.
        try {
            transaction.rollback();
        } catch (const DatabaseError &) {
        }
    }
    // A fresh connection, opened after the first one is destroyed, shows that the file is still a
    // valid database.
    Connection again;
    again.open(path, "SYSDBA", QString());
    Transaction reader(again);
    Statement kept(reader, "select s from t where id = 0");
    kept.execute();
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.value(0).toString(), "kalıcı");
}

// A store on a write-protected disk or share: the user reads that it is read-only.
TEST(DatabaseError, AStoreOnAReadOnlyDiskIsWorded)
{
    kovra::testsupport::FullDisk disk(false);
    if (!disk.isReady())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString path = disk.filePath("salt.fdb");
    Connection::create(path, "SYSDBA", QString());
    ASSERT_TRUE(disk.makeReadOnly());
    Connection connection;
    // The refusal may come either at open or at the first write, so both sit inside the try, and
    // either must be worded as read-only.
    try {
        connection.open(path, "SYSDBA", QString());
        Transaction transaction(connection);
        connection.executeImmediate(transaction, "create table t (id integer)");
        transaction.commit();
        ADD_FAILURE() << "written";
    } catch (const DatabaseError &error) {
        expectWorded(error, Cause::ReadOnly, "Veri tabanı dosyasına yazılamıyor",
                     "read-write access");
    }
}
