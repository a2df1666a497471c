#include "gamefolderlock.h"
#include "lockfolder.h"

#include "messages.h"
#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// An flock on the game folder's own descriptor. The lock belongs to the
// folder's inode, so every path to it meets it: links, bind mounts, other
// users (root too) and other mount namespaces. It writes nothing anywhere,
// and the system drops it with the last descriptor, when the editor ends
// however it ends. Wine locks files with fcntl, which never meets an flock,
// and never locks a folder.
class FolderFlock final : public GameFolderLock {
public:
    explicit FolderFlock(int descriptor) : descriptor_(descriptor) {}
    ~FolderFlock() override { ::close(descriptor_); }

private:
    int descriptor_;
};

// Why the folder could not be locked: the file systems that lock no folders
// (NFS without local locks, some FUSE ones) say so in several ways.
QString reasonOf(int errorNumber)
{
    switch (errorNumber) {
    case EBADF:
    case EINVAL:
    case ENOLCK:
    case ENOSYS:
    case EOPNOTSUPP:
        return Messages::LocksNotSupported;
    default:
        return GermanSystemReason(errorNumber);
    }
}

}  // namespace

QString DefaultLockFolder()
{
    return {};
}

GameFolderClaim GameFolderLock::Take(const QString& folder, const QString& /*lockFolder*/,
                                     std::unique_ptr<GameFolderLock>* lock)
{
    using Outcome = GameFolderClaim::Outcome;
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Close-on-exec: a program started from the editor (the manual's viewer)
    // must not keep the folder locked after the editor ended.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        return claimOf(Outcome::Unguarded, path, Messages::GameFolderNotLocked(path, reasonOf(error)));
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        *lock = std::make_unique<FolderFlock>(descriptor);
        return claimOf(Outcome::Claimed, path);
    }
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK)
        return claimOf(Outcome::HeldElsewhere, path);
    return claimOf(Outcome::Unguarded, path, Messages::GameFolderNotLocked(path, reasonOf(error)));
}
