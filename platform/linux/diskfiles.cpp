#include "diskfiles.h"

#include "entrycase.h"
#include "messages.h"
#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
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

QDateTime DiskFiles::lastModified(const QString& path) const
{
    const QFileInfo info(ResolveEntryCase(path));
    return info.exists() ? info.lastModified() : QDateTime();
}

QString DiskFiles::DefaultJournalFolder()
{
    // The XDG place for state that outlives a restart but is no document.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/mav-edit/journal");
}
