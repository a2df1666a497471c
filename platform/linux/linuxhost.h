#pragma once

#include "diskfiles.h"
#include "gamelookup.h"
#include "procscan.h"
#include "qthost.h"

#include <QString>

// The host services on Linux, for a game installed in a Wine prefix: the
// registry is the prefix's system.reg, Windows paths map through the prefix's
// dosdevices links, the running game is found in /proc.
class LinuxHost : public QtHost {
public:
    // The lookup of the user's environment; processes from /proc.
    LinuxHost();
    explicit LinuxHost(GameLookup lookup, QString procRoot = QStringLiteral("/proc"));
    // One given prefix folder and proc root, for tests.
    LinuxHost(QString prefix, QString procRoot);

    // The command line's --prefix is taken here; its help names the places searched.
    static constexpr bool SearchesWinePrefixes = true;
    static QString CommandLineHelp();
    // True when prefix registers the game; false with a German *error when
    // its registry cannot be read, false with empty *error when the game is
    // simply not there.
    static bool CheckPrefix(const QString& prefix, QString* error);
    // The arguments after the program's name, decoded from the locale's encoding.
    static QStringList CommandLineArguments(int argc, char** argv);
    // Writes output to standard output and errors to standard error, flushed.
    static void WriteConsoleText(const QString& output, const QString& errors);

    // $WINEPREFIX when set and not empty, else the home folder's ".wine".
    static QString DefaultPrefix();

    // The prefix IsUserAdmin judges: the given one, else $WINEPREFIX, else ~/.wine.
    static QString PrefixOf(const GameLookup& lookup);

    // The rule of IsUserAdmin for a given effective user: root, or the owner
    // of the prefix folder. A prefix folder that does not exist passes, so the
    // installation check reports the missing game instead.
    static bool IsAdminFor(const QString& prefix, unsigned effectiveUser);

    const QString& prefix() const { return prefix_; }

    bool IsUserAdmin() override;
    bool IsProcessRunning(const QString& exeName) override;
    // Reads HKEY_LOCAL_MACHINE from <prefix>/system.reg as
    // PrefixRegistry::ReadString does (the 32-bit view too).
    bool ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value,
                            QString* error) override;
    // "X:\a\b" maps through <prefix>/dosdevices/x: with every component
    // matched without regard to letter case; "/..." is taken as it is. Empty
    // text when the path cannot be mapped (no such drive, a relative path).
    QString HostPathOf(const QString& registeredPath) override;
    // The one given prefix, else every place of GameDiscovery.
    bool FindInstallations(QList<GameInstallation>* found, QString* error) override;
    QStringList SearchedPlaces() override;
    // Of the given prefix, else of every place of GameDiscovery.
    QStringList IncompleteGameFolders() override;
    // 5: the XDG documents folder, only when it exists as a folder; the
    // program never guesses another place. Empty text otherwise.
    QString GetSpecialFolderPath(int csidl) override;
    // Wine does not virtualise files: always empty text.
    QString VirtualStoreCopyOf(const QString& path) override;
    Files& files() override { return files_; }
    // Flushes standard output and ends at once with std::_Exit(0).
    void EndProcess() override;

protected:
    // The prefix's drive C: when it exists, else the home folder.
    QString FolderDialogStart() override;

private:
    QString prefix_;
    ProcScan procScan_;
    DiskFiles files_;
};
