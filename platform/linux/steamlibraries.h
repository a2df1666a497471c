#pragma once

#include <QByteArray>
#include <QStringList>

// Reads Steam's steamapps/libraryfolders.vdf, the list of its game libraries.
class SteamLibraries {
public:
    // The library folders the file names, in file order: every "path" value,
    // and the bare folder values of the older layout ("1" "/mnt/games").
    // Damaged text yields what could be read before the damage.
    static QStringList FoldersIn(const QByteArray& vdf);
};
