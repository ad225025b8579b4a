// Measures the data layer against the client library used directly, and its scaling:
//   post_reread         dataset post + re-read of one row / the same UPDATE and SELECT raw
//   full_refresh_scale  full refresh keeping the current row at 100,000 rows / at 100 rows

#include "data/dataset.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "support/temporarydatabase.h"

#include <firebird/Interface.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

using namespace kovra::data;
using kovra::testsupport::TemporaryDatabase;

namespace {

// Every benchmark table gets this same column list, with the integer id as its key. genel_toplam
// is left out of the insert in createTable because that table's trigger fills it.
const char *const columns = "id integer not null primary key, unvani varchar(100), "
                            "adres_1 varchar(100), adres_2 varchar(100), vergi_no varchar(20), "
                            "tarih date, islem smallint, toplam numeric(15,2), "
                            "kdv_toplam numeric(15,2), genel_toplam numeric(15,2), "
                            "aciklama varchar(200), seri char(3)";

// Creates the table and a trigger that sets genel_toplam to toplam + kdv_toplam, counting a null
// as 0. It then inserts ids 1 to rows, where only id and the title "Müşteri <id>" vary; for
// example, rows = 100 gives "Müşteri 1" to "Müşteri 100". All rows go in through one transaction
// that commits once at the end.
void createTable(TemporaryDatabase &database, const QString &table, int rows)
{
    database.execute({QString("create table %1 (%2)").arg(table, columns),
                      QString("create trigger %1_hesap for %1 before insert or update as begin "
                              "new.genel_toplam = coalesce(new.toplam, 0) + "
                              "coalesce(new.kdv_toplam, 0); end")
                          .arg(table)});
    Transaction writer(database.connection());
    // The statement is prepared once, and only its two parameters are rebound for each row.
    Statement insert(writer, QString("insert into %1 (id, unvani, adres_1, adres_2, vergi_no, "
                                     "tarih, islem, toplam, kdv_toplam, aciklama, seri) values "
                                     "(:id, :unvani, 'Atatürk Cad. No 1', 'Çankaya / Ankara', "
                                     "'1234567890', current_date, 0, 100.25, 18.05, "
                                     "'Açıklama', 'A')")
                                 .arg(table));
    for (int id = 1; id <= rows; ++id) {
        insert.setParameter("id", id);
        insert.setParameter("unvani", QString("Müşteri %1").arg(id));
        insert.execute();
    }
    writer.commit();
}

// Builds an unopened dataset over the whole table. A post writes every column except id to the row
// found by :old_id, and the refresh reads that same row back by the same key. The caller opens the
// dataset.
std::unique_ptr<Dataset> invoices(Transaction &transaction, const QString &table)
{
    auto dataset = std::make_unique<Dataset>(transaction);
    dataset->setSelectSql("select * from " + table);
    dataset->setUpdateSql("update " + table +
                          " set unvani = :unvani, adres_1 = :adres_1, adres_2 = :adres_2, "
                          "vergi_no = :vergi_no, tarih = :tarih, islem = :islem, "
                          "toplam = :toplam, kdv_toplam = :kdv_toplam, "
                          "genel_toplam = :genel_toplam, aciklama = :aciklama, seri = :seri "
                          "where id = :old_id");
    dataset->setRefreshSql("select * from " + table + " where id = :old_id");
    return dataset;
}

// Sorts the copy and takes the element at size / 2, which is the upper of the two middle values
// for an even count: for 6000 samples that is index 3000. The vector must not be empty. Setting
// KOVRA_BENCH_DETAIL also prints the minimum.
double median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    if (qEnvironmentVariableIsSet("KOVRA_BENCH_DETAIL"))
        std::printf("  min %lld median %lld ns\n", values.front(), values[values.size() / 2]);
    return double(values[values.size() / 2]);
}

