// The search for the game over a home folder with 30 prefixes of every
// front-end's layout, each with a real-size system.reg (1.7 MB) and one of
// them registering the game; median of 20.
#include "gamediscovery.h"
#include "generatedhive.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main()
{
    QTemporaryDir home;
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
    const QByteArray withGame = generatedHive(1700 * 1024, 0.5);
    QByteArray withoutGame = withGame;
    withoutGame.replace("App Paths\\\\Emperor.exe]", "App Paths\\\\Other.exe]");
    for (const QString& prefix : prefixes) {
        const bool holdsGame = prefix == prefixes.at(20);
        if (!writeGeneratedPrefix(home.filePath(prefix), holdsGame ? withGame : withoutGame))
            return 1;
    }
    QFile vdf(home.filePath(QStringLiteral(".local/share/Steam/steamapps/libraryfolders.vdf")));
    if (!vdf.open(QIODevice::WriteOnly))
        return 1;
    vdf.write("\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + home.filePath("Bibliothek").toUtf8()
              + "\"\n\t}\n}\n");
    vdf.close();

    const GameDiscovery discovery(home.path(), QString());
    std::vector<double> times;
    qsizetype prefixCount = 0, found = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        found = discovery.Find().size();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    prefixCount = discovery.Prefixes().size();
    std::sort(times.begin(), times.end());
    std::printf("search over %lld prefixes (system.reg of %.1f MB each), %lld with the game: median %.2f ms "
                "(goal below 20 ms)\n",
                qlonglong(prefixCount), withGame.size() / 1048576.0, qlonglong(found), times[times.size() / 2]);
    return prefixCount == 30 && found == 1 ? 0 : 1;
}
