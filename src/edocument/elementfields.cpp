/*
 * Finds the invoice field the user sees for an element path of the e-document, so schema messages
 * can point at a window field. A table of path prefixes is built once, in order: the same seven
 * party rows for seller and buyer, then the line, total and header rows. fieldFor walks it and
 * returns the field of the first row whose path covers the given one element by element, so a
 * narrower path must come before the path it extends.
 */
#include "edocument/elementfields.h"

#include <QList>
#include <QPair>

namespace kovra::edocument {

namespace {

using Entry = QPair<QString, QString>;

// The seller's fields take the "Firma " prefix, so "Vergi No" becomes "Firma Vergi No"; the
// buyer's take none. PartyName and Person both map to the title field. The city and district rows
// come before cac:PostalAddress so they win over it, and any other address element maps to
// "Adres".
QList<Entry> partyEntries(const QString &party, const QString &prefix, const QString &title)
{
    const QString root = party + QStringLiteral("/cac:Party/");
    return {
        {root + QStringLiteral("cac:PartyIdentification"), prefix + QStringLiteral("Vergi No")},
        {root + QStringLiteral("cac:PartyName"), title},
        {root + QStringLiteral("cac:Person"), title},
        {root + QStringLiteral("cac:PostalAddress/cbc:CitySubdivisionName"),
         prefix + QStringLiteral("İlçe")},
        {root + QStringLiteral("cac:PostalAddress/cbc:CityName"), prefix + QStringLiteral("İl")},
        {root + QStringLiteral("cac:PostalAddress"), prefix + QStringLiteral("Adres")},
        {root + QStringLiteral("cac:PartyTaxScheme"), prefix + QStringLiteral("Vergi Dairesi")},
    };
}

// Most specific first: the first entry whose path is a prefix of the element's path wins.
const QList<Entry> &entries()
{
    // A function-local static set by a lambda: the table is built on the first call only, and C++
    // runs that initialisation once even across threads.
    static const QList<Entry> table = [] {
        QList<Entry> result;
        result += partyEntries(QStringLiteral("cac:AccountingSupplierParty"),
                               QStringLiteral("Firma "), QStringLiteral("Firma Ünvanı"));
        result += partyEntries(QStringLiteral("cac:AccountingCustomerParty"), QString(),
                               QStringLiteral("Adı/Ünvanı"));
        // Order within this list carries the rules: @unitCode before InvoicedQuantity, both
        // exemption rows before cac:TaxTotal, and the waybill date before its reference. Matching
        // starts at the beginning of the path, so "cbc:ID" matches only the header's ID and never
        // a line's.
        result += QList<Entry>{
            {QStringLiteral("cac:Signature"), QStringLiteral("Firma Vergi No")},
            {QStringLiteral("cac:InvoiceLine/cbc:InvoicedQuantity/@unitCode"),
             QStringLiteral("Birim")},
            {QStringLiteral("cac:InvoiceLine/cbc:InvoicedQuantity"), QStringLiteral("Miktar")},
            {QStringLiteral("cac:InvoiceLine/cbc:LineExtensionAmount"), QStringLiteral("Matrah")},
            {QStringLiteral("cac:InvoiceLine/cac:AllowanceCharge"), QStringLiteral("İsk. %")},
            {QStringLiteral("cac:InvoiceLine/cac:TaxTotal"), QStringLiteral("Kdv %")},
            {QStringLiteral("cac:InvoiceLine/cac:WithholdingTaxTotal"), QStringLiteral("Tevkifat")},
            {QStringLiteral("cac:InvoiceLine/cac:Item"), QStringLiteral("Ürün/Hizmet Adı")},
            {QStringLiteral("cac:InvoiceLine/cac:Price"), QStringLiteral("Birim Fiyat")},
            {QStringLiteral("cac:LegalMonetaryTotal/cbc:LineExtensionAmount"),
             QStringLiteral("Toplam")},
            {QStringLiteral("cac:LegalMonetaryTotal/cbc:AllowanceTotalAmount"),
             QStringLiteral("İskonto Toplam")},
            {QStringLiteral("cac:LegalMonetaryTotal/cbc:PayableRoundingAmount"),
             QStringLiteral("Yuvarla")},
            {QStringLiteral("cac:LegalMonetaryTotal/cbc:PayableAmount"),
             QStringLiteral("Genel Toplam")},
            {QStringLiteral("cac:WithholdingTaxTotal"), QStringLiteral("Tevkifat")},
            {QStringLiteral("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/"
                            "cbc:TaxExemptionReasonCode"),
             QStringLiteral("İstisna Kodu")},
            {QStringLiteral("cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:TaxExemptionReason"),
             QStringLiteral("İstisna Kodu")},
            {QStringLiteral("cac:TaxTotal"), QStringLiteral("Kdv Toplam")},
            {QStringLiteral("cac:PaymentTerms"), QStringLiteral("Vade Tarihi")},
            {QStringLiteral("cac:DespatchDocumentReference/cbc:IssueDate"),
             QStringLiteral("İrsaliye Tarihi")},
            {QStringLiteral("cac:DespatchDocumentReference"), QStringLiteral("İrsaliye No")},
            {QStringLiteral("cbc:ID"), QStringLiteral("e-Belge No")},
            {QStringLiteral("cbc:UUID"), QStringLiteral("ETTN")},
            {QStringLiteral("cbc:IssueDate"), QStringLiteral("Düzenleme Tarihi")},
            {QStringLiteral("cbc:IssueTime"), QStringLiteral("Düzenleme Saati")},
            {QStringLiteral("cbc:Note"), QStringLiteral("Fatura Açıklamalar")},
        };
        return result;
    }();
    return table;
}

// True when `prefix` covers whole elements of `path`, meaning the character after it is the end or
// '/'. So "cbc:Note" does not match "cbc:Notes", while "…/InvoicedQuantity/@unitCode" still
// matches an InvoicedQuantity row.
bool startsWithElement(const QString &path, const QString &prefix)
{
    return path.startsWith(prefix) &&
           (path.size() == prefix.size() || path.at(prefix.size()) == QLatin1Char('/'));
}

} // namespace

QString ElementFields::fieldFor(const QString &path)
{
    for (const Entry &entry : entries())
        if (startsWithElement(path, entry.first))
            return entry.second;
    return {};
}

} // namespace kovra::edocument
