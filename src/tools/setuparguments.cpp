/*
 * Turns the kovra-fatura-kurulum command line into a SetupArguments value and throws
 * std::invalid_argument at the first problem instead of returning an error. The byte overload
 * decodes each argument as strict UTF-8 and hands the texts to the string overload. That overload
 * matches names against a table of option names and member pointers, filling the fields. It then
 * checks that the collected values fit the backup, the restore or the setup form.
 */
#include "tools/setuparguments.h"

#include <QStringDecoder>

#include <stdexcept>

namespace kovra::tools {

namespace {

[[noreturn]] void fail(const QString &message)
{
    // The message travels in the exception as UTF-8 bytes through toStdString().
    throw std::invalid_argument(message.toStdString());
}

bool hasControlCharacter(const QString &text)
{
    // Other_Control covers characters such as "\n", "\r" and "\t"; line and paragraph separators
    // also count.
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

} // namespace

SetupArguments SetupArguments::parse(const QList<QByteArray> &arguments)
{
    QStringList texts;
    for (const QByteArray &argument : arguments) {
        // A fresh decoder per argument makes hasError() speak for that argument alone.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(argument);
        if (decoder.hasError())
            fail(QStringLiteral("Komut satırında geçerli UTF-8 olmayan bir değer var: %1")
                     .arg(text));
        texts.append(text);
    }
    return parse(texts);
}

SetupArguments SetupArguments::parse(const QStringList &arguments)
{
    SetupArguments result;
    // The order of this table matters: the required-option loop stops at the first archive field,
    // so the four setup fields must come first, and options[1] and options[3] below mean company
    // code and user name.
    const struct
    {
        QString name;
        QString SetupArguments::*field;
    } options[] = {
        {QStringLiteral("--veri"), &SetupArguments::folder},
        {QStringLiteral("--firma-kodu"), &SetupArguments::companyCode},
        {QStringLiteral("--unvan"), &SetupArguments::companyTitle},
        {QStringLiteral("--kullanici"), &SetupArguments::userName},
        {QStringLiteral("--yedekle"), &SetupArguments::backupFile},
        {QStringLiteral("--geri-yukle"), &SetupArguments::restoreFile},
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Help continues the loop rather than returning, so an unknown option after it still
        // throws.
        if (argument == u"--help" || argument == u"-h" || argument == u"--yardim") {
            result.helpRequested = true;
            continue;
        }
        // The name is the text before the first '=', or the whole argument when it has none.
        const QString name = argument.section(u'=', 0, 0);
        // Password options are refused by name, with or without a value, before the table is
        // searched.
        if (name == u"--sifre" || name == u"--parola" || name == u"--password") {
            fail(QStringLiteral("Parola komut satırında verilmez; standart girdiden okunur."));
        }
        bool known = false;
        for (const auto &option : options) {
            if (name != option.name)
                continue;
            known = true;
            // section(u'=', 1) keeps everything after the first '=': "--unvan=A=B" gives "A=B",
            // and "--veri=" gives an empty value.
            if (argument.contains(u'=')) {
                result.*option.field = argument.section(u'=', 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as the value even if it looks like an option; a
                // repeated option keeps its last value.
                result.*option.field = arguments[++i];
            } else {
                fail(QStringLiteral("%1 seçeneğinin değeri eksik.").arg(option.name));
            }
        }
        // Bare values that follow no option also land here, since their text matches no option
        // name.
        if (!known)
            fail(QStringLiteral("Bilinmeyen seçenek: %1").arg(argument));
    }

    // With help, none of the checks below apply, so "--help" alone is a valid command line.
    if (result.helpRequested)
        return result;
    if (!result.backupFile.isEmpty() && !result.restoreFile.isEmpty())
        fail(QStringLiteral("--yedekle ile --geri-yukle birlikte verilmez."));
    // A restore needs --veri; a backup may do without it. A folder of spaces counts as missing.
    if (!result.restoreFile.isEmpty() && result.folder.trimmed().isEmpty())
        fail(QStringLiteral("--veri seçeneği gerekli."));
    // The archive forms skip both the required-field loop and the control-character check.
    if (!result.backupFile.isEmpty() || !result.restoreFile.isEmpty())
        return result;
    // Setup requires each field listed before the archive entries; a value of only spaces counts
    // as missing.
    for (const auto &option : options) {
        if (option.field == &SetupArguments::backupFile ||
            option.field == &SetupArguments::restoreFile)
            break;
        if ((result.*option.field).trimmed().isEmpty())
            fail(QStringLiteral("%1 seçeneği gerekli.").arg(option.name));
    }
    // Only the company code and the user name are checked; the title and the folder may hold any
    // character.
    for (const auto &option : {options[1], options[3]}) {
        if (hasControlCharacter(result.*option.field)) {
            fail(QStringLiteral("%1 değerinde satır sonu ya da başka bir denetim karakteri olamaz.")
                     .arg(option.name));
        }
    }
    return result;
}

QString SetupArguments::helpText()
{
    return QStringLiteral(
        "Kullanım: kovra-fatura-kurulum --veri KLASÖR --firma-kodu KOD --unvan \"ÜNVAN\" "
        "--kullanici AD\n"
        "       kovra-fatura-kurulum --yedekle DOSYA [--veri KLASÖR]\n"
        "       kovra-fatura-kurulum --geri-yukle DOSYA --veri KLASÖR\n"
        "\n"
        "Kovra Fatura için yeni bir veri klasörü hazırlar:\n"
        "  FIRMA.FDB            firmalar ve kullanıcılar (sistem veri tabanı)\n"
        "  Bos_Data/DATA.FDB    yeni firmalar için boş firma veri tabanı\n"
        "  YYYY_SS_DD_ss.FDB    verilen firmanın veri tabanı (boş veri tabanının kopyası)\n"
        "ve bu firma ile bir kullanıcıyı kaydeder.\n"
        "\n"
        "Seçenekler:\n"
        "  --veri KLASÖR        hazırlanacak veri klasörü (yoksa oluşturulur)\n"
        "  --firma-kodu KOD     girişte seçilecek firma kodu\n"
        "  --unvan \"ÜNVAN\"      firmanın ünvanı\n"
        "  --kullanici AD       girişte kullanılacak kullanıcı adı\n"
        "  --yedekle DOSYA      veri klasörünün (verilmezse Db_Ayar.ini'deki klasörün) sistem\n"
        "                       ve tüm firma veri tabanlarını tek bir yedek dosyasına yazar\n"
        "  --geri-yukle DOSYA   yedeği yeni (boş) bir veri klasörüne --veri ile geri yükler\n"
        "  -h, --help           bu yardımı gösterir\n"
        "\n"
        "Kullanıcının parolası standart girdiden okunur (ilk satır), asla komut satırından.\n"
        "Terminalde çalışırken parola ekrana yazılmadan iki kez sorulur.\n"
        "\n"
        "Var olan hiçbir dosyanın üzerine yazılmaz. Bir hata olursa yarım kalmış dosya ya da\n"
        "klasör bırakılmaz ve program sıfırdan farklı bir çıkış koduyla biter.\n"
        "\n"
        "Örnek:\n"
        "  printf '%s\\n' \"$PAROLA\" | kovra-fatura-kurulum --veri /srv/kovra --firma-kodu "
        "MRK \\\n"
        "      --unvan \"Merkez Ticaret Ltd. Şti.\" --kullanici yonetici\n");
}

} // namespace kovra::tools
