// Start-up time of mav-edit (second start on a demo installation, so nothing
// is seeded) beside a minimal Qt Widgets window of the same size: the time
// from process start to the first painted window, median of 20 runs each,
// offscreen platform. The editor also starts on a demo installation whose
// system.reg has the size of a real prefix's (1.7 MB of generated keys).
// Every start must paint (and the editor's load its model file, which the
// probe checks); otherwise the program ends with status 1 and the reason on
// stderr.
//   bench_startup [rounds]   (default 20)
#include "generatedhive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Milliseconds from starting the probe to its "painted" line, or -1 after
// putting what the probe said on stderr.
double timeOneStart(const QString& probe, const QString& mode, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(probe, {mode});
    while (process.waitForReadyRead(10000)) {
        if (process.readAll().contains("painted")) {
            const double ms = timer.nsecsElapsed() / 1e6;
            process.waitForFinished(10000);
            return ms;
        }
    }
    process.kill();
    process.waitForFinished();
    std::fprintf(stderr, "%s", process.readAllStandardError().constData());
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_startup [rounds]\n");
        return 1;
    }
    const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_probe");
    QTemporaryDir scratch;
    const QString prefix = scratch.filePath(QStringLiteral("prefix"));
    const QString largePrefix = scratch.filePath(QStringLiteral("prefix-large"));
    const QByteArray largeHive = generatedHive(1700 * 1024, 0.5);
    QFile hiveFile(largePrefix + QStringLiteral("/system.reg"));
    const QString makePrefix = QStringLiteral(MAV_SOURCE_DIR "/scripts/make-demo-prefix.sh");
    if (QProcess::execute(QStringLiteral("bash"), {makePrefix, prefix}) != 0
        || QProcess::execute(QStringLiteral("bash"), {makePrefix, largePrefix}) != 0
        || !hiveFile.open(QIODevice::WriteOnly) || hiveFile.write(largeHive) != largeHive.size()) {
        std::fprintf(stderr, "bench_startup: the demo installations could not be made.\n");
        return 1;
    }
    hiveFile.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("WINEPREFIX"), prefix);
    environment.insert(QStringLiteral("HOME"), scratch.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), scratch.path());
    QProcessEnvironment largeEnvironment = environment;
    largeEnvironment.insert(QStringLiteral("WINEPREFIX"), largePrefix);

    // The first starts seed the folders.
    if (timeOneStart(probe, QStringLiteral("editor"), environment) < 0
        || timeOneStart(probe, QStringLiteral("editor"), largeEnvironment) < 0) {
        std::fprintf(stderr, "bench_startup: the editor did not start.\n");
        return 1;
    }
    std::vector<double> editor, large, minimal, withText;
    const auto timed = [&](std::vector<double>& times, const char* mode, const QProcessEnvironment& env) {
        const double ms = timeOneStart(probe, QString::fromLatin1(mode), env);
        if (ms < 0)
            std::fprintf(stderr, "bench_startup: a start in mode \"%s\" did not paint.\n", mode);
        times.push_back(ms);
        return ms >= 0;
    };
    for (int i = 0; i < rounds; ++i) {
        if (!timed(editor, "editor", environment) || !timed(large, "editor", largeEnvironment)
            || !timed(minimal, "minimal", environment) || !timed(withText, "button", environment))
            return 1;
    }
    const double e = median(editor), l = median(large), m = median(minimal), t = median(withText);
    std::printf("mav-edit start to first paint:     median %.1f ms\n", e);
    std::printf("the same with a 1.7 MB system.reg: median %.1f ms, ratio %.3f (goal at most 1.05)\n", l, l / e);
    std::printf("minimal window of the same size:   median %.1f ms\n", m);
    std::printf("the same with one captioned button: median %.1f ms\n", t);
    std::printf("ratio to the minimal window %.2f (goal at most 1.5), to the one with text %.2f\n", e / m, e / t);
    return 0;
}
