// The layout fuzzer and the hostile layouts found by hand. Every layout runs in a child process
// (report_fuzz) capped in memory and time, so that a crash, a hang or a run over the cap fails
// a test instead of taking the test binary down; and no run may end without its output or
// without a reason.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The cap is 2 GiB of address space per child process.
constexpr rlim_t memoryCap = rlim_t(2) << 30; // address space of a child, bytes
#ifdef __SANITIZE_ADDRESS__                   // several times slower under AddressSanitizer
constexpr int caseSeconds = 120;
#else
constexpr int caseSeconds = 20;
#endif

// Paths are built from KOVRA_SOURCE_DIR, like the fixtures, so the corpus and the invoice data
// come from the source tree.
QString sourcePath(const QString &relative)
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") + QLatin1Char('/') + relative;
}

// When the child finished normally, exitCode is its status and failure stays empty. When it hung
// or crashed, failure holds the reason.
struct ChildRun
{
    QString failure; // empty when the child ended by itself with an exit code
    int exitCode = -1;
    QString out;
    QString errors;
};

// The modifier runs in the child before the program starts. It caps the address space (except
// under AddressSanitizer) and turns off core files, so a crash leaves no large dump. TMPDIR points
// at a temporary folder that is removed when this function returns, together with whatever the
// child wrote there.
ChildRun runChild(const QStringList &arguments, int timeoutSeconds)
{
    QProcess process;
    process.setChildProcessModifier([] {
#ifndef __SANITIZE_ADDRESS__ // AddressSanitizer's shadow memory needs more address space
        const rlimit memory{memoryCap, memoryCap};
        setrlimit(RLIMIT_AS, &memory);
#endif
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    });
    // What a child that crashed leaves behind goes with this folder.
    const QTemporaryDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOVRA_FUZZ_CASE_SECONDS"), QString::number(caseSeconds));
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KOVRA_REPORT_FUZZ_PROGRAM), arguments);
    ChildRun run;
    // The timeout is in milliseconds. A child that is still running is killed and then waited for,
    // so no process outlives the call.
    if (!process.waitForFinished(timeoutSeconds * 1000)) {
        run.failure = QStringLiteral("did not finish in %1 s").arg(timeoutSeconds);
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::CrashExit) {
        run.failure = QStringLiteral("ended by signal %1").arg(process.exitCode());
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    // Only the last 2000 characters of standard error are kept, so a noisy child does not flood
    // the failure message.
    run.errors = QString::fromUtf8(process.readAllStandardError()).right(2000);
    return run;
}

// Seed layouts with their data: the shipped layouts with an invoice, the fixtures with theirs.
QStringList corpus()
{
    // The list alternates layout path and data path, so seeds.size() / 2 is the number of layouts.
    // A fixture folder without data.json uses the invoice instead.
    QStringList arguments;
    const QString invoice = sourcePath(QStringLiteral("tests/report/fuzz/invoice.json"));
    const QDir shipped(sourcePath(QStringLiteral("Rapor")));
    for (const QString &name : shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files))
        arguments << shipped.filePath(name) << invoice;
    const QDir fixtures(sourcePath(QStringLiteral("tests/report/fixtures")));
    for (const QString &name : fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString data = fixtures.filePath(name + QStringLiteral("/data.json"));
        arguments << fixtures.filePath(name + QStringLiteral("/layout.fr3"))
                  << (QFile::exists(data) ? data : invoice);
    }
    return arguments;
}

