// Renders a layout with data from a JSON file, for trying layouts out:
//   kovra-rapor-dene --layout Rapor/5.fr3 --data fatura.json --out fatura.pdf
#include "report/jsonreportdata.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "report/reportexporter.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

using namespace kovra::report;

int main(int argc, char **argv)
{
    // QCommandLineParser::process takes this application object, so it is created before any
    // option is read.
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("layout"), QStringLiteral("Tasarım dosyası"), QStringLiteral("dosya")});
    parser.addOption(
        {QStringLiteral("data"), QStringLiteral("JSON veri dosyası"), QStringLiteral("dosya")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Çıktı (.pdf ya da .png)"),
                      QStringLiteral("dosya")});
    parser.addOption({QStringLiteral("dpi"), QStringLiteral("PNG çözünürlüğü"),
                      QStringLiteral("dpi"), QStringLiteral("150")});
    // process prints a message and ends the program itself on an unknown option or an option that
    // lacks its value.
    parser.process(application);
    QTextStream errors(stderr);
    const QString out = parser.value(QStringLiteral("out"));
    // --out is checked by value, so an empty --out also counts as missing; --data may be left out,
    // and then the engine runs on an empty JsonReportData. Exit code 2 marks a usage error and 1 a
    // failure later on.
    if (!parser.isSet(QStringLiteral("layout")) || out.isEmpty()) {
        errors << "Kullanım: kovra-rapor-dene --layout DOSYA [--data DOSYA] --out DOSYA\n";
        return 2;
    }
    LayoutReader reader;
    const auto layout = reader.readFile(parser.value(QStringLiteral("layout")));
    if (!layout) {
        errors << reader.errorMessage() << '\n';
        return 1;
    }
    JsonReportData data;
    QString error;
    if (parser.isSet(QStringLiteral("data")) &&
        !data.loadFile(parser.value(QStringLiteral("data")), &error)) {
        errors << error << '\n';
        return 1;
    }
    // The data is attached before prepare() so the prepared report is built from it.
    ReportEngine engine(*layout);
    data.attach(engine);
    const PreparedReport report = engine.prepare();
    // Warnings do not stop the run; each is printed and the export still happens.
    for (const QString &warning : report.warnings)
        errors << "Uyarı: " << warning << '\n';
    bool written = false;
    // The suffix chooses the exporter, ignoring case, so "a.PDF" goes to toPdf; any other suffix
    // leaves written false with an error message, and the program ends with 1.
    if (out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        written = ReportExporter::toPdf(report, out, &error);
    else if (out.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        written = ReportExporter::toPng(report, out, parser.value(QStringLiteral("dpi")).toDouble(),
                                        &error);
    else
        error = QStringLiteral("Çıktı dosyası .pdf ya da .png olmalı: %1").arg(out);
    if (!written) {
        errors << error << '\n';
        return 1;
    }
    return 0;
}
