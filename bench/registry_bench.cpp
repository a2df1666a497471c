// The registry lookup of the game's folder (file read and scan) on a
// generated 10 MB system.reg with the key near its end, beside the same
// lookup on the small demo file; median of 50 each. Every lookup must give
// the game's folder; otherwise the program ends with status 1 and the
// reason on stderr.
#include "generatedhive.h"
#include "prefixregistry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe");
const QString kGameDir = QStringLiteral("C:\\Games\\Der erste Kaiser\\");

double medianLookup(const QString& prefix)
{
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        QString value, error;
        QElapsedTimer timer;
        timer.start();
        const bool read = PrefixRegistry::ReadString(prefix, kKey, QStringLiteral("Path"), &value, &error);
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!read || value != kGameDir) {
            std::fprintf(stderr, "bench_registry: lookup %d in %s gave \"%s\", not \"%s\" %s\n", i, qPrintable(prefix),
                         qPrintable(value), qPrintable(kGameDir), qPrintable(error));
            return -1;
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main()
{
    QTemporaryDir scratch;
    const QString small = scratch.filePath(QStringLiteral("small"));
    const QString large = scratch.filePath(QStringLiteral("large"));
    const QByteArray demo =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1765370000\n"
        "#time=1dc69e1a3b5c7e0\n@=\"C:\\\\Games\\\\Der erste Kaiser\\\\Emperor.exe\"\n"
        "\"Path\"=\"C:\\\\Games\\\\Der erste Kaiser\\\\\"\n";
    const QByteArray hive = generatedHive(10 << 20, 0.98);
    if (!writeGeneratedPrefix(small, demo) || !writeGeneratedPrefix(large, hive)) {
        std::fprintf(stderr, "bench_registry: cannot write the prefixes\n");
        return 1;
    }
    const double s = medianLookup(small), l = medianLookup(large);
    if (s < 0 || l < 0)
        return 1;
    std::printf("registry lookup, demo system.reg (%lld bytes):  median %.3f ms\n", qlonglong(demo.size()), s);
    std::printf("registry lookup, generated system.reg (%.1f MB, key at 98 %%): median %.3f ms (goal below 5 ms)\n",
                hive.size() / 1048576.0, l);
    return 0;
}
