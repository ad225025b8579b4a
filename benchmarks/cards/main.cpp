// The card windows at 100,000 product cards. Prints
//   BENCH cards_first_rows_100k <ratio> goal 0.2: from creating the product window until its
//     grid has painted its first rows, over reading all 100,000 cards through the data layer;
//   BENCH cards_filter_100k <ratio> goal 2: from typing a condition into the filter row ("ışıklı",
//     on 1 % of the cards) until the grid has painted the rows that pass, over running the same
//     condition as a WHERE ... CONTAINING through the data layer and reading every row it gives;
// medians of several runs in one run, and lines starting with "#" for the cases around them. The
// store is built once under build/bench-data.

#include "support/benchstore.h"

#include "cards/productcardswindow.h"
#include "data/dataset.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/companystore.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>

using namespace kovra;

namespace {

constexpr int kCards = 100000;

QString fill()
{
    return QStringLiteral(R"(
execute block as
    declare i integer = 1;
    declare k bigint;
begin
    while (i <= %1) do
    begin
        insert into stok_karti (id, stok_kodu, stok_adi, kdv, birim, birim_fiyat, kdv_durum,
            ozel_alan)
        values (:i, 'URN-' || lpad(:i, 6, '0'),
            'Ürün ' || :i || iif(mod(:i, 100) = 37, ' Işıklı Pano', ' Standart Parça'),
            iif(mod(:i, 2) = 0, 20, 10), 'Adet', 12.5 + mod(:i, 1000), iif(mod(:i, 5) = 0, 2, 1),
            'Raf ' || mod(:i, 40));
        insert into cari_kart (id, unvani, adres_1, adres_2, vergi_dairesi, vergi_no)
        values (:i, 'Müşteri ' || :i || ' Ticaret Ltd. Şti.', 'Atatürk Cad. No: ' || mod(:i, 300),
            'Çankaya / ANKARA', 'Kavaklıdere', lpad(:i, 10, '0'));
        i = i + 1;
    end
    k = gen_id(gen_stok_karti_id, %1);
    k = gen_id(gen_cari_kart_id, %1);
end)")
        .arg(kCards);
}

// Waits for the first paint of a grid's viewport that shows rows, timed by a clock of the caller.
class PaintWatch : public QObject
{
public:
    PaintWatch(widgets::DataGrid *grid, const QElapsedTimer &clock) : m_grid(grid), m_clock(clock)
    {
        grid->view()->viewport()->installEventFilter(this);
    }
    // Forgets an earlier paint.
    void reset() { m_painted = false; }
    // Milliseconds on the caller's clock when the rows were painted.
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

double readAll(store::CompanyStore &module, const QString &sql, const QString &part = {})
{
    return bench::medianOf(5, [&] {
        data::Transaction transaction(module.connection());
        data::Statement statement(transaction, sql);
        if (!part.isEmpty())
            statement.setParameter(QStringLiteral("PART"), part);
        statement.execute();
        int rows = 0;
        while (statement.next()) {
            statement.row();
            ++rows;
        }
        transaction.commit();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    store::CompanyStore module;
    module.open(bench::BenchStores::path(QStringLiteral("cards"), fill()),
                bench::BenchStores::user(), bench::BenchStores::password());
    module.settings().open();

    const double allRows = readAll(module, QStringLiteral("select * from stok_karti"));

    QElapsedTimer clock;
    std::vector<double> firstRows;
    for (int run = 0; run <= 7; ++run) {
        clock.start();
        cards::ProductCardsWindow window(module);
        PaintWatch watch(window.grid(), clock);
        window.show();
        const double painted = watch.waitForRows();
        if (run > 0)
            firstRows.push_back(painted);
    }
    const double windowFirstRows = bench::median(firstRows);

    cards::ProductCardsWindow window(module);
    PaintWatch watch(window.grid(), clock);
    window.show();
    watch.waitForRows();
    auto typed = [&](const QString &text) {
        std::vector<double> times;
        for (int run = 0; run < 7; ++run) {
            watch.reset();
            clock.start();
            window.grid()->setFilterText(QStringLiteral("STOK_ADI"), text);
            times.push_back(module.products().isEmpty() ? clock.nsecsElapsed() / 1e6
                                                        : watch.waitForRows());
            window.grid()->clearFilter();
            watch.reset();
            watch.waitForRows();
        }
        return bench::median(times);
    };
    const double filtered = typed(QStringLiteral("ışıklı"));
    const double none = typed(QStringLiteral("yokyok"));
    const QString containing =
        QStringLiteral("select * from stok_karti where stok_adi containing :PART");
    const double sqlFiltered = readAll(module, containing, QStringLiteral("ışıklı"));
    const double sqlNone = readAll(module, containing, QStringLiteral("yokyok"));

    double perKey = 0;
    QString soFar;
    for (const QChar c : QStringLiteral("ışıklı")) {
        soFar += c;
        QElapsedTimer timer;
        timer.start();
        window.grid()->setFilterText(QStringLiteral("STOK_ADI"), soFar);
        perKey = std::max(perKey, timer.nsecsElapsed() / 1e6);
    }
    window.grid()->clearFilter();
    QElapsedTimer addTimer;
    addTimer.start();
    window.cardList().add();
    const double add = addTimer.nsecsElapsed() / 1e6;
    window.cardList().cancel();

    std::printf("BENCH cards_first_rows_100k %.3f goal 0.2\n", windowFirstRows / allRows);
    std::printf("BENCH cards_filter_100k %.2f goal 2\n", filtered / sqlFiltered);
    std::printf("# cards: window shows its first rows in %.1f ms; reading all 100,000 cards "
                "takes %.1f ms\n",
                windowFirstRows, allRows);
    std::printf("# cards: \"ışıklı\" shows in %.1f ms, CONTAINING reads it in %.1f ms; a "
                "condition no card passes: %.1f ms against %.1f ms\n",
                filtered, sqlFiltered, none, sqlNone);
    std::printf("# cards: slowest key while typing \"ışıklı\": %.1f ms; \"Kayıt Ekle\" with "
                "100,000 cards: %.1f ms\n",
                perKey, add);
    return 0;
}
