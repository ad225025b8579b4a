// The issued-invoices list and the invoice line list on a store of 100,000 invoices with 10 lines
// each. Prints, medians of several runs in one run:
//   BENCH history_first_rows_100k <ratio> goal 0.1: from creating the issued-invoices window
//     until its grid has painted its first invoices, over reading all 100,000 headers through the
//     data layer;
//   BENCH history_filter_100k <ratio> goal 1.5: from typing "ışıklar" (in 1 % of the customer
//     titles) into the filter row's "Cari Ünvanı" until the grid has painted the invoices that
//     pass, over running the same condition as SQL through the data layer and reading every row
//     it gives;
//   BENCH lines_first_rows_1m <ratio> goal 0.1: from creating the line list window until its grid
//     has painted its first lines, over reading all 1,000,000 joined lines through the data layer;
// and lines starting with "#": when the footer's count and sums (read after the rows show)
// arrive, the process's peak memory after the line list was shown (before anything read all
// lines), and whether the footer's sums match SUM() in SQL to the kuruş.

#include "support/benchstore.h"

#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "format/numberpattern.h"
#include "history/invoicelineswindow.h"
#include "history/issuedinvoices.h"
#include "history/issuedinvoiceswindow.h"
#include "store/companystatements.h"
#include "store/companystore.h"
#include "store/filtersql.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <cstdio>

using namespace kovra;

