#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace kovra::bench {

// Company stores for the benchmarks, made once by the program's own script, filled by one
// statement and kept under build/bench-data for later runs. A store is kept in a folder named
// after the store script and the fill, so a store of an earlier script or fill is never measured;
// stores of earlier ones under the same name are removed.
//
//     const QString path = benchStore("cards", fill);   // built the first time only
class BenchStores
{
public:
    static QString user() { return QStringLiteral("SYSDBA"); }
    static QString password() { return QStringLiteral("masterkey"); }
    // The path of the store `name` filled by `fill` (an EXECUTE BLOCK or other statement, run in
    // one transaction), built when it is not there yet.
    static QString path(const QString &name, const QString &fill);
};

// Times in milliseconds.
double median(std::vector<double> times);
// The median of `runs` runs of `operation`; `between` runs untimed after each.
double medianOf(
    int runs, const std::function<void()> &operation, const std::function<void()> &between = [] {});
// The process's peak resident memory in MiB (VmHWM).
double peakMemoryMiB();
// The process's resident memory now in MiB (VmRSS).
double residentMemoryMiB();

} // namespace kovra::bench
