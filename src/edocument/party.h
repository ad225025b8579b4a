#pragma once

#include <QString>

namespace kovra::edocument {

// The seller or the buyer of an e-invoice. The seller comes from the signed-in company's row of
// `FIRMA_TANIM` in the system store; the buyer from the invoice header `SATIS_FATURASI_UST`,
// which the store fills from the customer card (`CARI_KART`) and the user may edit.
struct Party
{
    // `VERGI_NO`: 10 digits for a tax number (VKN), 11 for a citizen's number (TCKN); blanks
    // are ignored.
    QString taxNumber;
    // `UNVANI`: the trade title, or a person's full name.
    QString title;
    // A person's names, required when the tax number is a TCKN. When both are empty they are
    // taken from the title: the last word is the family name (see PartyIdentity).
    QString firstName;
    QString familyName;
    // `VERGI_DAIRESI`: the tax office. Required for the seller.
    QString taxOffice;
    // `ADRES_1` and `ADRES_2`, written together as the street line.
    QString addressLine1;
    QString addressLine2;
    // `ILCE` and `IL`: district and province. Required.
    QString district;
    QString city;
    // Seller only (`FIRMA_TANIM`): `POSTA_KODU`, `TELEFON_1`, `FAKS`, `EMAIL_ADRESI`,
    // `WEB_ADRESI`. Optional.
    QString postalCode;
    QString phone;
    QString fax;
    QString email;
    QString website;
};

} // namespace kovra::edocument