// The same update and re-read as a dataset post, through the client library's own interfaces:
// every column bound, the row fetched into the message buffer, nothing converted.
class RawPost
{
public:
    // Prepares the update (eleven set columns plus the id key) and the select by id, both in the
    // caller's transaction with SQL dialect 3. It then sizes each message buffer from its metadata
    // and fills it with zeros.
    RawPost(Connection &connection, Transaction &transaction) : m_transaction(transaction)
    {
        Firebird::IMaster *master = Firebird::fb_get_master_interface();
        m_status = master->getStatus();
        Firebird::ThrowStatusWrapper status(m_status);
        auto *attachment = connection.attachment();
        m_update = attachment->prepare(
            &status, transaction.handle(), 0,
            "update bench_small set unvani = ?, adres_1 = ?, adres_2 = ?, vergi_no = ?, "
            "tarih = ?, islem = ?, toplam = ?, kdv_toplam = ?, genel_toplam = ?, "
            "aciklama = ?, seri = ? where id = ?",
            3, 0);
        m_select = attachment->prepare(&status, transaction.handle(), 0,
                                       "select * from bench_small where id = ?", 3,
                                       Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        m_updateIn = m_update->getInputMetadata(&status);
        m_selectIn = m_select->getInputMetadata(&status);
        m_selectOut = m_select->getOutputMetadata(&status);
        m_updateBuffer.assign(m_updateIn->getMessageLength(&status), 0);
        m_keyBuffer.assign(m_selectIn->getMessageLength(&status), 0);
        m_rowBuffer.assign(m_selectOut->getMessageLength(&status), 0);
        // The row as the refresh first reads it, written back with one changed title.
        fetch(1);
        // Output column 0 of select * is id, so select column i + 1 is the same table column as
        // update input i for the eleven set columns, which are listed in table order.
        for (unsigned i = 0; i < 11; ++i)
            copyColumn(status, i + 1, i);
        // The key is update input 11. copyKey also clears the null flag of the select's key.
        copyKey(status, m_updateIn, 11, m_updateBuffer);
    }

    ~RawPost()
    {
        for (auto *metadata : {m_updateIn, m_selectIn, m_selectOut})
            metadata->release();
        m_update->release();
        m_select->release();
        m_status->dispose();
    }

    // Stores the title as a VARYING value in update input 0 (unvani): a native 2-byte length
    // followed by the bytes. It then runs the update and re-reads row 1, as a dataset post with
    // refresh does. The title's UTF-8 bytes have to fit the slot that the metadata gives unvani.
    void post(const QByteArray &title)
    {
        Firebird::ThrowStatusWrapper status(m_status);
        const unsigned offset = m_updateIn->getOffset(&status, 0);
        const unsigned short length = static_cast<unsigned short>(title.size());
        std::memcpy(m_updateBuffer.data() + offset, &length, 2);
        std::memcpy(m_updateBuffer.data() + offset + 2, title.constData(), title.size());
        m_update->execute(&status, m_transaction.handle(), m_updateIn, m_updateBuffer.data(),
                          nullptr, nullptr);
        fetch(1);
    }

private:
    // Writes id as a 4-byte integer into the key message, opens a cursor, fetches one row into
    // m_rowBuffer and closes the cursor. On the constructor's first call the key's null flag is
    // still 0 from the zero fill, so the key already counts as not null.
    void fetch(int id)
    {
        Firebird::ThrowStatusWrapper status(m_status);
        std::memcpy(m_keyBuffer.data() + m_selectIn->getOffset(&status, 0), &id, 4);
        Firebird::IResultSet *cursor = m_select->openCursor(
            &status, m_transaction.handle(), m_selectIn, m_keyBuffer.data(), m_selectOut, 0);
        cursor->fetchNext(&status, m_rowBuffer.data());
        cursor->close(&status);
    }

    void copyColumn(Firebird::ThrowStatusWrapper &status, unsigned from, unsigned to)
    {
        const unsigned length = m_updateIn->getLength(&status, to);
        // The low bit of a message type marks the column as nullable, so it is cleared before the
        // comparison. A VARYING value carries a 2-byte length ahead of its data, which adds 2
        // bytes to the copy.
        const unsigned type = m_updateIn->getType(&status, to) & ~1u;
        const unsigned extra = type == SQL_VARYING ? 2 : 0;
        std::memcpy(m_updateBuffer.data() + m_updateIn->getOffset(&status, to),
                    m_rowBuffer.data() + m_selectOut->getOffset(&status, from), length + extra);
        std::memcpy(m_updateBuffer.data() + m_updateIn->getNullOffset(&status, to),
                    m_rowBuffer.data() + m_selectOut->getNullOffset(&status, from), 2);
    }

    // Writes key 1 and a zero null flag into the given buffer. It also clears the null flag of the
    // select's key message.
    void copyKey(Firebird::ThrowStatusWrapper &status, Firebird::IMessageMetadata *metadata,
                 unsigned index, std::vector<unsigned char> &buffer)
    {
        const int key = 1;
        std::memcpy(buffer.data() + metadata->getOffset(&status, index), &key, 4);
        const short notNull = 0;
        std::memcpy(buffer.data() + metadata->getNullOffset(&status, index), &notNull, 2);
        std::memcpy(m_keyBuffer.data() + m_selectIn->getNullOffset(&status, 0), &notNull, 2);
    }

    Transaction &m_transaction;
    Firebird::IStatus *m_status;
    Firebird::IStatement *m_update;
    Firebird::IStatement *m_select;
    Firebird::IMessageMetadata *m_updateIn, *m_selectIn, *m_selectOut;
    std::vector<unsigned char> m_updateBuffer, m_keyBuffer, m_rowBuffer;
};

// The dataset and the raw statements share one transaction and work on bench_small's only row, id
// 1.
double postReread(TemporaryDatabase &database)
{
    Transaction transaction(database.connection());
    auto dataset = invoices(transaction, "bench_small");
    dataset->open();
    RawPost raw(database.connection(), transaction);

    int counter = 0;
    // The counter wraps modulo 1000 ("Müşteri 1" … "Müşteri 999", "Müşteri 0"), so consecutive
    // calls always write a different title.
    auto title = [&counter] { return QString("Müşteri %1").arg(++counter % 1000); };
    auto viaDataset = [&] {
        dataset->edit();
        dataset->setValue("UNVANI", title());
        dataset->post();
    };
    auto viaApi = [&] { raw.post(title().toUtf8()); };

    // Calls alternate one by one, so both sides meet the same engine state (record versions,
    // garbage collection after a commit) and the same load of the machine; the medians of the
    // single calls keep bursts of other work on the machine out of the result.
    std::vector<qint64> layer;
    std::vector<qint64> direct;
    QElapsedTimer timer;
    // 15 rounds of 400 calls, with one sample per side each call, give 6000 samples for each side.
    for (int round = 0; round < 15; ++round) {
        for (int call = 0; call < 400; ++call) {
            const bool layerFirst = call % 2 == 0;
            for (int side = 0; side < 2; ++side) {
                // The layer runs on side 0 when layerFirst is true and on side 1 otherwise, so the
                // order flips on every call.
                const bool viaLayer = (side == 0) == layerFirst;
                timer.start();
                viaLayer ? viaDataset() : viaApi();
                (viaLayer ? layer : direct).push_back(timer.nsecsElapsed());
            }
        }
        // Commits each round's 800 updates while keeping the transaction open, so the open dataset
        // and the prepared statements bound to it stay usable.
        transaction.commitRetaining();
    }
    // A result above 1 means a dataset post costs more than the raw update and re-read.
    return median(layer) / median(direct);
}

double fullRefreshScale(TemporaryDatabase &database)
{
    Transaction transaction(database.connection());
    auto small = invoices(transaction, "fatura_100");
    auto large = invoices(transaction, "fatura_100000");
    small->open();
    large->open();
    // The current invoice is one of the newest, as after adding or reopening one.
    small->locate("ID", 95);
    large->locate("ID", 99995);

    std::vector<qint64> atSmall;
    std::vector<qint64> atLarge;
    QElapsedTimer timer;
    // Refreshes of the two sizes alternate, so both meet the same machine load; 2000 samples are
    // taken for each.
    for (int call = 0; call < 2000; ++call) {
        timer.start();
        small->fullRefresh();
        atSmall.push_back(timer.nsecsElapsed());
        timer.start();
        large->fullRefresh();
        atLarge.push_back(timer.nsecsElapsed());
    }
    // After the last refresh, each dataset must still be on the row located above.
    if (large->asInt("ID") != 99995 || small->asInt("ID") != 95)
        std::fprintf(stderr, "full refresh lost the current row\n");
    // A result of 1 would mean a refresh at 100,000 rows costs no more than one at 100 rows.
    return median(atLarge) / median(atSmall);
}

} // namespace

int main()
{
    TemporaryDatabase database;
    createTable(database, "bench_small", 1);
    createTable(database, "fatura_100", 100);
    createTable(database, "fatura_100000", 100000);

    const double post = postReread(database);
    std::printf("BENCH post_reread %.2f goal 1.3\n", post);
    const double refresh = fullRefreshScale(database);
    std::printf("BENCH full_refresh_scale %.2f goal 3\n", refresh);

    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory (data benchmarks): %.1f MiB\n", usage.ru_maxrss / 1024.0);
    // The exit code is 0 only when both ratios meet their printed goals.
    return post <= 1.3 && refresh <= 3 ? 0 : 1;
}
