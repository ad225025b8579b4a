/*
 * Builds the statement texts of the company datasets. Column lists are kept as space-separated
 * names, split once into static lists that are then reused. tableStatements() derives the insert,
 * update and delete texts from a table's column list. The select and refresh texts are passed in
 * as they are, some assembled from pieces by joinLines(). Read-only datasets fill only their
 * select and refresh texts and leave the write texts empty.
 */
#include "store/companystatements.h"

namespace kovra::store {

namespace {

// Joins the pieces with "\n" and adds no newline at the end: {"a", "b"} becomes "a\nb".
QString joinLines(std::initializer_list<const char *> parts)
{
    QStringList result;
    for (const char *part : parts)
        result.append(QString::fromUtf8(part));
    return result.join(QLatin1Char('\n'));
}

QStringList columnList(const char *text)
{
    // Skipping empty parts means doubled spaces inside a list add no blank column.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const QStringList &customerColumns()
{
    // Built on first use; the returned reference stays valid for the whole run.
    static const QStringList columns =
        columnList("ID UNVANI ADRES_1 ADRES_2 VERGI_DAIRESI VERGI_NO");
    return columns;
}

const QStringList &productColumns()
{
    static const QStringList columns =
        columnList("ID STOK_KODU STOK_ADI KDV BIRIM BIRIM_FIYAT KDV_DURUM OZEL_ALAN");
    return columns;
}

const QStringList &settingsColumns()
{
    static const QStringList columns =
        columnList("ID SERI FATURA_NO PARA_ONDALIK MIKTAR_ONDALIK VARSAYILAN_KDV "
                   "VARSAYILAN_KDV_DURUM DIP_NOTLAR VARSAYILAN_ACIKLAMA TEVKIFAT_PAY "
                   "TEVKIFAT_PAYDA TEVKIFAT_KODU EBELGE_ONEK ISTISNA_KODU ALAN_VERGISI_KODU");
    return columns;
}

const QStringList &templateColumns()
{
    static const QStringList columns = columnList("ID ACIKLAMA DOSYA_YOLU ISLEM_YERI SORGU_GRUP");
    return columns;
}

} // namespace

QString CompanyStatements::rowVersionColumn()
{
    return QStringLiteral("SURUM");
}

const QStringList &CompanyStatements::versionedTables()
{
    // The tables addRowVersions() gives the version column when it is missing.
    static const QStringList tables =
        columnList("CARI_KART STOK_KARTI SATIS_FATURASI_UST SATIS_FATURASI_ALT TANIMLAR SABLON");
    return tables;
}

const QStringList &CompanyStatements::headerColumns()
{
    // The comment inside the list sits between adjacent string literals, which the compiler joins
    // into one text.
    static const QStringList columns = columnList(
        "ID CARI_KART_ID TARIH SAAT SERI EVRAK_NO VADE_TARIHI VADE SEVK_TARIHI SEVK_NO UNVANI "
        "ADRES_1 ADRES_2 VERGI_DAIRESI VERGI_NO TOPLAM ISKONTO_TOPLAM MATRAH KDV_TOPLAM "
        "GENEL_TOPLAM TESLIM_EDEN TESLIM_ALAN ACIKLAMA OZEL_ALAN_1 OZEL_ALAN_2 ALT_ISK_ORAN "
        "ALT_ISK_TUTAR ISLEM YUVARLA TEVKIFAT_PAY TEVKIFAT_PAYDA TEVKIFAT ALAN_VERGISI "
        // The GIB codes the e-document takes with the withholding ratio, the 0 % lines and
        // the levy.
        "TEVKIFAT_KODU ISTISNA_KODU ALAN_VERGISI_KODU");
    return columns;
}

const QStringList &CompanyStatements::lineColumns()
{
    static const QStringList columns = columnList(
        "ID TARIH FATURA_ID STOK_KART_ID STOK_KODU STOK_ADI MIKTAR BIRIM BIRIM_FIYAT "
        "ISKONTO_ORANI ISK_TUTAR ALT_ISK ALT_ISK_TUTAR KDV_DURUM KDV_ORANI TUTAR KDV_TUTARI "
        "INDIRIM_TUTARI MATRAH KDVLI_MATRAH SATIR_FIYAT SATIR_TUTAR");
    return columns;
}

DatasetStatements CompanyStatements::tableStatements(const QString &table,
                                                     const QStringList &columns,
                                                     const QString &select, const QString &refresh,
                                                     bool writesKey)
{
    QStringList parameters;
    QStringList assignments;
    for (const QString &column : columns) {
        // Every column, ID included, becomes an insert parameter of the same name.
        parameters.append(QLatin1Char(':') + column);
        // ID is assigned in the update only when writesKey is set. For products (writesKey false)
        // the update reads "UPDATE STOK_KARTI SET STOK_KODU = :STOK_KODU, ..., SURUM =
        // COALESCE(SURUM, 0) + 1 WHERE ID = :OLD_ID AND SURUM IS NOT DISTINCT FROM :OLD_SURUM".
        if (writesKey || column != QLatin1String("ID"))
            assignments.append(column + QStringLiteral(" = :") + column);
    }
    DatasetStatements statements;
    statements.select = select;
    statements.insert =
        QStringLiteral("INSERT INTO %1(%2)\nVALUES(%3)")
            .arg(table, columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
    // Each update moves the row's version on and finds the row only at the version it was read
    // with: a row another workstation changed meanwhile is not overwritten (Dataset::post).
    const QString version = rowVersionColumn();
    // NULL plus one stays NULL, so COALESCE counts a never-updated row from 0: its first update
    // stores 1.
    assignments.append(QStringLiteral("%1 = COALESCE(%1, 0) + 1").arg(version));
    statements.update =
        QStringLiteral("UPDATE %1\nSET %2\nWHERE ID = :OLD_ID AND %3 IS NOT DISTINCT FROM :OLD_%3")
            .arg(table, assignments.join(QStringLiteral(", ")), version);
    // The delete finds the row by its key alone; the version is not compared.
    statements.remove = QStringLiteral("DELETE FROM %1\nWHERE ID = :OLD_ID").arg(table);
    statements.refresh = refresh;
    return statements;
}

DatasetStatements CompanyStatements::invoiceHeaders()
{
    // Headers pass writesKey true, so their update also writes ID from ":ID".
    return tableStatements(QStringLiteral("SATIS_FATURASI_UST"), headerColumns(),
                           QStringLiteral("select * from satis_faturasi_ust"),
                           QStringLiteral("select * from satis_faturasi_ust\nwhere ID = :OLD_ID"),
                           true);
}

DatasetStatements CompanyStatements::lines()
{
    return tableStatements(
        QStringLiteral("SATIS_FATURASI_ALT"), lineColumns(),
        joinLines({"select * from SATIS_FATURASI_ALT", "where fatura_id=:id", "ORDER BY ID"}),
        joinLines({"select * from SATIS_FATURASI_ALT", "where(  fatura_id=:id",
                   "  ) and (  SATIS_FATURASI_ALT.ID = :OLD_ID", "  )"}),
        true);
}

DatasetStatements CompanyStatements::vatTotals()
{
    // Only a select, summing base and VAT per rate of one invoice's lines; with no write texts,
    // the dataset cannot be edited.
    DatasetStatements statements;
    statements.select =
        joinLines({"select SUM(MATRAH)as matrah,kdv_orani,SUM(KDV_TUTARI)as kdvtutar "
                   "FROM SATIS_FATURASI_ALT",
                   "WHERE FATURA_ID=:id ", "group BY KDV_ORANI"});
    return statements;
}

DatasetStatements CompanyStatements::settings()
{
    return tableStatements(QStringLiteral("TANIMLAR"), settingsColumns(),
                           QStringLiteral("SELECT * FROM TANIMLAR"),
                           QStringLiteral("SELECT * FROM TANIMLAR\nWHERE ID = :OLD_ID"), false);
}

DatasetStatements CompanyStatements::customers()
{
    DatasetStatements statements = tableStatements(
        QStringLiteral("CARI_KART"), customerColumns(), QStringLiteral("select * from cari_kart"),
        QStringLiteral("select * from cari_kart\nwhere ID = :OLD_ID"), false);
    return statements;
}

DatasetStatements CompanyStatements::products()
{
    DatasetStatements statements = tableStatements(
        QStringLiteral("STOK_KARTI"), productColumns(), QStringLiteral("select * from stok_karti"),
        QStringLiteral("select * from stok_karti\nwhere ID = :OLD_ID"), false);
    return statements;
}

DatasetStatements CompanyStatements::templates()
{
    return tableStatements(QStringLiteral("SABLON"), templateColumns(),
                           joinLines({"select *", " from sablon", " order by id"}),
                           joinLines({"select *", " from sablon", " where ID = :OLD_ID"}), false);
}

DatasetStatements CompanyStatements::issuedInvoices()
{
    // Select and refresh only: the issued invoices are listed by document number and never
    // written.
    DatasetStatements statements;
    statements.select = joinLines({"select * from satis_faturasi_ust", "ORDER BY EVRAK_NO"});
    statements.refresh = QStringLiteral("select * from satis_faturasi_ust\nwhere ID = :OLD_ID");
    return statements;
}

DatasetStatements CompanyStatements::issuedInvoiceLines()
{
    DatasetStatements statements;
    statements.select =
        joinLines({"SELECT * FROM", " SATIS_FATURASI_ALT ", "where fatura_id=:id", "ORDER BY ID"});
    statements.refresh =
        joinLines({"SELECT * FROM", " SATIS_FATURASI_ALT ", "where(  fatura_id=:id",
                   "  ) and (  SATIS_FATURASI_ALT.ID = :OLD_ID", "  )"});
    return statements;
}

DatasetStatements CompanyStatements::lineCopies()
{
    // The same table and columns as lines(), but with no invoice filter, and the key written on
    // update.
    return tableStatements(
        QStringLiteral("SATIS_FATURASI_ALT"), lineColumns(),
        joinLines({"SELECT * FROM", " SATIS_FATURASI_ALT "}),
        joinLines({"SELECT * FROM", " SATIS_FATURASI_ALT ", "where ID = :OLD_ID"}), true);
}

QString CompanyStatements::templatesByPlace()
{
    // The ":p1" parameter is set by CompanyStore::prepareTemplatesForPlace().
    return joinLines({"select * from sablon where ISLEM_YERI=:p1", " ORDER BY ID"});
}

QString CompanyStatements::lineList()
{
    // The LEFT join keeps lines whose invoice header is missing; their header columns come back
    // NULL.
    return joinLines({"  select  ", "    satis_faturasi_ust.unvani, ",
                      "    satis_faturasi_ust.adres_1, ", "    satis_faturasi_ust.adres_2, ",
                      "    satis_faturasi_ust.vergi_dairesi, ", "    satis_faturasi_ust.vergi_no, ",
                      "    satis_faturasi_ust.evrak_no, ", "    satis_faturasi_ust.tarih, ",
                      "    satis_faturasi_ust.SERI, ", "    satis_faturasi_alt.*  ",
                      "    from satis_faturasi_alt ",
                      "    LEFT join satis_faturasi_ust on(satis_faturasi_alt.fatura_id = "
                      "satis_faturasi_ust.id)"});
}

} // namespace kovra::store
