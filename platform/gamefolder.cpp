#include "gamefolder.h"

#include "entrycase.h"
#include "programconstants.h"

#include <QDir>
#include <QFileInfo>

bool HoldsGame(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    return QFileInfo(dir.filePath(MatchEntryCase(folder, GameFiles::GameExe))).isFile()
           && QFileInfo(dir.filePath(MatchEntryCase(folder, GameFiles::ModelFolder))).isDir();
}

QString WithTrailingSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
