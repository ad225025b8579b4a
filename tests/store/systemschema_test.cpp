/*
 * Runs the system store script into a temporary database and checks FIRMA_TANIM and KULLANICI
 * using SQL shaped like the administration windows' dataset statements. It checks their columns in
 * order, that both draw keys from one generator, and that they take an update with a long note and
 * a delete. All statements run in the single fixture transaction m_transaction, which the shown
 * code never commits, so a test sees only its own rows.
 */
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/scriptrunner.h"
#include "store/storescripts.h"
#include "support/temporarydatabase.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

namespace kovra::store {
namespace {

// Order matters here: columnsOf returns the SELECT * order, and insert fills the second entry with
// its text.
const QStringList companyColumns = {"ID",
                                    "FIRMA_KODU",
                                    "UNVANI",
                                    "ADRES_1",
                                    "ADRES_2",
                                    "POSTA_KODU",
                                    "ILCE",
                                    "IL",
                                    "TELEFON_1",
                                    "TELEFON_2",
                                    "FAKS",
                                    "GSM",
                                    "VERGI_DAIRESI",
                                    "VERGI_NO",
                                    "WEB_ADRESI",
                                    "EMAIL_ADRESI",
                                    "OZEL_ALAN_1",
                                    "OZEL_ALAN_2",
                                    "OZEL_ALAN_3",
                                    "OZEL_ALAN_4",
                                    "DATA_YOL",
                                    "NOTLAR"};
const QStringList userColumns = {"ID",  "KULLANICI_ADI", "SIFRE",  "EKLE",
                                 "SIL", "DEGISTIR",      "INCELE", "YONETICI"};

class SystemStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptRunner::run(m_database.connection(), StoreScripts::systemStore());
    }

    // Begins a row as the administration windows do: key from the shared generator, then the
    // dataset's insert statement with every column.
    int insert(const QString &table, const QStringList &columns, const QString &text)
    {
        // Both tables draw their keys from GEN_FIRMA_TANIM_ID, which is why the test expects keys
        // that rise across companies and users alike.
        data::Statement key(m_transaction, "select next value for GEN_FIRMA_TANIM_ID "
                                           "from rdb$database");
        key.execute();
        key.next();
        const int id = data::fieldvalue::toInt(key.value(0));
        // The key query's cursor is closed before the insert runs in the same transaction.
        key.closeCursor();
        QStringList parameters;
        for (const QString &column : columns)
            parameters.append(u':' + column);
        data::Statement statement(m_transaction,
                                  QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(table, columns.join(", "), parameters.join(", ")));
        // Every parameter is bound: ID to the drawn key and the rest to null. columns[1] is then
        // set to the text, which means FIRMA_KODU for FIRMA_TANIM and KULLANICI_ADI for KULLANICI.
        for (const QString &column : columns)
            statement.setParameter(column, column == u"ID" ? QVariant(id) : QVariant());
        statement.setParameter(columns[1], text);
        statement.execute();
        return id;
    }

    QStringList columnsOf(const QString &select)
    {
        data::Statement statement(m_transaction, select);
        statement.execute();
        QStringList columns;
        for (int column = 0; column < statement.columnCount(); ++column)
            columns.append(statement.columnName(column).toUpper());
        statement.closeCursor();
        return columns;
    }

    testsupport::TemporaryDatabase m_database;
    // Declared after m_database, so it is built on an existing connection and destroyed before the
    // database.
    data::Transaction m_transaction{m_database.connection()};
};

TEST_F(SystemStore, CompaniesAndUsersShareOneGeneratorAndTakeTheDatasetsStatements)
{
    EXPECT_EQ(columnsOf("SELECT * FROM FIRMA_TANIM"), companyColumns);
    EXPECT_EQ(columnsOf("select * from kullanici"), userColumns);

    const int firstCompany = insert("FIRMA_TANIM", companyColumns, "MRK");
    const int user = insert("KULLANICI", userColumns, "yönetici");
    const int secondCompany = insert("FIRMA_TANIM", companyColumns, "ŞUBE");
    // MRK, the user and ŞUBE are inserted in that order, so with one shared generator their keys
    // must rise in that order.
    EXPECT_LT(firstCompany, user);
    EXPECT_LT(user, secondCompany);

    QStringList assignments;
    for (const QString &column : companyColumns.mid(1))
        assignments.append(QStringLiteral("%1 = :%1").arg(column));
    // Every column except ID is assigned and first bound to null. Only FIRMA_KODU and NOTLAR then
    // get values.
    data::Statement update(m_transaction, "update FIRMA_TANIM set " + assignments.join(", ") +
                                              " where ID = :OLD_ID");
    for (const QString &column : companyColumns.mid(1))
        update.setParameter(column, QVariant());
    update.setParameter("FIRMA_KODU", "MERKEZ");
    // 5000 copies of a non-ASCII character check that NOTLAR holds a long multi-byte text whole.
    update.setParameter("NOTLAR", QString(5000, u'ş'));
    update.setParameter("OLD_ID", firstCompany);
    update.execute();

    data::Statement refresh(m_transaction,
                            "SELECT * FROM FIRMA_TANIM where FIRMA_TANIM.ID = :OLD_ID");
    refresh.setParameter("OLD_ID", firstCompany);
    refresh.execute();
    ASSERT_TRUE(refresh.next());
    EXPECT_EQ(data::fieldvalue::toText(refresh.value("FIRMA_KODU")), "MERKEZ");
    EXPECT_EQ(data::fieldvalue::toText(refresh.value("NOTLAR")), QString(5000, u'ş'));
    refresh.closeCursor();

    data::Statement remove(m_transaction, "delete from KULLANICI where ID = :OLD_ID");
    remove.setParameter("OLD_ID", user);
    remove.execute();
    data::Statement users(m_transaction, "select * from kullanici where KULLANICI.ID = :OLD_ID");
    users.setParameter("OLD_ID", user);
    users.execute();
    EXPECT_FALSE(users.next());
}

} // namespace
} // namespace kovra::store
