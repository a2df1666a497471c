#pragma once

#include "gameinstallation.h"

#include <QStringList>

// Finds the Wine prefixes that hold the game: $WINEPREFIX, ~/.wine, Steam
// Play, Lutris and Heroic, Bottles (also Flatpak) and PlayOnLinux. It reads
// only the folders below the home folder and the environment value it is
// given, so tests hand in a fake home.
class GameDiscovery {
public:
    // home: the folder the front-ends keep their prefixes in; winePrefix: the
    // value of $WINEPREFIX, empty when not set.
    GameDiscovery(QString home, QString winePrefix);

    struct Prefix {
        QString frontEnd;
        QString folder;
    };
    // The existing prefix folders in lookup order, each once even when
    // reached through links: $WINEPREFIX; ~/.wine; steamapps/compatdata/*/pfx
    // of ~/.steam/steam, ~/.local/share/Steam, Flatpak Steam and the
    // libraries in their steamapps/libraryfolders.vdf; folders holding a
    // system.reg one or two levels below ~/Games (Lutris, Heroic) and in
    // Heroic's ~/Games/Heroic/Prefixes/default; ~/.local/share/bottles/bottles/*
    // and its Flatpak twin; ~/.PlayOnLinux/wineprefix/*. A libraryfolders.vdf
    // larger than 1 MB is passed over, with a German *problem (when not null).
    QList<Prefix> Prefixes(QString* problem = nullptr) const;

    // The places looked at, as the player would write them ("~/.wine",
    // "~/.steam/steam/steamapps/compatdata/*/pfx", ...), Steam libraries
    // outside the home folder included.
    QStringList SearchedPlaces() const;

    // The prefixes of Prefixes() that hold the game, in that order. A prefix
    // whose registry cannot be read is skipped; the first such German reason,
    // else that of a library list passed over, goes to *firstError (when not
    // null).
    QList<GameInstallation> Find(QString* firstError = nullptr) const;

    // True when prefix's system.reg registers the game (App Paths of
    // Emperor.exe, value "Path", also in the 32-bit view) and Emperor.exe is
    // in that folder; *found gets the installation. False with a German
    // *error when the registry cannot be read, false with empty *error when
    // the game is simply not there.
    static bool CheckPrefix(const QString& prefix, const QString& frontEnd, GameInstallation* found, QString* error);

    // The game folders registered in onlyPrefix (empty: in every prefix of
    // Prefixes()) that lack Emperor.exe or the Model folder, each once.
    QStringList IncompleteFolders(const QString& onlyPrefix = QString()) const;

    // The host folder prefix registers for the game; empty text when there is
    // none or it cannot be mapped, with a German *error when the registry
    // cannot be read.
    static QString RegisteredFolder(const QString& prefix, QString* error);

private:
    QStringList steamLibraries(QString* problem = nullptr) const;
    QString shown(const QString& folder) const;

    QString home_;
    QString winePrefix_;
};
