/*
 * Checks report layouts offline: each path is a file, or a folder giving its readable .fr3 files
 * in natural number order. Each layout must read, must equal byte for byte what the layout writer
 * produces from it, and is run against LayoutCheck's sample invoices, whose findings are printed
 * with a cap per run. With an output folder every resulting page is also saved as a PNG. The
 * return value counts all findings, and a summary line ends the output.
 */
#include "tools/layoutcheckcommand.h"

#include "printing/layoutcheck.h"
#include "report/layoutreader.h"
#include "report/layoutwriter.h"
#include "report/pagepainter.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

namespace kovra::tools {

namespace {

// With 20 findings in a run the first 15 are printed, then "… ve 5 bulgu daha"; all 20 are
// counted.
constexpr int shownPerRun = 15;
// At 100 dpi an A4 page (8.27 × 11.69 inches) becomes about 827 × 1169 pixels.
constexpr double pictureDpi = 100;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, so the comparison below reports a difference unless
    // the writer's output is empty too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QStringList LayoutCheckCommand::layoutFiles(const QStringList &paths)
{
    QCollator numbers;
    // Numeric mode puts 2.fr3 before 10.fr3, which plain string order would reverse.
    numbers.setNumericMode(true);
    QStringList files;
    for (const QString &path : paths) {
        // A path that is not a folder is kept as given, even when missing; the reader then reports
        // it as a finding.
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        const QDir folder(path);
        QStringList names =
            folder.entryList({QStringLiteral("*.fr3")}, QDir::Files | QDir::Readable);
        std::sort(names.begin(), names.end(), numbers);
        for (const QString &name : names)
            files << folder.filePath(name);
    }
    return files;
}

int LayoutCheckCommand::run(const QStringList &paths, const QString &outputFolder, QTextStream &out)
{
    const QStringList files = layoutFiles(paths);
    int findings = 0;
    int runs = 0;
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        report::LayoutReader reader;
        const auto layout = reader.readFile(file);
        if (!layout) {
            out << name << ": " << reader.errorMessage() << '\n';
            ++findings;
            continue;
        }
        // Compared as raw bytes, so any difference in spacing, order or encoding counts.
        if (report::LayoutWriter::write(*layout) != fileBytes(file)) {
            out << name
                << ": dosya, tasarım yazıcısının yazacağı biçimde değil (tasarımcıda "
                   "açılıp kaydedilince değişir)\n";
            ++findings;
        }
        const QList<printing::LayoutCheck::Run> results = printing::LayoutCheck::run(*layout);
        for (int sample = 0; sample < results.size(); ++sample) {
            const printing::LayoutCheck::Run &result = results[sample];
            ++runs;
            const QString label = QStringLiteral("%1 [%2]").arg(
                name, printing::SampleInvoice::caption(result.sample));
            for (int i = 0; i < result.findings.size() && i < shownPerRun; ++i)
                out << label << ' ' << result.findings[i] << '\n';
            if (result.findings.size() > shownPerRun)
                out << label << " … ve " << result.findings.size() - shownPerRun << " bulgu daha\n";
            findings += int(result.findings.size());
            if (outputFolder.isEmpty())
                continue;
            for (int page = 0; page < result.report.pages.size(); ++page) {
                // Base name, sample number and page number, both counted from 1: page 2 of the
                // first sample of 3.fr3 is 3-1-2.png.
                const QString picture = QDir(outputFolder)
                                            .filePath(QStringLiteral("%1-%2-%3.png")
                                                          .arg(QFileInfo(file).completeBaseName())
                                                          .arg(sample + 1)
                                                          .arg(page + 1));
                const QImage image =
                    report::PagePainter::image(result.report.pages[page], pictureDpi, true);
                // A page that cannot be drawn or saved counts as a finding.
                if (image.isNull() || !image.save(picture)) {
                    out << picture << ": yazılamadı\n";
                    ++findings;
                }
            }
        }
    }
    out << files.size() << " tasarım, " << runs << " deneme, " << findings << " bulgu\n";
    // kovra-rapor turns any nonzero count into exit code 1.
    return findings;
}

} // namespace kovra::tools
