#include "gamelookup.h"

#include "gamefoldermemory.h"

#include <QDir>

GameLookup GameLookup::FromEnvironment()
{
    GameLookup lookup;
    lookup.home = QDir::homePath();
    lookup.winePrefix = qEnvironmentVariable("WINEPREFIX");
    lookup.settingsFile = GameFolderMemory::DefaultSettingsFile();
    return lookup;
}
