#pragma once

#include <QByteArray>
#include <QList>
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
    // (UTF-8) for an unknown option, a missing value or a missing option, and for a company code
    // or user name holding a line break or another control character (such a user could never
    // sign in).
    static SetupArguments parse(const QStringList &arguments);
    // The same from the bytes of the command line, which must be UTF-8: an argument that is not
    // is refused rather than read with replacement characters.
    static SetupArguments parse(const QList<QByteArray> &arguments);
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
