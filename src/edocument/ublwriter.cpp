/*
 * Writes an EInvoice as a UBL-TR Invoice document into a byte array with QXmlStreamWriter.
 * UblWriter::write builds one DocumentWriter per document. Its constructor works out every figure
 * once through DocumentFigures, with amounts as integer kuruş. write() then emits the elements in
 * the fixed order the UBL schema's sequences require, taking text such as names, dates and codes
 * from the invoice and every amount from the figures. Tax names come from the shipped levy and
 * withholding tables, and unit codes come from UnitCodes when a line carries none.
 */
#include "edocument/ublwriter.h"

#include "edocument/amounts.h"
#include "edocument/documentfigures.h"
#include "edocument/levytypes.h"
#include "edocument/lirainwords.h"
#include "edocument/partyidentity.h"
#include "edocument/withholdingcodes.h"

#include <QXmlStreamWriter>

namespace kovra::edocument {

namespace {

// The UBL 2.1 document, aggregate, basic and extension namespaces, plus XML Schema instance. The
// root binds them to the default namespace and to cac, cbc, ext and xsi.
const QString invoiceNamespace =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
const QString aggregateNamespace =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
const QString basicNamespace =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
const QString extensionNamespace =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2");
const QString instanceNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

const QString country = QStringLiteral("Türkiye");
const QString vatName = QStringLiteral("KDV");
const QString vatCode = QStringLiteral("0015");
// The order taxes are reckoned in: VAT, then the levy on top of it. The administration's display
// shows only the subtotals that carry one.
const QString vatSequence = QStringLiteral("1");
const QString levySequence = QStringLiteral("2");

// Writes one document. Element names are written with their prefixes, declared once on the
// root, which keeps the writer from looking namespaces up for every element.
class DocumentWriter
{
public:
    // The writer holds references to the invoice and units, which must outlive it. The figures are
    // copied in once, so every element reads the same numbers.
    DocumentWriter(QByteArray *out, const EInvoice &invoice, const UnitCodes &units)
        : m_xml(out), m_invoice(invoice), m_units(units), m_figures(DocumentFigures::of(invoice)),
          m_currency(invoice.currency)
    {
        // A negative indent makes QXmlStreamWriter indent each level with one tab.
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(-1);
    }

    // The calls follow the order of the Invoice schema's element sequence. Moving one of them
    // makes the document fail validation even when its content is right.
    void write()
    {
        m_xml.writeStartDocument();
        // The root goes unprefixed into the default namespace declared right after it. All other
        // elements use the prefixes declared here.
        m_xml.writeStartElement(QStringLiteral("Invoice"));
        m_xml.writeDefaultNamespace(invoiceNamespace);
        m_xml.writeNamespace(aggregateNamespace, QStringLiteral("cac"));
        m_xml.writeNamespace(basicNamespace, QStringLiteral("cbc"));
        m_xml.writeNamespace(extensionNamespace, QStringLiteral("ext"));
        m_xml.writeNamespace(instanceNamespace, QStringLiteral("xsi"));
        m_xml.writeAttribute(QStringLiteral("xsi:schemaLocation"),
                             invoiceNamespace + QStringLiteral(" UBL-Invoice-2.1.xsd"));

        // UBLExtensions has to be the root's first child, so the placeholder is written before any
        // cbc element.
        writeSignaturePlaceholder();
        text(QStringLiteral("cbc:UBLVersionID"), QStringLiteral("2.1"));
        text(QStringLiteral("cbc:CustomizationID"), QStringLiteral("TR1.2"));
        text(QStringLiteral("cbc:ProfileID"), profileId(m_invoice.profile));
        text(QStringLiteral("cbc:ID"), m_invoice.number);
        text(QStringLiteral("cbc:CopyIndicator"), QStringLiteral("false"));
        text(QStringLiteral("cbc:UUID"), m_invoice.uuid);
        // An invalid issue date gives empty text, and the element is still written. IssueTime, by
        // contrast, is left out when the time is invalid.
        text(QStringLiteral("cbc:IssueDate"), date(m_invoice.issueDate));
        if (m_invoice.issueTime.isValid())
            text(QStringLiteral("cbc:IssueTime"),
                 m_invoice.issueTime.toString(QStringLiteral("HH:mm:ss")));
        text(QStringLiteral("cbc:InvoiceTypeCode"), invoiceTypeCode(m_invoice));
        writeNotes();
        text(QStringLiteral("cbc:DocumentCurrencyCode"), m_currency);
        // Counts every invoice line, matching the InvoiceLine elements the loop below writes.
        text(QStringLiteral("cbc:LineCountNumeric"), QString::number(m_invoice.lines.size()));
        // A despatch reference needs both a number and a valid date. With a number but no date,
        // writeNotes() carries the number in a note instead.
        if (!m_invoice.despatchNumber.trimmed().isEmpty() && m_invoice.despatchDate.isValid()) {
            start(QStringLiteral("cac:DespatchDocumentReference"));
            text(QStringLiteral("cbc:ID"), m_invoice.despatchNumber.trimmed());
            text(QStringLiteral("cbc:IssueDate"), date(m_invoice.despatchDate));
            end();
        }
        writeSignatory();
        start(QStringLiteral("cac:AccountingSupplierParty"));
        writeParty(m_invoice.seller, true);
        end();
        start(QStringLiteral("cac:AccountingCustomerParty"));
        writeParty(m_invoice.buyer, false);
        end();
        if (m_invoice.dueDate.isValid()) {
            start(QStringLiteral("cac:PaymentTerms"));
            text(QStringLiteral("cbc:PaymentDueDate"), date(m_invoice.dueDate));
            end();
        }
        writeTaxTotal();
        // The document-level withholding takes the whole VAT as its base. Lines repeat it with
        // their own VAT in writeLine().
        if (m_invoice.withholding.applies())
            writeWithholding(m_figures.withheld, m_figures.vatTotal);
        writeMonetaryTotal();
        for (qsizetype i = 0; i < m_invoice.lines.size(); ++i)
            writeLine(int(i));
        end();
        m_xml.writeEndDocument();
    }

private:
    void start(const QString &name) { m_xml.writeStartElement(name); }
    void end() { m_xml.writeEndElement(); }

