/*
 * Copies a template store, built once by the set-up script, into each test's database, then drives
 * it through StoreRows with posts in the invoice editor's order. Every helper goes through m_rows,
 * so SetUp must have run first. All writes share the one transaction of StoreRows, which TearDown
 * rolls back. expectConsistent compares header and lines in whole kuruş taken through kurus, so
 * its sums are exact integers.
 */
#include "storefixture.h"

#include "data/decimal.h"
#include "data/fieldvalue.h"
#include "store/scriptrunner.h"
#include "store/storescripts.h"
#include "support/testserver.h"

#include <QFile>
#include <QTemporaryDir>

namespace kovra::testsupport {

namespace {

const QString lineTable = QStringLiteral("SATIS_FATURASI_ALT");

// The empty company store, made once per test program by the set-up script; each test takes a
// copy of it, as the program does for a new company.
QString emptyStoreTemplate()
{
    // Both statics are built on the first call and kept for the whole program; the folder,
    // declared first, outlives the path and removes the template file at exit.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("DATA.FDB"));
        data::Connection::create(file, QStringLiteral("SYSDBA"), QString());
        data::Connection connection;
        connection.open(file, QStringLiteral("SYSDBA"), QString());
        store::ScriptRunner::run(connection, store::StoreScripts::companyStore());
        connection.close();
        return file;
    }();
    return path;
}

// Money in kuruş, from the exact value the store returns.
qint64 kurus(const Row &row, const QString &column)
{
    // A missing or unconvertible value counts as 0; otherwise the decimal is brought to two places
    // and its units taken, so 12.50 gives 1250.
    const auto value = data::fieldvalue::toDecimal(row.value(column));
    return value ? value->rescaled(2).value_or(data::Decimal()).units() : 0;
}

} // namespace

void StoreFixture::SetUp()
{
#ifdef KOVRA_STORE_ON_SERVER
    const auto server = testsupport::testServer();
    if (!server)
        GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
    m_database = std::make_unique<testsupport::TemporaryDatabase>(server->host, server->password);
#else
    m_database = std::make_unique<testsupport::TemporaryDatabase>();
#endif
    // The database is not open yet: replace its file with the template's copy, readable and
    // writable by a server running as another user.
    QFile::remove(m_database->filePath());
    // QFile::copy does not overwrite an existing file, hence the removal just above; a failed copy
    // ends SetUp with m_rows still null.
    ASSERT_TRUE(QFile::copy(emptyStoreTemplate(), m_database->filePath()));
    QFile::setPermissions(m_database->filePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ReadGroup | QFile::WriteGroup |
                                                      QFile::ReadOther | QFile::WriteOther);
    m_rows = std::make_unique<StoreRows>(m_database->connection());
}

void StoreFixture::TearDown()
{
    // Rolled back so no test's writes are ever committed; the guard covers a SetUp that skipped or
    // failed before m_rows was made.
    if (m_rows)
        m_rows->transaction().rollback();
    // StoreRows holds a reference to the database's connection, so it must go before the database.
    m_rows.reset();
    m_database.reset();
}

Row StoreFixture::newInvoice(const Row &columns)
{
    const Row settings = m_rows->read(QStringLiteral("TANIMLAR"), 1);
    Row row{
        {QStringLiteral("ID"), m_rows->nextKey(headerTable)},
        {QStringLiteral("ISLEM"), 0},
        {QStringLiteral("TEVKIFAT_PAY"), data::fieldvalue::toInt(settings["TEVKIFAT_PAY"])},
        {QStringLiteral("TEVKIFAT_PAYDA"), data::fieldvalue::toInt(settings["TEVKIFAT_PAYDA"])}};
    // The caller's columns override the defaults, ID and ISLEM included.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row[it.key()] = it.value();
    return m_rows->insert(headerTable, row);
}

Row StoreFixture::newLine(int invoiceId)
{
    const Row settings = m_rows->read(QStringLiteral("TANIMLAR"), 1);
    // The insert carries only the key, the invoice and STOK_KART_ID; quantity and the VAT fields
    // are set on the re-read row and sent in a second write.
    Row line = m_rows->insert(lineTable, {{QStringLiteral("ID"), m_rows->nextKey(lineTable)},
                                          {QStringLiteral("FATURA_ID"), invoiceId},
                                          {QStringLiteral("STOK_KART_ID"), 0}});
    line["KDV_DURUM"] = 1;
    line["MIKTAR"] = 1.0;
    line["KDV_ORANI"] = data::fieldvalue::toInt(settings["VARSAYILAN_KDV"]);
    line["KDV_DURUM"] = data::fieldvalue::toInt(settings["VARSAYILAN_KDV_DURUM"]);
    return m_rows->post(lineTable, line);
}

