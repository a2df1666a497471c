#include "writeprimitives.h"

#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeOf(const QString& path)
{
    return QFile::encodeName(path);
}

FileState stateFrom(const struct stat& status)
{
    FileState state;
    state.exists = true;
    state.folder = S_ISDIR(status.st_mode);
    state.device = status.st_dev;
    state.index = status.st_ino;
    state.size = status.st_size;
    state.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    state.links = int(status.st_nlink);
    return state;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Gives the new file the attributes the replaced one had; a new file gets the
// usual mode and, for root, the folder's owner, so that the player can still
// change it without root. File systems without owners (FAT, NTFS mounts)
// refuse these calls; the file then simply has what that file system gives.
void takeOverAttributes(int fd, const struct stat* replaced, const QByteArray& nativeFolder)
{
    if (replaced) {
        (void)::fchmod(fd, replaced->st_mode & 07777);
        if (replaced->st_uid != ::geteuid() || replaced->st_gid != ::getegid())
            (void)::fchown(fd, replaced->st_uid, replaced->st_gid);
        return;
    }
    (void)::fchmod(fd, 0666 & ~currentUmask());
    struct stat folder {};
    if (::geteuid() == 0 && ::stat(nativeFolder.constData(), &folder) == 0)
        (void)::fchown(fd, folder.st_uid, folder.st_gid);
}

// The temporary file of a write is ".<name>.mav-edit.XXXXXX" beside the
// target: hidden, and marked as this program's, so that a leftover is never
// confused with another program's file (rsync, for one, uses ".<name>.XXXXXX").
const QString kTemporaryMark = QStringLiteral(".mav-edit.");
constexpr qsizetype kTemporaryRandomLength = 6;  // mkostemp's XXXXXX: letters and digits

bool isTemporaryOf(const QString& entry, const QString& fileName)
{
    const qsizetype markAt = 1 + fileName.size();
    if (entry.size() != markAt + kTemporaryMark.size() + kTemporaryRandomLength || !entry.startsWith(u'.')
        || QStringView(entry).mid(1, fileName.size()).compare(fileName, Qt::CaseInsensitive) != 0
        || QStringView(entry).mid(markAt, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (const QChar c : QStringView(entry).right(kTemporaryRandomLength)) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

// Removes a leftover temporary file unless a write still holds its lock; the
// name must still be the file that was locked, not one renamed there since.
bool removeUnheld(const QByteArray& nativePath)
{
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    const bool removed = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                         && ::lstat(nativePath.constData(), &named) == 0 && named.st_dev == opened.st_dev
                         && named.st_ino == opened.st_ino && ::unlink(nativePath.constData()) == 0;
    ::close(fd);
    return removed;
}

bool writeFrom(int fd, const char* data, qsizetype left, off_t at)
{
    while (left > 0) {
        const ssize_t written = at < 0 ? ::write(fd, data, size_t(left)) : ::pwrite(fd, data, size_t(left), at);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
        if (at >= 0)
            at += written;
    }
    return true;
}

}  // namespace

QString SystemWritePrimitives::writeTarget(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

FileState SystemWritePrimitives::stateOf(const QString& path) const
{
    struct stat status {};
    if (::stat(nativeOf(path).constData(), &status) != 0) {
        lastError_ = errno;
        return {};
    }
    return stateFrom(status);
}

FileState SystemWritePrimitives::stateOf(Handle file) const
{
    struct stat status {};
    if (::fstat(int(file), &status) != 0) {
        lastError_ = errno;
        return {};
    }
    return stateFrom(status);
}

// Root may write any file; a file that nobody may write is still refused,
// because the player marked it so on purpose.
WritePrimitives::Permission SystemWritePrimitives::mayWrite(const QString& target, const FileState& state)
{
    (void)state;
    const QByteArray native = nativeOf(target);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        lastError_ = errno;
        return Permission::Refused;
    }
    if (::access(native.constData(), W_OK) != 0) {
        lastError_ = errno;
        return errno == EROFS ? Permission::Refused : Permission::ReadOnly;
    }
    if (::geteuid() == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Permission::ReadOnly;
    return Permission::Granted;
}

WritePrimitives::Temporary SystemWritePrimitives::createTemporary(const QString& target, const FileState* replaced)
{
    const QFileInfo info(target);
    const QByteArray nativeFolder = nativeOf(info.absolutePath());
    QByteArray name = nativeOf(info.absolutePath() + QStringLiteral("/.") + info.fileName() + kTemporaryMark)
                      + QByteArray(kTemporaryRandomLength, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        lastError_ = errno;
        return {};
    }
    // mkostemp opens for writing and reading. The lock tells a later
    // clean-up that the file is being written; the duplicate keeps it past
    // the close until the rename is done.
    (void)::flock(fd, LOCK_EX);
    Temporary temporary{QFile::decodeName(name), fd, ::dup(fd)};
    struct stat status {};
    const bool existing = replaced && ::stat(nativeOf(target).constData(), &status) == 0;
    takeOverAttributes(fd, existing ? &status : nullptr, nativeFolder);
    return temporary;
}

WritePrimitives::Handle SystemWritePrimitives::open(const QString& path, Access access)
{
    // Linux has no mandatory locks: a held read is an ordinary one.
    const int flags = access == Access::ReadWrite ? O_RDWR : O_RDONLY;
    const int fd = ::open(nativeOf(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) {
        lastError_ = errno;
        return NoHandle;
    }
    return fd;
}

bool SystemWritePrimitives::writeAll(Handle file, const QByteArray& bytes)
{
    if (!writeFrom(int(file), bytes.constData(), bytes.size(), -1) || ::fsync(int(file)) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool SystemWritePrimitives::readAll(Handle file, QByteArray* bytes)
{
    QByteArray data;
    char buffer[64 * 1024];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(int(file), buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            lastError_ = errno;
            return false;
        }
        if (got == 0)
            break;
        data.append(buffer, got);
        at += got;
    }
    *bytes = data.isNull() ? QByteArray("") : std::move(data);
    return true;
}

bool SystemWritePrimitives::rewrite(Handle file, const QByteArray& bytes)
{
    if (!writeFrom(int(file), bytes.constData(), bytes.size(), 0) || ::ftruncate(int(file), bytes.size()) != 0
        || ::fsync(int(file)) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool SystemWritePrimitives::close(Handle file)
{
    if (::close(int(file)) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool SystemWritePrimitives::replace(const QString& from, const QString& to, bool replaceExisting)
{
    const QByteArray source = nativeOf(from);
    const QByteArray target = nativeOf(to);
    if (replaceExisting) {
        if (::rename(source.constData(), target.constData()) == 0)
            return true;
        lastError_ = errno;
        return false;
    }
    // Refusing an existing target is part of the rename itself, so that no
    // file that appears meanwhile is replaced. File systems that cannot
    // refuse it (some network and FUSE mounts) get the test before a rename.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    lastError_ = errno;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) {
        lastError_ = EEXIST;
        return false;
    }
    if (::rename(source.constData(), target.constData()) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool SystemWritePrimitives::mayExchange() const
{
    return true;
}

WritePrimitives::Swap SystemWritePrimitives::exchange(const QString& first, const QString& second)
{
    if (::renameat2(AT_FDCWD, nativeOf(first).constData(), AT_FDCWD, nativeOf(second).constData(), RENAME_EXCHANGE)
        == 0)
        return Swap::Done;
    lastError_ = errno;
    return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ? Swap::Unsupported : Swap::Failed;
}

bool SystemWritePrimitives::remove(const QString& path)
{
    if (::unlink(nativeOf(path).constData()) == 0)
        return true;
    lastError_ = errno;
    return false;
}

void SystemWritePrimitives::flushFolder(const QString& folder)
{
    const int fd = ::open(nativeOf(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

bool SystemWritePrimitives::makeFolder(const QString& folder)
{
    if (QDir().mkpath(folder))
        return true;
    lastError_ = QFileInfo(folder).exists() ? ENOTDIR : EACCES;
    return false;
}

int SystemWritePrimitives::removeLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    int removed = 0;
    for (const QString& entry : entries) {
        if (isTemporaryOf(entry, info.fileName()) && removeUnheld(nativeOf(folder.filePath(entry))))
            ++removed;
    }
    return removed;
}

QString SystemWritePrimitives::lastReason() const
{
    return GermanSystemReason(int(lastError_));
}

bool SystemWritePrimitives::lastRefusedNewFile() const
{
    return lastError_ == EACCES || lastError_ == EPERM;
}

bool SystemWritePrimitives::lastWasMissing() const
{
    return lastError_ == ENOENT;
}

QString SystemWritePrimitives::folderReason() const
{
    return GermanSystemReason(EISDIR);
}
