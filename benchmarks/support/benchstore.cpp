/*
 * Builds benchmark stores once and keeps them on disk, in a folder named by a hash of the store
 * script and the fill statement. It also supplies timing and memory helpers. path() creates the
 * store under a ".part" name, fills it in one committed transaction, and renames it only after
 * that. A build that stopped half way is therefore never taken for a finished store. medianOf()
 * times each run with QElapsedTimer and hands the times to median(). The two memory readers parse
 * the process's /proc/self/status through statusMiB().
 */
#include "support/benchstore.h"

#include "data/connection.h"
#include "data/transaction.h"
#include "store/storefactory.h"
#include "store/storescripts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace kovra::bench {

QString BenchStores::path(const QString &name, const QString &fill)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(store::StoreScripts::companyStore().toUtf8());
    hash.addData(fill.toUtf8());
    // Only the first 16 hex digits of the SHA-1 are kept, so the store "transfer" lives in a
    // folder named "transfer-" plus 16 hex characters; changing either the script or the fill
    // gives a new folder.
    const QString folderName =
        name + QLatin1Char('-') + QString::fromLatin1(hash.result().toHex().left(16));
    QDir keep(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data"));
    keep.mkpath(folderName);
    for (const QFileInfo &stale :
         keep.entryInfoList({name + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (stale.fileName() != folderName)
            QDir(stale.filePath()).removeRecursively();
    }
    const QString path =
        keep.filePath(folderName) + QLatin1Char('/') + name + QStringLiteral(".fdb");
    // A file under the final name exists only after a completed build, because the build writes to
    // the ".part" name and renames at the end.
    if (QFile::exists(path))
        return path;

    const QString partial = path + QStringLiteral(".part");
    // A leftover ".part" file from an interrupted build is removed before the store is created
    // again under that name.
    QFile::remove(partial);
    std::fprintf(stderr, "building the store %s at %s ...\n", qPrintable(name), qPrintable(path));
    QElapsedTimer timer;
    timer.start();
    store::StoreFactory::createCompanyStore(partial, user(), password());
    {
        data::Connection connection;
        connection.open(partial, user(), password());
        data::Transaction transaction(connection);
        connection.executeImmediate(transaction, fill);
        transaction.commit();
    }
    QFile::rename(partial, path);
    std::fprintf(stderr, "built in %.1f s\n", timer.elapsed() / 1000.0);
    return path;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper of the two middle values: with times {1, 2, 3, 4} it
    // returns 3.
    return times[times.size() / 2];
}

double medianOf(int runs, const std::function<void()> &operation,
                const std::function<void()> &between)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        operation();
        // Nanoseconds become milliseconds, e.g. 1500000 ns gives 1.5 ms. between() runs after the
        // reading, so its time is never counted.
        times.push_back(timer.nsecsElapsed() / 1e6);
        between();
    }
    return median(times);
}

namespace {

double statusMiB(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // 0 is returned when the file cannot be opened or the key is absent.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

double peakMemoryMiB()
{
    return statusMiB("VmHWM:");
}

double residentMemoryMiB()
{
    return statusMiB("VmRSS:");
}

} // namespace kovra::bench
