// The "Devirli" layouts and the pre-printed forms: the same number of line rows on every page
// but the last, and the total carried forward at the foot of a page is the sum of exactly the
// lines printed so far, brought forward unchanged at the top of the next.
#include "printing/sampleinvoice.h"

#include "format/numberpattern.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kovra::printing {
namespace {

constexpr double sameRow = 0.5; // mm

QString money(double amount)
{
    return format::formatNumber(amount, QStringLiteral(",0.00"), format::turkishLocale());
}

// The amount printed on the row of the text that starts with caption: in that text after ":",
// or in another text on the same row; empty when the caption is not on the page.
QString amountBeside(const report::PreparedPage &page, const QString &caption)
{
    static const QRegularExpression amount(QStringLiteral("^-?[0-9.]+,[0-9]{2}$"));
    for (const report::PlacedObject &label : page.objects) {
        if (!label.object.text.startsWith(caption))
            continue;
        const QString after = label.object.text.section(QLatin1Char(':'), 1).trimmed();
        if (amount.match(after).hasMatch())
            return after;
        for (const report::PlacedObject &other : page.objects) {
            if (std::abs(other.object.rect.top() - label.object.rect.top()) < sameRow &&
                amount.match(other.object.text).hasMatch())
                return other.object.text;
        }
    }
    return {};
}

TEST(CarriedForward, FixedRowsPerPageAndExactTotalsCarriedAndBroughtForward)
{
    for (const char *file :
         {"15.fr3", "16.fr3", "17.fr3", "18.fr3", "21.fr3", "22.fr3", "25.fr3", "26.fr3"}) {
        SCOPED_TRACE(file);
        report::LayoutReader reader;
        const auto layout = reader.readFile(qEnvironmentVariable("KOVRA_SOURCE_DIR") +
                                            QStringLiteral("/Rapor/") + QLatin1String(file));
        ASSERT_TRUE(layout) << reader.errorMessage().toStdString();
        SampleInvoice invoice(SampleInvoice::Kind::Long);
        QStringList names;
        QList<double> amounts;
        report::MemoryDataSource &lines = invoice.lines();
        for (lines.first(); !lines.eof(); lines.next()) {
            names << lines.value(QStringLiteral("STOK_ADI")).toString();
            amounts << lines.value(QStringLiteral("TUTAR")).toDouble();
        }
        report::ReportEngine engine(*layout);
        invoice.attach(engine);
        const report::PreparedReport report = engine.prepare();
        ASSERT_GT(report.pages.size(), 2);

        QList<int> rowsPerPage;
        int printed = 0;
        double running = 0;
        for (int p = 0; p < report.pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const report::PreparedPage &page = report.pages[p];
            int rows = 0;
            for (const report::PlacedObject &placed : page.objects)
                rows += names.contains(placed.object.text) ? 1 : 0;
            rowsPerPage << rows;
            EXPECT_EQ(amountBeside(page, QStringLiteral("Önceki sayfadan devreden")),
                      p == 0 ? QString() : money(running));
            for (int i = printed; i < printed + rows && i < amounts.size(); ++i)
                running += amounts[i];
            printed += rows;
            EXPECT_EQ(amountBeside(page, QStringLiteral("Sonraki sayfaya devreden")),
                      p + 1 < report.pages.size() ? money(running) : QString());
        }
        EXPECT_EQ(printed, amounts.size());
        rowsPerPage.removeLast();
        EXPECT_EQ(QList<int>(rowsPerPage.size(), rowsPerPage.first()), rowsPerPage);
    }
}

} // namespace
} // namespace kovra::printing
