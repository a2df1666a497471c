#include "windowsfolders.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace {

QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    while (folder.size() > 3 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

}  // namespace

QString DocumentsFolderPath()
{
    return knownFolder(FOLDERID_Documents);
}

QString ProgramFilesX86Path()
{
    return knownFolder(FOLDERID_ProgramFilesX86);
}

QString VirtualStoreCopyOf(const QString& path)
{
    const QString absolute = QDir::fromNativeSeparators(path);
    // Only a path on a drive ("C:/...") has a place in the store.
    if (absolute.size() < 4 || !absolute.at(0).isLetter() || absolute.at(1) != u':' || absolute.at(2) != u'/')
        return {};
    const QString localAppData = knownFolder(FOLDERID_LocalAppData);
    if (localAppData.isEmpty())
        return {};
    const QString copy = localAppData + QStringLiteral("/VirtualStore/") + absolute.mid(3);
    return QFileInfo(copy).isFile() ? copy : QString();
}

QString FinalFolderPath(const QString& folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    // Backup semantics open a folder; no access right is needed to ask its name.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    QString path;
    const DWORD size = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size > 0) {
        std::wstring buffer(size, L'\0');
        const DWORD length =
            GetFinalPathNameByHandleW(handle, buffer.data(), size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length > 0 && length < size)
            path = QString::fromWCharArray(buffer.data(), int(length));
    }
    CloseHandle(handle);
    // "\\?\C:\..." and "\\?\UNC\server\...": the long-path forms of "C:\..." and "\\server\...".
    if (path.startsWith(QStringLiteral("\\\\?\\UNC\\")))
        path = QStringLiteral("\\\\") + path.mid(8);
    else if (path.startsWith(QStringLiteral("\\\\?\\")))
        path = path.mid(4);
    return QDir::fromNativeSeparators(path);
}
