/*
 * Exercises ReportPreview, the dialog that shows prepared report pages as they are handed over,
 * with a page list, a page spin box, a zoom box and an export menu. Most tests use
 * CountingPreparer, which makes numbered pages. It records the page setups it was asked for and
 * the preview's page count at each hand-over. One test uses the real invoice layout through
 * LayoutPreparer. Together the tests check progressive display, navigation limits, zoom modes and
 * limits, closing, relayout on new page settings, the empty report and exporting to files.
 */
#include "invoicedata.h"

#include "messages/recordingpresenter.h"
#include "reportpreview/layoutpreparer.h"
#include "reportpreview/pagecanvas.h"
#include "reportpreview/reportpreview.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kovra::reportpreview {
namespace {

using reportexport::ExportFilter;
using reportexport::ExportFilters;
using reportexport::ExportFormat;

// Returns one page of the given size holding the text "Sayfa n", so exports and the page list can
// be told apart by number.
report::PreparedPage numberedPage(int number, QSizeF size = QSizeF(210, 297))
{
    report::ReportObject text;
    text.rect = QRectF(10, 10, 100, 8);
    text.text = QStringLiteral("Sayfa %1").arg(number);
    report::PreparedPage page;
    page.size = size;
    page.objects << report::PlacedObject{text, false};
    return page;
}

// Hands over pages one by one, as the engine does, noting what the preview showed meanwhile.
struct CountingPreparer
{
    // The number of pages made per preparation; tests change it before showing the report or
    // laying it out again.
    int pages = 4;
    QList<report::PageSetup> setups;
    QList<int> shownWhenHandingOver; // the preview's page count when each page was handed over
    ReportPreview *preview = nullptr;

    // The returned function captures this, so the CountingPreparer must outlive the preview's use
    // of it. preview must be set before the first preparation, because it is read at each
    // hand-over.
    report::ReportPreparation preparer()
    {
        return [this](const report::PageSetup &setup, const report::PageSink &sink) {
            setups << setup;
            report::PreparedReport report;
            for (int i = 1; i <= pages; ++i) {
                // The count is taken before sink is called, so a preview that shows each page on
                // hand-over yields 0, 1, 2, 3 for four pages.
                shownWhenHandingOver << preview->pageCount();
                // setup.size() follows the page setup, so a landscape A5 setup yields pages of 210
                // x 148.
                report.pages << numberedPage(i, setup.size());
                sink(report.pages.last());
            }
            return report;
        };
    }
};

class Preview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is set before setPreparer, because the preparation function reads it.
        m_counting.preview = &m_preview;
        m_preview.setPreparer(m_counting.preparer(), report::PageSetup());
        m_preview.resize(900, 700);
    }

    ReportPreview m_preview;
    CountingPreparer m_counting;
};

