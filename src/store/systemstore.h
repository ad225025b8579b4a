#pragma once

#include "data/connection.h"
#include "data/dataset.h"
#include "data/transaction.h"

#include <QString>

namespace kovra::store {

// The system store's data module: the connection to FIRMA.FDB, its one transaction and the four
// datasets over the companies and the users. It lives for the whole run; destroying it closes
// the connection, which commits the work still pending in the transaction.
//
//   signInCompanies, signInUsers   read-only, for the sign-in;
//   companies, users   editable, for the company and user administration; new
//                                    rows of both draw their key from GEN_FIRMA_TANIM_ID;
//   company            read-only, the one company row chosen with setCompany(), for the
//                                    seller's data on printed invoices.
class SystemStore
{
public:
    SystemStore();
    ~SystemStore();
    SystemStore(const SystemStore &) = delete;
    SystemStore &operator=(const SystemStore &) = delete;

    // Closes the datasets and the connection, then opens the connection on `database`. Throws
    // data::DatabaseError with the database's text.
    void open(const QString &database, const QString &user, const QString &password);
    void close();

    data::Connection &connection() { return m_connection; }
    data::Transaction &transaction() { return m_transaction; }
    data::Dataset &signInCompanies() { return m_signInCompanies; }
    data::Dataset &signInUsers() { return m_signInUsers; }
    data::Dataset &companies() { return m_companies; }
    data::Dataset &users() { return m_users; }
    data::Dataset &company() { return m_company; }
    // The company row that company() reads, by its key; takes effect at company()'s next open or
    // full refresh.
    void setCompany(int companyId);

private:
    void closeDatasets();

    data::Connection m_connection;
    data::Transaction m_transaction;
    data::Dataset m_signInCompanies;
    data::Dataset m_signInUsers;
    data::Dataset m_companies;
    data::Dataset m_users;
    data::Dataset m_company;
};

} // namespace kovra::store
