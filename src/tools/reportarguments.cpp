/*
 * Reads the kovra-rapor command line into ReportArguments in two passes. parse() walks the
 * arguments, collecting bare paths for --check and handing each "--name value" or "--name=value"
 * pair to take(), which stores it. complete() then checks that the gathered options fit one of the
 * four modes: check, e-document, data file or store. Every refusal goes through fail(), which
 * keeps the Turkish message for errorMessage() and returns false, so each caller can return its
 * result directly. Help ends parsing at once and skips complete().
 */
#include "tools/reportarguments.h"

#include "printing/reportoutput.h"

namespace kovra::tools {

QString ReportArguments::helpText()
{
    // The %1 is filled with ReportOutput's extension list, so the help names the output formats
    // the writer reports.
    return QStringLiteral(
               "Kullanım: kovra-rapor --store DOSYA --invoice ID --layout DOSYA --out DOSYA\n"
               "         kovra-rapor --data DOSYA.json --layout DOSYA --out DOSYA\n"
               "         kovra-rapor --check [DOSYA|KLASÖR ...] [--out KLASÖR]\n"
               "         kovra-rapor --store DOSYA --invoice ID[,ID...] --ubl DOSYA|KLASÖR\n"
               "\n"
               "Bir firma veri tabanındaki bir faturayı bir rapor tasarımıyla dosyaya yazar; "
               "programın\n"
               "yazdırma hazırlığını ve rapor değişkenlerini (Fatura_Yazi ve diğerleri) "
               "kullanır. --data ile bir tasarım, JSON dosyasındaki örnek verilerle denenir.\n"
               "--check tasarımları örnek faturalarla (3 satır, 120 satır, tevkifat ve alan "
               "vergisi,\n"
               "uzun açıklama) hazırlar; kutusuna sığmayan metinleri, istenmeden üst üste "
               "binen\n"
               "nesneleri ve basılabilir alanın dışına taşanları bildirir.\n"
               "--ubl ile faturalar UBL-TR e-belgesi (e-Arşiv / e-Fatura) olarak yazılır; "
               "geçersiz belge yazılmaz.\n"
               "\n"
               "Seçenekler:\n"
               "  --store DOSYA         Firma veri tabanı dosyası (.FDB)\n"
               "  --invoice ID          Faturanın numarası (SATIS_FATURASI_UST.ID)\n"
               "  --system-store DOSYA  Satıcı bilgilerinin alınacağı sistem veri tabanı; "
               "verilmezse\n"
               "                        firma veri tabanının yanındaki FIRMA.FDB\n"
               "  --company KOD         Satıcı firmanın kodu; verilmezse DATA_YOL'u firma "
               "veri\n"
               "                        tabanını gösteren firma\n"
               "  --data DOSYA          Veri tabanı yerine JSON veri dosyası (tasarım denemek "
               "için)\n"
               "  --layout DOSYA        Rapor tasarımı (.fr3), örneğin Rapor/5.fr3\n"
               "  --out DOSYA           Çıktı dosyası; biçimi uzantısından anlaşılır: %1\n"
               "  --check [YOL ...]     Tasarımları denetler; yol verilmezse programın Rapor "
               "klasörü.\n"
               "                        --out KLASÖR ile her sayfa PNG olarak yazılır.\n"
               "  --ubl YOL             e-Belge dosyası; birden çok fatura ya da var olan bir "
               "klasör\n"
               "                        verilirse klasör (her belge e-belge numarasıyla "
               "adlanır)\n"
               "  -h, --help            Bu yardımı gösterir\n"
               "\n"
               "Çıkış kodu: 0 başarılı (--check: bulgu yok), 1 rapor hazırlanamadı ya da "
               "yazılamadı\n"
               "(--check: bulgu var), 2 hatalı komut satırı.\n")
        .arg(printing::ReportOutput::extensionList());
}

bool ReportArguments::fail(const QString &message)
{
    // Each caller returns as soon as fail() does, so parsing stops at the first problem and
    // m_error holds that one message.
    m_error = message;
    return false;
}

bool ReportArguments::parse(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Help returns true before the remaining arguments are looked at, so "-h --bogus" succeeds
        // without complete(); callers must test helpWanted() before using any other value.
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            m_help = true;
            return true;
        }
        // --check takes no value and may stand anywhere, but a bare path is accepted only after
        // it: in "a.fr3 --check", a.fr3 fails because m_check is still false when it is read.
        if (argument == QLatin1String("--check")) {
            m_check = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            if (!m_check)
                return fail(QStringLiteral("Beklenmeyen değer: %1").arg(argument));
            m_checkPaths << argument;
            continue;
        }
        // The name loses its two dashes and is split at the first '=', so "--out=a=b" gives "out"
        // with the value "a=b".
        QString option = argument.mid(2);
        QString value;
        if (const qsizetype equals = option.indexOf(QLatin1Char('=')); equals >= 0) {
            value = option.mid(equals + 1);
            option.truncate(equals);
        } else if (i + 1 < arguments.size()) {
            // Without '=', the next argument is consumed as the value even when it starts with
            // "--": "--out --check" sets the output to "--check".
            value = arguments[++i];
        } else {
            return fail(QStringLiteral("--%1 seçeneğinin değeri eksik.").arg(option));
        }
        if (!take(option, value))
            return false;
    }
    // Reached only when the loop ran to the end without help.
    return complete();
}

