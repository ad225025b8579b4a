/*
 * Builds the invoice data description from compact column strings and answers name lookups for
 * datasets, fields and variables. Each dataset's columns come from a space-separated list of
 * NAME:kind words, parsed into DataField entries. Lookups scan the lists in order, compare names
 * without regard to case, and return the first match or null. The pointers they return point into
 * the description's own lists.
 */
#include "designer/reportdatadescription.h"

#include <QStringList>

namespace kovra::designer {

namespace {

// "NAME:kind" words: s text, i integer, d date, t time, n2 a number with 2 decimals.
QList<DataField> fields(const char *text)
{
    QList<DataField> result;
    // Runs of spaces produce no empty words, so spacing never adds a field.
    for (const QString &word : QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts)) {
        // The name is the text before the first colon and the kind is everything after it; a word
        // without a colon has an empty kind.
        const QString name = word.section(':', 0, 0);
        const QString kind = word.section(':', 1);
        // Text with no decimals is the default, so s and any unrecognized kind become text.
        DataField field{name, FieldKind::Text, 0};
        if (kind == QLatin1String("i"))
            field.kind = FieldKind::Integer;
        else if (kind == QLatin1String("d"))
            field.kind = FieldKind::Date;
        else if (kind == QLatin1String("t"))
            field.kind = FieldKind::Time;
        else if (kind.startsWith('n'))
            field = {name, FieldKind::Number, kind.mid(1).toInt()};
        result.append(field);
    }
    return result;
}

// SATIS_FATURASI_UST, with the e-document columns (edocumentcolumns.sql)
const char *const headerColumns =
    "ID:i CARI_KART_ID:i TARIH:d SAAT:t SERI:s EVRAK_NO:s VADE_TARIHI:d VADE:s SEVK_TARIHI:d "
    "SEVK_NO:s UNVANI:s ADRES_1:s ADRES_2:s VERGI_DAIRESI:s VERGI_NO:s TOPLAM:n2 "
    "ISKONTO_TOPLAM:n2 MATRAH:n2 KDV_TOPLAM:n2 GENEL_TOPLAM:n2 TESLIM_EDEN:s TESLIM_ALAN:s "
    "ACIKLAMA:s OZEL_ALAN_1:s OZEL_ALAN_2:s ALT_ISK_ORAN:n6 ALT_ISK_TUTAR:n2 ISLEM:i YUVARLA:n2 "
    "TEVKIFAT_PAY:i TEVKIFAT_PAYDA:i TEVKIFAT:n2 ALAN_VERGISI:n2 ETTN:s EBELGE_NO:s "
    "TEVKIFAT_KODU:s IL:s ILCE:s";

// SATIS_FATURASI_ALT
const char *const lineColumns =
    "ID:i TARIH:d FATURA_ID:i STOK_KART_ID:i STOK_KODU:s STOK_ADI:s MIKTAR:n4 BIRIM:s "
    "BIRIM_FIYAT:n6 ISKONTO_ORANI:n6 ISK_TUTAR:n2 ALT_ISK:n6 ALT_ISK_TUTAR:n2 KDV_DURUM:i "
    "KDV_ORANI:i TUTAR:n2 KDV_TUTARI:n2 INDIRIM_TUTARI:n2 MATRAH:n2 KDVLI_MATRAH:n2 "
    "SATIR_FIYAT:n6 SATIR_TUTAR:n2";

// TANIMLAR, with the e-document columns
const char *const settingsColumns =
    "ID:i SERI:s FATURA_NO:i PARA_ONDALIK:i MIKTAR_ONDALIK:i VARSAYILAN_KDV:i "
    "VARSAYILAN_KDV_DURUM:i DIP_NOTLAR:s VARSAYILAN_ACIKLAMA:s TEVKIFAT_PAY:i TEVKIFAT_PAYDA:i "
    "TEVKIFAT_KODU:s EBELGE_ONEK:s";

// The VAT totals query: one row per rate.
const char *const vatColumns = "MATRAH:n2 KDV_ORANI:i KDVTUTAR:n2";

// FIRMA_TANIM of the system store
const char *const companyColumns =
    "ID:i FIRMA_KODU:s UNVANI:s ADRES_1:s ADRES_2:s POSTA_KODU:s ILCE:s IL:s TELEFON_1:s "
    "TELEFON_2:s FAKS:s GSM:s VERGI_DAIRESI:s VERGI_NO:s WEB_ADRESI:s EMAIL_ADRESI:s "
    "OZEL_ALAN_1:s OZEL_ALAN_2:s OZEL_ALAN_3:s OZEL_ALAN_4:s DATA_YOL:s NOTLAR:s";

} // namespace

// A lookup of fr_fu finds the dataset listed as Fr_FU.
const DatasetDescription *ReportDataDescription::dataset(const QString &name) const
{
    for (const DatasetDescription &candidate : datasets) {
        if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

const DataField *ReportDataDescription::field(const QString &datasetName, const QString &name) const
{
    // An unknown dataset returns null before any field is searched.
    const DatasetDescription *found = dataset(datasetName);
    if (!found)
        return nullptr;
    for (const DataField &candidate : found->fields) {
        if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

bool ReportDataDescription::hasVariable(const QString &name) const
{
    // Variables have no fields, so only their names are compared.
    for (const VariableDescription &variable : variables) {
        if (variable.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ReportDataDescription ReportDataDescription::invoiceDefault()
{
    ReportDataDescription description;
    // Fr_RaporUst and Fr_RaporAlt parse the same column lists as Fr_FU and Fr_FA, so they offer
    // the same fields. Each call parses its list again into separate entries.
    description.datasets = {
        {QStringLiteral("Fr_FU"), QStringLiteral("Fatura başlığı"), fields(headerColumns)},
        {QStringLiteral("Fr_FA"), QStringLiteral("Fatura satırları"), fields(lineColumns)},
        {QStringLiteral("Fr_FT"), QStringLiteral("Genel tanımlar"), fields(settingsColumns)},
        {QStringLiteral("Fr_FK"), QStringLiteral("KDV toplamları"), fields(vatColumns)},
        {QStringLiteral("Fr_Firma"), QStringLiteral("Firma bilgileri"), fields(companyColumns)},
        {QStringLiteral("Fr_RaporUst"), QStringLiteral("Fatura listesi"), fields(headerColumns)},
        {QStringLiteral("Fr_RaporAlt"), QStringLiteral("Fatura listesi satırları"),
         fields(lineColumns)}};
    // Variables are listed by name and caption only; their values are not described here.
    description.variables = {
        {QStringLiteral("Fatura_Yazi"), QStringLiteral("Genel toplam yazıyla (TL)")},
        {QStringLiteral("Fatura_Yazi1"), QStringLiteral("Toplam ve KDV yazıyla (TL)")},
        {QStringLiteral("Fatura_Yazi_DVZ"), QStringLiteral("Genel toplam yazıyla (döviz)")},
        {QStringLiteral("Fatura_Yazi_Doviz"), QStringLiteral("Genel toplam yazıyla (İngilizce)")},
        {QStringLiteral("EBelge_Karekod"), QStringLiteral("e-Belge karekodu (QR içeriği)")}};
    return description;
}

} // namespace kovra::designer
