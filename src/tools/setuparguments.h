#pragma once

#include <QString>
#include <QStringList>

namespace kovra::tools {

// The command line of kovra-fatura-kurulum:
//   --veri KLASÖR --firma-kodu KOD --unvan "ÜNVAN" --kullanici AD   (also --secenek=DEĞER)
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
};

} // namespace kovra::tools