TEST_F(Preview, TheFirstPageShowsBeforeLaterPagesArePrepared)
{
    QList<int> pagesWhenFirstShown;
    QObject::connect(&m_preview, &ReportPreview::firstPageShown,
                     [&] { pagesWhenFirstShown << m_preview.pageCount(); });
    m_preview.showReport();
    // firstPageShown is emitted once, when the first page is in and the other three are not yet
    // prepared.
    EXPECT_EQ(pagesWhenFirstShown, QList<int>{1});
    EXPECT_EQ(m_counting.shownWhenHandingOver, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(m_preview.pageCount(), 4);
    EXPECT_EQ(m_preview.currentPage(), 0);
}

TEST_F(Preview, TheInvoiceLayoutShowsItsFirstPageWhileTheRestIsPrepared)
{
    // 90 lines fill several pages of this layout, at least three as checked below.
    InvoiceData invoice(90);
    ASSERT_TRUE(invoice.loaded);
    // The layout's own page setup replaces the default one, and the callback attaches the invoice
    // datasets to the engine.
    m_preview.setPreparer(
        LayoutPreparer(invoice.layout,
                       [&](report::ReportEngine &engine) { invoice.data.attach(engine); }),
        invoice.layout.page);
    int pagesWhenFirstShown = -1;
    QObject::connect(&m_preview, &ReportPreview::firstPageShown,
                     [&] { pagesWhenFirstShown = m_preview.pageCount(); });
    m_preview.showReport();
    ASSERT_GE(m_preview.pageCount(), 3);
    EXPECT_EQ(pagesWhenFirstShown, 1);
    EXPECT_TRUE(m_preview.report().warnings.isEmpty())
        << qPrintable(m_preview.report().warnings.join(QLatin1Char('\n')));
    // The page list holds one entry per prepared page.
    EXPECT_EQ(m_preview.findChild<QListWidget *>()->count(), m_preview.pageCount());
}

TEST_F(Preview, NavigationMovesThroughThePagesAndStaysInsideThem)
{
    m_preview.showReport();
    auto *pageBox = m_preview.findChild<QSpinBox *>();
    auto *pageList = m_preview.findChild<QListWidget *>();
    ASSERT_TRUE(pageBox && pageList);

    // Each step must land on the given page, with currentPage (0-based), the spin box (1-based)
    // and the list row (0-based) agreeing. PageDown on the last page and PageUp on the first stay
    // put. setCurrentPage clamps 99 to the last page and -5 to the first.
    const struct
    {
        std::function<void()> step;
        int expectedPage; // from 1
    } steps[] = {
        {[&] { QTest::keyClick(&m_preview, Qt::Key_PageDown); }, 2},
        {[&] { QTest::keyClick(&m_preview, Qt::Key_End, Qt::ControlModifier); }, 4},
        {[&] { QTest::keyClick(&m_preview, Qt::Key_PageDown); }, 4},
        {[&] { QTest::keyClick(&m_preview, Qt::Key_PageUp); }, 3},
        {[&] { QTest::keyClick(&m_preview, Qt::Key_Home, Qt::ControlModifier); }, 1},
        {[&] { QTest::keyClick(&m_preview, Qt::Key_PageUp); }, 1},
        {[&] { pageBox->setValue(3); }, 3},
        {[&] { pageList->setCurrentRow(1); }, 2},
        {[&] { m_preview.setCurrentPage(99); }, 4},
        {[&] { m_preview.setCurrentPage(-5); }, 1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].step();
        EXPECT_EQ(m_preview.currentPage() + 1, steps[i].expectedPage) << "step " << i;
        EXPECT_EQ(pageBox->value(), steps[i].expectedPage) << "step " << i;
        EXPECT_EQ(pageList->currentRow() + 1, steps[i].expectedPage) << "step " << i;
    }
    const auto labels = m_preview.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        // One label shows the total of four pages.
        return label->text() == QStringLiteral(" / 4 ");
    }));
}

