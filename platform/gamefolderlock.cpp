/*
 * Builds a claim whose lock file is named with the system's native separators.
 */
#include "gamefolderlock.h"

#include <QDir>

GameFolderClaim GameFolderLock::claimOf(GameFolderClaim::Outcome outcome, const QString& lockFile,
                                        const QString& error)
{
    return {outcome, QDir::toNativeSeparators(lockFile), error};
}
