#include "diskfiles.h"

#include "entrycase.h"
#include "messages.h"
#include "windowserror.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <windows.h>

#include <string>
#include <vector>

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

QString writeFailed(const QString& path, DWORD code)
{
    return Messages::FileNotWritten(shown(path), GermanWindowsReason(code));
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

// Writes every byte and flushes them to the disk.
bool writeAll(HANDLE file, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr))
            return false;
        data += written;
        left -= written;
    }
    return FlushFileBuffers(file) != 0;
}

// What a replaced file keeps: its attributes, its creation time and its
// access rules. A failure to carry over the rules is not an error: the new
// file then has its folder's, as any file created there would.
struct Keeps {
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    FILETIME created{};
    bool hasCreated = false;
    std::vector<char> security;  // self-relative security descriptor, DACL only
};

Keeps keepsOf(const std::wstring& path, DWORD attributes)
{
    Keeps keeps;
    keeps.attributes = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
                                     | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (keeps.attributes == 0)
        keeps.attributes = FILE_ATTRIBUTE_NORMAL;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        keeps.created = data.ftCreationTime;
        keeps.hasCreated = true;
    }
    DWORD needed = 0;
    GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed > 0) {
        keeps.security.resize(needed);
        if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, keeps.security.data(), needed, &needed))
            keeps.security.clear();
    }
    return keeps;
}

void giveKeeps(const std::wstring& path, HANDLE file, const Keeps& keeps)
{
    if (keeps.hasCreated)
        SetFileTime(file, &keeps.created, nullptr, nullptr);
    if (!keeps.security.empty())
        SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, const_cast<char*>(keeps.security.data()));
}

// The temporary file of a write is "~<name>.mav-edit-<process>-<attempt>.tmp"
// beside the target, marked as this program's so that a leftover is never
// confused with another program's file.
const QRegularExpression kTemporarySuffix(QStringLiteral("^\\.mav-edit-[0-9]+-[0-9]+\\.tmp$"));

// A name beside the target that no other file has.
std::wstring temporaryBeside(const QString& target, unsigned attempt)
{
    const QFileInfo info(target);
    return native(info.absolutePath() + QStringLiteral("/~") + info.fileName()
                  + QStringLiteral(".mav-edit-%1-%2.tmp").arg(GetCurrentProcessId()).arg(attempt));
}

bool isTemporaryOf(const QString& entry, const QString& fileName)
{
    return entry.startsWith(u'~')
           && QStringView(entry).mid(1, fileName.size()).compare(fileName, Qt::CaseInsensitive) == 0
           && kTemporarySuffix.match(entry.mid(1 + fileName.size())).hasMatch();
}

// A temporary file beside the target, moved over it when it holds every byte.
// The move replaces the directory entry in one step, so the target is always
// either the old or the new file.
bool replaceAtomically(const QString& target, const QByteArray& bytes, const Keeps* keeps, DWORD* code,
                       bool* folderRefused)
{
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryBeside(target, attempt);
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE | WRITE_DAC, 0, nullptr, CREATE_NEW,
                              keeps ? keeps->attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    Handle file(created);
    if (!file.valid()) {
        *code = GetLastError();
        *folderRefused = *code == ERROR_ACCESS_DENIED;
        return false;
    }
    if (keeps)
        giveKeeps(temporary, file.get(), *keeps);
    const std::wstring nativeTarget = native(target);
    if (!writeAll(file.get(), bytes) || !file.close()
        || !MoveFileExW(temporary.c_str(), nativeTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *code = GetLastError();
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

// Rewrites an existing file in place; only for a folder that takes no new file.
bool writeInPlace(const QString& target, const QByteArray& bytes, DWORD* code)
{
    Handle file(CreateFileW(native(target).c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || !writeAll(file.get(), bytes) || !file.close()) {
        *code = GetLastError();
        return false;
    }
    return true;
}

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

bool DiskFiles::write(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString target = ResolveEntryCase(path);
    const std::wstring nativeTarget = native(target);
    const DWORD attributes = GetFileAttributesW(nativeTarget.c_str());
    const bool existing = attributes != INVALID_FILE_ATTRIBUTES;
    if (existing && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        setError(error, writeFailed(path, ERROR_DIRECTORY));
        return false;
    }
    // The player marked the file read-only on purpose; administrators too
    // leave it alone.
    if (existing && (attributes & FILE_ATTRIBUTE_READONLY)) {
        setError(error, Messages::FileReadOnly(shown(path)));
        return false;
    }
    const Keeps keeps = existing ? keepsOf(nativeTarget, attributes) : Keeps{};
    DWORD code = 0;
    bool folderRefused = false;
    if (replaceAtomically(target, bytes, existing ? &keeps : nullptr, &code, &folderRefused))
        return true;
    if (existing && folderRefused && writeInPlace(target, bytes, &code))
        return true;
    setError(error, writeFailed(path, code));
    return false;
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

int DiskFiles::removeWriteLeftovers(const QString& path)
{
    const QFileInfo target(ResolveEntryCase(path));
    const QDir folder = target.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& entry : entries) {
        // A write still under way holds its file open without sharing, so the
        // deletion fails for it.
        if (isTemporaryOf(entry, target.fileName()) && DeleteFileW(native(folder.filePath(entry)).c_str()))
            ++removed;
    }
    return removed;
}

QDateTime DiskFiles::lastModified(const QString& path) const
{
    const QFileInfo info(ResolveEntryCase(path));
    return info.exists() ? info.lastModified() : QDateTime();
}