TEST_F(Preview, ZoomFitsTheWidthOrThePageAndKeepsPercentagesBetween50And400)
{
    m_preview.showReport();
    QWidget *viewport = m_preview.findChild<QScrollArea *>()->viewport();
    auto *zoomBox = m_preview.findChild<QComboBox *>();
    auto *canvas = m_preview.findChild<PageCanvas *>();
    ASSERT_NE(canvas, nullptr);
    // Converts millimetres on paper to on-screen pixels at the canvas's current scale.
    auto paperPixels = [&](double mm) { return mm * canvas->pixelsPerMm(); };

    EXPECT_EQ(m_preview.zoomMode(), ReportPreview::ZoomMode::FitWidth);
    // Fit width makes the 210 mm width fill the viewport width less 24 pixels, within one pixel.
    EXPECT_NEAR(paperPixels(210), viewport->width() - 24, 1.0);
    EXPECT_EQ(zoomBox->currentText(), QStringLiteral("Sayfa Genişliği"));

    m_preview.setZoomMode(ReportPreview::ZoomMode::FitPage);
    // Fit page fits the 297 mm height instead, which leaves the page narrower than the viewport.
    EXPECT_NEAR(paperPixels(297), viewport->height() - 24, 1.0);
    EXPECT_LT(paperPixels(210), viewport->width() - 24);
    EXPECT_EQ(zoomBox->currentText(), QStringLiteral("Tam Sayfa"));

    // Each step starts from the zoom the previous one left. zoomIn from 100 gives 125, and
    // Ctrl+Minus goes back to 100. 1000 and 10 are clamped to 400 and 50, and zoomIn at 400 or
    // zoomOut at 50 changes nothing. 110 is kept as given.
    const struct
    {
        std::function<void()> step;
        int percent;
        const char *shown;
    } steps[] = {
        {[&] { m_preview.setZoomPercent(100); }, 100, "%100"},
        {[&] { m_preview.zoomIn(); }, 125, "%125"},
        {[&] { QTest::keyClick(&m_preview, Qt::Key_Minus, Qt::ControlModifier); }, 100, "%100"},
        {[&] { m_preview.setZoomPercent(1000); }, 400, "%400"},
        {[&] { m_preview.zoomIn(); }, 400, "%400"},
        {[&] { m_preview.setZoomPercent(10); }, 50, "%50"},
        {[&] { m_preview.zoomOut(); }, 50, "%50"},
        {[&] { m_preview.setZoomPercent(110); }, 110, "%110"},
        {[&] {
             zoomBox->setCurrentIndex(zoomBox->findText(QStringLiteral("%200")));
             // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so
             // the signal is emitted here to act as the user picking %200.
             emit zoomBox->activated(zoomBox->currentIndex());
         },
         200, "%200"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].step();
        EXPECT_EQ(m_preview.zoomPercent(), steps[i].percent) << "step " << i;
        EXPECT_EQ(zoomBox->currentText(), QString::fromUtf8(steps[i].shown)) << "step " << i;
        // The scale follows the percentage: at 96 logical dpi and 125 %, 96 / 25.4 * 1.25 comes to
        // about 4.72 pixels per mm.
        EXPECT_NEAR(canvas->pixelsPerMm(),
                    m_preview.logicalDpiX() / 25.4 * steps[i].percent / 100.0, 1e-9);
    }
}

TEST_F(Preview, EscapeClosesTheWindow)
{
    m_preview.showReport();
    ASSERT_TRUE(m_preview.isVisible());
    QTest::keyClick(&m_preview, Qt::Key_Escape);
    EXPECT_FALSE(m_preview.isVisible());
    // Escape rejects the dialog as well as hiding it.
    EXPECT_EQ(m_preview.result(), QDialog::Rejected);
}

