#pragma once

#include <QList>
#include <QString>

// One place where the game is installed.
struct GameInstallation {
    QString frontEnd;  // the program whose prefix holds it, as the player knows it ("Steam", "Bottles", ...)
    QString prefix;    // the Wine prefix; empty for a folder the player chose
    QString gameDir;   // the game's folder on this host, ending in "/"

    friend bool operator==(const GameInstallation&, const GameInstallation&) = default;
};