    void text(const QString &name, const QString &value) { m_xml.writeTextElement(name, value); }

    // Writes a kuruş figure, formatted by amounts::kurusText, with the document currency as
    // currencyID.
    void amount(const QString &name, qint64 kurus)
    {
        start(name);
        m_xml.writeAttribute(QStringLiteral("currencyID"), m_currency);
        m_xml.writeCharacters(amounts::kurusText(kurus));
        end();
    }

    // For values that keep their own decimals, which here is only the unit price.
    void decimalAmount(const QString &name, const data::Decimal &value)
    {
        start(name);
        m_xml.writeAttribute(QStringLiteral("currencyID"), m_currency);
        m_xml.writeCharacters(amounts::decimalText(value));
        end();
    }

    static QString date(const QDate &value) { return value.toString(Qt::ISODate); }

    // Where the provider's signature goes; the samples hold an empty element of their own.
    void writeSignaturePlaceholder()
    {
        start(QStringLiteral("ext:UBLExtensions"));
        start(QStringLiteral("ext:UBLExtension"));
        start(QStringLiteral("ext:ExtensionContent"));
        // Written without a prefix, so this element falls into the default invoice namespace
        // declared on the root.
        m_xml.writeEmptyElement(QStringLiteral("auto-generated_for_wildcard"));
        end();
        end();
        end();
    }

    void writeNotes()
    {
        // Blank notes are skipped. The payable amount in words is always written, and always as
        // the last note.
        for (const QString &note : m_invoice.notes)
            if (!note.trimmed().isEmpty())
                text(QStringLiteral("cbc:Note"), note);
        if (!m_invoice.despatchNumber.trimmed().isEmpty() && !m_invoice.despatchDate.isValid())
            text(QStringLiteral("cbc:Note"),
                 QStringLiteral("İrsaliye No: ") + m_invoice.despatchNumber.trimmed());
        text(QStringLiteral("cbc:Note"), LiraInWords::text(m_figures.payable));
    }

    void identification(const Party &party)
    {
        // The scheme is chosen from the digits of the tax number, and those same digits are
        // written as the ID.
        const QString number = PartyIdentity::digits(party.taxNumber);
        start(QStringLiteral("cac:PartyIdentification"));
        start(QStringLiteral("cbc:ID"));
        m_xml.writeAttribute(QStringLiteral("schemeID"),
                             PartyIdentity::schemeId(PartyIdentity::schemeOf(number)));
        m_xml.writeCharacters(number);
        end();
        end();
    }

