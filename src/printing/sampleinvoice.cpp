/*
 * Builds one made-up invoice in memory under the same seven dataset names PrintData offers, so a
 * layout can be run without a database. build() fills the seller and settings rows, turns the
 * chosen kind's lines into line rows, VAT totals and header amounts through addLines(), then
 * derives withholding and the grand total. It then writes the header row and derives the QR text
 * and the list of issued invoices from it. attach() hands the sources and the answers for
 * variables and master–detail links to an engine. All sources note unknown fields a layout asks
 * for in one shared set, which unknownFields() reads after a run.
 */
#include "printing/sampleinvoice.h"

#include "printing/invoicevariables.h"

#include "report/reportengine.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <map>

namespace kovra::printing {

namespace {

// Column order of the header row; rowOf() lays values out in this order, and Fr_RaporUst reuses
// it. A column given no value is null but still known.
const QStringList headerColumns = {"ID",
                                   "CARI_KART_ID",
                                   "TARIH",
                                   "SAAT",
                                   "SERI",
                                   "EVRAK_NO",
                                   "VADE_TARIHI",
                                   "VADE",
                                   "SEVK_TARIHI",
                                   "SEVK_NO",
                                   "UNVANI",
                                   "ADRES_1",
                                   "ADRES_2",
                                   "VERGI_DAIRESI",
                                   "VERGI_NO",
                                   "TOPLAM",
                                   "ISKONTO_TOPLAM",
                                   "MATRAH",
                                   "KDV_TOPLAM",
                                   "GENEL_TOPLAM",
                                   "TESLIM_EDEN",
                                   "TESLIM_ALAN",
                                   "ACIKLAMA",
                                   "OZEL_ALAN_1",
                                   "OZEL_ALAN_2",
                                   "ALT_ISK_ORAN",
                                   "ALT_ISK_TUTAR",
                                   "ISLEM",
                                   "YUVARLA",
                                   "TEVKIFAT_PAY",
                                   "TEVKIFAT_PAYDA",
                                   "TEVKIFAT",
                                   "ALAN_VERGISI",
                                   "ETTN",
                                   "EBELGE_NO",
                                   "TEVKIFAT_KODU",
                                   "IL",
                                   "ILCE"};

// Shared by Fr_FA and Fr_RaporAlt; addLines() fills every one of these columns by name.
const QStringList lineColumns = {
    "ID",          "TARIH",      "FATURA_ID",      "STOK_KART_ID", "STOK_KODU",
    "STOK_ADI",    "MIKTAR",     "BIRIM",          "BIRIM_FIYAT",  "ISKONTO_ORANI",
    "ISK_TUTAR",   "ALT_ISK",    "ALT_ISK_TUTAR",  "KDV_DURUM",    "KDV_ORANI",
    "TUTAR",       "KDV_TUTARI", "INDIRIM_TUTARI", "MATRAH",       "KDVLI_MATRAH",
    "SATIR_FIYAT", "SATIR_TUTAR"};

// Fr_FT's single row; VARSAYILAN_ACIKLAMA gets no value in build(), so it reads as null without
// being noted as unknown.
const QStringList settingsColumns = {"ID",
                                     "SERI",
                                     "FATURA_NO",
                                     "PARA_ONDALIK",
                                     "MIKTAR_ONDALIK",
                                     "VARSAYILAN_KDV",
                                     "VARSAYILAN_KDV_DURUM",
                                     "DIP_NOTLAR",
                                     "VARSAYILAN_ACIKLAMA",
                                     "TEVKIFAT_PAY",
                                     "TEVKIFAT_PAYDA"};

// One Fr_FK row per VAT rate in the order base, rate, VAT; addLines() builds these rows by
// position, not through rowOf().
const QStringList vatColumns = {"MATRAH", "KDV_ORANI", "KDVTUTAR"};

// Fr_Firma's single row, the seller.
const QStringList companyColumns = {"ID",
                                    "FIRMA_KODU",
                                    "UNVANI",
                                    "ADRES_1",
                                    "ADRES_2",
                                    "POSTA_KODU",
                                    "ILCE",
                                    "IL",
                                    "TELEFON_1",
                                    "TELEFON_2",
                                    "FAKS",
                                    "GSM",
                                    "VERGI_DAIRESI",
                                    "VERGI_NO",
                                    "WEB_ADRESI",
                                    "EMAIL_ADRESI",
                                    "OZEL_ALAN_1",
                                    "OZEL_ALAN_2",
                                    "OZEL_ALAN_3",
                                    "OZEL_ALAN_4",
                                    "DATA_YOL",
                                    "NOTLAR"};

// Written to the header's ID and to each line's FATURA_ID, which links the two; the listed
// invoices use 100 and up instead.
constexpr int invoiceId = 7;

// Amounts are worked out in whole kuruş, rounded half away from zero as the store rounds.
qint64 kurus(double amount)
{
    // 0.125 lira is 12.5 kuruş, rounded to 13; -0.125 gives -13.
    return std::llround(amount * 100.0);
}

double lira(qint64 amountInKurus)
{
    // Back from whole kuruş: 90005 gives 900.05.
    return double(amountInKurus) / 100.0;
}

QVariantList rowOf(const QStringList &columns, const QVariantMap &values)
{
    // A column missing from values gets an invalid QVariant, so it reads as null; keys that are
    // not among the columns are dropped.
    QVariantList row;
    for (const QString &column : columns)
        row << values.value(column);
    return row;
}

} // namespace

// A dataset in memory that notes every field asked for that it does not have.
class SampleInvoice::Source : public report::MemoryDataSource
{
public:
    // unknown is the set of the owning SampleInvoice, shared by all of its sources.
    Source(const QString &name, const QStringList &fields, std::shared_ptr<QSet<QString>> unknown)
        : MemoryDataSource(name, fields), m_unknown(std::move(unknown))
    {
        // Upper-cased so the check in value() ignores letter case: a request for "unvani" counts
        // as known.
        for (const QString &field : fields)
            m_known.insert(field.toUpper());
    }

