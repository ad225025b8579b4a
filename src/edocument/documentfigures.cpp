/*
 * Turns an EInvoice's decimal amounts into whole-kuruş figures. Document totals are read directly,
 * except that tax total and tax-inclusive are summed here. The withheld VAT is spread over the
 * lines in proportion to their VAT. Rates come from the invoice's VAT subtotals when present,
 * otherwise from the lines.
 */
#include "edocument/documentfigures.h"

#include "edocument/amounts.h"

#include <map>

namespace kovra::edocument {

namespace {

// An amount that has digits below the kuruş, or that does not fit, reads as 0.
qint64 kurusOrZero(const data::Decimal &amount)
{
    return amounts::kurus(amount).value_or(0);
}

} // namespace

QList<DocumentFigures::Rate> DocumentFigures::ratesOfLines(const EInvoice &invoice)
{
    // std::map keyed by rate sums lines that share a rate and yields them in ascending order.
    std::map<int, Rate> byRate;
    for (const InvoiceLine &line : invoice.lines) {
        Rate &rate = byRate[line.vatRate];
        rate.rate = line.vatRate;
        rate.base += kurusOrZero(line.vatBase);
        rate.vat += kurusOrZero(line.vat);
    }
    QList<Rate> rates;
    for (const auto &[rate, figures] : byRate)
        rates.append(figures);
    return rates;
}

DocumentFigures DocumentFigures::of(const EInvoice &invoice)
{
    DocumentFigures figures;
    const InvoiceTotals &totals = invoice.totals;
    figures.lineExtension = kurusOrZero(totals.lineTotal);
    figures.allowanceTotal = kurusOrZero(totals.discountTotal);
    figures.taxExclusive = kurusOrZero(totals.vatBase);
    figures.vatTotal = kurusOrZero(totals.vatTotal);
    figures.levy = kurusOrZero(invoice.levy.amount);
    figures.taxTotal = figures.vatTotal + figures.levy;
    figures.taxInclusive = figures.taxExclusive + figures.taxTotal;
    // Withheld is 0 unless withholding applies, which makes every line's share 0 too.
    figures.withheld = invoice.withholding.applies() ? kurusOrZero(invoice.withholding.amount) : 0;
    figures.rounding = kurusOrZero(totals.rounding);
    figures.payable = kurusOrZero(totals.grandTotal);

    QList<qint64> lineVat;
    for (const InvoiceLine &line : invoice.lines) {
        Line figure;
        figure.amount = kurusOrZero(line.amount);
        figure.discount = kurusOrZero(line.discount);
        figure.subDiscountShare = kurusOrZero(line.subDiscountShare);
        figure.vatBase = kurusOrZero(line.vatBase);
        figure.vat = kurusOrZero(line.vat);
        figures.lines.append(figure);
        lineVat.append(figure.vat);
    }
    // Withheld 100 over line VAT {200, 100} gives floors 66 and 33, and the leftover kuruş goes to
    // the larger remainder: 67 and 33.
    const QList<qint64> withheld = amounts::spread(figures.withheld, lineVat);
    for (qsizetype i = 0; i < figures.lines.size(); ++i)
        figures.lines[i].withheld = withheld[i];

    // Explicit subtotals win over the lines; a repeated rate keeps the last subtotal given for it.
    if (invoice.vatSubtotals.isEmpty()) {
        figures.rates = ratesOfLines(invoice);
    } else {
        std::map<int, Rate> byRate;
        for (const VatSubtotal &subtotal : invoice.vatSubtotals)
            byRate[subtotal.rate] = {subtotal.rate, kurusOrZero(subtotal.base),
                                     kurusOrZero(subtotal.vat)};
        for (const auto &[rate, figure] : byRate)
            figures.rates.append(figure);
    }
    return figures;
}

} // namespace kovra::edocument
