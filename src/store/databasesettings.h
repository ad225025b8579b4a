#pragma once

#include <QString>

namespace kovra::store {

// Where the database files lie and how to reach them, read from Ayarlar/Db_Ayar.ini beside the
// program, section "DB_YOL":
//   "Veri Tabani Yol"  the database folder: a path (relative ones are taken from the program
//                      folder, never from the working folder) or "host:path" for a server;
//   "Kullanici"        the server user, "SYSDBA" when missing;
//   "Sifre"            the server user's password, the long-standing default when missing.
// A missing or unreadable file, section or key reads as empty: the folder is then "Veri" beside
// the program, the folder the shipped file names.
class DatabaseSettings
{
public:
    static DatabaseSettings read(const QString &programFolder);
    static QString filePath(const QString &programFolder);
    // Puts the shipped file (naming "Veri") beside the program when there is no file at all; a
    // file that is there, readable or not, is never touched. False, with a Turkish text naming
    // the file in `error`, when it cannot be written.
    static bool writeShippedIfMissing(const QString &programFolder, QString *error);
    // A local data folder with the default account, as a file without "Kullanici" and "Sifre".
    static DatabaseSettings forFolder(const QString &folder);
    // The file's section and the key of the database folder.
    static QString section() { return QStringLiteral("DB_YOL"); }
    static QString folderKey() { return QStringLiteral("Veri Tabani Yol"); }
    // The server user when the file names none; a local file is opened by the embedded engine,
    // which needs a user name and checks no password.
    static QString defaultUser() { return QStringLiteral("SYSDBA"); }

    // Without a trailing separator, as written in the file (resolved when relative).
    const QString &folder() const { return m_folder; }
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; }
    // True when the folder names a server ("host:path" or "host/port:path").
    bool isServer() const;

    // The system store: folder + "/FIRMA.FDB".
    QString systemStore() const;
    // A company store: folder + "/" + DATA_YOL + ".Fdb". A store made by the company
    // administration ends in ".FDB": a local file is therefore found without regard to the case
    // of its name, and through a server (which cannot be searched) the ".FDB" name is used.
    QString companyStore(const QString &storeName) const;

private:
    QString m_folder;
    QString m_user;
    QString m_password;
};

} // namespace kovra::store
