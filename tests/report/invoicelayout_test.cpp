// The shipped standard A4 invoice layout, prepared with invoices of a few and of many lines.
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "reportexport/imageexport.h"
#include "reportexport/reportexport.h"
#include "sampleinvoice.h"

#include "format/numberpattern.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kovra::report;

namespace {

// pageLines counts an object as an amount only when its left edge lies within 0.01 of this x, so
// if the layout moves the column, every line check finds zero rows.
constexpr double amountColumnX = 175.0; // margin 10 + column at 165

// The layout comes from the source tree named by KOVRA_SOURCE_DIR. On a read failure the reader's
// message is reported as a non-fatal failure and an empty ReportLayout is returned, so the calling
// test goes on and fails on its own checks.
ReportLayout standardInvoice()
{
    LayoutReader reader;
    const auto layout =
        reader.readFile(qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/Rapor/5.fr3"));
    EXPECT_TRUE(layout) << reader.errorMessage().toStdString();
    return layout.value_or(ReportLayout());
}

// Formats an amount with grouping and two decimals in the Turkish locale, so the expected text
// matches what the page prints.
QString money(double value)
{
    return kovra::format::formatNumber(value, QStringLiteral(",0.00"),
                                       kovra::format::turkishLocale());
}

// Collects the text of every Text object in page.objects order. Objects of other kinds are skipped
// even if they carry text.
QStringList pageTexts(const PreparedPage &page)
{
    QStringList texts;
    for (const PlacedObject &placed : page.objects) {
        if (placed.object.kind == ObjectKind::Text)
            texts << placed.object.text;
    }
    return texts;
}

// Line codes on the page, top to bottom, with the amount printed on the same row.
QList<std::pair<QString, QString>> pageLines(const PreparedPage &page)
{
    QList<std::pair<QString, QString>> rows;
    // A code is found only by its "STK-" prefix. For each code, every object on the page is
    // scanned for one in the amount column at the same y, so a code with no amount in that column
    // yields no row.
    for (const PlacedObject &code : page.objects) {
        if (!code.object.text.startsWith(QLatin1String("STK-")))
            continue;
        for (const PlacedObject &amount : page.objects) {
            if (qAbs(amount.object.rect.x() - amountColumnX) < 0.01 &&
                qAbs(amount.object.rect.y() - code.object.rect.y()) < 0.01)
                rows.append({code.object.text, amount.object.text});
        }
    }
    return rows;
}

// Returns the first Text object that begins with the prefix, or an empty string when none does.
// The tests use the empty result to show that a block was left out.
QString textStartingWith(const PreparedPage &page, const QString &start)
{
    for (const QString &text : pageTexts(page)) {
        if (text.startsWith(start))
            return text;
    }
    return {};
}

// Each call builds a new engine from the layout file, lets the sample invoice attach its data, and
// prepares all pages at once.
PreparedReport prepareInvoice(SampleInvoice &invoice)
{
    ReportEngine engine(standardInvoice());
    invoice.attach(engine);
    return engine.prepare();
}

TEST(StandardInvoiceLayout, ShortInvoiceFitsOnePageWithEveryBlock)
{
    SampleInvoice invoice(3);
    const PreparedReport report = prepareInvoice(invoice);
    // The test stops here if the three lines spilled onto a second page, because every check below
    // reads only the first page.
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_TRUE(report.warnings.isEmpty()) << report.warnings.join('\n').toStdString();
    const QStringList texts = pageTexts(report.pages.first());
    // Each block of the layout must show its fixed text, including the amount in words taken from
    // the sample invoice itself.
    for (const QString &expected :
         {QStringLiteral("FATURA"), QStringLiteral("SATICI ÖRNEK LTD. ŞTİ."),
          QStringLiteral("Vergi Dairesi: Maltepe   Vergi No: 1112223334"),
          QStringLiteral("ÖRNEK GIDA SANAYİ VE TİCARET A.Ş."), QStringLiteral("A 000123"),
          QStringLiteral("13.12.2026"), QStringLiteral("10:30"), QStringLiteral("IRS-456"),
          QStringLiteral("12.12.2026"), QStringLiteral("12.01.2027"), QStringLiteral("Yalnız :"),
          invoice.amountInWords, QStringLiteral("GENEL TOPLAM"), QStringLiteral("Sayfa 1 / 1"),
          QStringLiteral("Bu faturaya 7 gün içinde itiraz edilmezse içeriği kabul edilmiş "
                         "sayılır.")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_EQ(pageLines(report.pages.first()).size(), 3);
    // With three lines there is no carry-forward row, and without withholding there is no
    // withholding row.
    EXPECT_TRUE(textStartingWith(report.pages.first(), QStringLiteral("Sonraki")).isEmpty());
    EXPECT_TRUE(textStartingWith(report.pages.first(), QStringLiteral("Tevkif")).isEmpty());
}

TEST(StandardInvoiceLayout, WithholdingRowAppearsOnlyWhenThereIsWithholding)
{
    // The second argument, 12.5, must appear on the page negated as "-12,50" beside the
    // withholding label.
    SampleInvoice invoice(3, 12.5);
    const PreparedReport report = prepareInvoice(invoice);
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(textStartingWith(report.pages.first(), QStringLiteral("Tevkif")),
              QStringLiteral("Tevkif Edilen KDV (5/10)"));
    EXPECT_TRUE(pageTexts(report.pages.first()).contains(QStringLiteral("-12,50")));
}

TEST(StandardInvoiceLayout, LongInvoiceCarriesTheTotalOfExactlyThePlacedRowsForward)
{
    SampleInvoice invoice(120);
    const PreparedReport report = prepareInvoice(invoice);
    const int pageCount = int(report.pages.size());
    // More than two pages means at least one page is both a continuation and followed by another,
    // so both carry rows are exercised on the same page.
    ASSERT_GT(pageCount, 2);
    // nextLine walks the invoice lines in order across pages, and running sums the amounts placed
    // so far. Both carry over from one page to the next.
    int nextLine = 0;
    double running = 0;
    for (int p = 0; p < pageCount; ++p) {
        const PreparedPage &page = report.pages[p];
        const QString pageLabel = QStringLiteral("sayfa %1").arg(p + 1);
        // Every page after the first must show the total brought forward from the pages before it.
        // The first page must have no brought-forward row.
        if (p > 0)
            EXPECT_TRUE(pageTexts(page).contains(money(running))) << pageLabel.toStdString();
        else
            EXPECT_TRUE(textStartingWith(page, QStringLiteral("Önceki sayfadan")).isEmpty());
        // Lines must appear in their original order with no gaps or repeats, and each printed
        // amount must equal that line's own amount.
        for (const auto &[code, amount] : pageLines(page)) {
            EXPECT_EQ(code, SampleInvoice::lineCode(nextLine)) << pageLabel.toStdString();
            EXPECT_EQ(amount, money(invoice.lineAmount(nextLine)));
            running += invoice.lineAmount(nextLine++);
        }
        const QString carried = textStartingWith(page, QStringLiteral("Sonraki sayfaya"));
        if (p + 1 < pageCount)
            EXPECT_EQ(carried,
                      QStringLiteral("Sonraki sayfaya devreden (Nakli Yekün) : ") + money(running))
                << pageLabel.toStdString();
        else
            EXPECT_TRUE(carried.isEmpty());
        EXPECT_TRUE(
            pageTexts(page).contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pageCount)));
    }
    // All 120 lines were placed exactly once across the pages.
    EXPECT_EQ(nextLine, 120);
}

// A remark longer than a page goes on over the next pages, line by line, and never runs over
// the page footer.
TEST(StandardInvoiceLayout, LongRemarkContinuesOnTheNextPagesAboveTheFooter)
{
    // Each of the 400 lines is numbered, so any line that is lost, repeated or reordered changes
    // the joined text compared below.
    QStringList lines;
    for (int i = 1; i <= 400; ++i)
        lines << QStringLiteral("Açıklama satırı %1").arg(i);
    SampleInvoice invoice(3, 0.0, lines.join(QLatin1Char('\n')));
    const PreparedReport report = prepareInvoice(invoice);
    const int pageCount = int(report.pages.size());
    ASSERT_GT(pageCount, 4);
    constexpr double footerTop = 297 - 10 - 6; // paper, bottom margin, page footer
    QStringList printed;
    for (int p = 0; p < pageCount; ++p) {
        const PreparedPage &page = report.pages[p];
        for (const PlacedObject &placed : page.objects) {
            const QRectF &rect = placed.object.rect;
            // Only objects that start above the footer's top are checked, which exempts the
            // footer's own objects. A remark piece that starts above the footer but reaches into
            // it fails, with a 0.01 tolerance for rounding.
            if (rect.top() < footerTop) {
                EXPECT_LE(rect.bottom(), footerTop + 0.01)
                    << "page " << p + 1 << ": " << placed.object.text.left(40).toStdString();
            }
            // The pieces named "Aciklama" are gathered in page order. Joined with newlines they
            // must equal the original remark, so the remark may be split only between its lines.
            if (placed.object.name == QLatin1String("Aciklama"))
                printed << placed.object.text;
        }
        EXPECT_TRUE(
            pageTexts(page).contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pageCount)))
            << p + 1;
    }
    EXPECT_EQ(printed.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
    // The totals stand right under the lines, the signatures after the remark.
    EXPECT_TRUE(pageTexts(report.pages.first()).contains(QStringLiteral("GENEL TOPLAM")));
    EXPECT_TRUE(pageTexts(report.pages.first()).contains(invoice.amountInWords));
    EXPECT_TRUE(pageTexts(report.pages.last()).contains(QStringLiteral("Teslim Alan")));
}

TEST(StandardInvoiceLayout, HandsOverTheFirstPageBeforeTheLaterOnesArePrepared)
{
    // 500 lines make the report run over many pages, so the first page is ready long before the
    // data runs out.
    SampleInvoice invoice(500);
    ReportEngine engine(standardInvoice());
    invoice.attach(engine);
    QList<int> pagesSeen;
    bool linesLeftWhenFirstPageCame = false;
    QString firstPageNumber;
    // The handler is called for each page as it is prepared. At index 0 it records whether the
    // line dataset still has rows, which shows the page was handed over while preparation was
    // still reading data.
    engine.setPageHandler([&](const PreparedPage &page, int index) {
        if (index == 0) {
            linesLeftWhenFirstPageCame = !invoice.lines.eof();
            firstPageNumber = textStartingWith(page, QStringLiteral("Sayfa"));
        }
        pagesSeen << index;
    });
    const PreparedReport report = engine.prepare();
    ASSERT_FALSE(pagesSeen.isEmpty());
    EXPECT_EQ(pagesSeen.first(), 0);
    EXPECT_EQ(pagesSeen.size(), report.pages.size());
    EXPECT_TRUE(linesLeftWhenFirstPageCame);
    // The early first page must already show the final page count.
    EXPECT_EQ(firstPageNumber, QStringLiteral("Sayfa 1 / %1").arg(report.pages.size()));
}

TEST(StandardInvoiceLayout, RendersToPdfAndToOnePngPerPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SampleInvoice invoice(120);
    const PreparedReport report = prepareInvoice(invoice);
    QString error;
    const QString pdf = folder.filePath(QStringLiteral("fatura.pdf"));
    ASSERT_TRUE(kovra::reportexport::ReportExport::write(report, pdf, &error))
        << error.toStdString();
    QFile pdfFile(pdf);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF-", so the first five bytes are enough to show that the writer
    // produced one.
    EXPECT_TRUE(pdfFile.read(5) == "%PDF-");

    const QString png = folder.filePath(QStringLiteral("fatura.png"));
    ASSERT_TRUE(kovra::reportexport::ReportExport::write(
        report, kovra::reportexport::ExportFormat::Png, png, &error))
        << error.toStdString();
    // For PNG, the single path given yields one file per page. The last name must be the given
    // name with the page count after a hyphen, for example fatura-3.png for three pages.
    const QStringList names =
        kovra::reportexport::ImageExport::fileNames(png, int(report.pages.size()));
    EXPECT_EQ(names.last(),
              folder.filePath(QStringLiteral("fatura-%1.png").arg(report.pages.size())));
    for (const QString &name : names) {
        const QImage image(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        // An A4 page of 210 by 297 mm becomes pixels as millimetres / 25.4 × dpi, with a tolerance
        // of one pixel.
        EXPECT_NEAR(image.width(), 210 / 25.4 * kovra::reportexport::ImageExport::dpi, 1);
        EXPECT_NEAR(image.height(), 297 / 25.4 * kovra::reportexport::ImageExport::dpi, 1);
    }
}

} // namespace
