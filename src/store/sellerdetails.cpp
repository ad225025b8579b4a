/*
 * Holds the seller fields of a FIRMA_TANIM row as one static list, built on first use and shared
 * by every caller.
 */
#include "store/sellerdetails.h"

namespace kovra::store {

const QList<SellerDetails::Field> &SellerDetails::fields()
{
    // Each entry pairs a column with its caption and its longest text. The list order is the order
    // in which the windows ask for the fields, so Adres 1 comes first and E-Mail last.
    static const QList<Field> all = {
        {QStringLiteral("ADRES_1"), QStringLiteral("Adres 1"), 250},
        {QStringLiteral("ADRES_2"), QStringLiteral("Adres 2"), 250},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe"), 100},
        {QStringLiteral("IL"), QStringLiteral("İl"), 100},
        {QStringLiteral("POSTA_KODU"), QStringLiteral("Posta Kodu"), 20},
        {QStringLiteral("TELEFON_1"), QStringLiteral("Telefon"), 50},
        {QStringLiteral("FAKS"), QStringLiteral("Faks"), 50},
        {QStringLiteral("GSM"), QStringLiteral("Gsm"), 50},
        {QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Vergi Dairesi"), 100},
        {QStringLiteral("VERGI_NO"), QStringLiteral("Vergi No"), 50},
        {QStringLiteral("WEB_ADRESI"), QStringLiteral("Web Adresi"), 250},
        {QStringLiteral("EMAIL_ADRESI"), QStringLiteral("E-Mail"), 250},
    };
    return all;
}

} // namespace kovra::store
