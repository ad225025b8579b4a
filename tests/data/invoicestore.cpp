/*
 * Builds a temporary invoice schema and hands out Dataset objects set up over it. The constructor
 * creates two sequences, the fatura header table and the kalem line table, and two triggers. One
 * trigger computes each line's tutar as miktar times fiyat, and the other rewrites the header's
 * toplam as the sum of its lines after any line change. It then opens one transaction that the
 * store owns. Every dataset from headers() and lines() holds a reference to it, so no dataset may
 * outlive the store. addHeaders writes and commits in a transaction of its own.
 */
#include "invoicestore.h"

#include "data/statement.h"

using namespace kovra::data;

InvoiceStore::InvoiceStore()
{
    // kalem_toplam takes coalesce(new.fatura_id, old.fatura_id) so that a delete, which has no new
    // row, still finds the header to update.
    m_database.execute({
        "create sequence gen_fatura_id",
        "create sequence gen_kalem_id",
        "create table fatura (id integer not null primary key, unvani varchar(60), "
        "kod char(10), tarih date, islem smallint default 0, toplam numeric(15,2) default 0, "
        "birim varchar(10) default 'Adet', kdv_orani integer default 18)",
        "create table kalem (id integer not null primary key, fatura_id integer, "
        "miktar numeric(15,4), fiyat numeric(15,4), tutar numeric(15,2))",
        "create trigger kalem_hesap for kalem before insert or update as begin "
        "new.tutar = new.miktar * new.fiyat; end",
        "create trigger kalem_toplam for kalem after insert or update or delete as "
        "declare fatura integer; begin fatura = coalesce(new.fatura_id, old.fatura_id); "
        "update fatura set toplam = (select coalesce(sum(tutar), 0) from kalem "
        "where fatura_id = :fatura) where id = :fatura; end",
    });
    m_transaction = std::make_unique<Transaction>(connection());
}

void InvoiceStore::addHeaders(int count)
{
    // A separate transaction lets the inserted headers be committed without touching the shared
    // one.
    Transaction writer(connection());
    Statement insert(writer, "insert into fatura (id, unvani) values (:id, :unvani)");
    for (int id = 1; id <= count; ++id) {
        insert.setParameter("id", id);
        insert.setParameter("unvani", QString("Firma %1").arg(id));
        insert.execute();
    }
    // Moves gen_fatura_id forward by count, past the ids written above, so ids generated for new
    // headers do not collide with them.
    Statement generator(writer,
                        "select gen_id(gen_fatura_id, cast(:step as integer)) from rdb$database");
    generator.setParameter("step", count);
    generator.execute();
    generator.next();
    writer.commit();
}

std::unique_ptr<Dataset> InvoiceStore::headers()
{
    // Update, delete and refresh all find the row by :old_id. The insert lists every column, so
    // the dataset's own values are written, defaults included.
    auto dataset = std::make_unique<Dataset>(*m_transaction);
    dataset->setSelectSql("select * from fatura");
    dataset->setInsertSql("insert into fatura (id, unvani, kod, tarih, islem, toplam, birim, "
                          "kdv_orani) values (:id, :unvani, :kod, :tarih, :islem, :toplam, "
                          ":birim, :kdv_orani)");
    dataset->setUpdateSql("update fatura set unvani = :unvani, kod = :kod, tarih = :tarih, "
                          "islem = :islem, toplam = :toplam, birim = :birim, "
                          "kdv_orani = :kdv_orani where id = :old_id");
    dataset->setDeleteSql("delete from fatura where id = :old_id");
    dataset->setRefreshSql("select * from fatura where id = :old_id");
    dataset->setGenerator("GEN_FATURA_ID");
    return dataset;
}

std::unique_ptr<Dataset> InvoiceStore::lines(Dataset &headers)
{
    // Only the current header's lines are read, through :id, and setMaster ties the dataset to
    // headers. That makes headers a reference that must outlive this dataset.
    auto dataset = std::make_unique<Dataset>(*m_transaction);
    dataset->setSelectSql("select * from kalem where fatura_id = :id order by id");
    dataset->setInsertSql("insert into kalem (id, fatura_id, miktar, fiyat, tutar) "
                          "values (:id, :fatura_id, :miktar, :fiyat, :tutar)");
    dataset->setUpdateSql("update kalem set id = :id, fatura_id = :fatura_id, miktar = :miktar, "
                          "fiyat = :fiyat, tutar = :tutar where id = :old_id");
    dataset->setDeleteSql("delete from kalem where id = :old_id");
    // The refresh keeps the same :id condition as the select, so a line that no longer belongs to
    // the header is not reread into it.
    dataset->setRefreshSql("select * from kalem where (fatura_id = :id) and (kalem.id = :old_id)");
    dataset->setGenerator("gen_kalem_id");
    dataset->setMaster(&headers);
    // Posting a line fires kalem_toplam, which changes the header's toplam in the database.
    // Rereading the master after post brings that value into headers.
    dataset->setRereadMasterAfterPost(true);
    return dataset;
}
