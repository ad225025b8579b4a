#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace kovra::data {

// The engine's own backup and restore (the gbak format) through the services API: online and
// consistent while other connections work, in this process for a plain path (embedded) and
// through the server for "host:path".
//
//     ServiceBackup service(QStringLiteral("SYSDBA"), password);
//     QFile file(QStringLiteral("/tmp/FIRMA.fbk"));
//     file.open(QIODevice::WriteOnly);
//     service.backup(QStringLiteral("/srv/kovra/FIRMA.FDB"), file, [](qint64) { return true; });
//
// Errors throw DatabaseError with the engine's text.
class ServiceBackup
{
public:
    // Told the bytes written so far; returns false to stop.
    using Progress = std::function<bool(qint64 bytes)>;

    ServiceBackup(QString user, QString password);

    // Streams the backup of `database` into `output` as the engine produces it (through a
    // server too: the bytes travel over the connection). False when `progress` stopped it; the
    // output is incomplete then.
    bool backup(const QString &database, QIODevice &output, const Progress &progress) const;
    // Restores the backup file `backupFile` (a local file) into the new database file
    // `database`, which must not exist yet (the engine refuses to write over one).
    void restore(const QString &backupFile, const QString &database) const;

private:
    QString m_user;
    QString m_password;
};

} // namespace kovra::data
