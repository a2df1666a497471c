#include "gamefolderlock.h"
#include "lockfolder.h"

#include "messages.h"
#include "windowserror.h"
#include "windowsfolders.h"

#include <QDir>

#include <windows.h>

namespace {

// The lock file opened with share mode 0: while this handle is open, no one
// else opens the file, and Windows closes it when the process ends however it
// ends. Opened to be deleted on close, the file goes with the lock.
class ExclusiveLockFile final : public GameFolderLock {
public:
    explicit ExclusiveLockFile(HANDLE handle) : handle_(handle) {}
    ~ExclusiveLockFile() override { CloseHandle(handle_); }

private:
    HANDLE handle_;
};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// What Windows itself knows the folder by: its volume's serial number and its
// file number there, whatever the spelling, letter case, short name, link,
// junction or substituted drive that leads to it. Empty text and *error when
// the folder cannot be opened.
QString folderIdOf(const QString& folder, DWORD* error)
{
    const QString path = native(folder);
    // Backup semantics open a folder; no access right is needed to ask its numbers.
    const HANDLE handle = CreateFileW(wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return {};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    *error = known ? ERROR_SUCCESS : GetLastError();
    CloseHandle(handle);
    if (!known)
        return {};
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = ERROR_DIRECTORY;
        return {};
    }
    const quint64 index = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return QStringLiteral("%1-%2")
        .arg(qulonglong(info.dwVolumeSerialNumber), 8, 16, QLatin1Char('0'))
        .arg(qulonglong(index), 16, 16, QLatin1Char('0'));
}

HANDLE openExclusive(const QString& file, DWORD access, DWORD flags)
{
    return CreateFileW(wide(native(file)), access, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

// The lock file opened alone, deleted on close where this user may delete it.
// A file another user left (or is just deleting), which this one may only
// read, is held by reading it: share mode 0 keeps others out all the same.
HANDLE openLockFile(const QString& file)
{
    const HANDLE handle = openExclusive(file, GENERIC_READ | DELETE, FILE_FLAG_DELETE_ON_CLOSE);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED)
        return handle;
    return openExclusive(file, GENERIC_READ, 0);
}

}  // namespace

QString DefaultLockFolder()
{
    // %ProgramData%, which every user of the machine reaches and may create
    // files in: an administrator's editor and a user's meet one lock.
    const QString programData = ProgramDataPath();
    return programData.isEmpty() ? QString() : programData + QStringLiteral("/mav-edit/locks");
}

GameFolderClaim GameFolderLock::Take(const QString& folder, const QString& lockFolder,
                                     std::unique_ptr<GameFolderLock>* lock)
{
    using Outcome = GameFolderClaim::Outcome;
    if (lockFolder.isEmpty())
        return claimOf(Outcome::Unguarded, {}, Messages::NoLockFolder);
    DWORD error = ERROR_SUCCESS;
    const QString id = folderIdOf(folder, &error);
    if (id.isEmpty()) {
        return claimOf(Outcome::Unguarded, {},
                       Messages::GameFolderNotLocked(native(QDir::cleanPath(folder)), GermanWindowsReason(error)));
    }
    if (!QDir().mkpath(lockFolder))
        return claimOf(Outcome::Unguarded, {}, Messages::LockFolderNotCreated(native(lockFolder)));
    const QString file = QDir(lockFolder).filePath(QStringLiteral("game-%1.lock").arg(id));
    // A program that glances at the file (a virus scanner, the indexer) keeps
    // it for a moment; a running editor keeps it for good.
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (attempt > 0)
            Sleep(50);
        handle = openLockFile(file);
        error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)
            break;
    }
    if (handle != INVALID_HANDLE_VALUE) {
        *lock = std::make_unique<ExclusiveLockFile>(handle);
        return claimOf(Outcome::Claimed, file);
    }
    if (error == ERROR_SHARING_VIOLATION)
        return claimOf(Outcome::HeldElsewhere, file);
    return claimOf(Outcome::Unguarded, file, Messages::LockFileNotCreated(native(file), GermanWindowsReason(error)));
}
