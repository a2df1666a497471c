#include "windowshost.h"

#include "gamefolder.h"
#include "messages.h"
#include "programconstants.h"
#include "windowsadmin.h"
#include "windowsfolders.h"
#include "windowsprocesses.h"
#include "windowsregistry.h"

#include <QDir>

#include <windows.h>

#include <cstdio>
#include <utility>

WindowsHost::WindowsHost() : WindowsHost(GameLookup::FromEnvironment()) {}

WindowsHost::WindowsHost(GameLookup lookup) : QtHost(std::move(lookup)) {}

QString WindowsHost::CommandLineHelp()
{
    return Messages::WindowsCommandLineHelp;
}

bool WindowsHost::CheckPrefix(const QString& prefix, QString* error)
{
    if (error)
        *error = Messages::UnknownOption(QStringLiteral("--prefix=") + prefix);
    return false;
}

bool WindowsHost::IsUserAdmin()
{
    return IsAdministratorsGroupEnabled();
}

bool WindowsHost::IsProcessRunning(const QString& exeName)
{
    return IsWindowsProcessRunning(exeName);
}

bool WindowsHost::ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value,
                                     QString* error)
{
    return ReadMachineString(keyPath, valueName, value, error);
}

QString WindowsHost::HostPathOf(const QString& registeredPath)
{
    const QString folder = QDir::fromNativeSeparators(registeredPath.trimmed());
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return {};
    return WithTrailingSlash(folder);
}

bool WindowsHost::FindInstallations(QList<GameInstallation>* found, QString* error)
{
    found->clear();
    QString registered;
    if (!ReadRegistryString(GameFiles::AppPathsKey, GameFiles::AppPathsValue, &registered, error))
        return false;
    const QString gameDir = HostPathOf(registered);
    if (!gameDir.isEmpty() && HoldsGame(gameDir))
        found->append({QStringLiteral("Windows"), QString(), gameDir});
    return true;
}

QStringList WindowsHost::SearchedPlaces()
{
    return {QStringLiteral("HKEY_LOCAL_MACHINE\\%1, Wert \"%2\"").arg(GameFiles::AppPathsKey, GameFiles::AppPathsValue)};
}

QString WindowsHost::GetSpecialFolderPath(int csidl)
{
    return csidl == DocumentsFolder ? DocumentsFolderPath() : QString();
}

QString WindowsHost::VirtualStoreCopyOf(const QString& path)
{
    return ::VirtualStoreCopyOf(path);
}

QString WindowsHost::FolderDialogStart()
{
    const QString programFiles = ProgramFilesX86Path();
    return programFiles.isEmpty() ? QDir::rootPath() : programFiles;
}

void WindowsHost::EndProcess()
{
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), 0);
}
