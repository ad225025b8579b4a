#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::tools {

// The command line of kovra-rapor: "--store FILE --invoice ID --layout FILE --out FILE" (with
// "--system-store FILE" and "--company CODE" for the seller's data), "--data FILE.json --layout
// FILE --out FILE" for trying a layout out with sample data, "--check [FILE|FOLDER ...]
// [--out FOLDER]" for checking layouts with the sample invoices, or "--store FILE --invoice
// ID[,ID...] --ubl FILE|FOLDER [--system-store FILE]" for e-documents; each option also as
// "--name=value", or "--help" / "-h".
class ReportArguments
{
public:
    // The arguments without the program name. False with a Turkish errorMessage() when an
    // option is unknown, misses its value, is missing altogether or does not go with the others.
    bool parse(const QStringList &arguments);

    static QString helpText();

    bool helpWanted() const { return m_help; }
    bool checkWanted() const { return m_check; }
    QString errorMessage() const { return m_error; }
    const QString &storePath() const { return m_store; }
    // The JSON data file; empty when the invoice comes from a store.
    const QString &dataPath() const { return m_data; }
    // The first invoice; invoiceIds() has them all, in the order given.
    int invoiceId() const { return m_invoiceIds.isEmpty() ? 0 : m_invoiceIds.first(); }
    const QList<int> &invoiceIds() const { return m_invoiceIds; }
    // The e-document file (one invoice) or folder; empty when a layout is run instead.
    const QString &ublPath() const { return m_ubl; }
    const QString &layoutPath() const { return m_layout; }
    // The output file; with --check the folder for the pages as PNG, empty for none.
    const QString &outputPath() const { return m_output; }
    // The system store and company code the seller's data come from; empty to look them up.
    const QString &systemStorePath() const { return m_systemStore; }
    const QString &companyCode() const { return m_company; }
    // What --check looks at: layout files and folders of them; empty for the program's own.
    const QStringList &checkPaths() const { return m_checkPaths; }

private:
    bool take(const QString &option, const QString &value);
    bool complete();
    bool fail(const QString &message);

    bool m_help = false;
    bool m_check = false;
    QString m_error;
    QString m_store;
    QString m_data;
    QList<int> m_invoiceIds;
    QString m_ubl;
    QString m_layout;
    QString m_output;
    QString m_systemStore;
    QString m_company;
    QStringList m_checkPaths;
};

} // namespace kovra::tools
