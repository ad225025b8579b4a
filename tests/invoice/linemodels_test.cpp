/*
 * Runs the lines grid model and the VAT totals model under QAbstractItemModelTester while the
 * editor works through commands on two stored invoices. The testers report in warning mode. The
 * fixture's message handler collects their messages into g_modelFaults, and each step expects that
 * list to be empty before it clears it.
 */
#include "data/dataset.h"
#include "data/datasetmodel.h"
#include "invoice/editorfixture.h"
#include "invoice/invoicelinesmodel.h"

#include <QAbstractItemModelTester>

namespace kovra::invoicetest {
namespace {

// A global, because qInstallMessageHandler takes a plain function that cannot reach the fixture.
QStringList g_modelFaults;

void keepModelFaults(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only non-debug messages of the tester's category count as faults; all other messages are
    // dropped and are not forwarded to the previous handler.
    if (type != QtDebugMsg && QLatin1String(context.category) == QLatin1String("qt.modeltest"))
        g_modelFaults.append(text);
}

// The item models of the lines grid and the VAT totals grid, checked by Qt's model tester on
// every change while the editor runs its commands.
class LineModelsTest : public EditorFixture
{
protected:
    // The previous handler is put back on destruction, so later tests log as before.
    LineModelsTest() { m_previousHandler = qInstallMessageHandler(keepModelFaults); }
    ~LineModelsTest() override { qInstallMessageHandler(m_previousHandler); }

private:
    QtMessageHandler m_previousHandler;
};

TEST_F(LineModelsTest, TheLinesAndVatTotalsModelsPassTheModelTesterThroughTheCommands)
{
    storeInvoice(7, 2);
    storeInvoice(8, 1);
    editor.showFirstInvoice();
    // The callback moves the lines dataset to the edited row first, so changeLineValue applies to
    // the row the model was given.
    invoice::InvoiceLinesModel linesModel(
        lines(), [this](int row, const QString &column, const QVariant &value) {
            lines().moveTo(row);
            editor.changeLineValue(column, value);
        });
    data::DatasetModel vatModel(module.vatTotals());
    // Cleared before the testers are built, because a tester already runs its checks when it is
    // constructed.
    g_modelFaults.clear();
    QAbstractItemModelTester linesTester(&linesModel,
                                         QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester vatTester(&vatModel,
                                       QAbstractItemModelTester::FailureReportingMode::Warning);

    const int quantity = int(lines().columnNames().indexOf("MIKTAR"));
    const int rate = int(lines().columnNames().indexOf("KDV_ORANI"));
    // Row 2 in "rate typed" exists only because the blank line added to invoice 7's two lines
    // makes three.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"blank line", [&] { editor.addBlankLine(); }},
        {"quantity typed", [&] { linesModel.setData(linesModel.index(0, quantity), 3.0); }},
        {"rate typed", [&] { linesModel.setData(linesModel.index(2, rate), 10.0); }},
        {"line deleted", [&] { editor.deleteLine(); }},
        {"saved", [&] { editor.save(); }},
        {"other invoice", [&] { editor.showInvoice(8); }},
        {"new invoice", [&] { editor.newInvoice(); }},
        {"blank line in it", [&] { editor.addBlankLine(); }},
        {"cancelled", [&] { editor.cancel(); }},
        {"back to the first", [&] { editor.showInvoice(7); }},
        {"all lines deleted", [&] { editor.deleteAllLines(); }},
        {"invoice deleted", [&] { editor.deleteInvoice(); }},
    };
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        EXPECT_EQ(g_modelFaults, QStringList());
        g_modelFaults.clear();
    }
}

} // namespace
} // namespace kovra::invoicetest
