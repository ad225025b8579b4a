// kovra-rapor: one invoice of a company store written through a layout to a file, for batch
// PDFs and for tests. See ReportArguments::helpText().
#include "data/terminationsignals.h"
#include "printing/invoicerenderer.h"
#include "printing/reportoutput.h"
#include "report/jsonreportdata.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "tools/layoutcheckcommand.h"
#include "tools/reportarguments.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <exception>
#include <stdexcept>

using namespace kovra;

namespace {

// Qt's own notes (about the display, fonts, painters) would mix with the tool's messages; the
// tool reports every failure itself.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << '\n';
}

// A layout tried out with data from a JSON file instead of a store.
report::PreparedReport renderSample(const QString &layoutPath, const QString &dataPath)
{
    report::LayoutReader reader;
    const auto layout = reader.readFile(layoutPath);
    if (!layout)
        throw std::runtime_error(reader.errorMessage().toStdString());
    report::JsonReportData data;
    QString error;
    if (!data.loadFile(dataPath, &error))
        throw std::runtime_error(error.toStdString());
    report::ReportEngine engine(*layout);
    data.attach(engine);
    return engine.prepare();
}

} // namespace

int main(int argc, char **argv)
{
    // The tool shows no window; text is measured and drawn without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication application(argc, argv);
    // A request to end (`kill`, Ctrl+C) is answered between the steps: the database connection is
    // not cut under the report, and no output file is begun after it.
    const data::TerminationSignals termination;
    QTextStream out(stdout);
    QTextStream errors(stderr);

    tools::ReportArguments arguments;
    QStringList given = application.arguments();
    given.removeFirst();
    if (!arguments.parse(given)) {
        errors << "kovra-rapor: " << arguments.errorMessage() << '\n'
               << "Yardım için: kovra-rapor --help\n";
        return 2;
    }
    if (arguments.helpWanted()) {
        out << tools::ReportArguments::helpText();
        return 0;
    }
    if (arguments.checkWanted()) {
        QStringList paths = arguments.checkPaths();
        if (paths.isEmpty())
            paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Rapor"));
        if (!arguments.outputPath().isEmpty() && !QDir().mkpath(arguments.outputPath())) {
            errors << "kovra-rapor: klasör oluşturulamadı: " << arguments.outputPath() << '\n';
            return 1;
        }
        return tools::LayoutCheckCommand::run(paths, arguments.outputPath(), out) == 0 ? 0 : 1;
    }
    try {
        const report::PreparedReport report =
            arguments.dataPath().isEmpty()
                ? printing::InvoiceRenderer::render(
                      arguments.storePath(), arguments.invoiceId(), arguments.layoutPath(),
                      {arguments.systemStorePath(), arguments.companyCode()})
                : renderSample(arguments.layoutPath(), arguments.dataPath());
        for (const QString &warning : report.warnings)
            errors << "kovra-rapor: Uyarı: " << warning << '\n';
        if (const int signal = data::TerminationSignals::caught()) {
            errors << "kovra-rapor: Sonlandırma isteği alındı; çıktı dosyası yazılmadı.\n";
            return 128 + signal;
        }
        QString error;
        if (!printing::ReportOutput::write(report, arguments.outputPath(), &error)) {
            errors << "kovra-rapor: " << error << '\n';
            return 1;
        }
    } catch (const std::exception &error) {
        errors << "kovra-rapor: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
    return 0;
}
