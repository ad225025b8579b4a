/*
 * Checks the company store's tables against the SQL the program's datasets send. For each table, a
 * parametrized test compares the columns that select * returns with the expected list and order.
 * It then inserts a row of nulls under a fresh key, updates every column through :OLD_ID,
 * refreshes the row and deletes it. A second test runs each dataset select as written, with every
 * parameter set to 1, and checks the settings row that readers take first.
 */
#include "support/storefixture.h"

#include "data/statement.h"

#include <QStringList>

namespace kovra::testsupport {
namespace {

// A table's name and its columns in the order select * must return them.
struct TableColumns
{
    const char *table;
    QStringList columns;
};

// Every table with its columns in the order the datasets' insert statements list them, then the
// e-document columns the datasets of cards and headers leave alone.
const QList<TableColumns> companyTables = {
    {"CARI_KART",
     {"ID", "UNVANI", "ADRES_1", "ADRES_2", "VERGI_DAIRESI", "VERGI_NO", "SURUM", "IL", "ILCE",
      "EFATURA"}},
    {"STOK_KARTI",
     {"ID", "STOK_KODU", "STOK_ADI", "KDV", "BIRIM", "BIRIM_FIYAT", "KDV_DURUM", "OZEL_ALAN",
      "SURUM"}},
    {"SATIS_FATURASI_UST",
     {"ID",
      "CARI_KART_ID",
      "TARIH",
      "SAAT",
      "SERI",
      "EVRAK_NO",
      "VADE_TARIHI",
      "VADE",
      "SEVK_TARIHI",
      "SEVK_NO",
      "UNVANI",
      "ADRES_1",
      "ADRES_2",
      "VERGI_DAIRESI",
      "VERGI_NO",
      "TOPLAM",
      "ISKONTO_TOPLAM",
      "MATRAH",
      "KDV_TOPLAM",
      "GENEL_TOPLAM",
      "TESLIM_EDEN",
      "TESLIM_ALAN",
      "ACIKLAMA",
      "OZEL_ALAN_1",
      "OZEL_ALAN_2",
      "ALT_ISK_ORAN",
      "ALT_ISK_TUTAR",
      "ISLEM",
      "YUVARLA",
      "TEVKIFAT_PAY",
      "TEVKIFAT_PAYDA",
      "TEVKIFAT",
      "ALAN_VERGISI",
      "SURUM",
      "ETTN",
      "EBELGE_NO",
      "TEVKIFAT_KODU",
      "IL",
      "ILCE",
      "ISTISNA_KODU",
      "ALAN_VERGISI_KODU"}},
    {"SATIS_FATURASI_ALT",
     {"ID",          "TARIH",       "FATURA_ID",      "STOK_KART_ID", "STOK_KODU",
      "STOK_ADI",    "MIKTAR",      "BIRIM",          "BIRIM_FIYAT",  "ISKONTO_ORANI",
      "ISK_TUTAR",   "ALT_ISK",     "ALT_ISK_TUTAR",  "KDV_DURUM",    "KDV_ORANI",
      "TUTAR",       "KDV_TUTARI",  "INDIRIM_TUTARI", "MATRAH",       "KDVLI_MATRAH",
      "SATIR_FIYAT", "SATIR_TUTAR", "SURUM"}},
    {"TANIMLAR",
     {"ID", "SERI", "FATURA_NO", "PARA_ONDALIK", "MIKTAR_ONDALIK", "VARSAYILAN_KDV",
      "VARSAYILAN_KDV_DURUM", "DIP_NOTLAR", "VARSAYILAN_ACIKLAMA", "TEVKIFAT_PAY", "TEVKIFAT_PAYDA",
      "SURUM", "TEVKIFAT_KODU", "EBELGE_ONEK", "ISTISNA_KODU", "ALAN_VERGISI_KODU"}},
    {"SABLON", {"ID", "ACIKLAMA", "DOSYA_YOLU", "ISLEM_YERI", "SORGU_GRUP", "SURUM"}},
};

// Runs `sql` with every parameter set to `value` and returns the rows it gave.
int runWith(data::Transaction &transaction, const QString &sql, const QVariant &value)
{
    data::Statement statement(transaction, sql);
    for (const QString &name : statement.parameterNames())
        statement.setParameter(name, value);
    statement.execute();
    int rowsRead = 0;
    // A delete opens no cursor, so rows are read only while one is open, and such a statement
    // counts 0.
    while (statement.isCursorOpen() && statement.next())
        ++rowsRead;
    return rowsRead;
}

class Statements : public StoreFixture, public ::testing::WithParamInterface<TableColumns>
{};

TEST_P(Statements, TableTakesTheDatasetsInsertUpdateRefreshAndDeleteStatements)
{
    const TableColumns &table = GetParam();
    const QString name = QString::fromLatin1(table.table);

    data::Statement select(rows().transaction(), QStringLiteral("select * from %1").arg(name));
    select.execute();
    QStringList columns;
    // Names are uppercased so that the comparison does not depend on the case in which the store
    // reports them.
    for (int column = 0; column < select.columnCount(); ++column)
        columns.append(select.columnName(column).toUpper());
    // The cursor is closed before the same transaction runs the insert and the update that follow.
    select.closeCursor();
    EXPECT_EQ(columns, table.columns);

    QStringList parameters, assignments;
    for (const QString &column : table.columns) {
        parameters.append(u':' + column);
        // Builds COLUMN = :COLUMN in the listed order, the form the datasets' update statement
        // takes.
        assignments.append(QStringLiteral("%1 = :%1").arg(column));
    }
    const int key = rows().nextKey(name);
    Row row;
    // Every column starts null and only the key is set, so the table must accept a row with
    // nothing else filled.
    for (const QString &column : table.columns)
        row[column] = QVariant();
    row["ID"] = key;
    const Row inserted = rows().insert(name, row);
    // The test stops if insert gave back no row, because the update reuses that row's values.
    ASSERT_FALSE(inserted.isEmpty());
    Row changed = inserted;
    // OLD_ID carries the key that the update's where clause looks for, next to the row's own
    // values.
    changed["OLD_ID"] = key;
    data::Statement update(rows().transaction(),
                           QStringLiteral("update %1 set %2 where ID = :OLD_ID")
                               .arg(name, assignments.join(QStringLiteral(", "))));
    for (const QString &parameter : update.parameterNames())
        update.setParameter(parameter, changed.value(parameter.toUpper()));
    update.execute();
    // The refresh statement qualifies ID with the table's name, as the datasets write it, and must
    // find exactly the one row.
    EXPECT_EQ(runWith(rows().transaction(),
                      QStringLiteral("select * from %1 where %1.ID = :OLD_ID").arg(name), key),
              1);
    runWith(rows().transaction(), QStringLiteral("delete from %1 where ID = :OLD_ID").arg(name),
            key);
    // read finds nothing once the delete has run.
    EXPECT_TRUE(rows().read(name, key).isEmpty());
}

// Each test is named after its table.
INSTANTIATE_TEST_SUITE_P(Store, Statements, ::testing::ValuesIn(companyTables),
                         [](const auto &info) { return std::string(info.param.table); });

TEST_F(StoreFixture, StoreAcceptsTheDatasetsSelectStatementsAsWritten)
{
    // Each select as the datasets write it, keeping their mixed case, spacing and line breaks.
    const QStringList statements = {
        "select * from satis_faturasi_ust",
        "select * from SATIS_FATURASI_ALT\nwhere fatura_id=:id\nORDER BY ID",
        "select * from SATIS_FATURASI_ALT\nwhere(  fatura_id=:id\n  ) and (  "
        "SATIS_FATURASI_ALT.ID = :OLD_ID\n  )",
        "select SUM(MATRAH)as matrah,kdv_orani,SUM(KDV_TUTARI)as kdvtutar FROM "
        "SATIS_FATURASI_ALT\nWHERE FATURA_ID=:id \ngroup BY KDV_ORANI",
        "SELECT * FROM TANIMLAR",
        "select * from cari_kart",
        "select * from stok_karti",
        "select *\n from sablon\n order by id",
        "select * from sablon where ISLEM_YERI=:p1\n ORDER BY ID",
        "select * from satis_faturasi_ust\nORDER BY EVRAK_NO",
        "SELECT * FROM\n SATIS_FATURASI_ALT \nwhere fatura_id=:id\nORDER BY ID",
        "SELECT * FROM\n SATIS_FATURASI_ALT \nwhere(  fatura_id=:id\n  ) and (  "
        "SATIS_FATURASI_ALT.ID = :OLD_ID\n  )",
        "SELECT * FROM\n SATIS_FATURASI_ALT ",
        "  select  \n    satis_faturasi_ust.unvani, \n    satis_faturasi_ust.adres_1, \n"
        "    satis_faturasi_ust.adres_2, \n    satis_faturasi_ust.vergi_dairesi, \n"
        "    satis_faturasi_ust.vergi_no, \n    satis_faturasi_ust.evrak_no, \n"
        "    satis_faturasi_ust.tarih, \n    satis_faturasi_ust.SERI, \n"
        "    satis_faturasi_alt.*  \n    from satis_faturasi_alt \n"
        "    LEFT join satis_faturasi_ust on(satis_faturasi_alt.fatura_id = "
        "satis_faturasi_ust.id)",
    };
    for (const QString &sql : statements) {
        // Every parameter gets 1; the check is only that the store accepts the statement.
        EXPECT_NO_THROW(runWith(rows().transaction(), sql, 1)) << sql.toStdString();
    }
    // The settings row every reader takes as the first row.
    EXPECT_EQ(runWith(rows().transaction(), "SELECT * FROM TANIMLAR", 1), 1);
    const Row settings = rows().read("TANIMLAR", 1);
    // The fresh store's settings row must hold these defaults.
    EXPECT_EQ(QStringList({text(settings, "SERI"), text(settings, "FATURA_NO"),
                           text(settings, "PARA_ONDALIK"), text(settings, "MIKTAR_ONDALIK"),
                           text(settings, "VARSAYILAN_KDV"), text(settings, "VARSAYILAN_KDV_DURUM"),
                           text(settings, "TEVKIFAT_PAY"), text(settings, "TEVKIFAT_PAYDA")}),
              QStringList({"A", "1", "2", "2", "20", "1", "0", "0"}));
}

} // namespace
} // namespace kovra::testsupport