TEST(LayoutFuzzer, MutatedLayoutsAreRefusedWithAReasonOrWrittenAndNeverCrash)
{
    // KOVRA_FUZZ_CASES and KOVRA_FUZZ_SEED override 3000 cases and seed "19", so a failing run can
    // be repeated exactly.
    const int cases = qEnvironmentVariableIsSet("KOVRA_FUZZ_CASES")
                          ? qEnvironmentVariableIntValue("KOVRA_FUZZ_CASES")
                          : 3000;
    const QString seed = qEnvironmentVariableIsSet("KOVRA_FUZZ_SEED")
                             ? qEnvironmentVariable("KOVRA_FUZZ_SEED")
                             : QStringLiteral("19");
    constexpr int batch = 250;
    const QStringList seeds = corpus();
    ASSERT_GE(seeds.size(), 4);
    QElapsedTimer timer;
    timer.start();
    int written = 0;
    int pages = 0;
    int refused = 0;
    // Each child line is "<i> start", "<i> written <format> <pages> <bytes> <n>" or "<i> refused
    // <reason>". Capture 3 is the format, 4 the page count, 5 the file size and 6 the count that
    // decides whether a text export may be empty.
    static const QRegularExpression result(
        QStringLiteral("^(\\d+) (start|written (\\w+) (\\d+) (\\d+) (\\d+)|refused (.*))$"));
    // Each child gets a batch of up to 250 cases and a time limit of 250 × caseSeconds. A "start"
    // line records the case now running, and each result must belong to that case.
    for (int first = 0; first < cases;) {
        const int count = qMin(batch, cases - first);
        const ChildRun run = runChild(QStringList{QStringLiteral("mutate"), seed,
                                                  QString::number(first), QString::number(count)} +
                                          seeds,
                                      count * caseSeconds);
        int started = -1;
        int next = first;
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto match = result.match(line);
            ASSERT_TRUE(match.hasMatch()) << line.toStdString();
            const int index = match.captured(1).toInt();
            if (match.captured(2) == QLatin1String("start")) {
                started = index;
                continue;
            }
            EXPECT_EQ(index, started);
            next = index + 1;
            if (match.captured(2).startsWith(QLatin1String("written"))) {
                ++written;
                pages += match.captured(4).toInt();
                // Only a text export of pages without a text may be empty.
                const bool mayBeEmpty =
                    match.captured(3) == QLatin1String("txt") && match.captured(6).toInt() == 0;
                EXPECT_TRUE(match.captured(5).toLongLong() > 0 || mayBeEmpty)
                    << "case " << index << " wrote an empty " << match.captured(3).toStdString()
                    << " file and gave no reason";
            } else {
                ++refused;
                EXPECT_FALSE(match.captured(7).trimmed().isEmpty())
                    << "case " << index << " was refused without a reason";
            }
        }
        // When the child failed or exited with a nonzero code, the case it had started is reported
        // with the arguments that rerun just that case. It is then skipped. For example, a crash
        // during case 117 of the batch 0–249 leaves next at 117, so the next batch starts at 118.
        if (!run.failure.isEmpty() || run.exitCode != 0) {
            ADD_FAILURE() << "case " << started << " (report_fuzz mutate " << seed.toStdString()
                          << ' ' << started << " 1 ...) " << run.failure.toStdString() << ", exit "
                          << run.exitCode << ": " << run.errors.toStdString();
            next = qMax(next, started + 1);
        }
        // Taking the larger with first + 1 ensures the loop advances even when a child printed
        // nothing.
        first = qMax(next, first + 1);
    }
    std::cout << "Layout fuzzer: seed " << seed.toStdString() << ", " << cases << " cases from "
              << seeds.size() / 2 << " layouts: " << written << " written (" << pages << " pages), "
              << refused << " refused, " << timer.elapsed() / 1000.0 << " s\n";
    // A crashed case is counted neither as written nor as refused, so any crash also breaks this
    // total.
    EXPECT_EQ(written + refused, cases);
}

QByteArray layoutWith(const QByteArray &bands, const QByteArray &page = "paper=\"A4\"")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\">\n<page " + page +
           ">\n" + bands + "\n</page>\n</report>\n";
}

// The attributes are appended inside the text element, so they must begin with a space.
QByteArray titleWithText(const QByteArray &text, const QByteArray &attributes = {})
{
    return "<reportTitle height=\"10\"><text x=\"0\" y=\"0\" width=\"100\" height=\"10\" text=\"" +
           text + "\"" + attributes + "/></reportTitle>";
}

QByteArray pictureNamed(const QByteArray &file)
{
    return "<reportTitle height=\"20\"><picture x=\"0\" y=\"0\" width=\"20\" height=\"20\" "
           "file=\"" +
           file + "\"/></reportTitle>";
}

