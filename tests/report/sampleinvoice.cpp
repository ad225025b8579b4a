/*
 * Builds an invoice in memory. The constructor fills five MemoryDataSource members: one header
 * row, lineCount item rows, one VAT row per rate used, one seller row and one settings row. attach
 * then hands the addresses of all five to a ReportEngine, together with a value handler that
 * captures this. lineAmount and lineCode recompute from the row index what the constructor stores,
 * so tests can predict totals and codes without reading the datasets.
 */
#include "sampleinvoice.h"

#include <QDate>
#include <QTime>

#include <map>

namespace kovra::report {

SampleInvoice::SampleInvoice(int lineCount, double withholding, const QString &remark)
    : header(QStringLiteral("Fr_FU"),
             {"ID",           "SERI",          "EVRAK_NO",    "TARIH",        "SAAT",
              "SEVK_NO",      "SEVK_TARIHI",   "VADE_TARIHI", "UNVANI",       "ADRES_1",
              "ADRES_2",      "VERGI_DAIRESI", "VERGI_NO",    "TOPLAM",       "ISKONTO_TOPLAM",
              "MATRAH",       "KDV_TOPLAM",    "TEVKIFAT",    "TEVKIFAT_PAY", "TEVKIFAT_PAYDA",
              "GENEL_TOPLAM", "ACIKLAMA",      "TESLIM_EDEN", "TESLIM_ALAN"}),
      lines(QStringLiteral("Fr_FA"),
            {"ID", "FATURA_ID", "STOK_KODU", "STOK_ADI", "MIKTAR", "BIRIM", "BIRIM_FIYAT",
             "ISKONTO_ORANI", "KDV_ORANI", "TUTAR", "MATRAH", "KDV_TUTARI"}),
      settings(QStringLiteral("Fr_FT"), {"ID", "DIP_NOTLAR"}),
      vatTotals(QStringLiteral("Fr_FK"), {"MATRAH", "KDV_ORANI", "KDVTUTAR"}),
      seller(QStringLiteral("Fr_Firma"),
             {"UNVANI", "ADRES_1", "ILCE", "IL", "VERGI_DAIRESI", "VERGI_NO"})
{
    static const char *const names[] = {"A4 Fotokopi Kağıdı 80 gr", "Tükenmez Kalem Mavi",
                                        "Zımba Makinesi", "Klasör Geniş Sırtlı",
                                        "Toner Kartuşu Siyah"};
    static const int rates[] = {20, 10, 1};
    double total = 0;
    // Per VAT rate, first holds the taxable base and second the VAT. std::map orders the rates, so
    // the VAT rows come out as 1, 10, 20.
    std::map<int, std::pair<double, double>> vat;
    // Worked line, i = 5: quantity 1 + 5 % 4 = 2, price 12.5 + 5 × 10.25 = 63.75, amount 127.5,
    // rate rates[5 % 3] = 1. That gives a VAT of 1.275.
    for (int i = 0; i < lineCount; ++i) {
        const double quantity = 1 + i % 4;
        const double price = 12.5 + (i % 7) * 10.25;
        const int rate = rates[i % 3];
        const double amount = lineAmount(i);
        total += amount;
        vat[rate].first += amount;
        vat[rate].second += amount * rate / 100;
        // Values follow the column order of Fr_FA. FATURA_ID is always 7, the header's ID.
        // Discount is 0, so MATRAH equals the amount.
        lines.addRow({i + 1, 7, lineCode(i), QString::fromUtf8(names[i % 5]), quantity,
                      QStringLiteral("Adet"), price, 0, rate, amount, amount, amount * rate / 100});
    }
    double vatTotal = 0;
    for (const auto &[rate, sums] : vat) {
        vatTotals.addRow({sums.first, rate, sums.second});
        vatTotal += sums.second;
    }
    // With no discount, TOPLAM and MATRAH are both the sum of the lines. The withholding fraction
    // reads 5 over 10 only when withholding is positive, otherwise 0 over 0. GENEL_TOPLAM is total
    // + VAT - withholding.
    header.addRow({7,
                   "A",
                   "000123",
                   QDate(2026, 12, 13),
                   QTime(10, 30),
                   "IRS-456",
                   QDate(2026, 12, 12),
                   QDate(2027, 1, 12),
                   QStringLiteral("ÖRNEK GIDA SANAYİ VE TİCARET A.Ş."),
                   QStringLiteral("Organize Sanayi Bölgesi 3. Cadde No: 17"),
                   QStringLiteral("Nilüfer / BURSA"),
                   QStringLiteral("Nilüfer"),
                   "9876543210",
                   total,
                   0.0,
                   total,
                   vatTotal,
                   withholding,
                   withholding > 0 ? 5 : 0,
                   withholding > 0 ? 10 : 0,
                   total + vatTotal - withholding,
                   remark,
                   QStringLiteral("Ahmet Yılmaz"),
                   QStringLiteral("Ayşe Demir")});
    seller.addRow({QStringLiteral("SATICI ÖRNEK LTD. ŞTİ."), QStringLiteral("Bağdat Caddesi No: 5"),
                   QStringLiteral("Maltepe"), QStringLiteral("İSTANBUL"), QStringLiteral("Maltepe"),
                   "1112223334"});
    settings.addRow({1, QStringLiteral("Bu faturaya 7 gün içinde itiraz edilmezse içeriği kabul "
                                       "edilmiş sayılır.")});
}

double SampleInvoice::lineAmount(int index) const
{
    return (1 + index % 4) * (12.5 + (index % 7) * 10.25);
}

QString SampleInvoice::lineCode(int index)
{
    // Numbers from 1 and pads to four digits: index 0 gives "STK-0001" and index 122 gives
    // "STK-0123".
    return QStringLiteral("STK-%1").arg(index + 1, 4, 10, QLatin1Char('0'));
}

void SampleInvoice::attach(ReportEngine &engine)
{
    engine.addDataSource(&header);
    engine.addDataSource(&lines);
    engine.addDataSource(&settings);
    engine.addDataSource(&vatTotals);
    engine.addDataSource(&seller);
    // Only the name Fatura_Yazi is answered, in any letter case. amountInWords is read when the
    // handler runs, so a test can change it after attach.
    engine.setValueHandler([this](const QString &name, QVariant &value) {
        if (name.compare(QLatin1String("Fatura_Yazi"), Qt::CaseInsensitive) == 0)
            value = amountInWords;
    });
}

} // namespace kovra::report
