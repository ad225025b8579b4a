#pragma once

#include <QString>
#include <QStringList>

namespace kovra::store {

// The statement texts of one dataset. An empty text means the dataset does not run that kind of
// statement.
struct DatasetStatements
{
    QString select;
    QString insert;
    QString update;
    QString remove;
    QString refresh;
};

// The statements of the company store's datasets. The select and refresh texts of the data
// module are fixed word for word; the write statements follow one pattern: insert every column
// by a parameter of the same name, update every other column "WHERE ID = :OLD_ID" and the row's
// version as it was read, moving the version on, delete by ":OLD_ID".
class CompanyStatements
{
public:
    static DatasetStatements invoiceHeaders();
    static DatasetStatements lines();
    static DatasetStatements vatTotals();
    static DatasetStatements settings();
    static DatasetStatements customers();
    static DatasetStatements products();
    static DatasetStatements templates();
    static DatasetStatements issuedInvoices();
    static DatasetStatements issuedInvoiceLines();
    static DatasetStatements lineCopies();

    // The template list of one place of use (":p1"), set when the template window opens.
    static QString templatesByPlace();
    // The invoice line list with the texts of each line's invoice.
    static QString lineList();

    // The column every table the datasets edit keeps its row version in: NULL until the first
    // update through a dataset, then counted up by each one. The store's own computing rules
    // leave it alone, so that what they change in a row is never taken for another user's edit.
    static QString rowVersionColumn();
    static const QStringList &versionedTables();

    // The columns of each table in the order of its insert statement.
    static const QStringList &headerColumns();
    static const QStringList &lineColumns();

private:
    // writesKey: the update also sets "ID = :ID".
    static DatasetStatements tableStatements(const QString &table, const QStringList &columns,
                                             const QString &select, const QString &refresh,
                                             bool writesKey);
};

} // namespace kovra::store