    QVariant value(const QString &field) const override
    {
        // Only an empty answer can come from an unknown field.
        QVariant value = MemoryDataSource::value(field);
        // Only a name outside the column list is noted, in the form "Fr_FU.NAME" with the letter
        // case the layout used; a known column that holds null is not noted.
        if (!value.isValid() && !m_known.contains(field.toUpper()))
            m_unknown->insert(name() + QLatin1Char('.') + field);
        return value;
    }

private:
    QSet<QString> m_known;
    std::shared_ptr<QSet<QString>> m_unknown;
};

// One line as entered, before any rounding; addLines() derives every amount from it.
struct SampleInvoice::Line
{
    QString code;
    QString name;
    double quantity;
    QString unit;
    double price;
    double discount; // %
    // Percent; also the key of the Fr_FK row the line is summed into.
    int rate;
    int vatStatus; // 1 price without VAT, 2 with
};

QList<SampleInvoice::Kind> SampleInvoice::kinds()
{
    // The four kinds the Kind constructor builds and caption() names.
    return {Kind::Short, Kind::Long, Kind::WithholdingAndLevy, Kind::LongRemark};
}

QString SampleInvoice::caption(Kind kind)
{
    // The counts in the captions match what the Kind constructor builds: 120 lines for Long, 3 for
    // Short.
    switch (kind) {
    case Kind::Short:
        return QStringLiteral("3 satır");
    case Kind::Long:
        return QStringLiteral("120 satır");
    case Kind::WithholdingAndLevy:
        return QStringLiteral("tevkifat ve alan vergisi");
    case Kind::LongRemark:
        return QStringLiteral("uzun açıklama");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

SampleInvoice::SampleInvoice(Kind kind) : m_unknown(std::make_shared<QSet<QString>>())
{
    // Only Short and Long use the count; the other two kinds have fixed lines, so the 3 passed for
    // them is ignored.
    build(kind, kind == Kind::Long ? 120 : 3);
}

SampleInvoice::SampleInvoice(int lineCount) : m_unknown(std::make_shared<QSet<QString>>())
{
    // Generated lines in the Long pattern with any count; 0 or less gives no lines, no VAT rows
    // and amounts of 0.
    build(Kind::Long, lineCount);
}

// Defined here because Source, which the unique_ptr members destroy, is a complete type only in
// this file.
SampleInvoice::~SampleInvoice() = default;

report::MemoryDataSource &SampleInvoice::header() const
{
    return *m_header;
}

report::MemoryDataSource &SampleInvoice::lines() const
{
    return *m_lines;
}

double SampleInvoice::headerAmount(const QString &column) const
{
    // Keys are stored upper-case, so "matrah" finds MATRAH; a missing key gives an invalid
    // QVariant and so 0.0.
    return m_headerValues.value(column.toUpper()).toDouble();
}

QStringList SampleInvoice::unknownFields() const
{
    // Sorted so the findings come in a fixed order, whatever order the set iterates in.
    QStringList names(m_unknown->begin(), m_unknown->end());
    names.sort();
    return names;
}

void SampleInvoice::attach(report::ReportEngine &engine)
{
    // The same seven names PrintData registers, so a layout sees the same datasets here as in the
    // program.
    for (Source *source : {m_header.get(), m_lines.get(), m_settings.get(), m_vatTotals.get(),
                           m_company.get(), m_listHeaders.get(), m_listLines.get()})
        engine.addDataSource(source);
    // Only the listed-invoice pair is linked: each time the engine opens Fr_RaporAlt under
    // Fr_RaporUst, the list lines are filtered on FATURA_ID with the current list header's ID
    // (100, 101, ...). Fr_FA under Fr_FU needs no filter because every line belongs to the one
    // invoice.
    engine.setDetailHandler([this](const QString &master, const QString &detail) {
        if (master == m_listHeaders->name() && detail == m_listLines->name())
            m_listLines->setFilter(QStringLiteral("FATURA_ID"),
                                   m_listHeaders->value(QStringLiteral("ID")));
    });
    // Answers the same names as PrintData::variableValue(), but from the in-memory header values,
    // and gives EBelge_Karekod the text buildQrCode() prepared once; any other name leaves value
    // untouched.
    engine.setValueHandler([this](const QString &name, QVariant &value) {
        if (name.compare(QLatin1String("EBelge_Karekod"), Qt::CaseInsensitive) == 0)
            value = m_qrCode;
        else if (const auto text = InvoiceVariables::value(
                     name, [this](const QString &column) { return headerAmount(column); }))
            value = *text;
    });
}

void SampleInvoice::build(Kind kind, int lineCount)
{
    // The steps depend on each other in this order: addLines() fills Fr_FA and Fr_FK, the
    // withholding needs KDV_TOPLAM from it, the header row needs every header value, buildQrCode()
    // reads Fr_FK and the header, and buildList() copies the header row and Fr_FA.
    m_header = std::make_unique<Source>(QStringLiteral("Fr_FU"), headerColumns, m_unknown);
    m_lines = std::make_unique<Source>(QStringLiteral("Fr_FA"), lineColumns, m_unknown);
    m_settings = std::make_unique<Source>(QStringLiteral("Fr_FT"), settingsColumns, m_unknown);
    m_vatTotals = std::make_unique<Source>(QStringLiteral("Fr_FK"), vatColumns, m_unknown);
    m_company = std::make_unique<Source>(QStringLiteral("Fr_Firma"), companyColumns, m_unknown);

    // Only LongRemark uses the long seller and buyer titles, the long buyer address, the longer
    // footnotes and the third seller field.
    const bool longTexts = kind == Kind::LongRemark;
    m_company->addRow(rowOf(
        companyColumns,
        {{"ID", 1},
         {"FIRMA_KODU", "01"},
         {"UNVANI", longTexts ? QStringLiteral("ÖRNEK SATICI BİLGİSAYAR KIRTASİYE OFİS MOBİLYALARI "
                                               "İNŞAAT SANAYİ VE TİCARET LİMİTED ŞİRKETİ")
                              : QStringLiteral("ÖRNEK SATICI TİCARET LTD. ŞTİ.")},
         {"ADRES_1", QStringLiteral("Gazi Mustafa Kemal Bulvarı No: 128/4")},
         {"ADRES_2", QStringLiteral("Maltepe Mahallesi")},
         {"POSTA_KODU", "06570"},
         {"ILCE", QStringLiteral("Çankaya")},
         {"IL", QStringLiteral("ANKARA")},
         {"TELEFON_1", "0 (312) 555 01 02"},
         {"TELEFON_2", "0 (312) 555 01 03"},
         {"FAKS", "0 (312) 555 01 04"},
         {"GSM", "0 (532) 555 01 05"},
         {"VERGI_DAIRESI", QStringLiteral("Maltepe")},
         {"VERGI_NO", "1234567890"},
         {"WEB_ADRESI", "www.example.com"},
         {"EMAIL_ADRESI", "muhasebe@example.com"},
         {"OZEL_ALAN_1", QStringLiteral("MERSİS No: 0123456789000015")},
         {"OZEL_ALAN_2", QStringLiteral("Ticaret Sicil No: 123456")},
         {"OZEL_ALAN_3",
          longTexts ? QStringLiteral("IBAN: TR12 0006 4000 0011 2345 6789 01") : QString()},
         {"OZEL_ALAN_4", QString()},
         {"DATA_YOL", "FIRMA01"}}));

    // Fr_FT's DIP_NOTLAR; with long texts it grows to three lines joined by '\n'.
    QString footnotes =
        QStringLiteral("Bu faturaya 7 gün içinde itiraz edilmezse içeriği kabul edilmiş sayılır.");
    if (longTexts) {
        footnotes += QStringLiteral(
            "\nVadesinde ödenmeyen tutarlara aylık %3 gecikme faizi uygulanır. Malın teslim "
            "alındığı andan itibaren her türlü hasar alıcıya aittir.\nİade ve değişimler fatura "
            "ile birlikte, ambalajı açılmamış ürünlerde 14 gün içinde kabul edilir.");
    }
    m_settings->addRow(rowOf(settingsColumns, {{"ID", 1},
                                               {"SERI", "A"},
                                               {"FATURA_NO", 124},
                                               {"PARA_ONDALIK", 2},
                                               {"MIKTAR_ONDALIK", 2},
                                               {"VARSAYILAN_KDV", 20},
                                               {"VARSAYILAN_KDV_DURUM", 1},
                                               {"DIP_NOTLAR", footnotes},
                                               {"TEVKIFAT_PAY", 0},
                                               {"TEVKIFAT_PAYDA", 0}}));

    static const char *const names[] = {"A4 Fotokopi Kağıdı 80 gr (500'lü)",
                                        "Tükenmez Kalem Mavi",
                                        "Zımba Makinesi No:10",
                                        "Klasör Geniş Sırtlı",
                                        "Toner Kartuşu Siyah",
                                        "Yapışkanlı Not Kağıdı 76x76",
                                        "Masa Düzenleyici"};
    static const char *const units[] = {"Paket", "Adet", "Adet", "Adet", "Adet", "Paket", "Adet"};
    // Generated lines take these rates by i % 3, so from three lines on Fr_FK has three rows.
    static const int rates[] = {20, 10, 1};
    QList<Line> lines;
    // Defaults for Short, Long and LongRemark: no sub-discount, rounding, levy or withholding.
    // Only WithholdingAndLevy overrides them.
    double subDiscount = 0.0;
    QString remark = QStringLiteral("Ödeme 30 gün içinde banka havalesi ile yapılacaktır.");
    m_headerValues.insert(QStringLiteral("YUVARLA"), 0.0);
    m_headerValues.insert(QStringLiteral("ALAN_VERGISI"), 0.0);
    m_headerValues.insert(QStringLiteral("TEVKIFAT_PAY"), 0);
    m_headerValues.insert(QStringLiteral("TEVKIFAT_PAYDA"), 0);
    switch (kind) {
    case Kind::Short:
    case Kind::Long:
        for (int i = 0; i < lineCount; ++i) {
            // Worked example, i = 7: code STK-0008, quantity 1 + 7 % 4 = 4 (7 % 5 is not 3), price
            // 12.5 + 0 × 10.25 = 12.5, discount 5% since 7 % 3 = 1, rate 10. For i = 3 the
            // quantity is 4 × 12.5 = 50 and the price 12.5 + 3 × 10.25 = 43.25.
            lines << Line{QStringLiteral("STK-%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                          QString::fromUtf8(names[i % 7]),
                          double(1 + i % 4) * (i % 5 == 3 ? 12.5 : 1.0),
                          QString::fromUtf8(units[i % 7]),
                          12.5 + (i % 7) * 10.25,
                          i % 3 == 1 ? 5.0 : 0.0,
                          rates[i % 3],
                          1};
        }
        break;
    case Kind::WithholdingAndLevy:
        // Fixed lines with a large service amount, a fractional quantity, one price that includes
        // VAT (status 2), two rates and a line discount on two of the lines.
        lines << Line{"HZM-0001",
                      QStringLiteral("Bina Temizlik Hizmeti (Aralık 2026)"),
                      1,
                      "Ay",
                      18'750'000.0,
                      0,
                      20,
                      1}
              << Line{"HZM-0002", QStringLiteral("Bahçe ve Çevre Bakımı"),
                      12,         "Ay",
                      485'000.0,  2.5,
                      20,         1}
              << Line{"MLZ-0107", QStringLiteral("Temizlik Malzemesi Seti"),
                      1250,       "Koli",
                      1'499.99,   0,
                      20,         2}
              << Line{"MLZ-0211", QStringLiteral("Kağıt Havlu 12'li"),
                      3'400.5,    "Koli",
                      245.75,     7.5,
                      10,         1};
        // A 125,000.00 sub-discount that addLines() spreads over the lines' nets, plus a negative
        // rounding, a levy and 9/10 withholding, all of which enter GENEL_TOPLAM.
        subDiscount = 125'000.0;
        remark = QStringLiteral("Sözleşme No: 2026/118 - Aralık 2026 dönemi hizmet bedelidir.");
        m_headerValues.insert(QStringLiteral("YUVARLA"), -0.37);
        m_headerValues.insert(QStringLiteral("ALAN_VERGISI"), 1'250'000.0);
        m_headerValues.insert(QStringLiteral("TEVKIFAT_PAY"), 9);
        m_headerValues.insert(QStringLiteral("TEVKIFAT_PAYDA"), 10);
        m_headerValues.insert(QStringLiteral("TEVKIFAT_KODU"), QStringLiteral("612"));
        break;
    case Kind::LongRemark: {
        lines << Line{"MKN-0001",
                      QStringLiteral("Paslanmaz Çelik Endüstriyel Tip Çift Hazneli Bulaşık Yıkama "
                                     "Makinesi, 380 V, 12 kW, Montaj ve İlk Çalıştırma Dahil"),
                      2,
                      "Adet",
                      148'500.0,
                      0,
                      20,
                      1}
              << Line{"STK-0002", QString::fromUtf8(names[1]), 40, "Adet", 17.5, 0, 10, 1}
              << Line{"STK-0003", QString::fromUtf8(names[2]), 3, "Adet", 64.9, 10, 20, 2};
        // The remark becomes 60 numbered lines joined by '\n'.
        QStringList paragraphs;
        for (int i = 1; i <= 60; ++i)
            paragraphs << QStringLiteral("%1. Teslimat, kurulum ve garanti koşullarına ilişkin "
                                         "açıklama satırı; ayrıntılar sözleşmededir.")
                              .arg(i);
        remark = paragraphs.join(QLatin1Char('\n'));
        break;
    }
    }
    addLines(lines, subDiscount);

    // Withholding applies only when both parts are positive: it is the VAT in kuruş × numerator /
    // denominator, rounded half away from zero. With 9/10 and a VAT of 1,000.05: 100005 × 9 / 10 =
    // 90004.5, rounded to 90005, that is 900.05.
    const int numerator = m_headerValues.value(QStringLiteral("TEVKIFAT_PAY")).toInt();
    const int denominator = m_headerValues.value(QStringLiteral("TEVKIFAT_PAYDA")).toInt();
    const qint64 vat = kurus(headerAmount(QStringLiteral("KDV_TOPLAM")));
    const qint64 withheld =
        numerator > 0 && denominator > 0 ? std::llround(double(vat) * numerator / denominator) : 0;
    m_headerValues.insert(QStringLiteral("TEVKIFAT"), lira(withheld));
    // Each part is rounded to whole kuruş before the sum: base + VAT − withheld + rounding + levy,
    // so a rounding of −0.37 enters as −37.
    m_headerValues.insert(QStringLiteral("GENEL_TOPLAM"),
                          lira(kurus(headerAmount(QStringLiteral("MATRAH"))) + vat - withheld +
                               kurus(headerAmount(QStringLiteral("YUVARLA"))) +
                               kurus(headerAmount(QStringLiteral("ALAN_VERGISI")))));
    // The same invoiceId the lines carry in FATURA_ID.
    m_headerValues.insert(QStringLiteral("ID"), invoiceId);
    m_headerValues.insert(QStringLiteral("CARI_KART_ID"), 3);
    m_headerValues.insert(QStringLiteral("TARIH"), QDate(2026, 12, 13));
    m_headerValues.insert(QStringLiteral("SAAT"), QTime(10, 30));
    m_headerValues.insert(QStringLiteral("SERI"), QStringLiteral("A"));
    m_headerValues.insert(QStringLiteral("EVRAK_NO"), QStringLiteral("000123"));
    m_headerValues.insert(QStringLiteral("VADE_TARIHI"), QDate(2027, 1, 12));
    m_headerValues.insert(QStringLiteral("VADE"), QStringLiteral("30"));
    m_headerValues.insert(QStringLiteral("SEVK_TARIHI"), QDate(2026, 12, 12));
    m_headerValues.insert(QStringLiteral("SEVK_NO"), QStringLiteral("IRS-000456"));
    m_headerValues.insert(
        QStringLiteral("UNVANI"),
        longTexts ? QStringLiteral("ÖRNEK GIDA TARIM HAYVANCILIK İNŞAAT TURİZM NAKLİYAT SANAYİ "
                                   "VE DIŞ TİCARET ANONİM ŞİRKETİ")
                  : QStringLiteral("ÖRNEK GIDA SANAYİ VE TİCARET A.Ş."));
    m_headerValues.insert(
        QStringLiteral("ADRES_1"),
        longTexts ? QStringLiteral("Organize Sanayi Bölgesi Beyaz Cadde 3. Sokak No: 17/A "
                                   "Kat: 2 Daire: 5")
                  : QStringLiteral("Organize Sanayi Bölgesi 3. Cadde No: 17"));
    m_headerValues.insert(QStringLiteral("ADRES_2"), QStringLiteral("Nilüfer / BURSA"));
    m_headerValues.insert(QStringLiteral("ILCE"), QStringLiteral("Nilüfer"));
    m_headerValues.insert(QStringLiteral("IL"), QStringLiteral("Bursa"));
    m_headerValues.insert(QStringLiteral("ETTN"),
                          QStringLiteral("3f2b8c1e-5d4a-4e7b-9c61-0a8d2e4f6b17"));
    m_headerValues.insert(QStringLiteral("EBELGE_NO"), QStringLiteral("KVR2026000000123"));
    m_headerValues.insert(QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Nilüfer"));
    m_headerValues.insert(QStringLiteral("VERGI_NO"), QStringLiteral("9876543210"));
    m_headerValues.insert(QStringLiteral("TESLIM_EDEN"), QStringLiteral("Ahmet Yılmaz"));
    m_headerValues.insert(QStringLiteral("TESLIM_ALAN"), QStringLiteral("Ayşe Demir"));
    m_headerValues.insert(QStringLiteral("ACIKLAMA"), remark);
    m_headerValues.insert(QStringLiteral("OZEL_ALAN_1"), QString());
    m_headerValues.insert(QStringLiteral("OZEL_ALAN_2"), QString());
    m_headerValues.insert(QStringLiteral("ISLEM"), 0);
    // rowOf() takes a QVariantMap, so the values are copied into one; of the header columns, only
    // TEVKIFAT_KODU stays null, and only outside WithholdingAndLevy.
    QVariantMap header;
    for (auto it = m_headerValues.cbegin(); it != m_headerValues.cend(); ++it)
        header.insert(it.key(), it.value());
    m_header->addRow(rowOf(headerColumns, header));
    // The QR type follows the withheld amount, not the fraction alone: a VAT of 0 with 9/10 still
    // gives SATIS.
    buildQrCode(withheld != 0);
    buildList(kind);
}

// The QR code content of this invoice as an e-Arşiv document, in the key order of the
// administration's guide.
void SampleInvoice::buildQrCode(bool withholds)
{
    // Fixed two decimals with a point whatever the locale: 1250000 becomes "1250000.00".
    const auto amount = [](double value) { return QString::number(value, 'f', 2); };
    QStringList members = {
        QStringLiteral("\"vkntckn\":\"1234567890\""),
        QStringLiteral("\"avkntckn\":\"%1\"").arg(m_headerValues.value("VERGI_NO").toString()),
        QStringLiteral("\"senaryo\":\"EARSIVFATURA\""),
        QStringLiteral("\"tip\":\"%1\"").arg(withholds ? "TEVKIFAT" : "SATIS"),
        QStringLiteral("\"tarih\":\"2026-12-13\""),
        QStringLiteral("\"no\":\"%1\"").arg(m_headerValues.value("EBELGE_NO").toString()),
        QStringLiteral("\"ettn\":\"%1\"").arg(m_headerValues.value("ETTN").toString()),
        QStringLiteral("\"parabirimi\":\"TRY\""),
        QStringLiteral("\"malhizmettoplam\":\"%1\"").arg(amount(headerAmount("TOPLAM")))};
    // One kdvmatrah and hesaplanankdv pair per Fr_FK row, so the rates come in ascending order;
    // Short gives (1), (10), (20).
    for (m_vatTotals->first(); !m_vatTotals->eof(); m_vatTotals->next()) {
        const int rate = m_vatTotals->value(QStringLiteral("KDV_ORANI")).toInt();
        members << QStringLiteral("\"kdvmatrah(%1)\":\"%2\"")
                       .arg(rate)
                       .arg(amount(m_vatTotals->value(QStringLiteral("MATRAH")).toDouble()))
                << QStringLiteral("\"hesaplanankdv(%1)\":\"%2\"")
                       .arg(rate)
                       .arg(amount(m_vatTotals->value(QStringLiteral("KDVTUTAR")).toDouble()));
    }
    // Rewinds Fr_FK so that a layout reading it without walking starts on the first rate instead
    // of at the end.
    m_vatTotals->first();
    // The tax-inclusive total adds the levy but leaves out withholding and rounding; odenecek is
    // GENEL_TOPLAM, which takes both into account.
    members << QStringLiteral("\"vergidahil\":\"%1\"")
                   .arg(amount(headerAmount("MATRAH") + headerAmount("KDV_TOPLAM") +
                               headerAmount("ALAN_VERGISI")))
            << QStringLiteral("\"odenecek\":\"%1\"").arg(amount(headerAmount("GENEL_TOPLAM")));
    // Built once; attach()'s value handler gives out this same text on every request.
    m_qrCode = u'{' + members.join(u',') + u'}';
}

// Issued invoices for the list layout: this invoice again under other numbers and customers,
// each with its first lines.
void SampleInvoice::buildList(Kind kind)
{
    // Same columns as Fr_FU and Fr_FA, so a list layout uses the same field names.
    m_listHeaders =
        std::make_unique<Source>(QStringLiteral("Fr_RaporUst"), headerColumns, m_unknown);
    m_listLines = std::make_unique<Source>(QStringLiteral("Fr_RaporAlt"), lineColumns, m_unknown);
    static const char *const customers[] = {"Demir Yapı Malzemeleri Ltd. Şti.", "Akın Kırtasiye",
                                            "Yıldız Gıda Pazarlama A.Ş."};
    // Long lists 60 invoices and every other kind 3; with at most four lines each, Long gives 240
    // list lines.
    const int count = kind == Kind::Long ? 60 : 3;
    constexpr int linesPerListedInvoice = 4;
    QVariantMap header;
    // Starts from the sample header row, so each listed invoice keeps its amounts; the map carries
    // over between iterations, and only ID, number, date and, except for LongRemark, the customer
    // change.
    for (const QString &column : headerColumns)
        header.insert(column, m_header->value(column));
    for (int i = 0; i < count; ++i) {
        const int id = 100 + i;
        header.insert(QStringLiteral("ID"), id);
        // 123 + i padded to six digits: i = 0 gives 000123, i = 59 gives 000182.
        header.insert(QStringLiteral("EVRAK_NO"),
                      QStringLiteral("%1").arg(123 + i, 6, 10, QLatin1Char('0')));
        // Cycles over 28 consecutive days, so i = 28 has the same date as i = 0.
        header.insert(QStringLiteral("TARIH"), QDate(2026, 12, 1).addDays(i % 28));
        // LongRemark keeps the long buyer title on every listed invoice.
        if (kind != Kind::LongRemark)
            header.insert(QStringLiteral("UNVANI"), QString::fromUtf8(customers[i % 3]));
        m_listHeaders->addRow(rowOf(headerColumns, header));
        int lineCount = 0;
        // Copies at most the first four sample lines under this listed invoice's ID: 3 each for
        // Short and LongRemark, 4 for WithholdingAndLevy and Long.
        for (m_lines->first(); !m_lines->eof() && lineCount < linesPerListedInvoice;
             m_lines->next(), ++lineCount) {
            QVariantMap line;
            for (const QString &column : lineColumns)
                line.insert(column, m_lines->value(column));
            line.insert(QStringLiteral("FATURA_ID"), id);
            m_listLines->addRow(rowOf(lineColumns, line));
        }
    }
    // The copy loop left Fr_FA past its first rows; this puts the invoice layout back on the first
    // line.
    m_lines->first();
}

// As the store computes: a line's gross (Q x P, without VAT), its discount, its share of the
// sub-discount by the lines' nets, its base and VAT; the header sums them.
void SampleInvoice::addLines(const QList<Line> &lines, double subDiscount)
{
    // Kuruş per line before the sub-discount: gross and net without VAT; the two amounts with VAT
    // are set only for lines whose price includes VAT and stay 0 otherwise.
    struct Computed
    {
        qint64 gross, discount, net, grossWithVat, netWithVat;
    };
    QList<Computed> computed;
    qint64 netSum = 0;
    for (const Line &line : lines) {
        Computed c{};
        // Quantity × price rounded to kuruş; this includes VAT for status 2 and excludes it
        // otherwise.
        const qint64 amount = kurus(line.quantity * line.price);
        // The discount is taken from the amount with VAT, then gross and net are each divided by
        // (100 + rate)/100, and the line discount is their difference, so it excludes VAT. At 20%
        // with no discount, 120.00 gives a gross and net of 100.00.
        if (line.vatStatus == 2) {
            c.grossWithVat = amount;
            c.netWithVat = amount - kurus(lira(amount) * line.discount / 100.0);
            c.gross = kurus(lira(amount) * 100.0 / (100 + line.rate));
            c.net = kurus(lira(c.netWithVat) * 100.0 / (100 + line.rate));
            c.discount = c.gross - c.net;
        } else {
            // Line i = 7 above: gross 4 × 12.5 = 50.00, discount 2.50, net 47.50.
            c.gross = amount;
            c.discount = kurus(lira(amount) * line.discount / 100.0);
            c.net = c.gross - c.discount;
        }
        netSum += c.net;
        computed << c;
    }
    const qint64 sub = kurus(subDiscount);
    qint64 shared = 0;
    qint64 total = 0, discounts = 0, base = 0, vat = 0;
    std::map<int, std::pair<qint64, qint64>> byRate;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        const Computed &c = computed[i];
        // The share is in proportion to the line's net, and the last line takes what is left, so
        // the shares add up to sub exactly: 1.00 over three equal nets gives 33, 33 and 34 kuruş.
        // When netSum is 0, only the last line gets anything, the whole sub-discount.
        qint64 share = netSum == 0 ? 0 : std::llround(double(sub) * double(c.net) / double(netSum));
        if (i == lines.size() - 1)
            share = sub - shared;
        shared += share;
        const qint64 lineBase = c.net - share;
        // For a line whose price includes VAT and that has no share, the VAT is the remainder, so
        // base + VAT equals the amount paid: 120.00 at 20% gives 20.00. Otherwise the VAT is base
        // × rate, rounded: 47.50 at 10% gives 4.75.
        const qint64 lineVat = line.vatStatus == 2 && share == 0
                                   ? c.netWithVat - lineBase
                                   : std::llround(double(lineBase) * line.rate / 100.0);
        total += c.gross;
        // Discounts include both the line discount and the line's share of the sub-discount.
        discounts += c.discount + share;
        base += lineBase;
        vat += lineVat;
        // The ordered map yields the Fr_FK rows in ascending rate.
        byRate[line.rate].first += lineBase;
        byRate[line.rate].second += lineVat;
        // Rows carry the same kuruş results that the header sums, converted back to lira, so the
        // lines add up to the header exactly. ALT_ISK, the sub-discount as a percentage of the
        // summed nets, is the same on every line.
        m_lines->addRow(
            rowOf(lineColumns,
                  {{"ID", 1000 + i},
                   {"TARIH", QDate(2026, 12, 13)},
                   {"FATURA_ID", invoiceId},
                   {"STOK_KART_ID", 100 + i},
                   {"STOK_KODU", line.code},
                   {"STOK_ADI", line.name},
                   {"MIKTAR", line.quantity},
                   {"BIRIM", line.unit},
                   {"BIRIM_FIYAT", line.price},
                   {"ISKONTO_ORANI", line.discount},
                   {"ISK_TUTAR", lira(c.discount)},
                   {"ALT_ISK", netSum == 0 ? 0.0 : double(sub) * 100.0 / double(netSum)},
                   {"ALT_ISK_TUTAR", lira(share)},
                   {"KDV_DURUM", line.vatStatus},
                   {"KDV_ORANI", line.rate},
                   {"TUTAR", lira(c.gross)},
                   {"KDV_TUTARI", lira(lineVat)},
                   {"INDIRIM_TUTARI", lira(c.discount + share)},
                   {"MATRAH", lira(lineBase)},
                   {"KDVLI_MATRAH", lira(lineBase + lineVat)},
                   {"SATIR_FIYAT", line.quantity == 0 ? 0.0 : lira(lineBase) / line.quantity},
                   {"SATIR_TUTAR", lira(lineBase)}}));
    }
    for (const auto &[rate, sums] : byRate)
        m_vatTotals->addRow({lira(sums.first), rate, lira(sums.second)});
    m_headerValues.insert(QStringLiteral("TOPLAM"), lira(total));
    m_headerValues.insert(QStringLiteral("ISKONTO_TOPLAM"), lira(discounts));
    m_headerValues.insert(QStringLiteral("MATRAH"), lira(base));
    m_headerValues.insert(QStringLiteral("KDV_TOPLAM"), lira(vat));
    // The whole sub-discount, which the shares above add up to exactly.
    m_headerValues.insert(QStringLiteral("ALT_ISK_TUTAR"), lira(sub));
    m_headerValues.insert(QStringLiteral("ALT_ISK_ORAN"),
                          netSum == 0 ? 0.0 : double(sub) * 100.0 / double(netSum));
}

} // namespace kovra::printing
