#pragma once
// A system.reg of a given size made of keys as a fresh Wine prefix holds
// them, with the game's App Paths key at a given place.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

inline QByteArray generatedHive(qsizetype size, double keyAt)
{
    const QByteArray appPaths =
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1765370000\n"
        "#time=1dc69e1a3b5c7e0\n"
        "@=\"C:\\\\Games\\\\Der erste Kaiser\\\\Emperor.exe\"\n"
        "\"Path\"=\"C:\\\\Games\\\\Der erste Kaiser\\\\\"\n\n";
    QByteArray bytes = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
    bytes.reserve(size + appPaths.size() + 512);
    bool placed = false;
    for (unsigned i = 0; bytes.size() < size; ++i) {
        if (!placed && bytes.size() >= qsizetype(size * keyAt)) {
            bytes += appPaths;
            placed = true;
        }
        char guid[64];
        std::snprintf(guid, sizeof guid, "{%08X-%04X-%04X-%04X-%012X}", i * 2654435761u, i & 0xffff,
                      (i >> 3) & 0xffff, (i * 7) & 0xffff, i * 40503u);
        bytes += "[Software\\\\Classes\\\\CLSID\\\\";
        bytes += guid;
        bytes += "\\\\InprocServer32] 1765370000\n#time=1dc69e1a3b5c7e0\n@=\"C:\\\\windows\\\\system32\\\\ole32.dll\"\n"
                 "\"ThreadingModel\"=\"Both\"\n\n";
    }
    if (!placed)
        bytes += appPaths;
    return bytes;
}

// A prefix at folder whose drive C: holds the game; system.reg as given.
inline bool writeGeneratedPrefix(const QString& folder, const QByteArray& hive)
{
    const QString game = folder + QStringLiteral("/drive_c/Games/Der erste Kaiser");
    if (!QDir().mkpath(game + QStringLiteral("/Model")) || !QDir().mkpath(folder + QStringLiteral("/dosdevices")))
        return false;
    QFile::link(QStringLiteral("../drive_c"), folder + QStringLiteral("/dosdevices/c:"));
    QFile exe(game + QStringLiteral("/Emperor.exe"));
    QFile reg(folder + QStringLiteral("/system.reg"));
    return exe.open(QIODevice::WriteOnly) && reg.open(QIODevice::WriteOnly) && reg.write(hive) == hive.size();
}
