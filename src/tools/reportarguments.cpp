#include "tools/reportarguments.h"

#include "printing/reportoutput.h"

namespace kovra::tools {

QString ReportArguments::helpText()
{
    return QStringLiteral(
               "Kullanım: kovra-rapor --store DOSYA --invoice ID --layout DOSYA --out DOSYA\n"
               "         kovra-rapor --data DOSYA.json --layout DOSYA --out DOSYA\n"
               "         kovra-rapor --store DOSYA --invoice ID[,ID...] --ubl DOSYA|KLASÖR\n"
               "\n"
               "Bir firma veri tabanındaki bir faturayı bir rapor tasarımıyla dosyaya yazar; "
               "programın\n"
               "yazdırma hazırlığını ve rapor değişkenlerini (Fatura_Yazi ve diğerleri) "
               "kullanır. --data ile bir tasarım, JSON dosyasındaki örnek verilerle denenir.\n"
               "--ubl ile faturalar UBL-TR e-belgesi (e-Arşiv / e-Fatura) olarak yazılır; "
               "geçersiz belge yazılmaz.\n"
               "\n"
               "Seçenekler:\n"
               "  --store DOSYA    Firma veri tabanı dosyası (.FDB)\n"
               "  --invoice ID     Faturanın numarası (SATIS_FATURASI_UST.ID)\n"
               "  --data DOSYA     Veri tabanı yerine JSON veri dosyası (tasarım denemek için)\n"
               "  --layout DOSYA   Rapor tasarımı (.fr3), örneğin Rapor/5.fr3\n"
               "  --out DOSYA      Çıktı dosyası; biçimi uzantısından anlaşılır: %1\n"
               "  --ubl YOL        e-Belge dosyası; birden çok fatura ya da var olan bir klasör\n"
               "                   verilirse klasör (her belge e-belge numarasıyla adlanır)\n"
               "  --system DOSYA   Satıcı firmanın kaydının olduğu sistem veri tabanı\n"
               "                   (verilmezse firma veri tabanının yanındaki FIRMA.FDB)\n"
               "  -h, --help       Bu yardımı gösterir\n"
               "\n"
               "Çıkış kodu: 0 başarılı, 1 rapor hazırlanamadı ya da yazılamadı, 2 hatalı "
               "komut satırı.\n")
        .arg(printing::ReportOutput::extensionList());
}

bool ReportArguments::parse(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            m_help = true;
            return true;
        }
        if (!argument.startsWith(QLatin1String("--"))) {
            m_error = QStringLiteral("Beklenmeyen değer: %1").arg(argument);
            return false;
        }
        QString option = argument.mid(2);
        QString value;
        if (const qsizetype equals = option.indexOf(QLatin1Char('=')); equals >= 0) {
            value = option.mid(equals + 1);
            option.truncate(equals);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            m_error = QStringLiteral("--%1 seçeneğinin değeri eksik.").arg(option);
            return false;
        }
        if (!take(option, value))
            return false;
    }
    if (!m_ubl.isEmpty()) {
        if (m_store.isEmpty() || m_invoiceIds.isEmpty()) {
            m_error = QStringLiteral("--ubl, --store ve --invoice ile kullanılır.");
            return false;
        }
        if (!m_data.isEmpty() || !m_layout.isEmpty() || !m_output.isEmpty()) {
            m_error = QStringLiteral("--ubl, --data, --layout ve --out ile birlikte kullanılamaz.");
            return false;
        }
        return true;
    }
    const std::pair<const char *, const QString *> required[] = {
        {"store", m_data.isEmpty() ? &m_store : &m_data},
        {"layout", &m_layout},
        {"out", &m_output}};
    for (const auto &[name, value] : required) {
        if (value->isEmpty()) {
            m_error = QStringLiteral("--%1 seçeneği eksik.").arg(QLatin1String(name));
            return false;
        }
    }
    if (!m_data.isEmpty()) {
        if (m_store.isEmpty() && m_invoiceIds.isEmpty())
            return true;
        m_error = QStringLiteral("--data, --store ve --invoice ile birlikte kullanılamaz.");
        return false;
    }
    if (m_invoiceIds.size() != 1) {
        m_error = m_invoiceIds.isEmpty()
                      ? QStringLiteral("--invoice seçeneği eksik.")
                      : QStringLiteral("Bir rapor tasarımıyla tek fatura yazılır.");
        return false;
    }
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
    } else if (option == QLatin1String("ubl")) {
        m_ubl = value;
    } else if (option == QLatin1String("system")) {
        m_system = value;
    } else if (option == QLatin1String("invoice")) {
        for (const QString &part : value.split(u',')) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            if (!ok || id <= 0) {
                m_error = QStringLiteral("Fatura numarası (ID) pozitif bir tam sayı olmalı: %1")
                              .arg(part);
                return false;
            }
            m_invoiceIds.append(id);
        }
    } else {
        m_error = QStringLiteral("Bilinmeyen seçenek: --%1").arg(option);
        return false;
    }
    return true;
}

} // namespace kovra::tools
