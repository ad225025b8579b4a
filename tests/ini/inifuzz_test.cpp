// The INI fuzzer: seeded mutations of the program's INI files, each case run in a child process
// (ini_fuzz) capped in memory and time, so that a crash, a hang or a run over the cap fails the
// test instead of taking the test binary down, and a broken promise of the INI classes is named.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/resource.h>

namespace {

constexpr rlim_t memoryCap = rlim_t(1) << 30; // address space of a child, bytes
#ifdef __SANITIZE_ADDRESS__                   // several times slower under AddressSanitizer
constexpr int caseSeconds = 60;
#else
constexpr int caseSeconds = 10;
#endif

QString sourcePath(const QString &relative)
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") + QLatin1Char('/') + relative;
}

struct ChildRun
{
    QString failure; // empty when the child ended by itself with an exit code
    int exitCode = -1;
    QString out;
    QString errors;
};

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
    // The cases' files are written and synced many times: kept in memory where the machine can.
    const QTemporaryDir temporary(QDir(QStringLiteral("/dev/shm")).exists()
                                      ? QStringLiteral("/dev/shm/kovra-ini-fuzz-XXXXXX")
                                      : QString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KOVRA_FUZZ_CASE_SECONDS"), QString::number(caseSeconds));
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KOVRA_INI_FUZZ_PROGRAM), arguments);
    ChildRun run;
    if (!process.waitForFinished(timeoutSeconds * 1000)) {
        run.failure = QStringLiteral("did not finish in %1 s").arg(timeoutSeconds);
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::CrashExit) {
        run.failure = QStringLiteral("ended by signal %1").arg(process.exitCode());
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError()).right(2000);
    return run;
}

// The shipped Db_Ayar.ini and the files of tests/ini/fuzz (a remembered sign-in, a grid's
// column layout with a byte order mark and CRLF line ends).
QStringList corpus()
{
    QStringList files{sourcePath(QStringLiteral("Ayarlar/Db_Ayar.ini"))};
    const QDir fixtures(sourcePath(QStringLiteral("tests/ini/fuzz")));
    for (const QString &name : fixtures.entryList({QStringLiteral("*.ini")}, QDir::Files))
        files << fixtures.filePath(name);
    return files;
}

TEST(IniFuzzer, MutatedSettingsFilesAreReadAndWrittenAsPromisedAndNeverCrash)
{
    const int cases = qEnvironmentVariableIsSet("KOVRA_FUZZ_CASES")
                          ? qEnvironmentVariableIntValue("KOVRA_FUZZ_CASES")
                          : 2000;
    const QString seed = qEnvironmentVariableIsSet("KOVRA_FUZZ_SEED")
                             ? qEnvironmentVariable("KOVRA_FUZZ_SEED")
                             : QStringLiteral("19");
    constexpr int batch = 500;
    const QStringList files = corpus();
    ASSERT_GE(files.size(), 3);
    QElapsedTimer timer;
    timer.start();
    int kept = 0;
    qint64 bytes = 0;
    static const QRegularExpression result(
        QStringLiteral("^(\\d+) (start|ok (\\d+) (\\d+)|fault (.*))$"));
    for (int first = 0; first < cases;) {
        const int count = qMin(batch, cases - first);
        const ChildRun run =
            runChild(QStringList{seed, QString::number(first), QString::number(count)} + files,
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
            if (match.captured(2).startsWith(QLatin1String("ok"))) {
                ++kept;
                bytes += match.captured(3).toLongLong();
            } else {
                ADD_FAILURE() << "case " << index << " (ini_fuzz " << seed.toStdString() << ' '
                              << index << " 1 ...): " << match.captured(5).toStdString();
            }
        }
        if (!run.failure.isEmpty() || run.exitCode != 0) {
            ADD_FAILURE() << "case " << started << " (ini_fuzz " << seed.toStdString() << ' '
                          << started << " 1 ...) " << run.failure.toStdString() << ", exit "
                          << run.exitCode << ": " << run.errors.toStdString();
            next = qMax(next, started + 1);
        }
        first = qMax(next, first + 1);
    }
    std::cout << "INI fuzzer: seed " << seed.toStdString() << ", " << cases << " cases from "
              << files.size() << " files (" << bytes / 1024 << " KiB in all): " << kept
              << " kept every promise, " << timer.elapsed() / 1000.0 << " s\n";
    EXPECT_EQ(kept, cases);
}

} // namespace
