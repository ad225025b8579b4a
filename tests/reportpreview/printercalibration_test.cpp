// Printer offsets for pre-printed forms: kept per printer, applied to everything printed, set
// in "Sayfa Düzeni", measured with the calibration page.
#include "reportpreview/calibrationpage.h"
#include "reportpreview/pageprinter.h"
#include "reportpreview/pagesetupdialog.h"
#include "reportpreview/printercalibration.h"

#include "report/pagecheck.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::reportpreview {
namespace {

// Reads a whole file, giving an empty array when it cannot be opened, so a missing file compares
// as empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PrinterCalibration, KeepsAnOffsetPerPrinterAndRefusesWhatCannotBeRight)
{
    QTemporaryDir folder;
    // The Ayarlar folder does not exist yet; the first setOffset succeeding shows that the folder
    // is created when the file is written.
    const QString path = folder.filePath(QStringLiteral("Ayarlar/Yazici.ini"));
    PrinterCalibration calibration(path);
    // A printer never given an offset reads as zero.
    EXPECT_EQ(calibration.offset(QStringLiteral("Epson LQ-350")), QPointF());

    QString error;
    ASSERT_TRUE(calibration.setOffset(QStringLiteral("Epson LQ-350"), {1.5, -2}, &error))
        << error.toStdString();
    ASSERT_TRUE(calibration.setOffset(QStringLiteral("OKI ML3390"), {0, 3.2}, &error));
    // A fresh object on the same path reads the saved value back, so offsets are kept in the file
    // and not only in memory.
    EXPECT_EQ(PrinterCalibration(path).offset(QStringLiteral("Epson LQ-350")), QPointF(1.5, -2));
    EXPECT_EQ(calibration.offset(QStringLiteral("OKI ML3390")), QPointF(0, 3.2));
    EXPECT_EQ(calibration.offset(QString()), QPointF()) << "a PDF file is not shifted";
    // The file holds one INI group per printer name with X_KAYMA and Y_KAYMA keys; whole values
    // are written with one decimal, so -2 becomes -2.0.
    EXPECT_EQ(contents(path).toStdString(), "[Epson LQ-350]\nX_KAYMA=1.5\nY_KAYMA=-2.0\n"
                                            "[OKI ML3390]\nX_KAYMA=0.0\nY_KAYMA=3.2\n");

    // Each refusal must fail and leave a message containing the quoted part. The cases are an
    // empty printer name, either axis beyond 50 mm in size (50.5 or -80), a NaN, and a name with
    // square brackets, which is expected to fail at saving.
    const struct
    {
        const char *printer;
        QPointF offset;
        const char *message;
    } refused[] = {
        {"", {1, 1}, "yazıcı seçilmedi"},           {"Epson LQ-350", {50.5, 0}, "en çok 50 mm"},
        {"Epson LQ-350", {0, -80}, "en çok 50 mm"}, {"Epson LQ-350", {qQNaN(), 0}, "en çok 50 mm"},
        {"Yazıcı [2]", {1, 1}, "kaydedilemedi"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.printer);
        EXPECT_FALSE(calibration.setOffset(QString::fromUtf8(r.printer), r.offset, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.message))) << error.toStdString();
    }
    // Failed calls leave the stored offset as it was.
    EXPECT_EQ(calibration.offset(QStringLiteral("Epson LQ-350")), QPointF(1.5, -2));

    // Values edited by hand into nonsense count as no offset.
    QFile edited(path);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    // One value is not a number and the other is over the 50 mm limit. The same object then
    // reports zero, so it reads the file as it now stands.
    edited.write("[Epson LQ-350]\nX_KAYMA=bir\nY_KAYMA=900\n");
    edited.close();
    EXPECT_EQ(calibration.offset(QStringLiteral("Epson LQ-350")), QPointF());
}

// The column (at 10 pixels per mm) of the first dark pixel on the row through the page's middle.
int firstDarkColumn(const QString &pdf)
{
    // 254 dots per inch is 254 / 25.4 = 10 pixels per millimetre. With -singlefile the PNG is
    // written to the given output root plus ".png", here the PDF's own path.
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("254"),
                   QStringLiteral("-singlefile"), pdf, pdf});
    process.waitForFinished(60000);
    const QImage image(pdf + QStringLiteral(".png"));
    // -1 means either that no image was produced or that no pixel on the row is darker than mid
    // grey.
    if (image.isNull())
        return -1;
    // The middle row works because the rule spans the page's full height.
    const int row = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, row)) < 128)
            return x;
    }
    return -1;
}

// Everything printed moves by the offset: a rule at 20 mm lands at 25 mm with 5 mm to the right.
TEST(PrinterCalibration, TheOffsetMovesWhatIsPrinted)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir folder;
    report::PreparedPage page;
    page.size = QSizeF(210, 297);
    report::ReportObject rule;
    rule.kind = report::ObjectKind::Line;
    // A zero-width rect makes a vertical line from top to bottom at 20 mm; 0.3 mm is about 3
    // pixels at this resolution, within the tolerance checked below.
    rule.rect = QRectF(20, 0, 0, 297);
    rule.lineWidth = 0.3;
    page.objects << report::PlacedObject{rule};
    report::PreparedReport report;
    report.pages << page;
    for (const double offset : {0.0, 5.0, -3.0}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("kayma%1.pdf").arg(offset)));
        printer.setPageLayout(PagePrinter::pageLayout(page.size));
        // The fourth argument is the offset in millimetres; only X is moved here.
        PagePrinter::print(report, 0, printer, QPointF(offset, 0));
        // For -3 mm the expected column is (20 - 3) * 10 = 170 pixels, give or take 3.
        EXPECT_NEAR(firstDarkColumn(printer.outputFileName()), (20 + offset) * 10, 3) << offset;
    }
}

