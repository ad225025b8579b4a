// Measures the spreadsheet readers and writers against the libraries they use, used directly:
//   export_100k      a 100,000-row, 21-column list like the issued invoices to .xlsx through
//                    TableWriter / the same cells written with libxlsxwriter
//   import_read_10k  10,000 product rows of an .xls read through SheetFile / the same cells read
//                    with FreeXL, its texts made QStrings as any Qt program needs them; the goal
//                    allows for the second walk over the workbook stream that keeps broken files
//                    from FreeXL and finds the formula results
// The sides run in turns, three times for the export and fifteen for the read; the fastest run
// of each counts.

#include "spreadsheet/sheetfile.h"
#include "spreadsheet/tablewriter.h"
#include "spreadsheet/xlswriter.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <freexl.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

using namespace kovra::spreadsheet;

namespace {

// Row count of the export grid; the header row comes on top of these rows.
constexpr int exportRows = 100000;
constexpr int importRows = 10000;
constexpr int exportRuns = 3;
// Number of timed reads per side, against three for the export.
constexpr int readRuns = 15;

// The grid's columns: which hold texts, dates and amounts.
enum class Kind { Text, Date, Amount };
// The position of each entry is its column index in both writers. Of the 21 columns, 11 hold
// texts, 4 hold dates and 6 hold amounts, and these per-kind counts size the Grid's rows.
const std::vector<std::pair<const char *, Kind>> invoiceColumns = {
    {"Seri", Kind::Text},         {"Fatura No", Kind::Text},       {"Tarih", Kind::Date},
    {"Saat", Kind::Text},         {"Ünvanı", Kind::Text},          {"Adres", Kind::Text},
    {"Adres Devamı", Kind::Text}, {"Vergi Dairesi", Kind::Text},   {"Vergi No", Kind::Text},
    {"İrsaliye No", Kind::Text},  {"İrsaliye Tarihi", Kind::Date}, {"Vade Tarihi", Kind::Date},
    {"Toplam", Kind::Amount},     {"Alt İskonto", Kind::Amount},   {"İskonto Toplam", Kind::Amount},
    {"KDV Toplam", Kind::Amount}, {"Yuvarlama", Kind::Amount},     {"Genel Toplam", Kind::Amount},
    {"Teslim Eden", Kind::Text},  {"Teslim Alan", Kind::Text},     {"Kayıt Tarihi", Kind::Date},
};
// Both writers give amount cells this same number format, so both files carry the same formatting
// work.
const QString amountFormat = QStringLiteral("#,##0.00");

// The grid's values, as a list window holds them.
struct Grid
{
    // Values are stored by kind, row after row. Row r's texts start at r × textsPerRow; for
    // example, row 2 starts at text 22.
    std::vector<QString> texts;
    std::vector<QDate> dates;
    std::vector<double> amounts;
    int textsPerRow = 0, datesPerRow = 0, amountsPerRow = 0;
};

// The grid is built once, outside the timings: 1,100,000 texts, 400,000 dates and 600,000 amounts.
// The first text column is always "A", and every other text is unique for its row and column.
// Dates cycle through 1,500 days from 2020-01-01, and amounts are row × 1.25 plus the amount's
// index within the row.
Grid invoiceGrid()
{
    Grid grid;
    for (const auto &column : invoiceColumns) {
        grid.textsPerRow += column.second == Kind::Text;
        grid.datesPerRow += column.second == Kind::Date;
        grid.amountsPerRow += column.second == Kind::Amount;
    }
    for (int row = 0; row < exportRows; ++row) {
        for (int i = 0; i < grid.textsPerRow; ++i)
            grid.texts.push_back(i == 0 ? QStringLiteral("A")
                                        : QStringLiteral("Değer %1 / %2 Çankaya").arg(row).arg(i));
        for (int i = 0; i < grid.datesPerRow; ++i)
            grid.dates.push_back(QDate(2020, 1, 1).addDays((row + i) % 1500));
        for (int i = 0; i < grid.amountsPerRow; ++i)
            grid.amounts.push_back(row * 1.25 + i);
    }
    return grid;
}

// Times one run, adds it to the history and returns the fastest run so far. After the last loop
// the returned value is therefore the minimum over all runs; for example, runs of 90, 80 and 85 ms
// end at 80.
qint64 fastest(const std::function<void()> &run, std::vector<qint64> &times)
{
    QElapsedTimer timer;
    timer.start();
    run();
    times.push_back(timer.nsecsElapsed());
    return *std::min_element(times.begin(), times.end());
}

void exportThroughTableWriter(const Grid &grid, const QString &path)
{
    QVector<TableWriter::Column> columns;
    for (const auto &column : invoiceColumns)
        columns.append({QString::fromUtf8(column.first),
                        column.second == Kind::Amount ? amountFormat : QString(), 0});
    TableWriter writer(QStringLiteral("Kesilen Faturalar"), columns);
    // The callback fills one row's cells by walking invoiceColumns in order. Three counters start
    // at that row's offset in each kind's vector and advance one value per column of that kind.
    const bool written = writer.write(path, exportRows, [&](int row, QVector<Cell> &cells) {
        int text = row * grid.textsPerRow, date = row * grid.datesPerRow,
            amount = row * grid.amountsPerRow;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            switch (invoiceColumns[c].second) {
            case Kind::Text:
                cells[c] = Cell::text(grid.texts[text++]);
                break;
            case Kind::Date:
                cells[c] = Cell::date(grid.dates[date++]);
                break;
            case Kind::Amount:
                cells[c] = Cell::number(grid.amounts[amount++]);
                break;
            }
        }
    });
    // A failed write is only reported; its time still counts toward the result.
    if (!written)
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
}