Row StoreFixture::linePass(Row line, const Row &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        line[it.key()] = it.value();
    // post already returns the row re-read; reading it again by ID and posting once more sends the
    // values the store computed in the first pass back unchanged.
    line = m_rows->post(lineTable, line);
    line = m_rows->read(lineTable, line["ID"].toInt());
    return m_rows->post(lineTable, line);
}

Row StoreFixture::fullRecomputation(int invoiceId, const QString &column, const QVariant &value,
                                    int currentLineId)
{
    // ALAN_VERGISI is posted with ISLEM 0, every other column with 1.
    const int islem = column == u"ALAN_VERGISI" ? 0 : 1;
    Row row = header(invoiceId);
    row[column] = value;
    row["ISLEM"] = islem;
    row = m_rows->post(headerTable, row);
    row = m_rows->post(headerTable, row);
    if (currentLineId > 0)
        m_rows->post(lineTable, m_rows->read(lineTable, currentLineId));
    // Re-read so the final ISLEM 0 post carries the header as the store now holds it.
    row = header(invoiceId);
    row["ISLEM"] = 0;
    return m_rows->post(headerTable, row);
}

Row StoreFixture::shortRecomputation(int invoiceId, const QString &column, const QVariant &value)
{
    Row row = header(invoiceId);
    row[column] = value;
    row["ISLEM"] = 1;
    row = m_rows->post(headerTable, row);
    row["ISLEM"] = 0;
    return m_rows->post(headerTable, row);
}

Row StoreFixture::deleteLine(int invoiceId, int lineId)
{
    m_rows->remove(lineTable, lineId);
    Row row = header(invoiceId);
    // Only when the header's ALT_ISK_TUTAR is 0 kuruş or less after the delete (null counts as 0)
    // is ALT_ISK_ORAN reset and posted; otherwise the header comes back as read.
    if (kurus(row, QStringLiteral("ALT_ISK_TUTAR")) <= 0) {
        row["ALT_ISK_ORAN"] = 0;
        row = m_rows->post(headerTable, row);
    }
    return row;
}

void StoreFixture::expectConsistent(int invoiceId)
{
    const Row head = header(invoiceId);
    qint64 total = 0, discount = 0, base = 0, vat = 0, shares = 0;
    for (const Row &line : m_rows->lines(invoiceId)) {
        total += kurus(line, "TUTAR");
        discount += kurus(line, "INDIRIM_TUTARI");
        base += kurus(line, "MATRAH");
        vat += kurus(line, "KDV_TUTARI");
        shares += kurus(line, "ALT_ISK_TUTAR");
        EXPECT_EQ(kurus(line, "MATRAH") + kurus(line, "KDV_TUTARI"), kurus(line, "KDVLI_MATRAH"));
        EXPECT_EQ(kurus(line, "ISK_TUTAR") + kurus(line, "ALT_ISK_TUTAR"),
                  kurus(line, "INDIRIM_TUTARI"));
        // Compared as text, each line's ALT_ISK must equal the header's ALT_ISK_ORAN.
        EXPECT_EQ(text(line, "ALT_ISK"), text(head, "ALT_ISK_ORAN"));
    }
    EXPECT_EQ(total, kurus(head, "TOPLAM"));
    EXPECT_EQ(discount, kurus(head, "ISKONTO_TOPLAM"));
    EXPECT_EQ(base, kurus(head, "MATRAH"));
    EXPECT_EQ(vat, kurus(head, "KDV_TOPLAM"));
    EXPECT_EQ(shares, kurus(head, "ALT_ISK_TUTAR"));
    // For example MATRAH 200.00 + KDV_TOPLAM 40.00 − TEVKIFAT 0 + YUVARLA 0 + ALAN_VERGISI 0 must
    // give GENEL_TOPLAM 24000 kuruş.
    EXPECT_EQ(kurus(head, "MATRAH") + kurus(head, "KDV_TOPLAM") - kurus(head, "TEVKIFAT") +
                  kurus(head, "YUVARLA") + kurus(head, "ALAN_VERGISI"),
              kurus(head, "GENEL_TOPLAM"));
}

} // namespace kovra::testsupport
