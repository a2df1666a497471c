/*
 * Implements the Linux host around one Wine prefix, chosen at construction by PrefixOf: registry
 * reads, path mapping and the admin test all go through prefix_. Finding installations, searched
 * places and incomplete folders stay with that prefix when the lookup names one explicitly, and
 * otherwise build a fresh GameDiscovery from the lookup's home and $WINEPREFIX. Process checks go
 * to a ProcScan rooted at the given proc folder.
 */
#include "linuxhost.h"

#include "gamediscovery.h"
#include "messages.h"
#include "prefixregistry.h"
#include "winepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

LinuxHost::LinuxHost() : LinuxHost(GameLookup::FromEnvironment()) {}

// The base is initialised first, so this->lookup() is already valid when prefix_ is derived from
// it.
LinuxHost::LinuxHost(GameLookup lookup, QString procRoot)
    : QtHost(std::move(lookup)), prefix_(PrefixOf(this->lookup())), procScan_(std::move(procRoot))
{
}

// Only the prefix field is set, so when it is not empty FindInstallations, SearchedPlaces and
// IncompleteGameFolders take the given-prefix branch.
LinuxHost::LinuxHost(QString prefix, QString procRoot)
    : LinuxHost(GameLookup{{}, {}, std::move(prefix), {}, {}}, std::move(procRoot))
{
}

QString LinuxHost::PrefixOf(const GameLookup& lookup)
{
    // An explicit prefix beats $WINEPREFIX, which beats ~/.wine; the fallback uses lookup.home,
    // not the process's home as DefaultPrefix does.
    if (!lookup.prefix.isEmpty())
        return QFileInfo(lookup.prefix).absoluteFilePath();
    if (!lookup.winePrefix.isEmpty())
        return QFileInfo(lookup.winePrefix).absoluteFilePath();
    return QDir(lookup.home).filePath(QStringLiteral(".wine"));
}

QString LinuxHost::CommandLineHelp()
{
    return Messages::CommandLineHelp;
}

bool LinuxHost::CheckPrefix(const QString& prefix, QString* error)
{
    return GameDiscovery::CheckPrefix(prefix, QString(), nullptr, error);
}

QStringList LinuxHost::CommandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void LinuxHost::WriteConsoleText(const QString& output, const QString& errors)
{
    if (!output.isEmpty())
        std::fputs(output.toLocal8Bit().constData(), stdout);
    if (!errors.isEmpty())
        std::fputs(errors.toLocal8Bit().constData(), stderr);
    // fflush(nullptr) flushes every output stream, so text reaches the console even when _Exit
    // follows.
    std::fflush(nullptr);
}

QString LinuxHost::DefaultPrefix()
{
    const QString fromEnvironment = qEnvironmentVariable("WINEPREFIX");
    if (!fromEnvironment.isEmpty())
        return QFileInfo(fromEnvironment).absoluteFilePath();
    return QDir::home().filePath(QStringLiteral(".wine"));
}

bool LinuxHost::IsAdminFor(const QString& prefix, unsigned effectiveUser)
{
    if (effectiveUser == 0)
        return true;
    struct stat info {};
    // Any stat failure, a permission error too, passes the same way.
    if (::stat(QFile::encodeName(prefix).constData(), &info) != 0)
        return true;  // no prefix: the installation check reports the missing game
    // A prefix owned by user 1000 and a program run as user 1001 gives false.
    return info.st_uid == effectiveUser;
}

bool LinuxHost::IsUserAdmin()
{
    return IsAdminFor(prefix_, ::geteuid());
}

bool LinuxHost::IsProcessRunning(const QString& exeName)
{
    return procScan_.IsProcessRunning(exeName);
}

bool LinuxHost::ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value, QString* error)
{
    return PrefixRegistry::ReadString(prefix_, keyPath, valueName, value, error);
}

QString LinuxHost::HostPathOf(const QString& registeredPath)
{
    return WinePaths::HostFolderOf(prefix_, registeredPath);
}

bool LinuxHost::FindInstallations(QList<GameInstallation>* found, QString* error)
{
    found->clear();
    QString firstError;
    // With an explicit prefix only that folder is checked, labelled "Wine".
    if (!lookup().prefix.isEmpty()) {
        GameInstallation installation;
        if (GameDiscovery::CheckPrefix(prefix_, QStringLiteral("Wine"), &installation, &firstError))
            found->append(installation);
    } else {
        *found = GameDiscovery(lookup().home, lookup().winePrefix).Find(&firstError);
    }
    // An error fails the call only when nothing was found: one unreadable prefix beside one
    // holding the game still returns true, and finding nothing without an error is success with an
    // empty list.
    if (found->isEmpty() && !firstError.isEmpty()) {
        if (error)
            *error = firstError;
        return false;
    }
    return true;
}

QStringList LinuxHost::IncompleteGameFolders()
{
    const QString onlyPrefix = lookup().prefix.isEmpty() ? QString() : prefix_;
    return GameDiscovery(lookup().home, lookup().winePrefix).IncompleteFolders(onlyPrefix);
}

QStringList LinuxHost::SearchedPlaces()
{
    if (!lookup().prefix.isEmpty())
        return {prefix_};
    return GameDiscovery(lookup().home, lookup().winePrefix).SearchedPlaces();
}

QString LinuxHost::FolderDialogStart()
{
    const QString driveC = QDir(prefix_).filePath(QStringLiteral("drive_c"));
    // Falls back to the home folder when drive_c does not exist.
    return QFileInfo(driveC).isDir() ? driveC : lookup().home;
}

QString LinuxHost::GetSpecialFolderPath(int csidl)
{
    if (csidl != DocumentsFolder)
        return {};
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        return {};
    // Strips trailing slashes but keeps a lone "/": "/home/a/Documents/" becomes
    // "/home/a/Documents".
    while (documents.size() > 1 && documents.endsWith(u'/'))
        documents.chop(1);
    return documents;
}

QString LinuxHost::VirtualStoreCopyOf(const QString&)
{
    return {};
}

void LinuxHost::EndProcess()
{
    // Ends at once, without static destructors: the window's constructor may
    // still have its picture and font threads running, and tearing down Qt's
    // globals under them crashed. Every file is already written and synced.
    std::fflush(nullptr);
    std::_Exit(0);
}