// An invoice whose remark has lines "Açıklama satırı 1" to "… 400".
QByteArray invoiceWithLongRemark()
{
    QFile file(sourcePath(QStringLiteral("tests/report/fuzz/invoice.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (int i = 1; i <= 400; ++i)
        lines << QStringLiteral("Açıklama satırı %1").arg(i);
    return QString::fromUtf8(file.readAll())
        .replace(QStringLiteral("Ödeme 30 gün içinde banka havalesi ile yapılacaktır."),
                 lines.join(QStringLiteral("\\n")))
        .toUtf8();
}

// Layouts that broke the program before, run as kovra-rapor runs them: each is written or
// refused with the reason, within the child's memory and time.
TEST(HostileLayouts, AreWrittenOrRefusedWithTheReason)
{
    // Layouts are written into the folder "tasarim" so that picture names resolve there. Next to
    // it lie a file outside the folder, links pointing out of and within the folder, a link to
    // /dev/zero, a FIFO, and a 17 MiB file made by resize.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir root(work.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("tasarim")));
    const QDir folder(root.filePath(QStringLiteral("tasarim")));
    const auto write = [](const QString &path, const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                           "<rect width=\"10\" height=\"10\"/></svg>";
    ASSERT_TRUE(write(root.filePath(QStringLiteral("disarida.svg")), svg));
    ASSERT_TRUE(write(folder.filePath(QStringLiteral("icerde.svg")), svg));
    ASSERT_TRUE(QFile::link(QStringLiteral("../disarida.svg"),
                            folder.filePath(QStringLiteral("disari.svg"))));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("icerde.svg"), folder.filePath(QStringLiteral("ic.svg"))));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("sifir.png"))));
    ASSERT_EQ(
        mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("boru.png"))).constData(), 0600),
        0);
    {
        QFile big(folder.filePath(QStringLiteral("buyuk.png")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(17 << 20));
    }
    ASSERT_TRUE(
        write(root.filePath(QStringLiteral("uzun-aciklama.json")), invoiceWithLongRemark()));
    const QString invoice = sourcePath(QStringLiteral("tests/report/fuzz/invoice.json"));

    // Each chain is one term followed by 299999 "+" terms, 300000 in all.
    const QByteArray ones = "1" + QByteArray("+1").repeated(299999);
    const QByteArray texts = "'a'" + QByteArray("+'a'").repeated(299999);
    // The same 5000 mm page must be refused for every raster format and written as PDF. The 2000
    // mm barcode is refused for HTML and RTF.
    const QByteArray hugePage =
        layoutWith(titleWithText("Büyük"), "paper=\"custom\" width=\"5000\" height=\"5000\"");
    const QByteArray hugeBarcode = layoutWith(
        "<reportTitle height=\"2000\"><barcode x=\"0\" y=\"0\" width=\"2000\" height=\"2000\" "
        "text=\"123\"/></reportTitle>",
        "paper=\"custom\" width=\"2100\" height=\"2100\"");
    const struct
    {
        const char *what;
        // An empty layout means the case runs the shipped layout 5.fr3 with its own data file.
        QByteArray layout; // written into the design folder; empty: the shipped layout 5
        QString data;
        const char *out;
        const char *refusal; // part of the message; null when the output must be written
    } cases[] = {
        {"chain of 300000 numbers", layoutWith(titleWithText("[" + ones + "]")), invoice, "pdf",
         nullptr},
        {"chain of 300000 conditions",
         layoutWith(
             titleWithText("x", " printWhen=\"1" + QByteArray(" AND 1").repeated(299999) + "\"")),
         invoice, "pdf", nullptr},
        {"chain of 300000 texts", layoutWith(titleWithText("[" + texts + "]")), invoice, "txt",
         nullptr},
        {"400000 brackets", layoutWith(titleWithText(QByteArray(400000, '['))), invoice, "pdf",
         nullptr},
        {"band height nan", layoutWith("<data dataset=\"Fr_FA\" height=\"nan\"/>"), invoice, "pdf",
         "\"height\" özelliğinde \"nan\""},
        {"top margin nan", layoutWith(titleWithText("x"), "paper=\"A4\" marginTop=\"nan\""),
         invoice, "pdf", "\"marginTop\" özelliğinde \"nan\""},
        {"picture through a link out of the folder", layoutWith(pictureNamed("disari.svg")),
         invoice, "pdf", "tasarımın klasöründe olmalı: \"disari.svg\""},
        {"picture through a link inside the folder", layoutWith(pictureNamed("ic.svg")), invoice,
         "pdf", nullptr},
        {"picture linked to /dev/zero", layoutWith(pictureNamed("sifir.png")), invoice, "pdf",
         "tasarımın klasöründe olmalı: \"sifir.png\""},
        {"picture that is a pipe", layoutWith(pictureNamed("boru.png")), invoice, "pdf",
         "normal bir dosya değil: \"boru.png\""},
        {"picture of 17 MB", layoutWith(pictureNamed("buyuk.png")), invoice, "pdf",
         "16 MB'tan büyük olamaz"},
        {"5000 mm page to bmp", hugePage, invoice, "bmp", "Sayfa 1 resim olarak yazılamaz"},
        {"5000 mm page to png", hugePage, invoice, "png", "Sayfa 1 resim olarak yazılamaz"},
        {"5000 mm page to jpg", hugePage, invoice, "jpg", "Sayfa 1 resim olarak yazılamaz"},
        {"5000 mm page to tif", hugePage, invoice, "tif", "Sayfa 1 resim olarak yazılamaz"},
        {"5000 mm page to pdf", hugePage, invoice, "pdf", nullptr},
        {"2000 mm barcode to html", hugeBarcode, invoice, "html", "barkod resim olarak yazılamaz"},
        {"2000 mm barcode to rtf", hugeBarcode, invoice, "rtf", "barkod resim olarak yazılamaz"},
        {"remark of 200000 words over 180 pages",
         layoutWith("<reportSummary height=\"10\" canGrow=\"true\"><text x=\"0\" y=\"0\" "
                    "width=\"190\" height=\"5\" canGrow=\"true\" text=\"" +
                    QByteArray("kelime ").repeated(200000) +
                    "\"/></reportSummary><pageFooter height=\"5\"><text x=\"0\" y=\"0\" "
                    "width=\"90\" height=\"5\" text=\"Sayfa [Page]\"/></pageFooter>"),
         invoice, "txt", nullptr},
        {"400 remark lines through layout 5",
         {},
         root.filePath(QStringLiteral("uzun-aciklama.json")),
         "pdf",
         nullptr},
    };
    int number = 0;
    for (const auto &c : cases) {
        ++number;
        QString layout = sourcePath(QStringLiteral("Rapor/5.fr3"));
        if (!c.layout.isEmpty()) {
            // Layouts are numbered by their place in the list, so a failing case can be found as
            // its .fr3 file in the folder.
            layout = folder.filePath(QStringLiteral("%1.fr3").arg(number));
            ASSERT_TRUE(write(layout, c.layout)) << c.what;
        }
        const QString out = root.filePath(QStringLiteral("cikti-%1.%2").arg(number).arg(c.out));
        const ChildRun run = runChild({QStringLiteral("run"), layout, c.data, out}, 120);
        if (!run.failure.isEmpty()) {
            ADD_FAILURE() << c.what << ": " << run.failure.toStdString() << ": "
                          << run.errors.toStdString();
            continue;
        }
        // A refusal must exit with 1, name its reason on standard error and leave no output file.
        // Any other case must exit with 0 and write a file that is not empty.
        if (c.refusal) {
            EXPECT_EQ(run.exitCode, 1) << c.what;
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.refusal)))
                << c.what << ": " << run.errors.toStdString();
            EXPECT_FALSE(QFile::exists(out)) << c.what;
        } else {
            EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.errors.toStdString();
            EXPECT_GT(QFileInfo(out).size(), 0) << c.what;
        }
    }
}

} // namespace