bool ReportArguments::complete()
{
    // In check mode, only paths and --out are allowed, and --out (the PNG folder) may be left out.
    if (m_check) {
        if (!m_store.isEmpty() || !m_data.isEmpty() || !m_layout.isEmpty() ||
            !m_invoiceIds.isEmpty() || !m_systemStore.isEmpty() || !m_company.isEmpty() ||
            !m_ubl.isEmpty())
            return fail(QStringLiteral("--check yalnızca dosya ya da klasörlerle ve --out ile "
                                       "kullanılır."));
        return true;
    }
    // The e-document mode takes any number of invoices but needs a store; it has its own output
    // path, so --out is refused.
    if (!m_ubl.isEmpty()) {
        if (m_store.isEmpty() || m_invoiceIds.isEmpty())
            return fail(QStringLiteral("--ubl, --store ve --invoice ile kullanılır."));
        if (!m_data.isEmpty() || !m_layout.isEmpty() || !m_output.isEmpty())
            return fail(
                QStringLiteral("--ubl, --data, --layout ve --out ile birlikte kullanılamaz."));
        return true;
    }
    // With --data the first slot checks m_data instead of m_store, so a data run never fails for a
    // missing store; without --data the message names --store.
    const std::pair<const char *, const QString *> required[] = {
        {"store", m_data.isEmpty() ? &m_store : &m_data},
        {"layout", &m_layout},
        {"out", &m_output}};
    for (const auto &[name, value] : required) {
        if (value->isEmpty())
            return fail(QStringLiteral("--%1 seçeneği eksik.").arg(QLatin1String(name)));
    }
    // A data run must not name any store-side option; the invoice comes from the JSON file
    // instead.
    if (!m_data.isEmpty()) {
        if (m_store.isEmpty() && m_invoiceIds.isEmpty() && m_systemStore.isEmpty() &&
            m_company.isEmpty())
            return true;
        return fail(QStringLiteral(
            "--data, --store, --invoice, --system-store ve --company ile birlikte kullanılamaz."));
    }
    // A layout writes exactly one invoice: "--invoice 3,4" gets the single-invoice message and no
    // --invoice gets the missing-option one.
    if (m_invoiceIds.size() != 1)
        return fail(m_invoiceIds.isEmpty()
                        ? QStringLiteral("--invoice seçeneği eksik.")
                        : QStringLiteral("Bir rapor tasarımıyla tek fatura yazılır."));
    return true;
}

bool ReportArguments::take(const QString &option, const QString &value)
{
    if (option == QLatin1String("store")) {
        m_store = value;
    } else if (option == QLatin1String("data")) {
        m_data = value;
    } else if (option == QLatin1String("layout")) {
        m_layout = value;
    } else if (option == QLatin1String("out")) {
        m_output = value;
    } else if (option == QLatin1String("system-store")) {
        m_systemStore = value;
    } else if (option == QLatin1String("company")) {
        m_company = value;
    } else if (option == QLatin1String("ubl")) {
        m_ubl = value;
    } else if (option == QLatin1String("invoice")) {
        // Each comma-separated part is trimmed, so "3, 4" gives 3 and 4. An empty part, as in
        // "3,,4", fails toInt, and 0 or negatives are refused. Repeated --invoice options append,
        // and duplicates are kept.
        for (const QString &part : value.split(u',')) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            if (!ok || id <= 0)
                return fail(QStringLiteral("Fatura numarası (ID) pozitif bir tam sayı olmalı: %1")
                                .arg(part));
            m_invoiceIds.append(id);
        }
    } else {
        // An unrecognised name is reported without its value.
        return fail(QStringLiteral("Bilinmeyen seçenek: --%1").arg(option));
    }
    return true;
}

} // namespace kovra::tools
