/*
 * Fills a lookup from the home folder, $WINEPREFIX and the default settings and lock locations;
 * prefix and gameDir are left empty.
 */
#include "gamelookup.h"

#include "gamefoldermemory.h"
#include "lockfolder.h"

#include <QDir>

GameLookup GameLookup::FromEnvironment()
{
    GameLookup lookup;
    lookup.home = QDir::homePath();
    lookup.winePrefix = qEnvironmentVariable("WINEPREFIX");
    lookup.settingsFile = GameFolderMemory::DefaultSettingsFile();
    lookup.lockFolder = DefaultLockFolder();
    return lookup;
}
