#pragma once

#include "report/memorydatasource.h"
#include "report/reportengine.h"

namespace kovra::report {

// An invoice held in memory with the datasets a layout of the print module sees (the four of the
// invoice and the seller's `Fr_Firma`), and the amount in words answered through the value
// handler as Fatura_Yazi.
class SampleInvoice
{
public:
    explicit SampleInvoice(int lineCount, double withholding = 0.0,
                           const QString &remark = QStringLiteral(
                               "Ödeme 30 gün içinde banka havalesi ile yapılacaktır."));

    void attach(ReportEngine &engine);
    double lineAmount(int index) const;
    static QString lineCode(int index);

    MemoryDataSource header;
    MemoryDataSource lines;
    MemoryDataSource settings;
    MemoryDataSource vatTotals;
    MemoryDataSource seller;
    QString amountInWords = QStringLiteral("ÜÇBİNDÖRTYÜZ.TL / ELLİ.Kr");
};

} // namespace kovra::report
