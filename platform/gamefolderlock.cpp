#include "gamefolderlock.h"

#include "messages.h"

#include <QCryptographicHash>
#include <QDir>

#include <utility>

namespace {

GameFolderClaim claimOf(GameFolderClaim::Outcome outcome, const QString& lockFile, const QString& error = {})
{
    return {outcome, QDir::toNativeSeparators(lockFile), error};
}

}  // namespace

GameFolderLock::GameFolderLock(QString lockFolder, const QString& identity)
    : lockFolder_(std::move(lockFolder)),
      lockFile_(lockFolder_.isEmpty() ? QString() : LockFileOf(lockFolder_, identity))
{
}

QString GameFolderLock::LockFileOf(const QString& lockFolder, const QString& identity)
{
    const QByteArray digest = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(lockFolder).filePath(QStringLiteral("game-%1.lock").arg(QString::fromLatin1(digest.left(32))));
}

GameFolderClaim GameFolderLock::take()
{
    using Outcome = GameFolderClaim::Outcome;
    if (lockFolder_.isEmpty())
        return claimOf(Outcome::Unguarded, {}, Messages::NoLockFolder);
    if (!QDir().mkpath(lockFolder_))
        return claimOf(Outcome::Unguarded, {}, Messages::LockFolderNotCreated(QDir::toNativeSeparators(lockFolder_)));
    lock_ = std::make_unique<QLockFile>(lockFile_);
    // Held for the whole run: only a lock whose process is gone is stale, never an old one.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return claimOf(Outcome::Claimed, lockFile_);
    const QLockFile::LockError error = lock_->error();
    lock_.reset();
    switch (error) {
    case QLockFile::LockFailedError:
        return claimOf(Outcome::HeldElsewhere, lockFile_);
    case QLockFile::PermissionError:
        return claimOf(Outcome::Unguarded, lockFile_,
                       Messages::LockFileNotCreated(QDir::toNativeSeparators(lockFile_), Messages::LockNoPermission));
    default:
        return claimOf(Outcome::Unguarded, lockFile_,
                       Messages::LockFileNotCreated(QDir::toNativeSeparators(lockFile_), Messages::LockUnknownError));
    }
}