namespace {

constexpr int kInvoices = 100000;
constexpr int kLinesPerInvoice = 10;

QString fill()
{
    return QStringLiteral(R"(
execute block as
    declare i integer = 1;
    declare j integer;
    declare k bigint;
begin
    rdb$set_context('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', '1');
    while (i <= %1) do
    begin
        j = 1;
        while (j <= %2) do
        begin
            insert into satis_faturasi_alt (id, fatura_id, stok_kart_id, stok_kodu, stok_adi,
                miktar, birim, birim_fiyat, iskonto_orani, alt_isk, alt_isk_tutar, kdv_durum,
                kdv_orani)
            values ((:i - 1) * %2 + :j, :i, 0, 'URN-' || lpad(mod(:i * 7 + :j, 5000), 4, '0'),
                'Ürün ' || :j, :j, 'Adet', 12.5 * :j + mod(:i, 97) / 100.0,
                iif(mod(:j, 3) = 0, 5, 0), 0, 0, 1, iif(mod(:j, 2) = 0, 20, 10));
            j = j + 1;
        end
        i = i + 1;
    end
    rdb$set_context('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', null);
    i = 1;
    while (i <= %1) do
    begin
        insert into satis_faturasi_ust (id, cari_kart_id, tarih, saat, seri, evrak_no, unvani,
            vergi_dairesi, vergi_no, alt_isk_oran, islem, tevkifat_pay, tevkifat_payda)
        values (:i, 0, dateadd(mod(:i, 730) day to date '2025-01-01'), '10:00', 'A',
            lpad(:i, 6, '0'),
            'Müşteri ' || :i || iif(mod(:i, 100) = 7, ' IŞIKLAR Ticaret', ' Demir Ticaret'),
            'Çankaya', lpad(:i, 10, '0'), 0, 0, iif(mod(:i, 10) = 0, 2, 0), 10);
        i = i + 1;
    end
    k = gen_id(gen_satis_faturasi_ust_id, %1);
    k = gen_id(gen_satis_faturasi_alt_id, %1 * %2);
end)")
        .arg(kInvoices)
        .arg(kLinesPerInvoice);
}

// Waits for the first paint of a grid's viewport that shows rows, timed by a clock of the caller.
class PaintWatch : public QObject
{
public:
    PaintWatch(widgets::DataGrid *grid, const QElapsedTimer &clock) : m_grid(grid), m_clock(clock)
    {
        grid->view()->viewport()->installEventFilter(this);
    }
    void reset() { m_painted = false; }
    double waitForRows()
    {
        while (!m_painted)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_paintedAt;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && m_grid->shownRowCount() > 0) {
            m_painted = true;
            m_paintedAt = m_clock.nsecsElapsed() / 1e6;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    widgets::DataGrid *m_grid;
    const QElapsedTimer &m_clock;
    bool m_painted = false;
    double m_paintedAt = 0;
};

// Waits until the footer of the issued-invoices window shows its count; the clock's time then.
double waitForFooter(const history::IssuedInvoicesWindow &window, const QElapsedTimer &clock)
{
    while (window.grid()->summaryText(QStringLiteral("EVRAK_NO")).isEmpty())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

// Reads every row of a select through the data layer; returns the median milliseconds.
double readAll(store::CompanyStore &module, const QString &sql, int runs,
               const QList<store::FilterSql::Parameter> &parameters = {})
{
    return bench::medianOf(runs, [&] {
        data::Transaction transaction(module.connection());
        data::Statement statement(transaction, sql);
        for (const store::FilterSql::Parameter &parameter : parameters)
            statement.setParameter(parameter.name, parameter.value);
        statement.execute();
        while (statement.next())
            statement.row();
        transaction.commit();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    store::CompanyStore module;
    module.open(bench::BenchStores::path(QStringLiteral("history"), fill()),
                bench::BenchStores::user(), bench::BenchStores::password());
    module.invoiceHeaders().open();
    module.lines().open();
    module.settings().open();
    module.vatTotals().open();
    QTemporaryDir settings;
    history::IssuedInvoicesWindow::Options options;
    options.layoutFile = settings.filePath(QStringLiteral("Fatura"));
    options.shiftHeld = [] { return false; };

    // The line list first, while nothing has read many rows: its peak memory is its own.
    QElapsedTimer clock;
    std::vector<double> lineRuns;
    for (int run = 0; run <= 5; ++run) {
        clock.start();
        history::InvoiceLinesWindow window(module);
        PaintWatch watch(window.grid(), clock);
        window.show();
        const double painted = watch.waitForRows();
        if (run > 0)
            lineRuns.push_back(painted);
    }
    const double linesFirstRows = bench::median(lineRuns);
    const double linesPeak = bench::peakMemoryMiB();

    std::vector<double> openRuns;
    std::vector<double> openFooterRuns;
    for (int run = 0; run <= 7; ++run) {
        clock.start();
        history::IssuedInvoicesWindow window(module, options);
        PaintWatch watch(window.grid(), clock);
        window.show();
        const double painted = watch.waitForRows();
        const double footer = waitForFooter(window, clock);
        if (run > 0) {
            openRuns.push_back(painted);
            openFooterRuns.push_back(footer);
        }
        window.reject();
    }
    const double listFirstRows = bench::median(openRuns);
    const double listFooter = bench::median(openFooterRuns);

    history::IssuedInvoicesWindow window(module, options);
    PaintWatch watch(window.grid(), clock);
    window.show();
    watch.waitForRows();
    waitForFooter(window, clock);
    const QString word = QStringLiteral("ışıklar");
    std::vector<double> filterRuns;
    std::vector<double> filterFooterRuns;
    for (int run = 0; run < 7; ++run) {
        watch.reset();
        clock.start();
        window.grid()->setFilterText(QStringLiteral("UNVANI"), word);
        filterRuns.push_back(watch.waitForRows());
        filterFooterRuns.push_back(waitForFooter(window, clock));
        window.grid()->clearFilter();
        watch.reset();
        watch.waitForRows();
        waitForFooter(window, clock);
    }
    const double filtered = bench::median(filterRuns);
    const double filteredFooter = bench::median(filterFooterRuns);

    // The footer at 100,000 invoices against the store's own sums.
    const auto &summed = history::IssuedInvoices::summedColumns();
    bool sumsMatch = true;
    {
        data::Transaction transaction(module.connection());
        data::Statement sums(transaction,
                             QStringLiteral("select count(*), sum(matrah), sum(kdv_toplam), "
                                            "sum(tevkifat), sum(genel_toplam) from "
                                            "satis_faturasi_ust"));
        sums.executeForRow();
        const QString expected =
            QString::number(sums.value(0).toLongLong()) + QLatin1Char('|') +
            QStringList(
                {data::fieldvalue::toText(sums.value(1)), data::fieldvalue::toText(sums.value(2)),
                 data::fieldvalue::toText(sums.value(3)), data::fieldvalue::toText(sums.value(4))})
                .join(QLatin1Char('|'));
        const auto totals = window.invoices().totals();
        QStringList shown{QString::number(totals.count)};
        for (const QString &column : summed)
            shown.append(totals.sums.value(column).toText());
        sumsMatch = shown.join(QLatin1Char('|')) == expected;
        std::printf("# history: footer at 100,000 invoices %s SUM() in SQL (%s)\n",
                    sumsMatch ? "matches" : "DIFFERS FROM", qPrintable(expected));
        transaction.commit();
    }
    window.reject();

    const double allHeaders =
        readAll(module, QStringLiteral("select * from satis_faturasi_ust"), 3);
    const store::FilterSql::Translation condition = store::FilterSql::translate(
        {{QStringLiteral("UNVANI"),
          data::FilterCondition(word, data::FilterCondition::Kind::Text, format::turkishLocale())}},
        [](const QString &column) { return column; });
    const double sqlFiltered =
        readAll(module, QStringLiteral("select * from satis_faturasi_ust where ") + condition.where,
                5, condition.parameters);
    const double containing =
        readAll(module,
                QStringLiteral("select * from satis_faturasi_ust where unvani containing "
                               ":PART"),
                5, {{QStringLiteral("PART"), word}});
    const double allLines = readAll(module, store::CompanyStatements::lineList(), 1);

    std::printf("BENCH history_first_rows_100k %.3f goal 0.1\n", listFirstRows / allHeaders);
    std::printf("BENCH history_filter_100k %.2f goal 1.5\n", filtered / sqlFiltered);
    std::printf("BENCH lines_first_rows_1m %.4f goal 0.1\n", linesFirstRows / allLines);
    std::printf("# history: window shows its first invoices in %.1f ms, its footer's count and "
                "sums at %.1f ms; reading all 100,000 headers takes %.1f ms\n",
                listFirstRows, listFooter, allHeaders);
    std::printf("# history: \"%s\" shows its rows in %.1f ms, its footer at %.1f ms; the same "
                "condition in SQL reads in %.1f ms, CONTAINING (which folds \"i\" and \"ı\" "
                "alike) in %.1f ms\n",
                qPrintable(word), filtered, filteredFooter, sqlFiltered, containing);
    std::printf("# lines: window shows its first lines in %.1f ms; reading all 1,000,000 joined "
                "lines takes %.1f ms; peak memory with the line list shown: %.0f MiB\n",
                linesFirstRows, allLines, linesPeak);

    // What holding the rows costs, from holding the first 50,000 of them.
    constexpr int sample = 50000;
    const double before = bench::residentMemoryMiB();
    module.prepareLineList();
    module.lineList().fetchMore(sample);
    const double held = bench::residentMemoryMiB() - before;
    module.lineList().close();
    std::printf("# lines: holding %d joined lines takes %.0f MiB, so all 1,000,000 about %.0f "
                "MiB\n",
                sample, held, held * 1000000 / sample);
    return sumsMatch ? 0 : 1;
}
