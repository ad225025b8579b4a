/*
 * Provides the shared printing fixture. Before opening the company store, it writes a known
 * DIP_NOTLAR into the temporary store, then opens the four invoice datasets and creates invoices
 * through them as the editor does. The helpers write layout files into the temporary folder,
 * collect the text objects of prepared pages and capture, through connection tracing, the
 * statements one operation sends. RecordingViewer counts shows and keeps the pages of the latest
 * one.
 */
#include "printfixture.h"

#include <QFile>

namespace kovra::printingtest {

const QList<LineInput> &threeLines()
{
    static const QList<LineInput> lines{
        {"K-1", "Kalem", 2, 100, 20}, {"D-2", "Defter", 1, 50, 10}, {"S-3", "Silgi", 3, 10, 20}};
    return lines;
}

void RecordingViewer::showReport(const report::ReportPreparation &prepare,
                                 const report::PageSetup &pageSetup)
{
    ++shown;
    // Prepares with the given page setup and an empty page callback, replacing the pages of any
    // earlier show.
    pages = prepare(pageSetup, {});
}

PrintFixture::PrintFixture()
{
    // Written before module.open, so the settings row already holds the DIP_NOTLAR text that the
    // layouts print.
    store.execute({"update tanimlar set dip_notlar = 'Teslim tarihinden itibaren 7 gün'"});
    module.open(store.path(), store.user(), store.password());
    module.invoiceHeaders().open();
    module.lines().open();
    module.settings().open();
    module.vatTotals().open();
}

int PrintFixture::makeInvoice(const QString &customer, const QList<LineInput> &lineInputs)
{
    header().append();
    header().setValue(QStringLiteral("UNVANI"), customer);
    header().post();
    for (const LineInput &input : lineInputs) {
        lines().append();
        lines().setValue(QStringLiteral("STOK_KODU"), QString::fromUtf8(input.code));
        lines().setValue(QStringLiteral("STOK_ADI"), QString::fromUtf8(input.name));
        lines().setValue(QStringLiteral("MIKTAR"), input.quantity);
        lines().setValue(QStringLiteral("BIRIM"), QStringLiteral("Adet"));
        lines().setValue(QStringLiteral("BIRIM_FIYAT"), input.unitPrice);
        lines().setValue(QStringLiteral("KDV_ORANI"), input.vatRate);
        lines().setValue(QStringLiteral("KDV_DURUM"), 1);
        lines().post();
    }
    // Close and open make the VAT totals re-read what the store computed from the posted lines.
    module.vatTotals().close();
    module.vatTotals().open();
    // Commits everything written, so later traces start with nothing pending.
    module.editingTransaction().commitRetaining();
    // The header is still on the invoice just posted, so its ID is the new one.
    return header().asInt(QStringLiteral("ID"));
}

QString PrintFixture::writeLayout(const QString &fileName, const QString &xml)
{
    const QString path = folder.filePath(fileName);
    QFile file(path);
    // A file that cannot be opened only fails the expectation. The path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    return path;
}

QStringList PrintFixture::texts(const report::PreparedPage &page)
{
    QStringList texts;
    for (const report::PlacedObject &placed : page.objects) {
        if (placed.object.kind == report::ObjectKind::Text)
            texts << placed.object.text;
    }
    return texts;
}

QStringList PrintFixture::traced(const std::function<void()> &operation)
{
    // The trace is cleared first and tracing is switched off afterwards, so only the operation's
    // own statements are described.
    module.connection().clearTrace();
    module.connection().setTracing(true);
    operation();
    module.connection().setTracing(false);
    return testsupport::describe(module.connection().trace());
}

} // namespace kovra::printingtest