// Closed while its pages are still being prepared, a modal preview must not come back and wait.
TEST(ModalPreview, ClosedDuringPreparationDoesNotReopen)
{
    ReportPreview preview;
    preview.setPreparer(
        [&](const report::PageSetup &setup, const report::PageSink &sink) {
            report::PreparedReport report;
            report.pages << numberedPage(1, setup.size());
            sink(report.pages.last());
            // This is the close the test is about: the preview is rejected from inside the
            // preparation, after the first page.
            preview.reject();
            return report;
        },
        report::PageSetup());
    // Should the preview wrongly wait, this closes it so the test fails instead of hanging.
    bool waited = false;
    QTimer::singleShot(5000, &preview, [&] {
        waited = true;
        preview.reject();
    });
    // execReport must return Rejected once preparation ends, without showing the window modally
    // again.
    EXPECT_EQ(preview.execReport(), QDialog::Rejected);
    EXPECT_FALSE(waited);
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(Preview, NewPageSettingsLayTheReportOutAgain)
{
    m_preview.showReport();
    m_preview.setCurrentPage(2);
    QList<report::PageSetup> announced;
    QObject::connect(&m_preview, &ReportPreview::pageSetupChanged,
                     [&](const report::PageSetup &setup) { announced << setup; });
    report::PageSetup a5;
    a5.paper = report::PaperSize::A5;
    a5.orientation = report::Orientation::Landscape;
    a5.marginLeft = 15;
    m_counting.pages = 2;
    m_preview.setPageSetup(a5);

    // There are two preparations: the first from showReport, the second from setPageSetup with the
    // new settings.
    ASSERT_EQ(m_counting.setups.size(), 2);
    EXPECT_EQ(m_counting.setups.last().paper, report::PaperSize::A5);
    EXPECT_EQ(m_counting.setups.last().marginLeft, 15);
    // pageSetupChanged is emitted once for the new setup.
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(m_preview.pageCount(), 2);
    // The current page returns to the first one, though page 3 was shown before.
    EXPECT_EQ(m_preview.currentPage(), 0);
    EXPECT_EQ(m_preview.report().pages.first().size, QSizeF(210, 148));
    EXPECT_EQ(m_preview.findChild<QListWidget *>()->count(), 2);
}

TEST_F(Preview, WithoutPagesTheWindowShowsAnEmptyDeskAndItsCommandsDoNoHarm)
{
    m_counting.pages = 0;
    m_preview.showReport();
    EXPECT_EQ(m_preview.pageCount(), 0);
    // -1 marks that there is no current page.
    EXPECT_EQ(m_preview.currentPage(), -1);
    QTest::keyClick(&m_preview, Qt::Key_PageDown);
    m_preview.zoomIn();
    // Keys and zoom commands on an empty report leave the page at -1.
    EXPECT_EQ(m_preview.currentPage(), -1);
}

class PreviewExport : public Preview
{
protected:
    // Each test gets a fresh folder, so the file checks start from an empty directory.
    QTemporaryDir m_folder;
};

TEST_F(PreviewExport, EveryMenuEntryWritesTheChosenFileAddingTheExtensionWhenMissing)
{
    m_counting.pages = 1;
    m_preview.showReport();
    QList<QString> offered;
    m_preview.setFileNameChooser([&](const ExportFilter &filter) {
        offered << filter.name;
        // The chosen name has no extension; the preview adds it, so "fatura-pdf" becomes
        // "fatura-pdf.pdf".
        return m_folder.filePath(QStringLiteral("fatura-") + filter.defaultExtension());
    });
    for (const ExportFilter &filter : ExportFilters::all()) {
        QAction *action = m_preview.exportAction(filter.format);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->text().startsWith(filter.name));
        action->trigger();
        const QString path =
            m_folder.filePath(QStringLiteral("fatura-%1.%1").arg(filter.defaultExtension()));
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
    }
    // The chooser is asked once per menu entry.
    EXPECT_EQ(offered.size(), ExportFilters::all().size());

    QFile pdf(m_folder.filePath(QStringLiteral("fatura-pdf.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    QFile text(m_folder.filePath(QStringLiteral("fatura-txt.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The text export ends each line with CR LF.
    EXPECT_EQ(text.readAll(), QByteArray("Sayfa 1\r\n"));
}

TEST_F(PreviewExport, AFailedExportShowsTheErrorAndACancelledOneWritesNothing)
{
    m_preview.showReport();
    // The test reads the preview's error messages through this presenter.
    messages::RecordingPresenter presenter;
    // The folder "yok" does not exist, so writing the CSV fails.
    const QString unwritable = m_folder.filePath(QStringLiteral("yok/fatura.csv"));
    m_preview.setFileNameChooser([&](const ExportFilter &) { return unwritable; });
    m_preview.exportAction(ExportFormat::Csv)->trigger();
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_TRUE(presenter.messages().first().text.contains(QStringLiteral("fatura.csv")));

    // An empty name stands for a cancelled choice.
    m_preview.setFileNameChooser([&](const ExportFilter &) { return QString(); });
    m_preview.exportAction(ExportFormat::Pdf)->trigger();
    EXPECT_EQ(presenter.messages().size(), 1);
    // Neither the failed CSV nor the cancelled PDF left a file behind.
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
}

} // namespace
} // namespace kovra::reportpreview
