/*
 * Supplies a preview test with an invoice layout and matching data. The layout is read from the
 * source tree, and the invoice is built as JSON with a chosen number of lines, which InvoiceData
 * loads into its data member. The JSON holds a header, its lines, a footer note and a tax summary
 * as named datasets. A master-detail link ties the lines to the header. Header totals are computed
 * from the generated lines so they stay consistent for any line count.
 */
#include "invoicedata.h"

#include "report/layoutreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kovra::reportpreview {

namespace {

QString sourceDir()
{
    // The environment variable, when set, overrides the source directory compiled in through
    // KOVRA_SOURCE_DIR.
    const QByteArray dir = qgetenv("KOVRA_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(KOVRA_SOURCE_DIR) : QString::fromLocal8Bit(dir);
}

QByteArray invoiceJson(int lineCount)
{
    static const char *const names[] = {"A4 Fotokopi Kağıdı 80 gr", "Tükenmez Kalem Mavi",
                                        "Zımba Makinesi", "Klasör Geniş Sırtlı"};
    QJsonArray lines;
    double total = 0;
    for (int i = 0; i < lineCount; ++i) {
        // Quantity cycles 1 to 4 and the price adds 10.25 over a cycle of 7. For example, i = 5
        // gives quantity 2 and price 63.75, so the line amount is 127.5.
        const double quantity = 1 + i % 4;
        const double price = 12.5 + (i % 7) * 10.25;
        total += quantity * price;
        lines.append(QJsonObject{
            {"ID", i + 1},
            {"FATURA_ID", 7},
            {"STOK_KODU", QStringLiteral("STK-%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
            {"STOK_ADI", QString::fromUtf8(names[i % 4])},
            {"MIKTAR", quantity},
            {"BIRIM", "Adet"},
            {"BIRIM_FIYAT", price},
            {"ISKONTO_ORANI", 0},
            {"KDV_ORANI", 20},
            {"TUTAR", quantity * price},
        });
    }
    // The header totals derive from the summed line amounts: tax at 20 percent and a grand total
    // of 1.2 times the sum.
    const QJsonObject header{
        {"ID", 7},
        {"SERI", "A"},
        {"EVRAK_NO", "000123"},
        {"TARIH", "2026-12-13"},
        {"SAAT", "10:30"},
        {"SEVK_NO", "IRS-456"},
        {"SEVK_TARIHI", "2026-12-12"},
        {"VADE_TARIHI", "2027-01-12"},
        {"UNVANI", QStringLiteral("ÖRNEK GIDA SANAYİ VE TİCARET A.Ş.")},
        {"ADRES_1", QStringLiteral("Organize Sanayi Bölgesi 3. Cadde No: 17")},
        {"ADRES_2", QStringLiteral("Nilüfer / BURSA")},
        {"VERGI_DAIRESI", QStringLiteral("Nilüfer")},
        {"VERGI_NO", "9876543210"},
        {"TOPLAM", total},
        {"ISKONTO_TOPLAM", 0},
        {"MATRAH", total},
        {"KDV_TOPLAM", total * 0.2},
        {"TEVKIFAT", 0},
        {"GENEL_TOPLAM", total * 1.2},
        {"ACIKLAMA", QStringLiteral("Ödeme 30 gün içinde yapılacaktır.")},
        {"TESLIM_EDEN", QStringLiteral("Ahmet Yılmaz")},
        {"TESLIM_ALAN", QStringLiteral("Ayşe Demir")},
    };
    const QJsonObject root{
        {"now", "2026-12-13T10:30:00"},
        {"variables", QJsonObject{{"Fatura_Yazi", QStringLiteral("YÜZ.TL / .Kr")}}},
        {"datasets",
         QJsonObject{
             {"Fr_FU", QJsonArray{header}},
             {"Fr_FA", lines},
             {"Fr_FT", QJsonArray{QJsonObject{
                           {"ID", 1}, {"DIP_NOTLAR", QStringLiteral("İtiraz süresi 7 gündür.")}}}},
             {"Fr_FK", QJsonArray{QJsonObject{
                           {"MATRAH", total}, {"KDV_ORANI", 20}, {"KDVTUTAR", total * 0.2}}}},
         }},
        {"links", QJsonArray{QJsonObject{{"master", "Fr_FU"},
                                         {"detail", "Fr_FA"},
                                         {"masterField", "ID"},
                                         {"detailField", "FATURA_ID"}}}},
    };
    return QJsonDocument(root).toJson();
}

} // namespace

InvoiceData::InvoiceData(int lineCount)
{
    report::LayoutReader reader;
    const auto read = reader.readFile(sourceDir() + QStringLiteral("/Rapor/5.fr3"));
    QString error;
    // loaded is true only when both the layout file is read and the JSON data is accepted. The
    // error text is not kept.
    loaded = read.has_value() && data.load(invoiceJson(lineCount), &error);
    // The layout is stored whenever it was read, even if loading the data failed.
    if (read)
        layout = *read;
}

} // namespace kovra::reportpreview
