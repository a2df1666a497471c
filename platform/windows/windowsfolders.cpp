/*
 * Resolves shell known folders through one helper that turns the shell's answer into a path with
 * "/" and no trailing slash. The lookup of a file's VirtualStore copy under the local application
 * data folder builds on that helper.
 */
#include "windowsfolders.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    // The shell's buffer is freed even when the call failed, and CoTaskMemFree ignores null.
    CoTaskMemFree(path);
    // A drive root is kept: "C:/" stays, while "C:/Users/x/" becomes "C:/Users/x".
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
    // Example: "C:/Games/a.ini" gives <LocalAppData>/VirtualStore/Games/a.ini.
    const QString copy = localAppData + QStringLiteral("/VirtualStore/") + absolute.mid(3);
    return QFileInfo(copy).isFile() ? copy : QString();
}

QString ProgramDataPath()
{
    return knownFolder(FOLDERID_ProgramData);
}
