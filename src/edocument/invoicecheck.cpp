/*
 * Checks an EInvoice before it is written and returns every problem found. Each problem carries a
 * rule name, the element path below Invoice, the field name the user knows, a line number (0 for
 * the header) and a Turkish message. InvoiceCheck keeps the unit codes and a fixed "today" and
 * builds a fresh Checker for each call. Checker::run goes through the header, both parties, the
 * lines, withholding and the levy in turn, adding to one list. It compares totals only when that
 * list is still empty. Every amount passes through money(), which converts it to whole kuruş or
 * reports it.
 */
#include "edocument/invoicecheck.h"

#include "edocument/amounts.h"
#include "edocument/documentfigures.h"
#include "edocument/documentnumber.h"
#include "edocument/ettn.h"
#include "edocument/exemptioncodes.h"
#include "edocument/levytypes.h"
#include "edocument/partyidentity.h"
#include "edocument/withholdingcodes.h"

#include <map>

namespace kovra::edocument {

namespace {

// Element paths are written below Invoice, with prefixes and without positions, in the same form
// ElementFields::fieldFor takes.
const QString supplierParty = QStringLiteral("cac:AccountingSupplierParty/cac:Party");
const QString customerParty = QStringLiteral("cac:AccountingCustomerParty/cac:Party");
const QString lineElement = QStringLiteral("cac:InvoiceLine");

// An amount as the user reads it: "1234,56".
QString shown(qint64 kurus)
{
    // Every '.' in the helper's text becomes ',', so a point-separated 1234.56 reads 1234,56.
    return amounts::kurusText(kurus).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Same as above for a Decimal, keeping whatever digits decimalText gives. The sub-kuruş digits
// that money() rejects are therefore shown in its message.
QString shown(const data::Decimal &value)
{
    return amounts::decimalText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The words that name a party's fields in messages: the seller's are those of the company
// window, the buyer's those of the invoice header.
struct PartyFields
{
    // Opens each party message; the two values differ because the buyer's text already carries
    // "alıcının".
    QString owner; // "Firma bilgilerinde", "Faturada"
    // The party's root path; each problem appends the child path of the offending element.
    QString element;
    QString taxNumber;
    QString title;
    QString taxOffice;
    QString city;
    QString district;
    // Only the seller sets this, so an empty tax office is reported for the company and never for
    // the buyer.
    bool taxOfficeRequired = false;
    // Prefixed to "TaxNumber", "Name", "TaxOffice" and "Address" to form the rule, e.g.
    // "SellerTaxNumber" or "BuyerAddress".
    QString ruleStem; // "Seller", "Buyer"
};

// The seller's field names carry "Firma ", as the company window shows them.
const PartyFields sellerFields = {QStringLiteral("Firma bilgilerinde"),
                                  supplierParty,
                                  QStringLiteral("Firma Vergi No"),
                                  QStringLiteral("Firma Ünvanı"),
                                  QStringLiteral("Firma Vergi Dairesi"),
                                  QStringLiteral("Firma İl"),
                                  QStringLiteral("Firma İlçe"),
                                  true,
                                  QStringLiteral("Seller")};

// The buyer's field names are those of the invoice header, without a prefix.
const PartyFields buyerFields = {QStringLiteral("Faturada alıcının"),
                                 customerParty,
                                 QStringLiteral("Vergi No"),
                                 QStringLiteral("Adı/Ünvanı"),
                                 QStringLiteral("Vergi Dairesi"),
                                 QStringLiteral("İl"),
                                 QStringLiteral("İlçe"),
                                 false,
                                 QStringLiteral("Buyer")};

// Used once per check: it holds a reference to the caller's UnitCodes and collects problems in
// m_problems, so it must not outlive the units or be reused for a second invoice.
class Checker
{
public:
    Checker(const UnitCodes &units, const QDate &today) : m_units(units), m_today(today) {}

    // Problems come out in this order. checkTotals is skipped after any earlier problem, even one
    // unrelated to money such as an empty title, because its sums rely on every amount being
    // whole, non-negative kuruş. The user therefore sees total mismatches only after fixing
    // everything else.
    ValidationProblems run(const EInvoice &invoice)
    {
        checkHeader(invoice);
        checkParty(invoice.seller, sellerFields);
        checkParty(invoice.buyer, buyerFields);
        checkLines(invoice);
        checkWithholding(invoice);
        checkLevy(invoice);
        if (m_problems.isEmpty())
            checkTotals(invoice);
        return m_problems;
    }

private:
    // Appends in call order; nothing is merged or deduplicated.
    void add(const QString &rule, const QString &element, const QString &field, int line,
             const QString &message)
    {
        m_problems.append({rule, element, field, line, message});
    }

    // At most one number problem: empty, unparseable, or a year that differs from the issue
    // date's. For example, KVR2025000000001 on 03.01.2026 is reported. The year is compared only
    // when the date is valid, so a missing date is reported once, under IssueDate.
    void checkHeader(const EInvoice &invoice)
    {
        const QString numberField = QStringLiteral("e-Belge No");
        const std::optional<DocumentNumber> number = DocumentNumber::parse(invoice.number);
        if (invoice.number.isEmpty()) {
            add(QStringLiteral("DocumentNumber"), QStringLiteral("cbc:ID"), numberField, 0,
                QStringLiteral("Faturanın \"e-Belge No\" alanı boş: faturaya e-belge numarası "
                               "verilmemiş."));
        } else if (!number) {
            add(QStringLiteral("DocumentNumber"), QStringLiteral("cbc:ID"), numberField, 0,
                QStringLiteral("\"e-Belge No\" (%1) geçersiz: üç karakterlik ön ek, dört haneli "
                               "yıl ve dokuz haneli sıra numarası olmalı, örneğin "
                               "KVR2026000000001.")
                    .arg(invoice.number));
        } else if (invoice.issueDate.isValid() && number->year() != invoice.issueDate.year()) {
            add(QStringLiteral("DocumentNumber"), QStringLiteral("cbc:ID"), numberField, 0,
                QStringLiteral("\"e-Belge No\" (%1) %2 yılına ait, fatura ise %3 tarihli.")
                    .arg(invoice.number)
                    .arg(number->year())
                    .arg(invoice.issueDate.toString(QStringLiteral("dd.MM.yyyy"))));
        }

        // Empty and badly shaped values are told apart. Ettn::isValid accepts either case, so a
        // lower-case UUID passes.
        if (invoice.uuid.isEmpty())
            add(QStringLiteral("Ettn"), QStringLiteral("cbc:UUID"), QStringLiteral("ETTN"), 0,
                QStringLiteral("Faturanın \"ETTN\" alanı boş: faturaya evrensel tekil "
                               "tanımlama numarası verilmemiş."));
        else if (!Ettn::isValid(invoice.uuid))
            add(QStringLiteral("Ettn"), QStringLiteral("cbc:UUID"), QStringLiteral("ETTN"), 0,
                QStringLiteral("\"ETTN\" (%1) geçersiz: 8-4-4-4-12 onaltılık haneden oluşan bir "
                               "UUID olmalı.")
                    .arg(invoice.uuid));

        const QString dateField = QStringLiteral("Düzenleme Tarihi");
        // The date is tested against m_today, which the caller fixed, not against the clock.
        // Today's own date passes, and the lower bound is 01.01.2005. Only the first failing test
        // in the chain is reported.
        if (!invoice.issueDate.isValid())
            add(QStringLiteral("IssueDate"), QStringLiteral("cbc:IssueDate"), dateField, 0,
                QStringLiteral("Faturanın \"Düzenleme Tarihi\" alanı boş."));
        else if (invoice.issueDate > m_today)
            add(QStringLiteral("IssueDate"), QStringLiteral("cbc:IssueDate"), dateField, 0,
                QStringLiteral("\"Düzenleme Tarihi\" (%1) ileri bir tarih: e-belge bugünden "
                               "sonraki bir tarihle düzenlenemez.")
                    .arg(invoice.issueDate.toString(QStringLiteral("dd.MM.yyyy"))));
        else if (invoice.issueDate < QDate(2005, 1, 1))
            add(QStringLiteral("IssueDate"), QStringLiteral("cbc:IssueDate"), dateField, 0,
                QStringLiteral("\"Düzenleme Tarihi\" (%1) 01.01.2005'ten önce olamaz.")
                    .arg(invoice.issueDate.toString(QStringLiteral("dd.MM.yyyy"))));

        // The comparison is exact and case-sensitive, so "try" is refused as well.
        if (invoice.currency != QLatin1String("TRY"))
            add(QStringLiteral("Currency"), QStringLiteral("cbc:DocumentCurrencyCode"),
                QStringLiteral("Para Birimi"), 0,
                QStringLiteral("Faturanın \"Para Birimi\" %1: e-belge yalnız Türk lirası (TRY) "
                               "ile yazılabiliyor.")
                    .arg(invoice.currency));
    }

    void checkParty(const Party &party, const PartyFields &fields)
    {
        // The scheme is worked out once and used by both the tax-number and the person-name
        // checks.
        const PartyIdentity::Scheme scheme = PartyIdentity::schemeOf(party.taxNumber);
        const auto identification = [&fields] {
            return fields.element + QStringLiteral("/cac:PartyIdentification/cbc:ID");
        };
        // A number that is blank after trimming reports as empty. Otherwise, a number that fits
        // neither scheme reports with its text exactly as entered.
        if (party.taxNumber.trimmed().isEmpty())
            add(fields.ruleStem + QStringLiteral("TaxNumber"), identification(), fields.taxNumber,
                0,
                QStringLiteral("%1 \"%2\" alanı boş: e-belge için 10 haneli vergi kimlik "
                               "numarası (VKN) ya da 11 haneli T.C. kimlik numarası (TCKN) "
                               "gerekir.")
                    .arg(fields.owner, fields.taxNumber));
        else if (scheme == PartyIdentity::Scheme::None)
            add(fields.ruleStem + QStringLiteral("TaxNumber"), identification(), fields.taxNumber,
                0,
                QStringLiteral("%1 \"%2\" alanı (%3) geçersiz: 10 haneli vergi kimlik numarası "
                               "(VKN) ya da 11 haneli T.C. kimlik numarası (TCKN) olmalı.")
                    .arg(fields.owner, fields.taxNumber, party.taxNumber));

        // For any scheme, only a blank title is checked. With a TCKN, which names a person, the
        // name must also split: the separate name fields are both blank and splitName finds no
        // family name in the title, or exactly one of the two fields is filled. If both fields are
        // blank but the title yields a family name, nothing is reported.
        if (party.title.trimmed().isEmpty())
            add(fields.ruleStem + QStringLiteral("Name"),
                fields.element + QStringLiteral("/cac:PartyName/cbc:Name"), fields.title, 0,
                QStringLiteral("%1 \"%2\" alanı boş.").arg(fields.owner, fields.title));
        else if (scheme == PartyIdentity::Scheme::Tckn && party.firstName.trimmed().isEmpty() &&
                 party.familyName.trimmed().isEmpty() &&
                 PartyIdentity::splitName(party.title).family.isEmpty())
            add(fields.ruleStem + QStringLiteral("Name"),
                fields.element + QStringLiteral("/cac:Person"), fields.title, 0,
                QStringLiteral("%1 \"%2\" alanı (%3) ad ve soyad olarak ayrılamıyor: T.C. kimlik "
                               "numarasıyla yazılan kişinin adı ve soyadı birlikte yazılmalı.")
                    .arg(fields.owner, fields.title, party.title.trimmed()));
        else if (scheme == PartyIdentity::Scheme::Tckn &&
                 (party.firstName.trimmed().isEmpty() != party.familyName.trimmed().isEmpty()))
            add(fields.ruleStem + QStringLiteral("Name"),
                fields.element + QStringLiteral("/cac:Person"), fields.title, 0,
                QStringLiteral("%1 \"%2\" alanındaki kişinin adı ve soyadından biri boş.")
                    .arg(fields.owner, fields.title));

        // Only the seller's tax office is required (see taxOfficeRequired).
        if (fields.taxOfficeRequired && party.taxOffice.trimmed().isEmpty())
            add(fields.ruleStem + QStringLiteral("TaxOffice"),
                fields.element + QStringLiteral("/cac:PartyTaxScheme/cac:TaxScheme/cbc:Name"),
                fields.taxOffice, 0,
                QStringLiteral("%1 \"%2\" alanı boş.").arg(fields.owner, fields.taxOffice));

        // Builds the path of one PostalAddress child under this party's root.
        const auto address = [&fields](const char *element) {
            return fields.element + QStringLiteral("/cac:PostalAddress/") + QLatin1String(element);
        };
        // City and district are tested separately, so both can be reported for one party.
        if (party.city.trimmed().isEmpty())
            add(fields.ruleStem + QStringLiteral("Address"), address("cbc:CityName"), fields.city,
                0,
                QStringLiteral("%1 \"%2\" alanı boş: e-belge adreste ili ister.")
                    .arg(fields.owner, fields.city));
        if (party.district.trimmed().isEmpty())
            add(fields.ruleStem + QStringLiteral("Address"), address("cbc:CitySubdivisionName"),
                fields.district, 0,
                QStringLiteral("%1 \"%2\" alanı boş: e-belge adreste ilçeyi ister.")
                    .arg(fields.owner, fields.district));
    }

    // The amount in kuruş, or a problem naming the field when it has digits below the kuruş
    // or is below zero (unless `mayBeNegative`).
    std::optional<qint64> money(const data::Decimal &amount, const QString &rule,
                                const QString &element, const QString &field, int line,
                                bool mayBeNegative = false)
    {
        // Line numbers start at 1, so 0 marks a header amount and reads "Faturanın".
        const auto where = [line] {
            return line > 0 ? QStringLiteral("%1. satırın").arg(line) : QStringLiteral("Faturanın");
        };
        // The kuruş helper gives nothing for a value with digits below the kuruş. That case is
        // reported here, and nullopt tells the caller to leave this amount out of any arithmetic.
        const std::optional<qint64> kurus = amounts::kurus(amount);
        if (!kurus) {
            add(rule, element, field, line,
                QStringLiteral("%1 \"%2\" tutarı (%3) kuruştan küçük basamak içeriyor.")
                    .arg(where(), field, shown(amount)));
            return std::nullopt;
        }
        // Zero passes. A negative value passes only with mayBeNegative, which checkTotals sets for
        // the rounding amount alone.
        if (*kurus < 0 && !mayBeNegative) {
            add(rule, element, field, line,
                QStringLiteral("%1 \"%2\" tutarı (%3) eksi: e-belge eksi tutar taşıyamaz.")
                    .arg(where(), field, shown(*kurus)));
            return std::nullopt;
        }
        return kurus;
    }

    void checkLines(const EInvoice &invoice)
    {
        // With no lines, this is the only line problem, and the loop's checks do not run.
        if (invoice.lines.isEmpty()) {
            add(QStringLiteral("Lines"), lineElement, QString(), 0,
                QStringLiteral("Faturada satır yok: e-belgenin en az bir satırı olmalı."));
            return;
        }
        bool zeroVatSeen = false;
        // `number` is the 1-based line number used in messages and problems.
        for (qsizetype i = 0; i < invoice.lines.size(); ++i) {
            const InvoiceLine &line = invoice.lines[i];
            const int number = int(i) + 1;
            const auto where = [number] { return QStringLiteral("%1. satırın").arg(number); };
            if (line.name.trimmed().isEmpty())
                add(QStringLiteral("LineName"), QStringLiteral("cac:InvoiceLine/cac:Item/cbc:Name"),
                    QStringLiteral("Ürün/Hizmet Adı"), number,
                    QStringLiteral("%1 \"Ürün/Hizmet Adı\" alanı boş.").arg(where()));
            // Zero and negative quantities are both reported. Further on, a price of zero is
            // allowed and only a negative price is reported.
            if (line.quantity.units() <= 0)
                add(QStringLiteral("LineQuantity"),
                    QStringLiteral("cac:InvoiceLine/cbc:InvoicedQuantity"),
                    QStringLiteral("Miktar"), number,
                    QStringLiteral("%1 \"Miktar\" alanı (%2) sıfırdan büyük olmalı.")
                        .arg(where(), shown(line.quantity)));
            checkUnit(line, number);
            if (line.unitPrice.units() < 0)
                add(QStringLiteral("LinePrice"),
                    QStringLiteral("cac:InvoiceLine/cac:Price/cbc:PriceAmount"),
                    QStringLiteral("Birim Fiyat"), number,
                    QStringLiteral("%1 \"Birim Fiyat\" alanı (%2) eksi olamaz.")
                        .arg(where(), shown(line.unitPrice)));
            if (line.vatRate < 0)
                add(QStringLiteral("LineVatRate"),
                    QStringLiteral("cac:InvoiceLine/cac:TaxTotal/cac:TaxSubtotal/cbc:Percent"),
                    QStringLiteral("Kdv %"), number,
                    QStringLiteral("%1 \"Kdv %\" alanı (%2) eksi olamaz.")
                        .arg(where())
                        .arg(line.vatRate));
            // The exemption is checked at the first 0 % line only, so an invoice reports at most
            // one exemption problem, numbered with that line.
            if (line.vatRate == 0 && !zeroVatSeen) {
                zeroVatSeen = true;
                checkZeroVatExemption(invoice, number);
            }
            if (line.discountRate.units() < 0)
                add(QStringLiteral("LineDiscount"),
                    QStringLiteral(
                        "cac:InvoiceLine/cac:AllowanceCharge/cbc:MultiplierFactorNumeric"),
                    QStringLiteral("İsk. %"), number,
                    QStringLiteral("%1 \"İsk. %\" alanı (%2) eksi olamaz.")
                        .arg(where(), shown(line.discountRate)));
            // Amount checks run for every line, whatever else was found on it.
            checkLineAmounts(line, number);
        }
    }

    void checkUnit(const InvoiceLine &line, int number)
    {
        const QString element = QStringLiteral("cac:InvoiceLine/cbc:InvoicedQuantity/@unitCode");
        // Only one unit problem per line. A blank unit is reported first. Otherwise a code given
        // explicitly must be one the rules accept, and that unit name is never looked up. Without
        // such a code, m_units must map the name to a code.
        if (line.unit.trimmed().isEmpty())
            add(QStringLiteral("LineUnit"), element, QStringLiteral("Birim"), number,
                QStringLiteral("%1. satırın \"Birim\" alanı boş: e-belge her satırın birimini "
                               "ister.")
                    .arg(number));
        else if (!line.unitCode.isEmpty() && !UnitCodes::isAcceptedCode(line.unitCode))
            add(QStringLiteral("LineUnit"), element, QStringLiteral("Birim"), number,
                QStringLiteral("%1. satırın \"Birim\" alanındaki \"%2\" için Birim Kodları'nda "
                               "verilen \"%3\" kodu e-belge kurallarınca kabul edilmiyor.")
                    .arg(number)
                    .arg(line.unit.trimmed(), line.unitCode));
        else if (line.unitCode.isEmpty() && m_units.codeFor(line.unit).isEmpty())
            add(QStringLiteral("LineUnit"), element, QStringLiteral("Birim"), number,
                QStringLiteral("%1. satırın \"Birim\" alanındaki \"%2\" e-belge birim "
                               "tablosunda yok: birimi düzeltin ya da Genel Ayarlar'daki \"Birim "
                               "Kodları\" sayfasında bu birimin UN/ECE kodunu verin.")
                    .arg(number)
                    .arg(line.unit.trimmed()));
    }

    void checkZeroVatExemption(const EInvoice &invoice, int number)
    {
        const QString element = QStringLiteral(
            "cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cbc:TaxExemptionReasonCode");
        const QString field = QStringLiteral("İstisna Kodu");
        const VatExemption &exemption = invoice.zeroVatExemption;
        const ExemptionCodes::Code *code = ExemptionCodes::shipped().find(exemption.code);
        // The code and the reason are both required. The code must then be in the shipped table,
        // whose lookup trims it. A full exemption may not be combined with withholding, so a
        // withholding invoice must use a SATIS row such as 351.
        if (exemption.code.trimmed().isEmpty() || exemption.reason.trimmed().isEmpty())
            add(QStringLiteral("ZeroVatExemption"), element, field, number,
                QStringLiteral("%1. satırın \"Kdv %\" alanı 0 ama faturada \"İstisna Kodu\" "
                               "seçilmemiş: e-belge için KDV'nin neden alınmadığını söyleyen GİB "
                               "istisna kodunu seçin (istisna değilse 351).")
                    .arg(number));
        else if (!code)
            add(QStringLiteral("ZeroVatExemption"), element, field, number,
                QStringLiteral("%1. satırın \"Kdv %\" alanı 0 ama \"İstisna Kodu\" %2 bu "
                               "faturada kullanılabilecek GİB istisna kodlarından değil.")
                    .arg(QString::number(number), exemption.code.trimmed()));
        else if (code->fullExemption && invoice.withholding.applies())
            add(QStringLiteral("ZeroVatExemption"), element, field, number,
                QStringLiteral("\"İstisna Kodu\" %1 tam istisna: istisna faturasında KDV "
                               "tevkifatı olamaz. Tevkifatlı faturada 0 % KDV'li satır için "
                               "351 seçin.")
                    .arg(exemption.code.trimmed()));
    }

    void checkLineAmounts(const InvoiceLine &line, int number)
    {
        const QString rule = QStringLiteral("LineAmounts");
        // Each amount is checked on its own so that every bad one is reported. The VAT amount is
        // only checked and is not part of the identity below.
        const auto amount = money(line.amount, rule, lineElement, QStringLiteral("Tutar"), number);
        const auto discount =
            money(line.discount, rule, QStringLiteral("cac:InvoiceLine/cac:AllowanceCharge"),
                  QStringLiteral("İskonto Tutarı"), number);
        const auto share = money(line.subDiscountShare, rule,
                                 QStringLiteral("cac:InvoiceLine/cac:AllowanceCharge"),
                                 QStringLiteral("Alt İskonto Payı"), number);
        const auto base =
            money(line.vatBase, rule, QStringLiteral("cac:InvoiceLine/cbc:LineExtensionAmount"),
                  QStringLiteral("Matrah"), number);
        money(line.vat, rule, QStringLiteral("cac:InvoiceLine/cac:TaxTotal/cbc:TaxAmount"),
              QStringLiteral("Kdv Tutarı"), number);
        // In kuruş, Tutar − İskonto − Alt İskonto payı must equal Matrah, tested only when all
        // four converted. For example, 100,00 − 10,00 − 5,00 = 85,00, so a Matrah of 85,01 is
        // reported.
        if (amount && discount && share && base && *amount - *discount - *share != *base)
            add(rule, QStringLiteral("cac:InvoiceLine/cbc:LineExtensionAmount"),
                QStringLiteral("Matrah"), number,
                QStringLiteral("%1. satırın tutarları tutmuyor: Tutar %2 - İskonto %3 - Alt "
                               "İskonto payı %4 = %5, \"Matrah\" ise %6.")
                    .arg(number)
                    .arg(shown(*amount), shown(*discount), shown(*share),
                         shown(*amount - *discount - *share), shown(*base)));
    }

    void checkWithholding(const EInvoice &invoice)
    {
        const Withholding &withholding = invoice.withholding;
        const QString element =
            QStringLiteral("cac:WithholdingTaxTotal/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/"
                           "cbc:TaxTypeCode");
        // Without a withholding, only a negative part of the ratio is reported. A ratio such as
        // 5/0 or 0/10 means no withholding and passes silently.
        if (!withholding.applies()) {
            if (withholding.numerator < 0 || withholding.denominator < 0)
                add(QStringLiteral("WithholdingRatio"), element, QStringLiteral("Tevkifat Oranı"),
                    0,
                    QStringLiteral("\"Tevkifat Oranı\" (%1/%2) eksi olamaz.")
                        .arg(withholding.numerator)
                        .arg(withholding.denominator));
            return;
        }
        const QString ratio =
            QStringLiteral("%1/%2").arg(withholding.numerator).arg(withholding.denominator);
        // With a withholding, the code must be given, must be in the shipped table, and must
        // accept the ratio, in that order. The last message states the code's own ratio as tenths.
        const WithholdingCodes::Code *code = WithholdingCodes::shipped().find(withholding.code);
        if (withholding.code.trimmed().isEmpty())
            add(QStringLiteral("WithholdingCode"), element, QStringLiteral("Tevkifat Kodu"), 0,
                QStringLiteral("Faturada %1 KDV tevkifatı var ama \"Tevkifat Kodu\" "
                               "seçilmemiş: e-belge için işin GİB tevkifat kodunu seçin.")
                    .arg(ratio));
        else if (!code)
            add(QStringLiteral("WithholdingCode"), element, QStringLiteral("Tevkifat Kodu"), 0,
                QStringLiteral("\"Tevkifat Kodu\" (%1) GİB tevkifat kodları arasında yok.")
                    .arg(withholding.code.trimmed()));
        else if (!code->accepts(withholding.numerator, withholding.denominator))
            add(QStringLiteral("WithholdingRatio"),
                QStringLiteral("cac:WithholdingTaxTotal/cac:TaxSubtotal/cbc:Percent"),
                QStringLiteral("Tevkifat Oranı"), 0,
                QStringLiteral("\"Tevkifat Oranı\" (%1) %2 kodlu tevkifatın oranı değil: "
                               "%3/10 olmalı.")
                    .arg(ratio, code->code)
                    .arg(code->tenths));
    }

    void checkLevy(const EInvoice &invoice)
    {
        const QString element = QStringLiteral(
            "cac:TaxTotal/cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:TaxTypeCode");
        // The levy must be whole, non-negative kuruş. A zero levy needs no tax type, so the checks
        // stop there.
        const std::optional<qint64> levy = money(invoice.levy.amount, QStringLiteral("Levy"),
                                                 element, QStringLiteral("Alan Vergisi"), 0);
        if (!levy || *levy == 0)
            return;
        if (invoice.levy.taxTypeCode.trimmed().isEmpty())
            add(QStringLiteral("Levy"), element, QStringLiteral("Alan Vergisi"), 0,
                QStringLiteral("Faturada %1 TL \"Alan Vergisi\" var ama e-belgede hangi vergi "
                               "olarak yazılacağı seçilmemiş: GİB vergi türü kodunu seçin.")
                    .arg(shown(*levy)));
        else if (!LevyTypes::shipped().find(invoice.levy.taxTypeCode))
            add(QStringLiteral("Levy"), element, QStringLiteral("Alan Vergisi"), 0,
                QStringLiteral("\"Alan Vergisi\" için seçilen vergi türü %1 faturaya ek vergi "
                               "olarak yazılabilecek türlerden değil.")
                    .arg(invoice.levy.taxTypeCode.trimmed()));
    }

    // Runs only when every amount is whole kuruş, so the figures are exact.
    void checkTotals(const EInvoice &invoice)
    {
        // Every stated total is converted first, so each bad one is reported. If any fails, the
        // sums are skipped.
        const InvoiceTotals &totals = invoice.totals;
        const QString rule = QStringLiteral("Totals");
        const auto lineTotal =
            money(totals.lineTotal, rule,
                  QStringLiteral("cac:LegalMonetaryTotal/cbc:LineExtensionAmount"),
                  QStringLiteral("Toplam"), 0);
        const auto discountTotal =
            money(totals.discountTotal, rule,
                  QStringLiteral("cac:LegalMonetaryTotal/cbc:AllowanceTotalAmount"),
                  QStringLiteral("İskonto Toplam"), 0);
        const auto subDiscount =
            money(totals.subDiscount, rule, lineElement, QStringLiteral("Alt İskonto"), 0);
        const auto vatBase = money(totals.vatBase, rule,
                                   QStringLiteral("cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount"),
                                   QStringLiteral("Matrah"), 0);
        const auto vatTotal =
            money(totals.vatTotal, rule, QStringLiteral("cac:TaxTotal/cbc:TaxAmount"),
                  QStringLiteral("Kdv Toplam"), 0);
        const auto rounding =
            money(totals.rounding, rule,
                  QStringLiteral("cac:LegalMonetaryTotal/cbc:PayableRoundingAmount"),
                  QStringLiteral("Yuvarla"), 0, true);
        const auto grandTotal = money(totals.grandTotal, rule,
                                      QStringLiteral("cac:LegalMonetaryTotal/cbc:PayableAmount"),
                                      QStringLiteral("Genel Toplam"), 0);
        // The withheld amount has its own rule, WithholdingAmount, although it is part of this
        // pass.
        const auto withheld = money(invoice.withholding.amount, QStringLiteral("WithholdingAmount"),
                                    QStringLiteral("cac:WithholdingTaxTotal/cbc:TaxAmount"),
                                    QStringLiteral("Tevkifat"), 0);
        if (!lineTotal || !discountTotal || !subDiscount || !vatBase || !vatTotal || !rounding ||
            !grandTotal || !withheld)
            return;

        // The per-line sums use the kuruş figures from DocumentFigures, as does the levy in the
        // grand-total formula below. İskonto Toplam covers line discounts and sub-discount shares
        // together: discounts of 10,00 and 5,00 plus shares of 3,00 sum to 18,00.
        const DocumentFigures figures = DocumentFigures::of(invoice);
        qint64 lineAmounts = 0;
        qint64 lineDiscounts = 0;
        qint64 lineShares = 0;
        qint64 lineBases = 0;
        qint64 lineVat = 0;
        for (const DocumentFigures::Line &line : figures.lines) {
            lineAmounts += line.amount;
            lineDiscounts += line.discount + line.subDiscountShare;
            lineShares += line.subDiscountShare;
            lineBases += line.vatBase;
            lineVat += line.vat;
        }
        // Reports one problem for each pair that differs, showing the computed value first and the
        // stated one second.
        const auto mismatch = [&](const QString &element, const QString &field, const QString &what,
                                  qint64 expected, qint64 stated) {
            if (expected != stated)
                add(rule, element, field, 0,
                    QStringLiteral("Fatura toplamları tutmuyor: %1 %2, \"%3\" ise %4.")
                        .arg(what, shown(expected), field, shown(stated)));
        };
        mismatch(QStringLiteral("cac:LegalMonetaryTotal/cbc:LineExtensionAmount"),
                 QStringLiteral("Toplam"), QStringLiteral("satırların tutarları toplamı"),
                 lineAmounts, *lineTotal);
        mismatch(QStringLiteral("cac:LegalMonetaryTotal/cbc:AllowanceTotalAmount"),
                 QStringLiteral("İskonto Toplam"), QStringLiteral("satırların iskontoları toplamı"),
                 lineDiscounts, *discountTotal);
        mismatch(
            QStringLiteral("cac:InvoiceLine/cac:AllowanceCharge"), QStringLiteral("Alt İskonto"),
            QStringLiteral("satırların alt iskonto payları toplamı"), lineShares, *subDiscount);
        mismatch(QStringLiteral("cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount"),
                 QStringLiteral("Matrah"), QStringLiteral("satırların matrahları toplamı"),
                 lineBases, *vatBase);
        // Matrah is tested twice, against the lines and against the header, so both problems can
        // appear. For example, Toplam 200,00 with İskonto Toplam 20,00 needs a Matrah of 180,00.
        mismatch(QStringLiteral("cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount"),
                 QStringLiteral("Matrah"), QStringLiteral("Toplam eksi İskonto Toplam"),
                 *lineTotal - *discountTotal, *vatBase);
        mismatch(QStringLiteral("cac:TaxTotal/cbc:TaxAmount"), QStringLiteral("Kdv Toplam"),
                 QStringLiteral("satırların KDV'leri toplamı"), lineVat, *vatTotal);
        // The per-rate subtotals are compared here, after the line sums.
        checkVatSubtotals(invoice);

        // With no withholding, the expected amount stays 0, so a non-zero Tevkifat without a ratio
        // is reported. With a ratio, it is the share of the stated KDV Toplam, e.g. 5/10 of
        // 1000,00 is 500,00.
        qint64 expectedWithheld = 0;
        if (invoice.withholding.applies())
            expectedWithheld = amounts::share(*vatTotal, invoice.withholding.numerator,
                                              invoice.withholding.denominator);
        mismatch(QStringLiteral("cac:WithholdingTaxTotal/cbc:TaxAmount"),
                 QStringLiteral("Tevkifat"),
                 invoice.withholding.applies() ? QStringLiteral("KDV toplamının %1/%2'i")
                                                     .arg(invoice.withholding.numerator)
                                                     .arg(invoice.withholding.denominator)
                                               : QStringLiteral("tevkifat oranı olmadan tevkifat"),
                 expectedWithheld, *withheld);
        // Genel Toplam = Matrah + KDV + levy − Tevkifat + Yuvarla. For example, 1000,00 + 200,00 +
        // 0 − 100,00 + 0,01 = 1100,01.
        mismatch(QStringLiteral("cac:LegalMonetaryTotal/cbc:PayableAmount"),
                 QStringLiteral("Genel Toplam"),
                 QStringLiteral("matrah, KDV, alan vergisi ve yuvarlama toplamından tevkifat "
                                "düşülünce"),
                 *vatBase + *vatTotal + figures.levy - *withheld + *rounding, *grandTotal);
    }

    void checkVatSubtotals(const EInvoice &invoice)
    {
        // With no stated subtotals there is nothing to compare.
        if (invoice.vatSubtotals.isEmpty())
            return;
        // Maps each stated rate to its base and VAT in kuruş; the map also reveals a repeated
        // rate.
        std::map<int, QPair<qint64, qint64>> stated;
        for (const VatSubtotal &subtotal : invoice.vatSubtotals) {
            const auto base = amounts::kurus(subtotal.base);
            const auto vat = amounts::kurus(subtotal.vat);
            // An amount that does not convert, or a second row for the same rate, gives one
            // problem and ends the comparison.
            if (!base || !vat || stated.count(subtotal.rate)) {
                add(QStringLiteral("VatSubtotals"), QStringLiteral("cac:TaxTotal/cac:TaxSubtotal"),
                    QStringLiteral("Kdv Toplam"), 0,
                    QStringLiteral("\"Kdv Toplam\": %%1 KDV'nin matrah ve tutarı bozuk ya da iki "
                                   "kez verilmiş.")
                        .arg(subtotal.rate));
                return;
            }
            stated[subtotal.rate] = {*base, *vat};
        }
        const QList<DocumentFigures::Rate> fromLines = DocumentFigures::ratesOfLines(invoice);
        // The subtotals match when the number of rates agrees and every rate from the lines is
        // found with the same base and VAT.
        bool same = qsizetype(stated.size()) == fromLines.size();
        for (const DocumentFigures::Rate &rate : fromLines) {
            const auto found = stated.find(rate.rate);
            same = same && found != stated.end() && found->second.first == rate.base &&
                   found->second.second == rate.vat;
        }
        if (!same)
            add(QStringLiteral("VatSubtotals"), QStringLiteral("cac:TaxTotal/cac:TaxSubtotal"),
                QStringLiteral("Kdv Toplam"), 0,
                QStringLiteral("\"Kdv Toplam\": KDV oranlarına göre toplamlar satırların matrah "
                               "ve KDV toplamlarıyla tutmuyor."));
    }

    // Borrowed from the caller, so the UnitCodes must outlive this Checker.
    const UnitCodes &m_units;
    // A fixed date from the caller, so the future-date test never reads the clock.
    QDate m_today;
    ValidationProblems m_problems;
};

} // namespace

// Stores a reference to `units`, so they must outlive this InvoiceCheck, and keeps `today` by
// value.
InvoiceCheck::InvoiceCheck(const UnitCodes &units, const QDate &today)
    : m_units(units), m_today(today)
{}

// Each call builds a new Checker, so problems never carry over between invoices and InvoiceCheck
// keeps no per-invoice state.
ValidationProblems InvoiceCheck::check(const EInvoice &invoice) const
{
    return Checker(m_units, m_today).run(invoice);
}

} // namespace kovra::edocument
