// A helper of the kill test: saves invoice after invoice into the company store given, each with
// a title and one line, and prints "saved <ID>" once each save has committed.
#include "invoice/invoiceeditor.h"
#include "invoice/recordinghost.h"
#include "store/companystore.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    try {
        kovra::store::CompanyStore store;
        store.open(QString::fromLocal8Bit(argv[1]), QStringLiteral("SYSDBA"), QString());
        kovra::invoicetest::RecordingHost host;
        kovra::invoice::InvoiceEditor editor(store, host);
        editor.showFirstInvoice();
        for (int round = 1;; ++round) {
            editor.newInvoice();
            editor.addBlankLine();
            editor.changeLineValue(QStringLiteral("BIRIM_FIYAT"), 100);
            store.invoiceHeaders().edit();
            store.invoiceHeaders().setValue(QStringLiteral("UNVANI"),
                                            QStringLiteral("Fatura %1").arg(round));
            editor.save();
            std::printf("saved %d\n", store.invoiceHeaders().asInt(QStringLiteral("ID")));
            std::fflush(stdout);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