void exportStraight(const Grid &grid, const QString &path, const QString &temporaryFolder)
{
    const QByteArray folder = QFile::encodeName(temporaryFolder);
    lxw_workbook_options options = {};
    // In constant-memory mode libxlsxwriter flushes each row as it moves on, so rows have to be
    // written in increasing order. This is why the header goes to row 0 before any data is
    // written.
    options.constant_memory = LXW_TRUE;
    // options.tmpdir points into the folder buffer, which is declared above and outlives the
    // workbook.
    options.tmpdir = const_cast<char *>(folder.constData());
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Kesilen Faturalar");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format *amount = workbook_add_format(workbook);
    format_set_num_format(amount, amountFormat.toUtf8().constData());
    for (size_t c = 0; c < invoiceColumns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), invoiceColumns[c].first, bold);
    for (int row = 0; row < exportRows; ++row) {
        int t = row * grid.textsPerRow, d = row * grid.datesPerRow, a = row * grid.amountsPerRow;
        for (size_t c = 0; c < invoiceColumns.size(); ++c) {
            // Data rows start at sheet row 1, because row 0 holds the header.
            const lxw_row_t r = lxw_row_t(row + 1);
            switch (invoiceColumns[c].second) {
            case Kind::Text:
                // The UTF-8 conversion of each text is part of this side's timed work.
                worksheet_write_string(sheet, r, lxw_col_t(c), grid.texts[t++].toUtf8().constData(),
                                       nullptr);
                break;
            case Kind::Date: {
                const QDate day = grid.dates[d++];
                // The fields are year, month, day, hour, minute and second, so each date is
                // written as midnight.
                lxw_datetime value = {day.year(), day.month(), day.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, r, lxw_col_t(c), &value, date);
                break;
            }
            case Kind::Amount:
                worksheet_write_number(sheet, r, lxw_col_t(c), grid.amounts[a++], amount);
                break;
            }
        }
    }
    // Closing writes the file out and frees the workbook and its formats.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        std::fprintf(stderr, "libxlsxwriter could not write %s\n", qPrintable(path));
}

// A product sheet as the import reads it: code, name, VAT rate, unit, price, special field.
void writeProducts(const QString &path)
{
    // Six columns and 10,000 rows, with no header row. The file is written once before the reads
    // and is never timed.
    Sheet sheet(QStringLiteral("Stok Kartları"));
    for (int row = 0; row < importRows; ++row)
        sheet.appendRow({Cell::number(1000 + row),
                         Cell::text(QStringLiteral("Ürün %1 Çay").arg(row)), Cell::number(18),
                         Cell::text(QStringLiteral("Adet")), Cell::number(12.5 + row),
                         Cell::text(QStringLiteral("Özel %1").arg(row % 7))});
    XlsWriter writer;
    if (!writer.write({sheet}, path))
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
}

