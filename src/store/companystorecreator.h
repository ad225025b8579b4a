#pragma once

#include "store/databasesettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kovra::store {

// Makes the company store of a new company in the database folder, named after the moment
// (StoreName) with the first suffix that neither a listed company nor a file there holds yet:
// - in a local folder, a copy of the template Bos_Data/DATA.FDB. The copy is written under a
//   temporary name, synced, compared in size with the template and opened as a database, and
//   only then given its name, which never replaces an existing file;
// - in a server folder ("host:path"), a new database made through the server from the
//   program's company store script (a client cannot copy a file on the server's machine).
class CompanyStoreCreator
{
public:
    explicit CompanyStoreCreator(DatabaseSettings settings);

    // Returns the store name (DATA_YOL). `listedNames` are the DATA_YOL of the companies there
    // are; names are compared without regard to letter case, as the sign-in finds files. Throws
    // std::runtime_error with a Turkish text naming the file and the cause (missing template, no
    // rights, full disk, the database's own text); nothing is left behind then.
    QString create(const QDateTime &moment, const QStringList &listedNames) const;
    // Deletes a store made by create() for a company that could not be saved after all.
    void discard(const QString &storeName) const;
    // Where the store of that name lies, as the sign-in opens it.
    QString storePath(const QString &storeName) const;
    QString templatePath() const;

private:
    bool fileExists(const QString &storeName) const;
    void copyTemplate(const QString &storeName) const;
    void createOnServer(const QString &storeName) const;

    DatabaseSettings m_settings;
};

} // namespace kovra::store