    void writeAddress(const Party &party)
    {
        start(QStringLiteral("cac:PostalAddress"));
        // Each address line is collapsed with simplified() before joining. The trim keeps an empty
        // second line from leaving a trailing space, and StreetName is left out when both lines
        // are empty.
        const QString street =
            QStringList({party.addressLine1.simplified(), party.addressLine2.simplified()})
                .join(QLatin1Char(' '))
                .trimmed();
        if (!street.isEmpty())
            text(QStringLiteral("cbc:StreetName"), street);
        // District and city are always written, even when empty, unlike street and postal code.
        text(QStringLiteral("cbc:CitySubdivisionName"), party.district.trimmed());
        text(QStringLiteral("cbc:CityName"), party.city.trimmed());
        if (!party.postalCode.trimmed().isEmpty())
            text(QStringLiteral("cbc:PostalZone"), party.postalCode.trimmed());
        start(QStringLiteral("cac:Country"));
        text(QStringLiteral("cbc:Name"), country);
        end();
        end();
    }

    // The signatory the provider's signature stands for: the seller.
    void writeSignatory()
    {
        const Party &seller = m_invoice.seller;
        start(QStringLiteral("cac:Signature"));
        start(QStringLiteral("cbc:ID"));
        // The Signature ID always uses the scheme "VKN_TCKN", whatever the tax number's own scheme
        // is.
        m_xml.writeAttribute(QStringLiteral("schemeID"), QStringLiteral("VKN_TCKN"));
        m_xml.writeCharacters(PartyIdentity::digits(seller.taxNumber));
        end();
        start(QStringLiteral("cac:SignatoryParty"));
        identification(seller);
        writeAddress(seller);
        end();
        start(QStringLiteral("cac:DigitalSignatureAttachment"));
        start(QStringLiteral("cac:ExternalReference"));
        // Points to the signature by invoice number: number "ABC1" gives "#Signature_ABC1".
        text(QStringLiteral("cbc:URI"), QStringLiteral("#Signature_") + m_invoice.number);
        end();
        end();
        end();
    }

    void writeParty(const Party &party, bool seller)
    {
        start(QStringLiteral("cac:Party"));
        // The website is written only for the seller, never for the buyer.
        if (seller && !party.website.trimmed().isEmpty())
            text(QStringLiteral("cbc:WebsiteURI"), party.website.trimmed());
        identification(party);
        start(QStringLiteral("cac:PartyName"));
        text(QStringLiteral("cbc:Name"), party.title.simplified());
        end();
        writeAddress(party);
        // PartyTaxScheme is written only when the tax office is known.
        if (!party.taxOffice.trimmed().isEmpty()) {
            start(QStringLiteral("cac:PartyTaxScheme"));
            start(QStringLiteral("cac:TaxScheme"));
            text(QStringLiteral("cbc:Name"), party.taxOffice.trimmed());
            end();
            end();
        }
        // Contact is written only when at least one of phone, fax or email is present, and then
        // only with the non-empty ones.
        if (!party.phone.trimmed().isEmpty() || !party.fax.trimmed().isEmpty() ||
            !party.email.trimmed().isEmpty()) {
            start(QStringLiteral("cac:Contact"));
            if (!party.phone.trimmed().isEmpty())
                text(QStringLiteral("cbc:Telephone"), party.phone.trimmed());
            if (!party.fax.trimmed().isEmpty())
                text(QStringLiteral("cbc:Telefax"), party.fax.trimmed());
            if (!party.email.trimmed().isEmpty())
                text(QStringLiteral("cbc:ElectronicMail"), party.email.trimmed());
            end();
        }
        // For an ID number of the Tckn scheme a Person element is written. The stored first and
        // family names are used when either is set; otherwise the title is split into a name.
        if (PartyIdentity::schemeOf(party.taxNumber) == PartyIdentity::Scheme::Tckn) {
            PartyIdentity::PersonName name{party.firstName.simplified(),
                                           party.familyName.simplified()};
            if (name.first.isEmpty() && name.family.isEmpty())
                name = PartyIdentity::splitName(party.title);
            start(QStringLiteral("cac:Person"));
            text(QStringLiteral("cbc:FirstName"), name.first);
            text(QStringLiteral("cbc:FamilyName"), name.family);
            end();
        }
        end();
    }

