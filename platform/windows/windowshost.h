#pragma once

#include "diskfiles.h"
#include "gamelookup.h"
#include "qthost.h"

#include <QString>

// The host services on Windows, for a game installed by its own setup: the
// rights of the user's token, the process snapshot, the registry's App Paths
// entry of Emperor.exe, the shell's known folders and NTFS files.
class WindowsHost : public QtHost {
public:
    // The lookup of the user's environment.
    WindowsHost();
    explicit WindowsHost(GameLookup lookup);

    // Wine prefixes are Linux's alone: the command line has no --prefix here.
    static constexpr bool SearchesWinePrefixes = false;
    static QString CommandLineHelp();
    static bool CheckPrefix(const QString& prefix, QString* error);
    // The arguments after the program's name as Windows passed them (UTF-16,
    // whatever the system's code page).
    static QStringList CommandLineArguments(int argc, char** argv);
    // A window program has no console of its own: text goes to the standard
    // handles the caller gave (a file or pipe gets UTF-8), else into the
    // console of the program that started it (cmd, PowerShell), if any.
    static void WriteConsoleText(const QString& output, const QString& errors);

    // The Administrators group enabled in the thread's or else the process's token.
    bool IsUserAdmin() override;
    bool IsProcessRunning(const QString& exeName) override;
    // Both registry views, the 64-bit one first.
    bool ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value,
                            QString* error) override;
    // The registered folder itself, with "/" and a trailing "/"; empty text
    // for a path that is not absolute.
    QString HostPathOf(const QString& registeredPath) override;
    // The folder registered under App Paths, when it holds the game.
    bool FindInstallations(QList<GameInstallation>* found, QString* error) override;
    QStringList SearchedPlaces() override;
    // The registered folder when it lacks Emperor.exe or the Model folder.
    QStringList IncompleteGameFolders() override;
    // 5: the Documents known folder, wherever it was moved.
    QString GetSpecialFolderPath(int csidl) override;
    QString VirtualStoreCopyOf(const QString& path) override;
    Files& files() override { return files_; }
    // Ends at once, without running the DLLs' clean-up, which could tear down
    // Qt under the window's helper threads. Every file is written and closed.
    void EndProcess() override;

protected:
    // Where the game's setup installs: the 32-bit Program Files folder.
    QString FolderDialogStart() override;

private:
    // The folder registered under App Paths, mapped; empty text when none is.
    bool RegisteredGameFolder(QString* gameDir, QString* error);

    DiskFiles files_;
};
