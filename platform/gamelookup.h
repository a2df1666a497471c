#pragma once

#include <QString>

// Where the host looks for the game, from the environment and the command line.
struct GameLookup {
    QString home;          // the folder the Wine front-ends keep their prefixes in
    QString winePrefix;    // $WINEPREFIX; empty when not set
    QString prefix;        // the one Wine prefix to search; empty: every known place
    QString gameDir;       // the game folder to take as it is; empty: look it up
    QString settingsFile;  // where the player's choice is kept; empty: nowhere
    QString lockFolder;    // where the game folder's lock file lives (Windows); empty there: a second editor is
                           // not kept out. Linux locks the game folder itself.

    // The user's home folder, $WINEPREFIX, the settings file and the lock folder.
    static GameLookup FromEnvironment();
};
