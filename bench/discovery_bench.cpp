// The search for the game over a home folder with 30 prefixes of every
// front-end's layout, each with a real-size system.reg (1.7 MB) and one of
// them registering the game; median of 20. Every search must find that one
// installation; otherwise the program ends with status 1 and the reason on
// stderr.
#include "gamediscovery.h"
#include "generatedhive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Prints the reason after the program's name and returns 1, so main can hand it straight back as
// the exit status.
int fail(const QString& reason)
{
    std::fprintf(stderr, "bench_discovery: %s\n", qPrintable(reason));
    return 1;
}

}  // namespace

int main()
{
    // Stands in for the home folder that the search scans; QTemporaryDir removes it and every
    // prefix in it when main returns.
    QTemporaryDir home;
    // The lists below add up to 30 prefixes (1 + 8 + 4 + 4 + 3 + 4 + 2 + 4); index 20 is
    // ".local/share/bottles/bottles/Flasche 0".
    QStringList prefixes = {QStringLiteral(".wine")};
    for (int i = 0; i < 8; ++i)
        prefixes.append(QStringLiteral(".local/share/Steam/steamapps/compatdata/%1/pfx").arg(1000 + i));
    for (int i = 0; i < 4; ++i)
        prefixes.append(QStringLiteral("Bibliothek/steamapps/compatdata/%1/pfx").arg(2000 + i));
    for (int i = 0; i < 4; ++i)
        prefixes.append(QStringLiteral("Games/spiel-%1").arg(i));
    for (int i = 0; i < 3; ++i)
        prefixes.append(QStringLiteral("Games/Heroic/Prefixes/default/Spiel %1").arg(i));
    for (int i = 0; i < 4; ++i)
        prefixes.append(QStringLiteral(".local/share/bottles/bottles/Flasche %1").arg(i));
    for (int i = 0; i < 2; ++i)
        prefixes.append(QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles/F%1").arg(i));
    for (int i = 0; i < 4; ++i)
        prefixes.append(QStringLiteral(".PlayOnLinux/wineprefix/P%1").arg(i));
    // About 1.7 MB (1700 × 1024 bytes) with the game's App Paths key placed roughly halfway in,
    // around byte 870400.
    const QByteArray withGame = generatedHive(1700 * 1024, 0.5);
    QByteArray withoutGame = withGame;
    // Renaming the key keeps the other hives almost the same size, but none of them registers the
    // game; the doubled backslashes match the escaped form the hive text uses.
    withoutGame.replace("App Paths\\\\Emperor.exe]", "App Paths\\\\Other.exe]");
    for (const QString& prefix : prefixes) {
        const bool holdsGame = prefix == prefixes.at(20);
        if (!writeGeneratedPrefix(home.filePath(prefix), holdsGame ? withGame : withoutGame))
            return fail(QStringLiteral("cannot write the prefix %1").arg(prefix));
    }
    QFile vdf(home.filePath(QStringLiteral(".local/share/Steam/steamapps/libraryfolders.vdf")));
    if (!vdf.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write libraryfolders.vdf"));
    // Writes a minimal library list whose one entry points at the Bibliothek folder, where four of
    // the prefixes lie.
    vdf.write("\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + home.filePath("Bibliothek").toUtf8()
              + "\"\n\t}\n}\n");
    vdf.close();

    const GameDiscovery discovery(home.path(), QString());
    const qsizetype prefixCount = discovery.Prefixes().size();
    if (prefixCount != prefixes.size())
        return fail(QStringLiteral("%1 of the %2 prefixes were seen").arg(prefixCount).arg(prefixes.size()));
    // Both sides are canonicalised and end in '/', so symlinks and trailing slashes in the found
    // path do not break the comparison.
    const QString gameDir = QDir(home.filePath(prefixes.at(20))).canonicalPath()
                            + QStringLiteral("/drive_c/Games/Der erste Kaiser/");
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        QString error;
        QElapsedTimer timer;
        timer.start();
        const QList<GameInstallation> found = discovery.Find(&error);
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (found.size() != 1 || QDir(found.first().gameDir).canonicalPath() + u'/' != gameDir)
            return fail(QStringLiteral("search %1 found %2 installations, not the one in %3 %4")
                            .arg(i)
                            .arg(found.size())
                            .arg(gameDir, error));
    }
    // With 20 runs, times[10] is the upper of the two middle values, not their average.
    std::sort(times.begin(), times.end());
    std::printf("search over %lld prefixes (system.reg of %.1f MB each), 1 with the game: median %.2f ms "
                "(goal below 20 ms)\n",
                qlonglong(prefixCount), withGame.size() / 1048576.0, times[times.size() / 2]);
    return 0;
}
