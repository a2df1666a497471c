#include "diskfiles.h"

#include "entrycase.h"
#include "messages.h"
#include "windowserror.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <windows.h>

#include <string>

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

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString readFailed(const QString& path, DWORD code)
{
    return Messages::FileNotRead(shown(path), GermanWindowsReason(code));
}

// Closes the handle when the scope ends, keeping the last error as it was.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (valid()) {
            const DWORD saved = GetLastError();
            CloseHandle(handle_);
            SetLastError(saved);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    // Closes now, so that a failed close is seen.
    bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

}  // namespace

bool DiskFiles::exists(const QString& path) const
{
    const DWORD attributes = GetFileAttributesW(native(ResolveEntryCase(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DiskFiles::read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) const
{
    // Others may go on reading, writing and even renaming the file meanwhile,
    // as the game itself may hold it open.
    Handle file(CreateFileW(native(ResolveEntryCase(path)).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        const DWORD code = GetLastError();
        // A folder cannot be opened as a file; say so rather than "no permission".
        const DWORD attributes = GetFileAttributesW(native(ResolveEntryCase(path)).c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        setError(error, readFailed(path, folder ? DWORD(ERROR_DIRECTORY) : code));
        return false;
    }
    const bool limited = maxBytes != NoSizeLimit;
    const auto tooLarge = [&] {
        setError(error, Messages::FileTooLarge(shown(path), maxBytes));
        return false;
    };
    LARGE_INTEGER size{};
    if (limited && GetFileSizeEx(file.get(), &size) && size.QuadPart > maxBytes)
        return tooLarge();
    QByteArray data;
    char buffer[64 * 1024];
    for (;;) {
        // A file that grows meanwhile is read one byte past the limit at most.
        const DWORD wanted =
            limited ? DWORD(qMin<qint64>(sizeof buffer, maxBytes + 1 - data.size())) : DWORD(sizeof buffer);
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, wanted, &got, nullptr)) {
            setError(error, readFailed(path, GetLastError()));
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
    const auto failed = [&](DWORD code) {
        setError(error, Messages::FileNotRenamed(shown(from), shown(to), GermanWindowsReason(code)));
        return false;
    };
    const DWORD attributes = GetFileAttributesW(native(source).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failed(ERROR_FILE_NOT_FOUND);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return failed(ERROR_DIRECTORY);
    // Without MOVEFILE_REPLACE_EXISTING the move itself refuses an existing
    // target, also one that appears meanwhile.
    if (!MoveFileExW(native(source).c_str(), native(target).c_str(), MOVEFILE_WRITE_THROUGH))
        return failed(GetLastError());
    return true;
}

bool DiskFiles::remove(const QString& path, QString* error)
{
    if (DeleteFileW(native(ResolveEntryCase(path)).c_str()))
        return true;
    setError(error, Messages::FileNotRemoved(shown(path), GermanWindowsReason(GetLastError())));
    return false;
}

QDateTime DiskFiles::lastModified(const QString& path) const
{
    const QFileInfo info(ResolveEntryCase(path));
    return info.exists() ? info.lastModified() : QDateTime();
}

QString DiskFiles::DefaultJournalFolder()
{
    // %LOCALAPPDATA%: the user's own, not roaming to other machines.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return local.isEmpty() ? QString() : local + QStringLiteral("/mav-edit/journal");
}
