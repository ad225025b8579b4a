#include "edocument/einvoice.h"

namespace kovra::edocument {

QString profileId(Profile profile)
{
    switch (profile) {
    case Profile::EArchive:
        break;
    case Profile::BasicInvoice:
        return QStringLiteral("TEMELFATURA");
    case Profile::CommercialInvoice:
        return QStringLiteral("TICARIFATURA");
    }
    return QStringLiteral("EARSIVFATURA");
}

QString invoiceTypeCode(const EInvoice &invoice)
{
    return invoice.withholding.applies() ? QStringLiteral("TEVKIFAT") : QStringLiteral("SATIS");
}

} // namespace kovra::edocument
