// Spreadsheet import and export. Prints, medians of several runs in one run:
//   BENCH import_10k <ratio> goal 1.5: importing 10,000 product rows from an .xls file into the
//     product cards (CardImport, committed at the end), over inserting the same 10,000 rows with
//     parameters through the data layer in one transaction;
//   BENCH export_100k <ratio> goal 1.5: exporting the issued-invoices grid with 100,000 invoices
//     to .xlsx (GridExport: every row read from the store and written), over writing the same
//     cells, already in memory, straight with libxlsxwriter;
// and lines starting with "#" with the times.

#include "support/benchstore.h"

#include "cards/cardimport.h"
#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "history/issuedinvoiceswindow.h"
#include "spreadsheet/sheetfile.h"
#include "spreadsheet/tablewriter.h"
#include "store/companystore.h"
#include "widgets/datagrid.h"
#include "widgets/gridexport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

using namespace kovra;

namespace {

// The number of invoice headers the fill inserts, and so the number of rows the exported grid
// reads.
constexpr int kInvoices = 100000;
// The number of product rows written to the sheet and then imported or inserted in each run.
constexpr int kCards = 10000;

// The loop inserts kInvoices invoice headers with ids 1 to kInvoices. Dates are spread over 730
// days and the texts are built from i. gen_id then advances the id generator by kInvoices, so ids
// handed out later do not collide with these rows. The text is part of the store's hash, so
// changing kInvoices builds a new store.
QString fill()
{
    return QStringLiteral(R"(
execute block as
    declare i integer = 1;
    declare k bigint;
begin
    while (i <= %1) do
    begin
        insert into satis_faturasi_ust (id, cari_kart_id, tarih, saat, seri, evrak_no, unvani,
            adres_1, vergi_dairesi, vergi_no, alt_isk_oran, islem, tevkifat_pay, tevkifat_payda)
        values (:i, 0, dateadd(mod(:i, 730) day to date '2025-01-01'), '10:00', 'A',
            lpad(:i, 6, '0'), 'Müşteri ' || :i || ' Demir Ticaret', 'Atatürk Cad. ' || mod(:i, 90),
            'Çankaya', lpad(:i, 10, '0'), 0, 0, 0, 10);
        i = i + 1;
    end
    k = gen_id(gen_satis_faturasi_ust_id, %1);
end)")
        .arg(kInvoices);
}

QString code(int row)
{
    // The number is zero-padded to five digits: row 42 gives "URN-00042". The sheet and the direct
    // insert both use it, so both produce the same codes.
    return QStringLiteral("URN-%1").arg(row, 5, 10, QLatin1Char('0'));
}

// The product sheet: a caption row and kCards rows of code, name, VAT, unit, price, note.
void writeProducts(const QString &path)
{
    // The six captions form the sheet's caption row, above the kCards data rows.
    spreadsheet::TableWriter writer(QStringLiteral("Ürünler"), {{QStringLiteral("Kod"), {}, 0},
                                                                {QStringLiteral("Ad"), {}, 0},
                                                                {QStringLiteral("Kdv"), {}, 0},
                                                                {QStringLiteral("Birim"), {}, 0},
                                                                {QStringLiteral("Fiyat"), {}, 0},
                                                                {QStringLiteral("Not"), {}, 0}});
    writer.write(path, kCards, [](int row, QVector<spreadsheet::Cell> &cells) {
        cells[0] = spreadsheet::Cell::text(code(row));
        cells[1] = spreadsheet::Cell::text(QStringLiteral("Ürün %1 Işıklı Pano").arg(row));
        // VAT alternates: odd rows get 10 and even rows 20. The direct insert repeats the same
        // formulas for every cell.
        cells[2] = spreadsheet::Cell::number(row % 2 ? 10 : 20);
        cells[3] = spreadsheet::Cell::text(QStringLiteral("Adet"));
        // Prices cycle every 1000 rows: row 1234 gives 12.5 + 234 = 246.5.
        cells[4] = spreadsheet::Cell::number(12.5 + row % 1000);
        cells[5] = spreadsheet::Cell::text(QStringLiteral("Raf %1").arg(row % 40));
    });
}

void removeCards(store::CompanyStore &module)
{
    // The products dataset is closed first; the delete then runs and commits in its own
    // transaction, emptying the card table.
    module.products().close();
    data::Transaction transaction(module.connection());
    data::Statement remove(transaction, QStringLiteral("delete from stok_karti"));
    remove.execute();
    transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    store::CompanyStore module;
    module.open(bench::BenchStores::path(QStringLiteral("transfer"), fill()),
                bench::BenchStores::user(), bench::BenchStores::password());
    // These datasets are opened before the issued-invoices window is built on the module.
    module.invoiceHeaders().open();
    module.lines().open();
    module.settings().open();
    module.vatTotals().open();
    // The temporary folder holds the sheet, the layout file and both exports, and is deleted when
    // main returns.
    QTemporaryDir folder;

    // Import.
    const QString sheet = folder.filePath(QStringLiteral("urunler.xls"));
    writeProducts(sheet);
    // The table is emptied before the first timed import, so every run starts as the later ones do
    // after removeCards.
    removeCards(module);
    int imported = 0;
    const double importing = bench::medianOf(
        5,
        [&] {
            QString error;
            // The sheet is reopened in every run, so reading the file counts toward the import
            // time.
            const auto reader = spreadsheet::SheetFile::open(sheet, &error);
            cards::CardImport import(module, cards::CardImport::Kind::Products);
            import.run(*reader, {1, 2, 3, 4, 5, 6}, 2, kCards + 1);
            // The count from the last run is the one printed.
            imported = import.importedCards();
        },
        [&] { removeCards(module); });
    // The baseline inserts the same values with one prepared statement in one transaction, so the
    // ratio measures what the import adds over plain parameterised inserts.
    const double inserting = bench::medianOf(
        5,
        [&] {
            data::Transaction transaction(module.connection());
            data::Statement insert(
                transaction,
                QStringLiteral("insert into stok_karti (stok_kodu, stok_adi, kdv, birim, "
                               "birim_fiyat, ozel_alan) values (:KOD, :AD, :KDV, :BIRIM, :FIYAT, "
                               ":NOT_)"));
            for (int row = 0; row < kCards; ++row) {
                insert.setParameter(QStringLiteral("KOD"), code(row));
                insert.setParameter(QStringLiteral("AD"),
                                    QStringLiteral("Ürün %1 Işıklı Pano").arg(row));
                insert.setParameter(QStringLiteral("KDV"), row % 2 ? 10 : 20);
                insert.setParameter(QStringLiteral("BIRIM"), QStringLiteral("Adet"));
                insert.setParameter(QStringLiteral("FIYAT"), 12.5 + row % 1000);
                insert.setParameter(QStringLiteral("NOT_"), QStringLiteral("Raf %1").arg(row % 40));
                insert.execute();
            }
            // A single commit at the end matches the import, which also commits once.
            transaction.commit();
        },
        [&] { removeCards(module); });

    // Export.
    history::IssuedInvoicesWindow::Options options;
    options.layoutFile = folder.filePath(QStringLiteral("Fatura"));
    // The Shift check always answers false, so the window never takes its Shift-held path.
    options.shiftHeld = [] { return false; };
    history::IssuedInvoicesWindow window(module, options);
    const QString exported = folder.filePath(QStringLiteral("faturalar.xlsx"));
    // The export runs three times with no step in between. A failure is printed, but its time
    // still goes into the median.
    const double exporting = bench::medianOf(3, [&] {
        QString error;
        if (!widgets::GridExport::write(*window.grid(), exported, QStringLiteral("Faturalar"),
                                        &error))
            std::printf("# export failed: %s\n", qPrintable(error));
    });
    // The grid's shown rows and columns are copied into memory first, so the baseline below reads
    // nothing from the store.
    const int rows = window.grid()->shownRowCount();
    const QStringList columns = window.grid()->shownColumns();
    std::vector<std::vector<QVariant>> values(rows);
    for (int row = 0; row < rows; ++row)
        for (const QString &column : columns)
            values[row].push_back(window.grid()->shownValue(row, column));
    const QString direct = folder.filePath(QStringLiteral("dogrudan.xlsx"));
    const QByteArray directName = QFile::encodeName(direct);
    const QByteArray temporary = QFile::encodeName(folder.path());
    const double writing = bench::medianOf(3, [&] {
        lxw_workbook_options workbookOptions = {};
        // In constant-memory mode libxlsxwriter streams rows through temporary files in tmpdir and
        // needs rows written in ascending order. Here the caption row 0 comes first, then the data
        // rows in order.
        workbookOptions.constant_memory = LXW_TRUE;
        workbookOptions.tmpdir = const_cast<char *>(temporary.constData());
        lxw_workbook *workbook = workbook_new_opt(directName.constData(), &workbookOptions);
        lxw_worksheet *worksheet = workbook_add_worksheet(workbook, "Faturalar");
        lxw_format *money = workbook_add_format(workbook);
        format_set_num_format(money, "#,##0.00");
        lxw_format *day = workbook_add_format(workbook);
        format_set_num_format(day, "dd.mm.yyyy");
        for (qsizetype column = 0; column < columns.size(); ++column)
            worksheet_write_string(worksheet, 0, lxw_col_t(column),
                                   columns[column].toUtf8().constData(), nullptr);
        for (int row = 0; row < rows; ++row) {
            for (qsizetype column = 0; column < columns.size(); ++column) {
                const QVariant &value = values[row][column];
                // Data rows sit one below their index because row 0 holds the column captions.
                const auto r = lxw_row_t(row + 1);
                const auto c = lxw_col_t(column);
                // Null values leave the cell empty.
                if (value.isNull())
                    continue;
                if (value.typeId() == QMetaType::QDate) {
                    // Dates are written as date cells with a zero time and the day format.
                    lxw_datetime date = {value.toDate().year(),
                                         value.toDate().month(),
                                         value.toDate().day(),
                                         0,
                                         0,
                                         0};
                    worksheet_write_datetime(worksheet, r, c, &date, day);
                } else if (value.typeId() == QMetaType::QString) {
                    worksheet_write_string(worksheet, r, c, value.toString().toUtf8().constData(),
                                           nullptr);
                } else {
                    // Every value that is neither date nor string is written as a number with the
                    // money format, including integers such as ids.
                    worksheet_write_number(worksheet, r, c, value.toDouble(), money);
                }
            }
        }
        workbook_close(workbook);
    });

    // A ratio above 1 means the program's path is slower than the baseline; e.g. 900 ms against
    // 600 ms prints 1.50.
    std::printf("BENCH import_10k %.2f goal 1.5\n", importing / inserting);
    std::printf("BENCH export_100k %.2f goal 1.5\n", exporting / writing);
    std::printf("# import: %d cards from .xls in %.0f ms; the same rows inserted with parameters "
                "in %.0f ms\n",
                imported, importing, inserting);
    // The file size is given in decimal megabytes: 12,500,000 bytes prints 12.5.
    std::printf("# export: %d invoices x %lld columns to .xlsx in %.0f ms (%.1f MB); the same "
                "cells straight with libxlsxwriter in %.0f ms\n",
                rows, qlonglong(columns.size()), exporting, QFileInfo(exported).size() / 1e6,
                writing);
    return 0;
}
