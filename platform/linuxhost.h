#pragma once

#include "diskfiles.h"
#include "host.h"
#include "procscan.h"

#include <QString>

#include <functional>

class QWidget;

// Where LinuxHost looks for the game.
struct GameLookup {
    QString home;          // the folder the Wine front-ends keep their prefixes in
    QString winePrefix;    // $WINEPREFIX; empty when not set
    QString prefix;        // the one prefix to search; empty: every known place
    QString gameDir;       // the game folder to take as it is; empty: look it up
    QString settingsFile;  // where the player's choice is kept; empty: nowhere

    // The user's home folder, $WINEPREFIX and the XDG settings file.
    static GameLookup FromEnvironment();
};

// The host services on Linux, for a game installed in a Wine prefix: the
// registry is the prefix's system.reg, Windows paths map through the prefix's
// dosdevices links, the running game is found in /proc.
class LinuxHost : public Host {
public:
    // The lookup of the user's environment; processes from /proc.
    LinuxHost();
    explicit LinuxHost(GameLookup lookup, QString procRoot = QStringLiteral("/proc"));
    // One given prefix folder and proc root, for tests.
    LinuxHost(QString prefix, QString procRoot);

    // The folder dialog used by ChooseGameFolder: parent, title, start
    // folder in, the chosen folder or empty text out. Tests replace it.
    using FolderDialog = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
    void setFolderDialog(FolderDialog dialog) { folderDialog_ = std::move(dialog); }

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
    QString GivenGameFolder() override;
    QString RememberedGameFolder() override;
    bool RememberGameFolder(const QString& folder) override;
    // The one given prefix, else every place of GameDiscovery.
    bool FindInstallations(QList<GameInstallation>* found, QString* error) override;
    QStringList SearchedPlaces() override;
    bool HoldsGame(const QString& folder) override;
    // A modal dialog listing front-end, prefix and game folder of each.
    int ChooseInstallation(const QList<GameInstallation>& installations) override;
    bool OfferGameFolderChoice(const QString& text) override;
    // The folder dialog, starting in the prefix's drive C: when it exists.
    QString ChooseGameFolder() override;
    // 5: the XDG documents folder, only when it exists as a folder; the
    // program never guesses another place. Empty text otherwise.
    QString GetSpecialFolderPath(int csidl) override;
    bool ExtractManual(const QString& path, QString* error) override;
    Files& files() override { return files_; }
    bool EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error) override;
    // The font database's id + 1, so that success is greater than 0; 0 on failure.
    int AddFontMemResource(const QByteArray& fontBytes) override;
    // A QMessageBox owned by the active window, modal to the application.
    MessageAnswer ShowMessage(const QString& text, const QString& title, MessageKind kind) override;
    // Hands the file to the desktop (QDesktopServices), which starts the viewer.
    bool OpenDocument(const QString& path, QString* error) override;
    // Flushes standard output and ends at once with std::_Exit(0).
    void EndProcess() override;

private:
    GameLookup lookup_;
    QString prefix_;
    FolderDialog folderDialog_;
    ProcScan procScan_;
    DiskFiles files_;
};