double readThroughSheetFile(const QString &path)
{
    QString error;
    // On failure the reader is null and the message is in error; this is why the report below
    // picks between the two sources.
    const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
    double sum = 0;
    if (!reader ||
        !reader->readRows(0, 0, importRows - 1, 6, [&](int, const QVector<CellValue> &cells) {
            // Each row adds its price (column 4) and the length of its name (column 1). For row 0
            // that is 12.5 + 10 for "Ürün 0 Çay", which is 22.5. readStraight forms the same
            // checksum from the same cells.
            sum += cells.value(4).number() + cells.value(1).displayText().size();
            return true;
        }))
        std::fprintf(stderr, "%s\n", qPrintable(reader ? reader->errorString() : error));
    return sum;
}

double readStraight(const QString &path)
{
    const void *handle = nullptr;
    double sum = 0;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        std::fprintf(stderr, "FreeXL could not open %s\n", qPrintable(path));
        return sum;
    }
    freexl_select_active_worksheet(handle, 0);
    unsigned rows = 0;
    unsigned short columns = 0;
    // Every cell inside the reported dimensions is visited and every text is made a QString. Only
    // column 1's text lengths and column 4's doubles go into the sum.
    freexl_worksheet_dimensions(handle, &rows, &columns);
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            freexl_get_cell_value(handle, row, column, &value);
            // Texts can arrive either from the shared string table or inline, so both types are
            // accepted.
            if (value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_TEXT) {
                const QString text = QString::fromUtf8(value.value.text_value);
                sum += column == 1 ? text.size() : 0;
            } else if (column == 4 && value.type == FREEXL_CELL_DOUBLE) {
                sum += value.value.double_value;
            }
        }
    }
    // Releases the workbook handle that freexl_open returned; returns that exit early before this
    // never got a handle.
    freexl_close(handle);
    return sum;
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const Grid grid = invoiceGrid();
    std::vector<qint64> ours, straight;
    qint64 oursBest = 0, straightBest = 0;
    // The two exports take turns within each run, and both write into the temporary folder.
    for (int run = 0; run < exportRuns; ++run) {
        oursBest =
            fastest([&] { exportThroughTableWriter(grid, folder.filePath("ours.xlsx")); }, ours);
        straightBest =
            fastest([&] { exportStraight(grid, folder.filePath("straight.xlsx"), folder.path()); },
                    straight);
    }
    // The ratio of the two fastest runs; below 1 means TableWriter was faster.
    std::printf("BENCH export_100k %.2f goal 1.5\n", double(oursBest) / double(straightBest));
    // Only whether the variable is set matters, not its value.
    if (qEnvironmentVariableIsSet("KOVRA_BENCH_DETAIL"))
        std::printf("  TableWriter %.0f ms, libxlsxwriter %.0f ms\n", oursBest / 1e6,
                    straightBest / 1e6);

    const QString products = folder.filePath("urunler.xls");
    writeProducts(products);
    ours.clear();
    straight.clear();
    double checkOurs = 0, checkStraight = 0;
    for (int run = 0; run < readRuns; ++run) {
        oursBest = fastest([&] { checkOurs = readThroughSheetFile(products); }, ours);
        straightBest = fastest([&] { checkStraight = readStraight(products); }, straight);
    }
    // A mismatch is only reported on stderr; the exit code stays 0.
    if (checkOurs != checkStraight)
        std::fprintf(stderr, "the two reads disagree: %f / %f\n", checkOurs, checkStraight);
    std::printf("BENCH import_read_10k %.2f goal 2\n", double(oursBest) / double(straightBest));
    if (qEnvironmentVariableIsSet("KOVRA_BENCH_DETAIL"))
        std::printf("  SheetFile %.1f ms, FreeXL %.1f ms\n", oursBest / 1e6, straightBest / 1e6);

    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB. The figure covers the
    // whole process, including the grid built up front.
    std::printf("peak memory (spreadsheet benchmarks): %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
