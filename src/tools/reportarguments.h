#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::tools {

// The command line of kovra-rapor: "--store FILE --invoice ID --layout FILE --out FILE", or
// "--data FILE.json --layout FILE --out FILE" for trying a layout out with sample data, or
// "--store FILE --invoice ID[,ID...] --ubl FILE|FOLDER [--system FILE]" for e-documents; each
// also as "--name=value", or "--help" / "-h".
class ReportArguments
{
public:
    // The arguments without the program name. False with a Turkish errorMessage() when an
    // option is unknown, misses its value or is missing altogether.
    bool parse(const QStringList &arguments);

    static QString helpText();

    bool helpWanted() const { return m_help; }
    QString errorMessage() const { return m_error; }
    const QString &storePath() const { return m_store; }
    // The JSON data file; empty when the invoice comes from a store.
    const QString &dataPath() const { return m_data; }
    // The first invoice; invoiceIds() has them all, in the order given.
    int invoiceId() const { return m_invoiceIds.isEmpty() ? 0 : m_invoiceIds.first(); }
    const QList<int> &invoiceIds() const { return m_invoiceIds; }
    // The e-document file (one invoice) or folder; empty when a layout is run instead.
    const QString &ublPath() const { return m_ubl; }
    // The system store with the seller's row; empty: FIRMA.FDB beside the company store.
    const QString &systemPath() const { return m_system; }
    const QString &layoutPath() const { return m_layout; }
    const QString &outputPath() const { return m_output; }

private:
    bool take(const QString &option, const QString &value);

    bool m_help = false;
    QString m_error;
    QString m_store;
    QString m_data;
    QList<int> m_invoiceIds;
    QString m_ubl;
    QString m_system;
    QString m_layout;
    QString m_output;
};

} // namespace kovra::tools