    // Serves both the document's TaxTotal, once per rate, and each line's single subtotal.
    void vatSubtotal(qint64 base, qint64 vat, int rate)
    {
        start(QStringLiteral("cac:TaxSubtotal"));
        amount(QStringLiteral("cbc:TaxableAmount"), base);
        amount(QStringLiteral("cbc:TaxAmount"), vat);
        text(QStringLiteral("cbc:CalculationSequenceNumeric"), vatSequence);
        text(QStringLiteral("cbc:Percent"), QString::number(rate));
        start(QStringLiteral("cac:TaxCategory"));
        // At rate 0 the exemption code and reason are always written, even when empty.
        if (rate == 0) {
            text(QStringLiteral("cbc:TaxExemptionReasonCode"),
                 m_invoice.zeroVatExemption.code.trimmed());
            text(QStringLiteral("cbc:TaxExemptionReason"),
                 m_invoice.zeroVatExemption.reason.trimmed());
        }
        start(QStringLiteral("cac:TaxScheme"));
        text(QStringLiteral("cbc:Name"), vatName);
        text(QStringLiteral("cbc:TaxTypeCode"), vatCode);
        end();
        end();
        end();
    }

    void writeTaxTotal()
    {
        start(QStringLiteral("cac:TaxTotal"));
        // One VAT subtotal per rate from the figures, then a levy subtotal only when the levy is
        // non-zero.
        amount(QStringLiteral("cbc:TaxAmount"), m_figures.taxTotal);
        for (const DocumentFigures::Rate &rate : m_figures.rates)
            vatSubtotal(rate.base, rate.vat, rate.rate);
        if (m_figures.levy != 0) {
            // The levy subtotal has no TaxableAmount or Percent. Its name is written only when the
            // code is in the shipped table, but the code itself is always written.
            const LevyTypes::Type *type = LevyTypes::shipped().find(m_invoice.levy.taxTypeCode);
            start(QStringLiteral("cac:TaxSubtotal"));
            amount(QStringLiteral("cbc:TaxAmount"), m_figures.levy);
            text(QStringLiteral("cbc:CalculationSequenceNumeric"), levySequence);
            start(QStringLiteral("cac:TaxCategory"));
            start(QStringLiteral("cac:TaxScheme"));
            if (type)
                text(QStringLiteral("cbc:Name"), type->name);
            text(QStringLiteral("cbc:TaxTypeCode"), m_invoice.levy.taxTypeCode.trimmed());
            end();
            end();
            end();
        }
        end();
    }

    // Used once for the document, with the whole VAT, and once per line that has VAT. The percent
    // uses integer division: 9/10 gives 90, and 2/3 gives 66.
    void writeWithholding(qint64 withheld, qint64 vat)
    {
        const Withholding &withholding = m_invoice.withholding;
        const WithholdingCodes::Code *code = WithholdingCodes::shipped().find(withholding.code);
        start(QStringLiteral("cac:WithholdingTaxTotal"));
        amount(QStringLiteral("cbc:TaxAmount"), withheld);
        start(QStringLiteral("cac:TaxSubtotal"));
        amount(QStringLiteral("cbc:TaxableAmount"), vat);
        amount(QStringLiteral("cbc:TaxAmount"), withheld);
        text(QStringLiteral("cbc:Percent"),
             QString::number(withholding.numerator * 100 / withholding.denominator));
        start(QStringLiteral("cac:TaxCategory"));
        start(QStringLiteral("cac:TaxScheme"));
        if (code)
            text(QStringLiteral("cbc:Name"), code->name);
        text(QStringLiteral("cbc:TaxTypeCode"), withholding.code.trimmed());
        end();
        end();
        end();
        end();
    }

    // AllowanceTotalAmount is written even when it is zero. The rounding element appears only when
    // rounding is non-zero.
    void writeMonetaryTotal()
    {
        start(QStringLiteral("cac:LegalMonetaryTotal"));
        amount(QStringLiteral("cbc:LineExtensionAmount"), m_figures.lineExtension);
        amount(QStringLiteral("cbc:TaxExclusiveAmount"), m_figures.taxExclusive);
        amount(QStringLiteral("cbc:TaxInclusiveAmount"), m_figures.taxInclusive);
        amount(QStringLiteral("cbc:AllowanceTotalAmount"), m_figures.allowanceTotal);
        if (m_figures.rounding != 0)
            amount(QStringLiteral("cbc:PayableRoundingAmount"), m_figures.rounding);
        amount(QStringLiteral("cbc:PayableAmount"), m_figures.payable);
        end();
    }

