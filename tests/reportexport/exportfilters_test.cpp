/*
 * Checks how the export filter table maps file names to formats and how ReportExport::write uses
 * it. The table is queried through forPath, all and of, and write picks its filter from the path's
 * extension. The write tests cover an unknown extension, replacing an existing file, and a target
 * folder that does not exist. Each write test reads the result back from a temporary folder.
 */
#include "fixturereport.h"

#include "reportexport/exportfilters.h"
#include "reportexport/reportexport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::reportexport {
namespace {

TEST(ExportFilters, FileExtensionChoosesTheFilterWhateverItsCase)
{
    // Each path is paired with the format its extension must select. The table covers upper-case
    // extensions, both spellings of JPEG and TIFF, and a name with an extra dot, where only the
    // part after the last dot counts.
    const struct
    {
        const char *path;
        ExportFormat format;
    } cases[] = {
        {"/tmp/a.pdf", ExportFormat::Pdf}, {"/tmp/FATURA.PDF", ExportFormat::Pdf},
        {"a.xls", ExportFormat::Xls},      {"a.xml", ExportFormat::XmlSpreadsheet},
        {"a.html", ExportFormat::Html},    {"a.HTM", ExportFormat::Html},
        {"a.rtf", ExportFormat::Rtf},      {"a.txt", ExportFormat::Text},
        {"a.csv", ExportFormat::Csv},      {"a.bmp", ExportFormat::Bmp},
        {"a.jpg", ExportFormat::Jpeg},     {"a.jpeg", ExportFormat::Jpeg},
        {"a.tif", ExportFormat::Tiff},     {"rapor.v2.tiff", ExportFormat::Tiff},
    };
    for (const auto &c : cases) {
        const ExportFilter *filter = ExportFilters::forPath(QString::fromUtf8(c.path));
        ASSERT_NE(filter, nullptr) << c.path;
        EXPECT_EQ(filter->format, c.format) << c.path;
    }
    // An extension with no filter gives a null pointer. So does a bare word without a dot, even
    // when the word matches an extension.
    EXPECT_EQ(ExportFilters::forPath(QStringLiteral("a.docx")), nullptr);
    EXPECT_EQ(ExportFilters::forPath(QStringLiteral("pdf")), nullptr);
}

TEST(ExportFilters, TheMenuListsTenFiltersWithTurkishNamesAndDialogPatterns)
{
    QStringList names;
    for (const ExportFilter &filter : ExportFilters::all())
        names << filter.name;
    // The order of all() is the order the menu shows, so this list also fixes the menu order.
    EXPECT_EQ(names, (QStringList{"PDF Dosyası", "Excel Tablosu", "XML Excel Tablosu",
                                  "HTML Sayfası", "RTF Belgesi", "Düz Metin", "CSV Dosyası",
                                  "BMP Resmi", "JPEG Resmi", "TIFF Resmi"}));
    // A dialog filter is the filter's name followed by every extension as a glob pattern in
    // parentheses.
    EXPECT_EQ(ExportFilters::of(ExportFormat::Jpeg).dialogFilter(),
              QStringLiteral("JPEG Resmi (*.jpg *.jpeg)"));
}

TEST(ReportExport, UnknownExtensionIsRefusedWithTheValidOnesNamed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fatura.docx"));
    QString error;
    EXPECT_FALSE(ReportExport::write(fixtureReport(), path, &error));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(error.contains(QStringLiteral("fatura.docx")));
    // The error names the rejected file and lists the valid extensions in filter order, starting
    // with pdf, xls and xml.
    EXPECT_TRUE(error.contains(QStringLiteral("pdf, xls, xml")));
}

TEST(ReportExport, EveryFilterReplacesAnExistingFileWithoutAsking)
{
    QTemporaryDir folder;
    for (const ExportFilter &filter : ExportFilters::all()) {
        const QString path = folder.filePath(QStringLiteral("tek.") + filter.defaultExtension());
        // A one-page report, so that picture filters write the path itself.
        report::PreparedReport report = fixtureReport();
        report.pages.removeLast();
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            // The old file holds 200000 bytes of 'x', so a write that did not truncate it would
            // leave a tail of x bytes behind the new content.
            old.write(QByteArray(200000, 'x'));
        }
        QString error;
        ASSERT_TRUE(ReportExport::write(report, path, &error)) << qPrintable(error);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray data = written.readAll();
        EXPECT_FALSE(data.isEmpty()) << qPrintable(filter.name);
        EXPECT_FALSE(data.startsWith("xxxx")) << qPrintable(filter.name);
        // A run of 1000 x bytes anywhere catches an old tail even when the new output starts
        // correctly.
        EXPECT_FALSE(data.contains(QByteArray(1000, 'x'))) << qPrintable(filter.name);
    }
}

TEST(ReportExport, AFolderThatCannotBeWrittenGivesATurkishError)
{
    QTemporaryDir folder;
    // The "yok" subfolder is never created, so opening the target fails and write must return
    // false with the file name in its message.
    const QString path = folder.filePath(QStringLiteral("yok/fatura.pdf"));
    QString error;
    EXPECT_FALSE(ReportExport::write(fixtureReport(), path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("fatura.pdf"))) << qPrintable(error);
}

} // namespace
} // namespace kovra::reportexport
