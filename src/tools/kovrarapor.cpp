// kovra-rapor: one invoice of a company store written through a layout to a file, for batch
// PDFs and for tests. See ReportArguments::helpText().
#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/terminationsignals.h"
#include "data/transaction.h"
#include "edocument/schemavalidator.h"
#include "edocument/storedexport.h"
#include "edocument/ublexport.h"
#include "printing/invoicerenderer.h"
#include "printing/reportoutput.h"
#include "report/jsonreportdata.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "store/databasesettings.h"
#include "store/programlocations.h"
#include "store/storename.h"
#include "store/storeupgrade.h"
#include "tools/layoutcheckcommand.h"
#include "tools/reportarguments.h"

#include <QDir>
#include <QFileInfo>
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

// A local store file is opened by the embedded engine, which checks no password.

// The invoices as e-documents: to the file named, or into a folder for several invoices (or an
// existing folder). Every invoice is tried; the exit code is 1 when any failed.
int writeEDocuments(const tools::ReportArguments &arguments, QTextStream &out, QTextStream &errors)
{
    const QString storePath = arguments.storePath();
    if (!QFileInfo(storePath).isFile())
        throw std::runtime_error(QStringLiteral("Veri tabanı dosyası bulunamadı: %1")
                                     .arg(QDir::toNativeSeparators(storePath))
                                     .toStdString());
    const QString systemPath =
        arguments.systemStorePath().isEmpty()
            ? QFileInfo(storePath).dir().filePath(store::StoreName::systemStoreFileName())
            : arguments.systemStorePath();
    data::Connection system;
    system.open(systemPath, store::DatabaseSettings::defaultUser(), QString());
    data::Transaction systemTransaction(system);
    const edocument::Party seller = edocument::StoredInvoice::seller(
        systemTransaction, QStringLiteral("DATA_YOL"), QFileInfo(storePath).completeBaseName());
    systemTransaction.commit();
    system.close();

    const edocument::UblExport exporter(edocument::SchemaValidator::invoiceSchemaIn(
        store::ProgramLocations::forRunningProgram().shippedFolder() + QStringLiteral("/ubl-tr")));
    if (!exporter.schemaError().isEmpty())
        throw std::runtime_error(exporter.schemaError().toStdString());

    data::Connection company;
    company.open(storePath, store::DatabaseSettings::defaultUser(), QString());
    store::StoreUpgrade::run(company);
    data::Transaction transaction(company);
    edocument::StoredExport stored(transaction, seller, exporter);

    const QString target = arguments.ublPath();
    const bool toFolder = arguments.invoiceIds().size() > 1 || QFileInfo(target).isDir();
    if (toFolder && !QDir().mkpath(target))
        throw std::runtime_error(QStringLiteral("Klasör oluşturulamadı: %1")
                                     .arg(QDir::toNativeSeparators(target))
                                     .toStdString());
    int failed = 0;
    for (const int id : arguments.invoiceIds()) {
        const edocument::StoredExport::Outcome outcome = stored.run(id, target, toFolder);
        if (outcome.succeeded()) {
            out << outcome.message() << '\n';
        } else {
            errors << "kovra-rapor: " << outcome.message() << '\n';
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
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
        if (!arguments.ublPath().isEmpty())
            return writeEDocuments(arguments, out, errors);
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
    } catch (const data::DatabaseError &error) {
        errors << "kovra-rapor: " << error.message() << '\n';
        return 1;
    } catch (const std::exception &error) {
        errors << "kovra-rapor: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
    return 0;
}
