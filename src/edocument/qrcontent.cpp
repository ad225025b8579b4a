/*
 * Builds the QR code's JSON text for an invoice: amounts come from DocumentFigures, identities
 * from PartyIdentity, and each key and value is written as a quoted JSON string, in the fixed
 * order of the add calls.
 */
#include "edocument/qrcontent.h"

#include "edocument/amounts.h"
#include "edocument/documentfigures.h"
#include "edocument/partyidentity.h"

#include <QStringList>

namespace kovra::edocument {

namespace {

QString quoted(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        if (c.unicode() < 0x20)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    escaped += QLatin1Char('"');
    return escaped;
}

} // namespace

QString QrContent::text(const EInvoice &invoice)
{
    const DocumentFigures figures = DocumentFigures::of(invoice);
    QStringList members;
    // Every value, the amounts included, is written as a JSON string, not a number.
    const auto add = [&members](const QString &key, const QString &value) {
        members.append(quoted(key) + QLatin1Char(':') + quoted(value));
    };
    add(QStringLiteral("vkntckn"), PartyIdentity::digits(invoice.seller.taxNumber));
    add(QStringLiteral("avkntckn"), PartyIdentity::digits(invoice.buyer.taxNumber));
    add(QStringLiteral("senaryo"), profileId(invoice.profile));
    add(QStringLiteral("tip"), invoiceTypeCode(invoice));
    add(QStringLiteral("tarih"), invoice.issueDate.toString(Qt::ISODate));
    add(QStringLiteral("no"), invoice.number);
    add(QStringLiteral("ettn"), invoice.uuid);
    add(QStringLiteral("parabirimi"), invoice.currency);
    add(QStringLiteral("malhizmettoplam"), amounts::kurusText(figures.lineExtension));
    // One key pair per rate, in DocumentFigures' order, with the rate in parentheses, e.g.
    // kdvmatrah(20) and hesaplanankdv(20); when figures holds no rate these keys are left out.
    for (const DocumentFigures::Rate &rate : figures.rates) {
        add(QStringLiteral("kdvmatrah(%1)").arg(rate.rate), amounts::kurusText(rate.base));
        add(QStringLiteral("hesaplanankdv(%1)").arg(rate.rate), amounts::kurusText(rate.vat));
    }
    add(QStringLiteral("vergidahil"), amounts::kurusText(figures.taxInclusive));
    add(QStringLiteral("odenecek"), amounts::kurusText(figures.payable));
    // Members are joined with bare commas, without spaces.
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace kovra::edocument
