#pragma once

#include <QString>
#include <QStringList>

namespace kovra::tools {

// The command line of kovra-fatura-kurulum:
//   --veri KLASÖR --firma-kodu KOD --unvan "ÜNVAN" --kullanici AD   (also --secenek=DEĞER)
//   --yedekle DOSYA [--veri KLASÖR]      the data folder (or Db_Ayar.ini's) into one archive
//   --geri-yukle DOSYA --veri KLASÖR     the archive into a new, empty data folder
//   --help / -h
// The password is never taken from the command line; it is read from standard input.
class SetupArguments
{
public:
    // `arguments` without the program name. Throws std::invalid_argument with a Turkish text
    // (UTF-8) for an unknown option, a missing value or a missing option.
    static SetupArguments parse(const QStringList &arguments);
    static QString helpText();

    bool helpRequested = false;
    QString folder;
    QString companyCode;
    QString companyTitle;
    QString userName;
    // --yedekle / --geri-yukle: the archive file; the other options are not needed then.
    QString backupFile;
    QString restoreFile;
};

} // namespace kovra::tools
