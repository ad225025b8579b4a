// report_fuzz: runs layouts the way kovra-rapor does, as the child process of the layout fuzzer
// (fuzz_test.cpp). The fuzzer caps its memory and time, so that a fault shows as a signal, a
// timeout or a failed allocation instead of taking the test down.
//
//   report_fuzz run LAYOUT DATA OUT
//       One layout with its JSON data written to OUT (any export extension or .png). Exit 0
//       only with OUT written, 1 with a Turkish message on stderr.
//   report_fuzz mutate SEED FIRST COUNT LAYOUT DATA [LAYOUT DATA ...]
//       Cases FIRST .. FIRST+COUNT-1 of the seeded mutations of the layouts, each read,
//       prepared and written in a format the case picks. One line per case on stdout:
//       "<case> start", then "<case> refused <message>" or
//       "<case> written <format> <pages> <bytes> <texts>" (texts: those not blank).
//       A case that takes longer than KOVRA_FUZZ_CASE_SECONDS (default 20) ends the process
//       with SIGALRM.
#include "layoutmutator.h"

#include "report/jsonreportdata.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "reportexport/exportfilters.h"
#include "reportexport/reportexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

using namespace kovra::report;

namespace {

struct Outcome
{
    bool written = false;
    QString message; // why nothing was written
    int pages = 0;
    int texts = 0; // not blank, on all pages
};

// What kovra-rapor does after reading the invoice: read, prepare, write.
Outcome render(const QByteArray &layoutXml, const QString &pictureFolder, const QString &dataPath,
               const QString &out)
{
    LayoutReader reader;
    const auto layout = reader.read(layoutXml, pictureFolder);
    if (!layout)
        return {false, reader.errorMessage()};
    JsonReportData data;
    QString error;
    if (!data.loadFile(dataPath, &error))
        return {false, error};
    ReportEngine engine(*layout);
    data.attach(engine);
    const PreparedReport report = engine.prepare();
    const bool written = QFileInfo(out).suffix() == QLatin1String("png")
                             ? kovra::reportexport::ReportExport::write(
                                   report, kovra::reportexport::ExportFormat::Png, out, &error)
                             : kovra::reportexport::ReportExport::write(report, out, &error);
    int texts = 0;
    for (const PreparedPage &page : report.pages) {
        for (const PlacedObject &placed : page.objects)
            texts +=
                placed.object.kind == ObjectKind::Text && !placed.object.text.trimmed().isEmpty();
    }
    return {written, error, int(report.pages.size()), texts};
}

int runOne(const QStringList &arguments)
{
    QTextStream errors(stderr);
    QFile layout(arguments[0]);
    if (!layout.open(QIODevice::ReadOnly)) {
        errors << "Rapor tasarımı açılamadı: " << arguments[0] << '\n';
        return 1;
    }
    const Outcome outcome = render(layout.readAll(), QFileInfo(arguments[0]).absolutePath(),
                                   arguments[1], arguments[2]);
    if (!outcome.written) {
        errors << outcome.message << '\n';
        return 1;
    }
    return 0;
}

int mutate(const QStringList &arguments)
{
    const std::uint64_t seed = arguments[0].toULongLong();
    const int first = arguments[1].toInt();
    const int count = arguments[2].toInt();
    struct Seed
    {
        QByteArray xml;
        QString folder;
        QString data;
    };
    QList<Seed> seeds;
    for (int i = 3; i + 1 < arguments.size(); i += 2) {
        QFile file(arguments[i]);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        seeds.append({file.readAll(), QFileInfo(arguments[i]).absolutePath(), arguments[i + 1]});
    }
    if (seeds.isEmpty())
        return 2;
    static const char *const formats[] = {"pdf", "html", "rtf", "txt", "csv", "xls",
                                          "xml", "bmp",  "jpg", "tif", "png"};
    const unsigned caseSeconds = qEnvironmentVariableIntValue("KOVRA_FUZZ_CASE_SECONDS") > 0
                                     ? qEnvironmentVariableIntValue("KOVRA_FUZZ_CASE_SECONDS")
                                     : 20;
    QTemporaryDir folder;
    QTextStream out(stdout);
    for (int index = first; index < first + count; ++index) {
        out << index << " start" << Qt::endl;
        alarm(caseSeconds);
        LayoutMutator mutator(seed * 1000003u + std::uint64_t(index));
        std::mt19937 pick(std::uint32_t(seed + std::uint64_t(index)));
        const Seed &source = seeds[int(pick() % seeds.size())];
        // Writing every case as a picture would take most of the time; one in four is written in
        // a format of its own, the others as text.
        const QString format =
            pick() % 4 == 0 ? QString::fromLatin1(formats[pick() % 11]) : QStringLiteral("txt");
        const QString path = folder.filePath(QStringLiteral("rapor.") + format);
        const Outcome outcome =
            render(mutator.mutated(source.xml), source.folder, source.data, path);
        alarm(0);
        qint64 bytes = 0;
        for (const QFileInfo &file : QDir(folder.path()).entryInfoList(QDir::Files)) {
            bytes += file.size();
            QFile::remove(file.filePath());
        }
        if (outcome.written)
            out << index << " written " << format << ' ' << outcome.pages << ' ' << bytes << ' '
                << outcome.texts << Qt::endl;
        else
            out << index << " refused " << outcome.message.simplified() << Qt::endl;
    }
    return 0;
}

void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("run") && arguments.size() == 3)
        return runOne(arguments);
    if (command == QLatin1String("mutate") && arguments.size() >= 5)
        return mutate(arguments);
    QTextStream(stderr) << "kullanım: report_fuzz run TASARIM VERİ ÇIKTI | mutate TOHUM İLK SAYI "
                           "TASARIM VERİ...\n";
    return 2;
}
