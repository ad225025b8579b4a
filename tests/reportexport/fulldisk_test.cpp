/*
 * Checks that every export path fails visibly when the disk is full. Each failure must return
 * false, give an error naming the file, and leave no file behind. The FullDisk test support
 * supplies a folder on a full file system, and each test is skipped when that folder cannot be
 * prepared. The first test runs all report filters. The second runs the spreadsheet list writer
 * and the layout writer.
 */
#include "fixturereport.h"

#include "report/layoutwriter.h"
#include "reportexport/exportfilters.h"
#include "reportexport/reportexport.h"
#include "spreadsheet/tablewriter.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kovra::reportexport {
namespace {

// On a full disk every filter, the small outputs too, fails with the path and leaves no file:
// nothing is reported as written.
TEST(ReportExport, EveryFilterFailsLoudlyOnAFullDisk)
{
    testsupport::FullDisk disk;
    if (!disk.isReady())
        GTEST_SKIP() << disk.skipReason().toStdString();
    report::PreparedReport report = fixtureReport();
    // Dropping the second page leaves one page, so picture filters target the given path rather
    // than numbered page files.
    report.pages.removeLast();
    for (const ExportFilter &filter : ExportFilters::all()) {
        SCOPED_TRACE(filter.name.toStdString());
        const QString path = disk.filePath(QStringLiteral("fatura.") + filter.defaultExtension());
        QString error;
        EXPECT_FALSE(ReportExport::write(report, path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("fatura.") + filter.defaultExtension()))
            << error.toStdString();
        // A failed export must not leave a truncated file at the target path.
        EXPECT_FALSE(QFile::exists(path));
    }
    // The listing includes hidden files, so a leftover temporary file with a leading dot would
    // also fail the test. The only entry allowed is the one the expectation names.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({".dolgu"}));
}

// The list exports and a layout saved by the designer, small files all: the same.
TEST(ReportExport, ListsAndLayoutsFailLoudlyOnAFullDisk)
{
    testsupport::FullDisk disk;
    if (!disk.isReady())
        GTEST_SKIP() << disk.skipReason().toStdString();
    for (const char *name : {"liste.xls", "liste.xlsx", "liste.csv"}) {
        SCOPED_TRACE(name);
        spreadsheet::TableWriter writer(QStringLiteral("Faturalar"),
                                        {{QStringLiteral("Ünvan"), {}, 0}});
        const QString path = disk.filePath(QString::fromUtf8(name));
        // Two rows are requested, and the callback fills the single declared column of each row
        // with a text naming the row number.
        EXPECT_FALSE(writer.write(path, 2, [](int row, QVector<spreadsheet::Cell> &cells) {
            cells[0] = spreadsheet::Cell::text(QStringLiteral("Satır %1").arg(row));
        }));
        EXPECT_TRUE(writer.errorString().contains(QString::fromUtf8(name)))
            << writer.errorString().toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
    QString error;
    const QString layout = disk.filePath(QStringLiteral("tasarim.fr3"));
    EXPECT_FALSE(report::LayoutWriter::writeFile(report::ReportLayout(), layout, &error));
    // Unlike the export checks above, which look only for the file name, the layout writer's error
    // must contain the whole path.
    EXPECT_TRUE(error.contains(layout)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(layout));
}

} // namespace
} // namespace kovra::reportexport
