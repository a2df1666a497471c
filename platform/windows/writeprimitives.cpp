#include "writeprimitives.h"

#include "windowserror.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(WritePrimitives::Handle file)
{
    return reinterpret_cast<HANDLE>(file);
}

WritePrimitives::Handle fromHandle(HANDLE file)
{
    return file == INVALID_HANDLE_VALUE ? WritePrimitives::NoHandle : reinterpret_cast<WritePrimitives::Handle>(file);
}

qint64 ticksOf(const FILETIME& time)
{
    return qint64((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FileState stateFrom(const BY_HANDLE_FILE_INFORMATION& info)
{
    FileState state;
    state.exists = true;
    state.folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    state.device = info.dwVolumeSerialNumber;
    state.index = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    state.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    state.modified = ticksOf(info.ftLastWriteTime);
    state.links = int(info.nNumberOfLinks);
    return state;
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

Keeps keepsOf(const std::wstring& path)
{
    Keeps keeps;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return keeps;
    keeps.attributes = data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
                                                | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (keeps.attributes == 0)
        keeps.attributes = FILE_ATTRIBUTE_NORMAL;
    keeps.created = data.ftCreationTime;
    keeps.hasCreated = true;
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

bool toStart(HANDLE file)
{
    LARGE_INTEGER start{};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0;
}

bool writeEvery(HANDLE file, const QByteArray& bytes)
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
    return true;
}

}  // namespace

QString SystemWritePrimitives::writeTarget(const QString& path) const
{
    return path;
}

FileState SystemWritePrimitives::stateOf(const QString& path) const
{
    // Only the attributes are asked for, so any sharing of others is fine.
    const HANDLE file = CreateFileW(native(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        lastError_ = GetLastError();
        // Held by another program without sharing: there, but of unknown identity.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(native(path).c_str(), GetFileExInfoStandard, &data))
            return {};
        FileState state;
        state.exists = true;
        state.folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        state.size = qint64((quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
        state.modified = ticksOf(data.ftLastWriteTime);
        return state;
    }
    const FileState state = stateOf(fromHandle(file));
    CloseHandle(file);
    return state;
}

FileState SystemWritePrimitives::stateOf(Handle file) const
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handleOf(file), &info)) {
        lastError_ = GetLastError();
        return {};
    }
    return stateFrom(info);
}

// The player marked the file read-only on purpose; administrators too leave it alone.
WritePrimitives::Permission SystemWritePrimitives::mayWrite(const QString& target, const FileState& state)
{
    (void)state;
    const DWORD attributes = GetFileAttributesW(native(target).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        lastError_ = GetLastError();
        return Permission::Refused;
    }
    return attributes & FILE_ATTRIBUTE_READONLY ? Permission::ReadOnly : Permission::Granted;
}

WritePrimitives::Temporary SystemWritePrimitives::createTemporary(const QString& target, const FileState* replaced)
{
    const Keeps keeps = replaced ? keepsOf(native(target)) : Keeps{};
    std::wstring name;
    HANDLE created = INVALID_HANDLE_VALUE;
    // Opened without sharing: a clean-up cannot delete it while it is written.
    for (unsigned attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        name = temporaryBeside(target, attempt);
        created = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC, 0, nullptr, CREATE_NEW,
                              keeps.attributes, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (created == INVALID_HANDLE_VALUE) {
        lastError_ = GetLastError();
        return {};
    }
    if (replaced)
        giveKeeps(name, created, keeps);
    return {QDir::fromNativeSeparators(QString::fromStdWString(name)), fromHandle(created), NoHandle};
}

WritePrimitives::Handle SystemWritePrimitives::open(const QString& path, Access access)
{
    const std::wstring name = native(path);
    const DWORD everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    DWORD rights = GENERIC_READ;
    DWORD sharing = everyone;
    if (access == Access::ReadHeld) {
        // Others may read and rename it, but not write it until the rename is done.
        sharing = FILE_SHARE_READ | FILE_SHARE_DELETE;
    } else if (access == Access::ReadWrite) {
        rights |= GENERIC_WRITE;
        sharing = FILE_SHARE_READ;
    }
    HANDLE file = CreateFileW(name.c_str(), rights, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Another program (the game) holds it open for writing: it cannot be
    // held still then, only compared.
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION && sharing != everyone)
        file = CreateFileW(name.c_str(), rights, everyone, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        lastError_ = GetLastError();
    return fromHandle(file);
}

bool SystemWritePrimitives::writeAll(Handle file, const QByteArray& bytes)
{
    if (!writeEvery(handleOf(file), bytes) || !FlushFileBuffers(handleOf(file))) {
        lastError_ = GetLastError();
        return false;
    }
    return true;
}

bool SystemWritePrimitives::readAll(Handle file, QByteArray* bytes)
{
    if (!toStart(handleOf(file))) {
        lastError_ = GetLastError();
        return false;
    }
    QByteArray data("");
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handleOf(file), buffer, DWORD(sizeof buffer), &got, nullptr)) {
            lastError_ = GetLastError();
            return false;
        }
        if (got == 0)
            break;
        data.append(buffer, got);
    }
    *bytes = std::move(data);
    return true;
}

bool SystemWritePrimitives::rewrite(Handle file, const QByteArray& bytes)
{
    const HANDLE handle = handleOf(file);
    if (!toStart(handle) || !writeEvery(handle, bytes) || !SetEndOfFile(handle) || !FlushFileBuffers(handle)) {
        lastError_ = GetLastError();
        return false;
    }
    return true;
}

bool SystemWritePrimitives::close(Handle file)
{
    if (!CloseHandle(handleOf(file))) {
        lastError_ = GetLastError();
        return false;
    }
    return true;
}

bool SystemWritePrimitives::replace(const QString& from, const QString& to, bool replaceExisting)
{
    // The move replaces the directory entry in one step, so the target is
    // always either the old or the new file; without MOVEFILE_REPLACE_EXISTING
    // it refuses an existing target, also one that appears meanwhile.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(native(from).c_str(), native(to).c_str(), flags))
        return true;
    lastError_ = GetLastError();
    return false;
}

bool SystemWritePrimitives::mayExchange() const
{
    return false;
}

WritePrimitives::Swap SystemWritePrimitives::exchange(const QString& first, const QString& second)
{
    // Windows swaps no two names in one step.
    (void)first;
    (void)second;
    return Swap::Unsupported;
}

bool SystemWritePrimitives::remove(const QString& path)
{
    if (DeleteFileW(native(path).c_str()))
        return true;
    lastError_ = GetLastError();
    return false;
}

void SystemWritePrimitives::flushFolder(const QString& folder)
{
    // MOVEFILE_WRITE_THROUGH has made the move durable.
    (void)folder;
}

bool SystemWritePrimitives::makeFolder(const QString& folder)
{
    if (QDir().mkpath(folder))
        return true;
    lastError_ = ERROR_ACCESS_DENIED;
    return false;
}

int SystemWritePrimitives::removeLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& entry : entries) {
        // A write still under way holds its file open without sharing, so the
        // deletion fails for it.
        if (isTemporaryOf(entry, info.fileName()) && DeleteFileW(native(folder.filePath(entry)).c_str()))
            ++removed;
    }
    return removed;
}

QString SystemWritePrimitives::lastReason() const
{
    return GermanWindowsReason(lastError_);
}

bool SystemWritePrimitives::lastRefusedNewFile() const
{
    return lastError_ == ERROR_ACCESS_DENIED;
}

bool SystemWritePrimitives::lastWasMissing() const
{
    return lastError_ == ERROR_FILE_NOT_FOUND || lastError_ == ERROR_PATH_NOT_FOUND;
}

QString SystemWritePrimitives::folderReason() const
{
    return GermanWindowsReason(ERROR_DIRECTORY);
}
