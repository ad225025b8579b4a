#pragma once

#include <QString>

namespace kovra::store {

// Where the program finds what it ships and where it keeps what the user writes.
//
// What ships (the layouts in Rapor/, the default Ayarlar/Db_Ayar.ini) lies beside the program in
// a portable copy, or in <prefix>/share/kovra-fatura beside an installed <prefix>/bin (the build
// tree is laid out the same way: build/bin and build/share/kovra-fatura).
//
// What the user writes goes to one of two places, decided once from the program folder:
//   - a program folder that is writable and already holds Ayarlar/ (a portable copy, an older
//     install) wins: settings stay in its Ayarlar/, saved layouts in its Rapor/, the data where
//     its Db_Ayar.ini says;
//   - otherwise the user's own folders: settings in <config>/kovra-fatura/Ayarlar (the same
//     files under the same names), layouts the user saves in <data>/kovra-fatura/Rapor, found
//     before the shipped ones of the same name, and the data by default in
//     <data>/kovra-fatura/Veri. <config> and <data> are the desktop's generic locations
//     (~/.config and ~/.local/share unless XDG_CONFIG_HOME / XDG_DATA_HOME say otherwise).
//
// Only file-system look-ups; nothing is written before prepareSettings().
class ProgramLocations
{
public:
    ProgramLocations(QString programFolder, QString configRoot, QString dataRoot);
    // The running program's folder and the standard locations.
    static ProgramLocations forRunningProgram();

    const QString &programFolder() const { return m_programFolder; }
    // True when the program folder keeps the user's files itself.
    bool isPortable() const { return m_portable; }
    // The folder that holds the shipped Rapor/ and Ayarlar/Db_Ayar.ini.
    QString shippedFolder() const;
    // The folder that holds the user's Ayarlar/: what the settings files take as "the program
    // folder" (Db_Ayar.ini, Acilis.ini, the lists' column layouts).
    QString settingsBase() const;
    QString defaultDataFolder() const;
    QString shippedLayoutFolder() const;
    QString userLayoutFolder() const;

    // The file to read for a layout at `path`: for a shipped layout, the user's layout of the
    // same name when there is one; otherwise `path` itself.
    QString layoutToRead(const QString &path) const;
    // Where a layout opened from `path` is saved: a shipped layout goes to the user's layout
    // folder under its own name; any other path stays as it is.
    QString layoutToWrite(const QString &path) const;

    // Makes sure settingsBase()/Ayarlar/Db_Ayar.ini exists: when it is missing, the shipped one
    // is copied there, its relative data folder replaced by defaultDataFolder() (outside the
    // user's own folders a relative folder is kept). False, with a Turkish reason, when the file
    // cannot be written.
    bool prepareSettings(QString *error = nullptr) const;

private:
    bool isShippedLayout(const QString &path) const;

    QString m_programFolder;
    QString m_configRoot;
    QString m_dataRoot;
    QString m_shippedFolder;
    bool m_portable = false;
};

} // namespace kovra::store
