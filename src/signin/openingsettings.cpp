#include "signin/openingsettings.h"

#include "ini/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::signin {

namespace {

const QString section = QStringLiteral("ACILIS");

// One write for the four keys: the file never holds some of them new and some old. It keeps the
// remember token, which signs in without the password, so only its owner may read it.
bool writeKeys(ini::IniFile &file, const OpeningSettings::Values &values)
{
    file.setOwnerOnly();
    return file.setValues(section, {
                                       {QStringLiteral("ANIMSA"), values.rememberFlag},
                                       {QStringLiteral("FIRMA"), values.companyCode},
                                       {QStringLiteral("KULLANICI"), values.userName},
                                       {QStringLiteral("SIFRE"), values.encodedToken},
                                   });
}

} // namespace

QString OpeningSettings::filePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Ayarlar/Acilis.ini"));
}

OpeningSettings::Values OpeningSettings::read(const QString &programFolder)
{
    const ini::IniFile file(filePath(programFolder));
    return {file.value(section, QStringLiteral("ANIMSA")),
            file.value(section, QStringLiteral("FIRMA")),
            file.value(section, QStringLiteral("KULLANICI")),
            file.value(section, QStringLiteral("SIFRE"))};
}

bool OpeningSettings::write(const QString &programFolder, const Values &values,
                            QString *errorString)
{
    ini::IniFile file(filePath(programFolder));
    bool written = writeKeys(file, values);
    if (!written && !QFileInfo::exists(QFileInfo(file.path()).absolutePath())) {
        QDir().mkpath(QFileInfo(file.path()).absolutePath());
        written = writeKeys(file, values);
    }
    if (!written && errorString)
        *errorString = file.errorString();
    return written;
}

} // namespace kovra::signin
