#pragma once

#include "host.h"

#include <QLockFile>
#include <QString>

#include <memory>

// The lock that keeps a game folder for one editor while the object lives: a
// QLockFile in the lock folder, named by a digest of the folder's identity,
// so nothing lands in the game's folder. The lock is released when the object
// ends; one left by a process that is gone counts as stale.
class GameFolderLock {
public:
    // identity names the game folder whatever its spelling (resolved links,
    // and the letter case folded where the system ignores it).
    GameFolderLock(QString lockFolder, const QString& identity);

    // The lock file of identity in lockFolder.
    static QString LockFileOf(const QString& lockFolder, const QString& identity);

    // Takes the lock unless a running process holds it. Unguarded, with the
    // German reason, when the lock folder is unknown or unusable.
    GameFolderClaim take();

private:
    QString lockFolder_;
    QString lockFile_;
    std::unique_ptr<QLockFile> lock_;
};
