#include "mainwindow/windowfixture.h"

#include "invoice/fixedlayoutpreview.h"
#include "printing/printdata.h"
#include "reportpreview/reportpreview.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTest>
#include <QTimer>

namespace kovra::windowtest {
namespace {

using PrintTest = WindowFixture;

// Pages shown by the preview that opens next, once its preparation is done; the preview is
// then closed.
int pagesOfNextPreview(const std::function<void()> &open)
{
    int pages = -1;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *preview =
            qobject_cast<reportpreview::ReportPreview *>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible())
            return;
        poll.stop();
        // An empty preview never gets a page: the wait just ends.
        static_cast<void>(QTest::qWaitFor([&] { return preview->pageCount() > 0; }, 3000));
        pages = preview->pageCount();
        preview->reject();
    });
    poll.start();
    open();
    return pages;
}

// A layout entry previews the current invoice with its file; a missing file shows an empty
// preview and no message. The header's pending edit is posted for the report to read.
TEST_F(PrintTest, FixedLayoutShowsTheInvoiceOrAnEmptyPreview)
{
    printing::PrintData rapor(module);
    invoice::FixedLayoutPreview preview(rapor);
    const QString folder = QDir(qEnvironmentVariable("KOVRA_SOURCE_DIR")).filePath("Rapor/");

    header().edit();
    header().setValue("UNVANI", "BASKI UNVAN");
    EXPECT_GT(pagesOfNextPreview([&] { preview.run(&window(), "5.fr3", folder); }), 0);
    EXPECT_FALSE(header().isEditing());
    EXPECT_EQ(header().asText("UNVANI"), "BASKI UNVAN");

    EXPECT_EQ(pagesOfNextPreview([&] { preview.run(&window(), "26.fr3", folder); }), 0);
    EXPECT_EQ(messageTexts(), QStringList());
    // Nothing was committed by printing.
    EXPECT_EQ(store.queryValue("select unvani from satis_faturasi_ust where id = 7").toString(),
              "ESKI UNVAN");
}

// A print the printer refuses to begin is not passed over in silence: the general error box names
// the printer, here a PDF file in a folder that does not exist.
TEST_F(PrintTest, APrintThatCannotStartSaysSo)
{
    printing::PrintData rapor(module);
    invoice::FixedLayoutPreview preview(rapor);
    const QString folder = QDir(qEnvironmentVariable("KOVRA_SOURCE_DIR")).filePath("Rapor/");
    const QString target = QStringLiteral("/klasor-yok/fatura.pdf");
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *shown =
            qobject_cast<reportpreview::ReportPreview *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        poll.stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown->pageCount() > 0; }, 3000));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        shown->print(printer);
        shown->reject();
    });
    poll.start();
    preview.run(&window(), "5.fr3", folder);

    ASSERT_EQ(presenter.messages().size(), 1);
    const messages::Message &message = presenter.messages().first();
    EXPECT_EQ(message.kind, messages::MessageKind::Error);
    EXPECT_EQ(message.text, "Yazdırılamadı: \"/klasor-yok/fatura.pdf\" dosyası yazılamadı.");
}

} // namespace
} // namespace kovra::windowtest
