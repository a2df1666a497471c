/*
 * Tests a folder for the game: GameFiles::GameExe must be a file and GameFiles::ModelFolder a
 * folder, each spelt as MatchEntryCase gives it.
 */
#include "gamefolder.h"

#include "entrycase.h"
#include "programconstants.h"

#include <QDir>
#include <QFileInfo>

GameShortfall MissingGameParts(const QString& folder)
{
    // QDir of empty text means the current directory, so empty text counts as lacking both parts.
    if (folder.isEmpty())
        return {true, true};
    const QDir dir(folder);
    GameShortfall missing;
    missing.gameExe = !QFileInfo(dir.filePath(MatchEntryCase(folder, GameFiles::GameExe))).isFile();
    missing.modelFolder = !QFileInfo(dir.filePath(MatchEntryCase(folder, GameFiles::ModelFolder))).isDir();
    return missing;
}

bool HoldsGame(const QString& folder)
{
    return !MissingGameParts(folder).any();
}

QString WithTrailingSlash(QString folder)
{
    // Empty text stays empty rather than becoming "/".
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
