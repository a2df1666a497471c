#include "diskfiles.h"

#include "entrycase.h"
#include "messages.h"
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

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString writeFailed(const QString& path, int errorNumber)
{
    return Messages::FileNotWritten(shown(path), GermanSystemReason(errorNumber));
}

QString readFailed(const QString& path, int errorNumber)
{
    return Messages::FileNotRead(shown(path), GermanSystemReason(errorNumber));
}

// Closes the descriptor when the scope ends, keeping errno as it was.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            const int saved = errno;
            ::close(fd_);
            errno = saved;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, so that a failed close (a late write error) is seen.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0;
}

// The file a write replaces: the final target of a symbolic link, else the path.
QString writeTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Root may write any file; a file that nobody may write is still refused,
// because the player marked it so on purpose.
bool mayWrite(const QByteArray& nativePath, const struct stat& status, int* errorNumber)
{
    if (::access(nativePath.constData(), W_OK) != 0) {
        *errorNumber = errno;
        return false;
    }
    if (::geteuid() == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        *errorNumber = EACCES;
        return false;
    }
    return true;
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

// Rewrites an existing file in place; only for a folder that takes no new file.
bool writeInPlace(const QByteArray& nativeTarget, const QByteArray& bytes, int* errorNumber)
{
    Descriptor fd(::open(nativeTarget.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.get() < 0 || !writeAll(fd.get(), bytes) || !fd.close()) {
        *errorNumber = errno;
        return false;
    }
    return true;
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
    Descriptor fd(::open(nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)
        || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat named {};
    if (::lstat(nativePath.constData(), &named) != 0 || named.st_dev != opened.st_dev
        || named.st_ino != opened.st_ino)
        return false;
    return ::unlink(nativePath.constData()) == 0;
}

// A temporary file beside the target, renamed over it when it holds every byte.
bool replaceAtomically(const QString& target, const QByteArray& bytes, int* errorNumber, bool* folderRefused)
{
    const QByteArray nativeTarget = QFile::encodeName(target);
    const QFileInfo info(target);
    const QByteArray nativeFolder = QFile::encodeName(info.absolutePath());
    struct stat replaced {};
    const bool existing = ::stat(nativeTarget.constData(), &replaced) == 0;

    QByteArray temporary =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + kTemporaryMark)
        + QByteArray(kTemporaryRandomLength, 'X');
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        *errorNumber = errno;
        *folderRefused = errno == EACCES || errno == EPERM;
        return false;
    }
    // The lock tells a later clean-up that the file is being written; the
    // duplicate keeps it past the close until the rename is done.
    (void)::flock(fd.get(), LOCK_EX);
    const Descriptor lockHolder(::dup(fd.get()));
    takeOverAttributes(fd.get(), existing ? &replaced : nullptr, nativeFolder);
    if (!writeAll(fd.get(), bytes) || !fd.close()
        || ::rename(temporary.constData(), nativeTarget.constData()) != 0) {
        *errorNumber = errno;
        ::unlink(temporary.constData());
        return false;
    }
    // The rename is durable only once the folder is on disk too.
    Descriptor folder(::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        (void)::fsync(folder.get());
    return true;
}

}  // namespace

bool DiskFiles::exists(const QString& path) const
{
    const QFileInfo info(ResolveEntryCase(path));
    return info.exists() && !info.isDir();
}

bool DiskFiles::read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) const
{
    const QByteArray native = QFile::encodeName(ResolveEntryCase(path));
    Descriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0) {
        setError(error, readFailed(path, errno));
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        setError(error, readFailed(path, EISDIR));
        return false;
    }
    const bool limited = maxBytes != NoSizeLimit;
    const auto tooLarge = [&] {
        setError(error, Messages::FileTooLarge(shown(path), maxBytes));
        return false;
    };
    if (limited && S_ISREG(status.st_mode) && status.st_size > maxBytes)
        return tooLarge();
    QByteArray data;
    char buffer[64 * 1024];
    for (;;) {
        // A file that grows meanwhile, or reports no size, is read one byte
        // past the limit at most.
        const size_t wanted =
            limited ? size_t(qMin<qint64>(sizeof buffer, maxBytes + 1 - data.size())) : sizeof buffer;
        const ssize_t got = ::read(fd.get(), buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            setError(error, readFailed(path, errno));
            return false;
        }
        if (got == 0)
            break;
        data.append(buffer, got);
        if (limited && data.size() > maxBytes)
            return tooLarge();
    }
    if (bytes)
        *bytes = std::move(data);
    return true;
}

bool DiskFiles::write(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = writeTarget(ResolveEntryCase(path));
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat status {};
    const bool existing = ::stat(nativeTarget.constData(), &status) == 0;
    if (existing && S_ISDIR(status.st_mode)) {
        setError(error, writeFailed(path, EISDIR));
        return false;
    }
    int errorNumber = 0;
    if (existing && !mayWrite(nativeTarget, status, &errorNumber)) {
        setError(error, errorNumber == EROFS ? writeFailed(path, EROFS) : Messages::FileReadOnly(shown(path)));
        return false;
    }
    bool folderRefused = false;
    if (replaceAtomically(target, bytes, &errorNumber, &folderRefused))
        return true;
    if (existing && folderRefused) {
        if (writeInPlace(nativeTarget, bytes, &errorNumber))
            return true;
    }
    setError(error, writeFailed(path, errorNumber));
    return false;
}

bool DiskFiles::move(const QString& from, const QString& to, QString* error)
{
    const QString source = ResolveEntryCase(from);
    const QString target = ResolveEntryCase(to);
    const auto failed = [&](int errorNumber) {
        setError(error, Messages::FileNotRenamed(shown(from), shown(to), GermanSystemReason(errorNumber)));
        return false;
    };
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists())
        return failed(ENOENT);
    if (sourceInfo.isDir())
        return failed(EISDIR);
    const QByteArray nativeSource = QFile::encodeName(source);
    const QByteArray nativeTarget = QFile::encodeName(target);
    // Refusing an existing target is part of the rename itself, so that no
    // file that appears meanwhile is replaced. File systems that cannot
    // refuse it (some network and FUSE mounts) get the test before a rename.
    if (::renameat2(AT_FDCWD, nativeSource.constData(), AT_FDCWD, nativeTarget.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return failed(errno);
    struct stat existing {};
    if (::lstat(nativeTarget.constData(), &existing) == 0)
        return failed(EEXIST);
    if (::rename(nativeSource.constData(), nativeTarget.constData()) != 0)
        return failed(errno);
    return true;
}

bool DiskFiles::remove(const QString& path, QString* error)
{
    if (::unlink(QFile::encodeName(ResolveEntryCase(path)).constData()) == 0)
        return true;
    setError(error, Messages::FileNotRemoved(shown(path), GermanSystemReason(errno)));
    return false;
}

int DiskFiles::removeWriteLeftovers(const QString& path)
{
    // Where write() places its temporary files.
    const QFileInfo target(writeTarget(ResolveEntryCase(path)));
    const QDir folder = target.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    int removed = 0;
    for (const QString& entry : entries) {
        if (isTemporaryOf(entry, target.fileName()) && removeUnheld(QFile::encodeName(folder.filePath(entry))))
            ++removed;
    }
    return removed;
}

QDateTime DiskFiles::lastModified(const QString& path) const
{
    const QFileInfo info(ResolveEntryCase(path));
    return info.exists() ? info.lastModified() : QDateTime();
}
