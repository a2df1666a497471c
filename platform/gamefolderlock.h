#pragma once

#include "host.h"

#include <QString>

#include <memory>

// The system's lock that keeps a game folder for one editor while the object
// lives. It is a lock of the system, not a file's content: when the process
// ends in whatever way, the system frees it at once, so no lock outlives its
// editor. Nothing is written into the game's folder.
class GameFolderLock {
public:
    virtual ~GameFolderLock() = default;
    GameFolderLock(const GameFolderLock&) = delete;
    GameFolderLock& operator=(const GameFolderLock&) = delete;

    // Claims folder, however it is spelt. Claimed: *lock holds the folder until
    // it is destroyed. HeldElsewhere: another holder, in this process or any
    // other, of any user where the system allows it. Unguarded, with the German
    // reason, when the system gives no lock; never a lock-out. lockFolder is
    // where systems that lock by a file keep it (ignored where the folder
    // itself is locked).
    static GameFolderClaim Take(const QString& folder, const QString& lockFolder,
                                std::unique_ptr<GameFolderLock>* lock);

protected:
    GameFolderLock() = default;

    // The claim with the lock named in the system's spelling.
    static GameFolderClaim claimOf(GameFolderClaim::Outcome outcome, const QString& lockFile,
                                   const QString& error = {});
};