    // ChargeIndicator "false" makes this an allowance (a discount) rather than a charge. The
    // factor element is left out when no factor is given.
    void allowance(const QString &reason, const std::optional<data::Decimal> &factor, qint64 value,
                   qint64 base)
    {
        start(QStringLiteral("cac:AllowanceCharge"));
        text(QStringLiteral("cbc:ChargeIndicator"), QStringLiteral("false"));
        text(QStringLiteral("cbc:AllowanceChargeReason"), reason);
        if (factor)
            text(QStringLiteral("cbc:MultiplierFactorNumeric"), amounts::decimalText(*factor));
        amount(QStringLiteral("cbc:Amount"), value);
        amount(QStringLiteral("cbc:BaseAmount"), base);
        end();
    }

    // The unit price without VAT: the typed price, or for a price with VAT the line's amount
    // without VAT over its quantity, to the six digits a price keeps.
    static data::Decimal priceWithoutVat(const InvoiceLine &line)
    {
        if (!line.priceIncludesVat)
            return line.unitPrice;
        // When the quotient has no value, the typed unit price is written as it is.
        return amounts::quotient(line.amount, line.quantity, 6).value_or(line.unitPrice);
    }

    void writeLine(int index)
    {
        const InvoiceLine &line = m_invoice.lines[index];
        // m_figures.lines runs parallel to the invoice's lines, one Line for each index.
        const DocumentFigures::Line &figures = m_figures.lines[index];
        start(QStringLiteral("cac:InvoiceLine"));
        text(QStringLiteral("cbc:ID"), QString::number(index + 1));
        start(QStringLiteral("cbc:InvoicedQuantity"));
        // A unit code set by read() wins. Otherwise the unit text is mapped at write time.
        m_xml.writeAttribute(QStringLiteral("unitCode"),
                             line.unitCode.isEmpty() ? m_units.codeFor(line.unit) : line.unitCode);
        m_xml.writeCharacters(amounts::decimalText(line.quantity));
        end();
        amount(QStringLiteral("cbc:LineExtensionAmount"), figures.vatBase);
        // Raising the scale by two turns a percentage into a factor: rate 15 at scale 0 becomes
        // Decimal(15, 2), that is 0.15. The element is written when either the amount or the rate
        // is non-zero.
        if (figures.discount != 0 || line.discountRate.units() != 0)
            allowance(QStringLiteral("İskonto"),
                      data::Decimal(line.discountRate.units(), line.discountRate.scale() + 2),
                      figures.discount, figures.amount);
        // The sub-discount is taken from the line after its own discount: amount 1000 with
        // discount 150 gives base 850.
        if (figures.subDiscountShare != 0)
            allowance(QStringLiteral("Alt İskonto"), std::nullopt, figures.subDiscountShare,
                      figures.amount - figures.discount);
        start(QStringLiteral("cac:TaxTotal"));
        amount(QStringLiteral("cbc:TaxAmount"), figures.vat);
        vatSubtotal(figures.vatBase, figures.vat, line.vatRate);
        end();
        // A line with no VAT, such as a zero-rate line, carries no withholding even when the
        // invoice has one.
        if (m_invoice.withholding.applies() && figures.vat != 0)
            writeWithholding(figures.withheld, figures.vat);
        start(QStringLiteral("cac:Item"));
        text(QStringLiteral("cbc:Name"), line.name.simplified());
        if (!line.code.trimmed().isEmpty()) {
            start(QStringLiteral("cac:SellersItemIdentification"));
            text(QStringLiteral("cbc:ID"), line.code.trimmed());
            end();
        }
        end();
        start(QStringLiteral("cac:Price"));
        decimalAmount(QStringLiteral("cbc:PriceAmount"), priceWithoutVat(line));
        end();
        end();
    }

    QXmlStreamWriter m_xml;
    const EInvoice &m_invoice;
    const UnitCodes &m_units;
    const DocumentFigures m_figures;
    const QString m_currency;
};

} // namespace

UblWriter::UblWriter(const UnitCodes &units) : m_units(units) {}

QByteArray UblWriter::write(const EInvoice &invoice) const
{
    QByteArray document;
    // This is only a size hint and the array grows past it as needed: 10 lines reserve 4096 +
    // 30720 = 34816 bytes.
    document.reserve(4096 + 3072 * invoice.lines.size());
    // The temporary writer fills `document` and is destroyed before the return, so nothing refers
    // to the array afterwards.
    DocumentWriter(&document, invoice, m_units).write();
    return document;
}

} // namespace kovra::edocument