TEST(CalibrationPage, MarksTheInsetPointsAndFitsEveryPaper)
{
    // PageCheck uses the measurer to tell whether each text fits its box.
    const report::TextMeasurer measurer;
    for (const QSizeF paper :
         {QSizeF(210, 297), QSizeF(148, 210), QSizeF(240, 280), QSizeF(297, 210)}) {
        SCOPED_TRACE(paper.width());
        const report::PreparedPage page =
            CalibrationPage::page(paper, QStringLiteral("Epson LQ-350"), QPointF(1.5, -2));
        EXPECT_EQ(page.size, paper);
        const QList<QPointF> marks = CalibrationPage::marks(paper);
        // On every paper, including landscape and custom sizes, the marks run from 20 mm in from
        // the top-left corner to 20 mm in from the bottom-right one.
        EXPECT_EQ(marks.first(), QPointF(20, 20));
        EXPECT_EQ(marks.last(), QPointF(paper.width() - 20, paper.height() - 20));
        QStringList texts;
        for (const report::PlacedObject &placed : page.objects)
            texts << placed.object.text;
        // Numbers are shown with a decimal comma, and one line names the printer and the offset
        // the page was made for.
        EXPECT_TRUE(texts.contains(QStringLiteral("X 20,0 / Y 20,0 mm")));
        EXPECT_TRUE(
            texts.contains(QStringLiteral("Yazıcı: Epson LQ-350   Kaydırma: X 1,5 mm, Y -2,0 mm")));
        // Grid lines cross the texts on purpose; but every text fits its box and the paper.
        QStringList faults;
        for (const QString &finding :
             report::PageCheck::check(page, QRectF(QPointF(), paper), measurer)) {
            // Findings about lines ("çizgi") are dropped; any other finding counts as a fault and
            // shows in the joined message.
            if (!finding.contains(QStringLiteral("çizgi")))
                faults << finding;
        }
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    }
}

// "Sayfa Düzeni" shows the offset of the chosen printer, prints the calibration page with the
// offset entered and keeps the offset on "Tamam" only.
TEST(PageSetupDialogCalibration, ShowsSavesAndPrintsTheOffsetOfTheChosenPrinter)
{
    QTemporaryDir folder;
    PrinterCalibration calibration(folder.filePath(QStringLiteral("Yazici.ini")));
    QString error;
    ASSERT_TRUE(calibration.setOffset(QStringLiteral("OKI ML3390"), {0, 3.2}, &error));
    report::PageSetup setup;
    PageSetupDialog dialog(setup, nullptr, &calibration,
                           {QStringLiteral("Epson LQ-350"), QStringLiteral("OKI ML3390")});
    // The printer combo box is the last one the dialog creates.
    auto *printers = dialog.findChildren<QComboBox *>().last();
    // With no choice made, the first listed printer is selected, and its offset is zero because
    // none is stored for it.
    EXPECT_EQ(dialog.printerName(), QStringLiteral("Epson LQ-350"));
    EXPECT_EQ(dialog.offset(), QPointF());
    printers->setCurrentIndex(1);
    EXPECT_EQ(dialog.offset(), QPointF(0, 3.2));

    const QList<QDoubleSpinBox *> boxes = dialog.findChildren<QDoubleSpinBox *>();
    // The last two spin boxes hold the offsets; the second to last takes X, set here to -1.5,
    // while Y keeps the stored 3.2.
    boxes.at(boxes.size() - 2)->setValue(-1.5);
    const QString pdf = folder.filePath(QStringLiteral("ayar.pdf"));
    // Sends the calibration print to a PDF file instead of a real printer.
    dialog.setPrinterSetup([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    // The printed page must carry the offset as edited in the dialog, not the stored one.
    dialog.printCalibrationPage();
    EXPECT_TRUE(contents(pdf).startsWith("%PDF-"));
    // Reading the text needs pdftotext; without it, only the PDF header is checked.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        process.waitForFinished(60000);
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("YAZICI AYAR SAYFASI"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Kaydırma: X -1,5 mm, Y 3,2 mm")))
            << text.toStdString();
    }
    // Printing the calibration page does not store the edited offset.
    EXPECT_EQ(calibration.offset(QStringLiteral("OKI ML3390")), QPointF(0, 3.2))
        << "not saved before Tamam";
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // accept stores the edited X together with the unchanged Y.
    EXPECT_EQ(calibration.offset(QStringLiteral("OKI ML3390")), QPointF(-1.5, 3.2));

    // With no printers there is no name to store an offset under, yet the dialog still accepts.
    PageSetupDialog withoutPrinters(setup, nullptr, &calibration, {});
    EXPECT_EQ(withoutPrinters.printerName(), QString());
    withoutPrinters.accept();
    EXPECT_EQ(withoutPrinters.result(), QDialog::Accepted);
}

} // namespace
} // namespace kovra::reportpreview
