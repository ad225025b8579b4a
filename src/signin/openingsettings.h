#pragma once

#include <QString>

namespace kovra::signin {

// The remembered sign-in in Ayarlar/Acilis.ini beside the program, section "ACILIS", keys
// "ANIMSA", "FIRMA", "KULLANICI" and "SIFRE" (the remember token in PasswordCodec's encoding).
class OpeningSettings
{
public:
    struct Values
    {
        QString rememberFlag; // "True" or "False" as written
        QString companyCode;
        QString userName;
        QString encodedToken; // the remember token in PasswordCodec's encoding
    };

    static QString filePath(const QString &programFolder);

    // Missing file, section or key read as empty.
    static Values read(const QString &programFolder);
    // Writes the four keys in the order "ANIMSA", "FIRMA", "KULLANICI", "SIFRE". Creates the
    // folder Ayarlar when it is missing. False (with the reason in errorString) when the file
    // still cannot be written.
    static bool write(const QString &programFolder, const Values &values,
                      QString *errorString = nullptr);
};

} // namespace kovra::signin
