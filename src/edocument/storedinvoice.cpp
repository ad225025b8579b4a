/*
 * Turns one sales invoice of the company store into an EInvoice and writes its e-document identity
 * back. read() runs the header, line and VAT-subtotal queries. When ETTN or number is missing, it
 * makes them up in memory only (a new ETTN, the number after the highest one with the configured
 * prefix) and records that in m_identityIsNew. keepIdentity() then writes that identity and
 * commits, filling only columns that are still empty. The anonymous-namespace helpers map one
 * row's columns onto the invoice's parts, trimming text and turning NULL amounts into empty
 * Decimals.
 */
#include "edocument/storedinvoice.h"

#include "data/databaseerror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "edocument/documentnumber.h"
#include "edocument/ettn.h"
#include "edocument/exemptioncodes.h"
#include "edocument/unitmappings.h"

#include <QRegularExpression>

namespace kovra::edocument {

namespace {

// Text is trimmed, so padding in the stored columns never reaches the document.
QString text(const data::Statement &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

data::Decimal decimal(const data::Statement &row, const char *column)
{
    // A NULL column gives a default-constructed Decimal rather than a conversion of a null
    // variant.
    const QVariant value = row.value(QString::fromLatin1(column));
    return value.isNull() ? data::Decimal() : value.value<data::Decimal>();
}

int whole(const data::Statement &row, const char *column)
{
    // toInt() gives 0 for anything it cannot convert, so a missing flag or rate reads as 0.
    return row.value(QString::fromLatin1(column)).toInt();
}

Withholding withholdingOf(const data::Statement &header)
{
    Withholding withholding;
    withholding.code = text(header, "TEVKIFAT_KODU");
    withholding.numerator = whole(header, "TEVKIFAT_PAY");
    withholding.denominator = whole(header, "TEVKIFAT_PAYDA");
    withholding.amount = decimal(header, "TEVKIFAT");
    return withholding;
}

InvoiceTotals totalsOf(const data::Statement &header)
{
    InvoiceTotals totals;
    totals.lineTotal = decimal(header, "TOPLAM");
    totals.discountTotal = decimal(header, "ISKONTO_TOPLAM");
    totals.subDiscount = decimal(header, "ALT_ISK_TUTAR");
    totals.vatBase = decimal(header, "MATRAH");
    totals.vatTotal = decimal(header, "KDV_TOPLAM");
    totals.rounding = decimal(header, "YUVARLA");
    totals.grandTotal = decimal(header, "GENEL_TOPLAM");
    return totals;
}

Party buyerOf(const data::Statement &header)
{
    Party buyer;
    buyer.taxNumber = text(header, "VERGI_NO");
    buyer.title = text(header, "UNVANI");
    buyer.taxOffice = text(header, "VERGI_DAIRESI");
    buyer.addressLine1 = text(header, "ADRES_1");
    buyer.addressLine2 = text(header, "ADRES_2");
    buyer.city = text(header, "IL");
    buyer.district = text(header, "ILCE");
    return buyer;
}

QList<InvoiceLine> linesOf(data::Transaction &transaction, int invoiceId)
{
    // ORDER BY ID fixes the line order, which becomes the document's line numbering.
    data::Statement query(
        transaction, QStringLiteral("SELECT STOK_KODU, STOK_ADI, MIKTAR, BIRIM, BIRIM_FIYAT, "
                                    "KDV_DURUM, KDV_ORANI, ISKONTO_ORANI, TUTAR, ISK_TUTAR, "
                                    "ALT_ISK_TUTAR, MATRAH, KDV_TUTARI "
                                    "FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :ID ORDER BY ID"));
    query.setParameter(QStringLiteral("ID"), invoiceId);
    query.execute();
    QList<InvoiceLine> lines;
    while (query.next()) {
        InvoiceLine line;
        line.code = text(query, "STOK_KODU");
        line.name = text(query, "STOK_ADI");
        line.quantity = decimal(query, "MIKTAR");
        line.unit = text(query, "BIRIM");
        line.unitPrice = decimal(query, "BIRIM_FIYAT");
        // Only the value 2 marks a price that includes VAT. Any other value, NULL included, reads
        // as a price without VAT.
        line.priceIncludesVat = whole(query, "KDV_DURUM") == 2;
        line.vatRate = whole(query, "KDV_ORANI");
        line.discountRate = decimal(query, "ISKONTO_ORANI");
        line.amount = decimal(query, "TUTAR");
        line.discount = decimal(query, "ISK_TUTAR");
        line.subDiscountShare = decimal(query, "ALT_ISK_TUTAR");
        line.vatBase = decimal(query, "MATRAH");
        line.vat = decimal(query, "KDV_TUTARI");
        lines.append(line);
    }
    return lines;
}

QList<VatSubtotal> vatSubtotalsOf(data::Transaction &transaction, int invoiceId)
{
    // One row per distinct VAT rate, with base and VAT summed over the invoice's lines. No ORDER
    // BY is given, so the rates come in whatever order the store returns.
    data::Statement query(transaction,
                          QStringLiteral("SELECT KDV_ORANI, SUM(MATRAH) AS MATRAH, "
                                         "SUM(KDV_TUTARI) AS KDVTUTAR FROM SATIS_FATURASI_ALT "
                                         "WHERE FATURA_ID = :ID GROUP BY KDV_ORANI"));
    query.setParameter(QStringLiteral("ID"), invoiceId);
    query.execute();
    QList<VatSubtotal> subtotals;
    while (query.next())
        subtotals.append(
            {whole(query, "KDV_ORANI"), decimal(query, "MATRAH"), decimal(query, "KDVTUTAR")});
    return subtotals;
}

QStringList notesOf(const QString &description)
{
    QStringList notes;
    for (const QString &line :
         description.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (!line.trimmed().isEmpty())
            notes.append(line.trimmed());
    }
    return notes;
}

} // namespace

StoredInvoice::StoredInvoice(data::Transaction &transaction, const Party &seller)
    : m_transaction(transaction), m_seller(seller)
{}

EInvoice StoredInvoice::read(int invoiceId)
{
    // The LEFT JOIN keeps an invoice that has no customer card. The KART_ columns are then empty,
    // so the profile below falls to EArchive.
    data::Statement header(
        m_transaction,
        QStringLiteral("SELECT U.*, C.EFATURA AS KART_EFATURA, C.IL AS KART_IL, "
                       "C.ILCE AS KART_ILCE FROM SATIS_FATURASI_UST U "
                       "LEFT JOIN CARI_KART C ON C.ID = U.CARI_KART_ID WHERE U.ID = :ID"));
    header.setParameter(QStringLiteral("ID"), invoiceId);
    if (!header.executeForRow())
        throw data::DatabaseError(
            QStringLiteral("%1 numaralı (ID) fatura bulunamadı.").arg(invoiceId));

    EInvoice invoice;
    // Only a card with EFATURA = 1 gives the basic e-invoice profile. Any other value, or no card
    // at all, gives e-archive.
    invoice.profile =
        whole(header, "KART_EFATURA") == 1 ? Profile::BasicInvoice : Profile::EArchive;
    invoice.issueDate = header.value(QStringLiteral("TARIH")).toDate();
    invoice.issueTime = header.value(QStringLiteral("SAAT")).toTime();
    invoice.seller = m_seller;
    invoice.buyer = buyerOf(header);
    // The card's city and district are used only when the header has neither. A header with just
    // one of them keeps it, and the other stays empty.
    if (invoice.buyer.city.isEmpty() && invoice.buyer.district.isEmpty()) {
        invoice.buyer.city = text(header, "KART_IL");
        invoice.buyer.district = text(header, "KART_ILCE");
    }
    invoice.withholding = withholdingOf(header);
    invoice.levy.amount = decimal(header, "ALAN_VERGISI");
    invoice.levy.taxTypeCode = text(header, "ALAN_VERGISI_KODU");
    invoice.zeroVatExemption.code = text(header, "ISTISNA_KODU");
    // An empty or unknown exemption code leaves the reason empty, while the code itself is still
    // copied.
    if (const ExemptionCodes::Code *exemption =
            ExemptionCodes::shipped().find(invoice.zeroVatExemption.code))
        invoice.zeroVatExemption.reason = exemption->name;
    invoice.totals = totalsOf(header);
    invoice.dueDate = header.value(QStringLiteral("VADE_TARIHI")).toDate();
    invoice.despatchNumber = text(header, "SEVK_NO");
    invoice.despatchDate = header.value(QStringLiteral("SEVK_TARIHI")).toDate();
    invoice.notes = notesOf(header.value(QStringLiteral("ACIKLAMA")).toString());

    invoice.uuid = text(header, "ETTN");
    invoice.number = text(header, "EBELGE_NO");
    // The identity counts as new when either part is missing, and only the missing part is made up
    // below.
    m_identityIsNew = invoice.uuid.isEmpty() || invoice.number.isEmpty();
    if (invoice.uuid.isEmpty())
        invoice.uuid = Ettn::create();
    // The number's year is the issue date's year, or the current year when the invoice has no
    // valid date.
    if (invoice.number.isEmpty())
        invoice.number = nextNumber(invoice.issueDate.isValid() ? invoice.issueDate.year()
                                                                : QDate::currentDate().year());

    invoice.lines = linesOf(m_transaction, invoiceId);
    // Unit codes come from mappings read in this same transaction. Each line's unit text is looked
    // up once here, so the writer can use the stored code.
    const UnitCodes units = UnitMappings::unitCodes(UnitMappings::read(m_transaction));
    for (InvoiceLine &line : invoice.lines)
        line.unitCode = units.codeFor(line.unit);
    invoice.vatSubtotals = vatSubtotalsOf(m_transaction, invoiceId);
    return invoice;
}

// Nothing is reserved here. The number only becomes the invoice's when keepIdentity() commits,
// which is why two readers can be handed the same number.
QString StoredInvoice::nextNumber(int year)
{
    data::Statement prefixQuery(
        m_transaction, QStringLiteral("SELECT FIRST 1 EBELGE_ONEK FROM TANIMLAR ORDER BY ID"));
    prefixQuery.executeForRow();
    const QString prefix = text(prefixQuery, "EBELGE_ONEK");
    if (prefix.isEmpty())
        throw data::DatabaseError(
            QStringLiteral("e-Belge numarası verilemedi: Genel Ayarlar'da e-belge ön eki "
                           "(3 karakter, örneğin \"KVR\") girilmemiş."));

    // MAX covers every invoice with the prefix, across years. DocumentNumber::next gets the year
    // separately and returns an empty string with a reason when it can give no number.
    data::Statement lastQuery(m_transaction,
                              QStringLiteral("SELECT MAX(EBELGE_NO) FROM SATIS_FATURASI_UST "
                                             "WHERE EBELGE_NO STARTING WITH :PREFIX"));
    lastQuery.setParameter(QStringLiteral("PREFIX"), prefix);
    lastQuery.executeForRow();
    QString error;
    const QString number =
        DocumentNumber::next(prefix, year, lastQuery.value(0).toString().trimmed(), &error);
    if (number.isEmpty())
        throw data::DatabaseError(QStringLiteral("e-Belge numarası verilemedi: ") + error);
    return number;
}

void StoredInvoice::keepIdentity(int invoiceId, const EInvoice &invoice)
{
    // Both parts were read from the store, so there is nothing to write.
    if (!m_identityIsNew)
        return;
    // The row is updated only while both ETTN and EBELGE_NO are still NULL. An identity given
    // meanwhile by another workstation is therefore never overwritten, and affectedRows() is then
    // 0.
    data::Statement update(m_transaction,
                           QStringLiteral("UPDATE SATIS_FATURASI_UST SET ETTN = :ETTN, "
                                          "EBELGE_NO = :EBELGE_NO WHERE ID = :ID "
                                          "AND ETTN IS NULL AND EBELGE_NO IS NULL"));
    update.setParameter(QStringLiteral("ETTN"), invoice.uuid);
    update.setParameter(QStringLiteral("EBELGE_NO"), invoice.number);
    update.setParameter(QStringLiteral("ID"), invoiceId);
    try {
        update.execute();
        // The rollback happens before the throw, so the catch below finds the transaction inactive
        // and does not roll back twice.
        if (update.affectedRows() != 1) {
            m_transaction.rollback();
            throw data::DatabaseError(
                QStringLiteral("%1 numaralı (ID) faturaya bu arada başka bir yerden e-belge "
                               "numarası verilmiş; e-belgeyi yeniden oluşturun.")
                    .arg(invoiceId));
        }
        // This commit is the only point where a new identity is stored.
        m_transaction.commit();
    } catch (const data::DatabaseError &error) {
        // The catch also receives the error thrown just above. The isActive() check keeps it from
        // rolling back a second time.
        if (m_transaction.isActive())
            m_transaction.rollback();
        // An error carrying an SQL state is rethrown with a message that names the number, keeping
        // its state and codes. An error without one, such as the one built above from a message
        // alone, goes out unchanged through the bare throw.
        if (!error.sqlState().isEmpty())
            throw data::DatabaseError(
                QStringLiteral("e-Belge numarası %1 faturaya yazılamadı (başka bir fatura bu "
                               "numarayı almış olabilir; e-belgeyi yeniden oluşturun): %2")
                    .arg(invoice.number, error.message()),
                error.sqlState(), error.gdsCodes());
        throw;
    }
    // The flag is cleared only after a successful commit, so calling this again for the same
    // read() does nothing.
    m_identityIsNew = false;
}

Party StoredInvoice::seller(data::Transaction &systemTransaction, const QString &column,
                            const QString &value)
{
    // Only these two columns name a company; the name goes into the statement's text.
    if (column != QLatin1String("FIRMA_KODU") && column != QLatin1String("DATA_YOL"))
        throw data::DatabaseError(QStringLiteral("Bilinmeyen firma sütunu: ") + column);
    // FIRST 1 with ORDER BY ID picks the lowest-ID row when several match. The column is trimmed
    // and upper-cased, while the value is trimmed before binding and upper-cased in SQL.
    data::Statement query(
        systemTransaction,
        QStringLiteral("SELECT FIRST 1 * FROM FIRMA_TANIM WHERE UPPER(TRIM(%1)) = UPPER(:VALUE) "
                       "ORDER BY ID")
            .arg(column));
    query.setParameter(QStringLiteral("VALUE"), value.trimmed());
    if (!query.executeForRow())
        throw data::DatabaseError(
            QStringLiteral("Satıcı firma bulunamadı: FIRMA_TANIM tablosunda %1 = \"%2\" olan "
                           "firma yok.")
                .arg(column, value));
    // firstName and familyName are not filled here. For a person seller, the writer splits the
    // title into a name instead.
    Party seller;
    seller.taxNumber = text(query, "VERGI_NO");
    seller.title = text(query, "UNVANI");
    seller.taxOffice = text(query, "VERGI_DAIRESI");
    seller.addressLine1 = text(query, "ADRES_1");
    seller.addressLine2 = text(query, "ADRES_2");
    seller.district = text(query, "ILCE");
    seller.city = text(query, "IL");
    seller.postalCode = text(query, "POSTA_KODU");
    seller.phone = text(query, "TELEFON_1");
    seller.fax = text(query, "FAKS");
    seller.email = text(query, "EMAIL_ADRESI");
    seller.website = text(query, "WEB_ADRESI");
    return seller;
}

} // namespace kovra::edocument
