/*
 * Fuzzes the spreadsheet readers. Each seed fixture is mutated many times with a seeded
 * std::mt19937, and each result is opened through SheetFile::open and read in a forked child. For
 * zip-based seeds, every even case mutates one unzipped part and zips the parts again; odd cases,
 * and every case of other seeds, mutate the raw bytes. The child's exit status or killing signal
 * becomes an Outcome. A crash, a hang, or an error whose message lacks the file's path fails the
 * test and keeps the input in "kovra-fuzz" under the temp directory.
 */
#include "spreadsheet/sheetfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unzip.h>
#include <zip.h>

#include <csignal>
#include <iostream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kovra::spreadsheet {
namespace {

// Every mutated file is read in a child process with a memory cap and a time limit, so that a
// crash, a hang or a runaway allocation shows as what it is instead of taking the test down.
constexpr rlim_t memoryCap = rlim_t(1536) << 20;
// The child arms alarm with this many seconds. SIGALRM's default action ends it, which readInChild
// reports as Hung.
constexpr unsigned timeLimitSeconds = 10;
// KOVRA_FUZZ_CASES and KOVRA_FUZZ_SEED change them for a longer run by hand.
constexpr int defaultCasesPerSeed = 750;
// A fixed seed makes every run mutate the same way, so a kept failure can be reproduced.
constexpr std::mt19937::result_type defaultSeed = 20240105;

// Refused: a failure whose message names the file; Unexplained: one without such a message.
enum class Outcome { Read, Refused, Unexplained, Crashed, Hung };

// An unreadable file gives an empty array. The test asserts the original is non-empty, so a
// missing fixture fails instead of fuzzing nothing.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parts of a zip file, in order.
QVector<QPair<QString, QByteArray>> unzipped(const QString &path)
{
    // For a file that is not a zip, unzOpen64 fails and the list stays empty. The test then
    // mutates raw bytes only.
    QVector<QPair<QString, QByteArray>> parts;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return parts;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[1024];
        unz_file_info64 info;
        // A part whose info or data cannot be got is skipped, so the rezipped file can hold fewer
        // parts than the source.
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        // The buffer is left unfilled because the read overwrites it. A short read drops the part.
        QByteArray data(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        if (unzReadCurrentFile(zip, data.data(), unsigned(data.size())) == int(data.size()))
            parts.append({QString::fromUtf8(name), data});
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return parts;
}

bool zipped(const QString &path, const QVector<QPair<QString, QByteArray>> &parts)
{
    // APPEND_STATUS_CREATE starts a new archive at path.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    // Parts are written in their given order. Once a step fails, ok stays false and the && skips
    // the remaining calls for every later part.
    for (const auto &[name, data] : parts) {
        ok = ok &&
             zipOpenNewFileInZip64(zip, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0,
                                   nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose runs even after a failed part, so the handle is always released.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// One random change as mutation fuzzers make them: flipped bits, "interesting" bytes and
// numbers, deleted, repeated or inserted runs, a cut end.
void mutate(QByteArray &data, std::mt19937 &random)
{
    // An empty input becomes "x" so that at always gets a size of at least one. Case 5 with
    // position 0 can empty the data, and the next mutation starts again from "x".
    if (data.isEmpty())
        data = "x";
    // Picks a uniform index in [0, size - 1].
    auto at = [&](qsizetype size) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, size - 1)(random));
    };
    const qsizetype position = at(data.size());
    static const QByteArray interesting[] = {
        "\0",         "\xFF", "\x7F",  "<",          ">",
        "\"",         "&",    ";",     ",",          "\n",
        "9999999999", "-1",   "1e308", "4294967295", "<!DOCTYPE a [<!ENTITY b \"c\">]>",
        "&b;",        "]]>"};
    // Seven choices: flip one bit, set one random byte, insert an interesting string, delete 1 to
    // 64 bytes, repeat a run of up to 256 bytes 1 to 16 times at another position, cut the end, or
    // overwrite eight random bytes.
    switch (random() % 7) {
    case 0:
        data[position] = char(data[position] ^ (1 << (random() % 8)));
        break;
    case 1:
        data[position] = char(random());
        break;
    case 2:
        data.insert(position, interesting[random() % std::size(interesting)]);
        break;
    case 3:
        // The length is clipped to the bytes left after position, so the removal never runs past
        // the end.
        data.remove(position, std::min<qsizetype>(1 + random() % 64, data.size() - position));
        break;
    case 4: {
        const QByteArray run = data.mid(position, 1 + random() % 256);
        data.insert(at(data.size()), run.repeated(1 + random() % 16));
        break;
    }
    case 5:
        data.truncate(position);
        break;
    default:
        for (int i = 0; i < 8; ++i)
            data[at(data.size())] = char(random());
        break;
    }
}

Outcome readInChild(const QString &path)
{
    // Only the child reads, so a crash or a hang ends the child and not the test process.
    const pid_t child = fork();
    if (child == 0) {
#ifndef __SANITIZE_ADDRESS__ // AddressSanitizer's shadow memory needs more address space
        // RLIMIT_AS caps the address space at 1536 MiB, so a runaway allocation fails inside the
        // child.
        const rlimit memory{memoryCap, memoryCap};
        setrlimit(RLIMIT_AS, &memory);
#endif
        alarm(timeLimitSeconds);
        QString error;
        const std::unique_ptr<SheetReader> reader = SheetFile::open(path, &error);
        // At most three sheets are read, bounding each case's time.
        const qsizetype sheets = reader ? std::min<qsizetype>(reader->sheetNames().size(), 3) : 0;
        for (qsizetype sheet = 0; sheet < sheets && error.isEmpty(); ++sheet) {
            // Reads rows 0 to 199, 20 columns each. displayText is called on every cell so that
            // formatting code runs on the mutated values too.
            if (!reader->readRows(int(sheet), 0, 199, 20, [](int, const QVector<CellValue> &cells) {
                    for (const CellValue &cell : cells)
                        (void)cell.displayText();
                    return true;
                }))
                error = reader->errorString();
        }
        // Also covers the case where no sheet loop ran. A non-null reader can still hold an error
        // from listing the sheets.
        if (reader && error.isEmpty())
            error = reader->errorString(); // a sheet list that could not be read
        // _exit skips the parent's atexit handlers and stdio flushes. The exit codes are 0 for
        // read, 1 for an error naming the path in native separators, and 2 for any other error.
        _exit(error.isEmpty() ? 0 : error.contains(QDir::toNativeSeparators(path)) ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit maps its code to Read, Refused or Unexplained. Death by SIGALRM is Hung, and
    // any other signal is Crashed.
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0   ? Outcome::Read
               : WEXITSTATUS(status) == 1 ? Outcome::Refused
                                          : Outcome::Unexplained;
    return WTERMSIG(status) == SIGALRM ? Outcome::Hung : Outcome::Crashed;
}

TEST(ReaderFuzzTest, MutatedFilesGiveAResultOrACleanError)
{
    // KOVRA_SOURCE_DIR must name the source tree, or every seed reads as empty and the test fails.
    const QString fixtures =
        qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/tests/spreadsheet/fixtures/");
    const QStringList seeds = {QStringLiteral("kartlar.xlsx"), QStringLiteral("kartlar.ods"),
                               QStringLiteral("kartlar.xls"), QStringLiteral("formuller.xls"),
                               QStringLiteral("kartlar-noktalivirgul-utf8.csv")};
    QTemporaryDir dir;
    const QString failures = QDir::temp().filePath(QStringLiteral("kovra-fuzz"));

    bool ok = false;
    // A missing or non-numeric variable falls back to the default count.
    int casesPerSeed = qEnvironmentVariableIntValue("KOVRA_FUZZ_CASES", &ok);
    if (!ok)
        casesPerSeed = defaultCasesPerSeed;
    const qulonglong seed = qEnvironmentVariable("KOVRA_FUZZ_SEED").toULongLong(&ok);
    std::mt19937 random(ok ? std::mt19937::result_type(seed) : defaultSeed);
    QElapsedTimer timer;
    timer.start();
    // Indexed by Outcome's value, one slot for each of its five values.
    int counts[5] = {};
    for (const QString &seedFile : seeds) {
        const QString source = fixtures + seedFile;
        const QByteArray original = contents(source);
        const auto parts = unzipped(source);
        ASSERT_FALSE(original.isEmpty()) << seedFile.toStdString();
        for (int n = 0; n < casesPerSeed; ++n) {
            // The case number is prefixed and the seed's name kept, as in "3-kartlar.xlsx", so the
            // extension matches the seed's.
            const QString path = dir.filePath(QStringLiteral("%1-%2").arg(n).arg(seedFile));
            // Half of a zip file's cases change one part's uncompressed XML, so that the XML
            // readers see them; the others the file's bytes, so that the zip reader does.
            if (!parts.isEmpty() && n % 2 == 0) {
                auto changed = parts;
                auto &part = changed[random() % changed.size()].second;
                // One to four mutations are stacked on the chosen part.
                for (unsigned i = 0, count = 1 + random() % 4; i < count; ++i)
                    mutate(part, random);
                ASSERT_TRUE(zipped(path, changed));
            } else {
                QByteArray data = original;
                for (unsigned i = 0, count = 1 + random() % 4; i < count; ++i)
                    mutate(data, random);
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(data);
            }
            const Outcome outcome = readInChild(path);
            ++counts[int(outcome)];
            // Refused counts as success: the reader gave an error that names the file.
            if (outcome != Outcome::Read && outcome != Outcome::Refused) {
                QDir().mkpath(failures);
                QFile::copy(path, failures + u'/' + QFileInfo(path).fileName());
                ADD_FAILURE() << "case " << n << " of " << seedFile.toStdString() << ": "
                              << (outcome == Outcome::Crashed ? "crash"
                                  : outcome == Outcome::Hung  ? "hang"
                                                              : "failure without a message")
                              << ", input kept in " << failures.toStdString();
            }
            // Each case's file is removed after any failure copy, so the temporary directory does
            // not grow.
            QFile::remove(path);
        }
    }
    // The total is casesPerSeed times the seed count, 750 × 5 = 3750 by default.
    std::cout << "reader fuzz: " << casesPerSeed * seeds.size() << " cases in "
              << timer.elapsed() / 1000.0 << " s: " << counts[int(Outcome::Read)] << " read, "
              << counts[int(Outcome::Refused)] << " refused with a message naming the file, "
              << counts[int(Outcome::Unexplained)] << " without, " << counts[int(Outcome::Crashed)]
              << " crashed, " << counts[int(Outcome::Hung)] << " hung\n";
}

} // namespace
} // namespace kovra::spreadsheet
