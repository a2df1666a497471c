#pragma once

#include "gamefolderlock.h"
#include "gamelookup.h"
#include "host.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The host services Qt provides alike on every system: message boxes and
// dialogs with German texts, the embedded data, the private font, opening the
// manual, and the game folder given on the command line or remembered from an
// earlier start. The Linux and the Windows host add what differs.
class QtHost : public Host {
public:
    explicit QtHost(GameLookup lookup);

    // The folder dialog used by ChooseGameFolder: parent, title, start
    // folder in, the chosen folder or empty text out. Tests replace it.
    using FolderDialog = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
    void setFolderDialog(FolderDialog dialog) { folderDialog_ = std::move(dialog); }

    const GameLookup& lookup() const { return lookup_; }

    QString GivenGameFolder() override;
    // Empty when the command line named the Wine prefix to use.
    QString RememberedGameFolder(QString* problem) override;
    bool RememberGameFolder(const QString& folder) override;
    GameShortfall MissingGameParts(const QString& folder) override;
    // A modal dialog listing front-end, prefix and game folder of each.
    int ChooseInstallation(const QList<GameInstallation>& installations) override;
    bool OfferGameFolderChoice(const QString& text) override;
    // The folder dialog, starting in FolderDialogStart().
    QString ChooseGameFolder() override;
    // Qt's own save dialog with German labels, the same on every system.
    QString ChooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString ChooseOpenFile(const QString& title, const QString& startFolder, const QString& filter) override;
    // A GameFolderLock (with the lookup's lock folder where the system keeps
    // lock files), held until the host ends or claims another folder.
    GameFolderClaim ClaimGameFolder(const QString& folder) override;
    bool ExtractManual(const QString& path, QString* error) override;
    bool EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error) override;
    // The font database's id + 1, so that success is greater than 0; 0 on
    // failure. Qt registers the font for this process only (on Windows
    // through AddFontMemResourceEx).
    int AddFontMemResource(const QByteArray& fontBytes) override;
    // A QMessageBox owned by the active window, modal to the application,
    // with German buttons whatever the system's language.
    MessageAnswer ShowMessage(const QString& text, const QString& title, MessageKind kind) override;
    // Hands the file to the desktop (QDesktopServices), which starts the viewer.
    bool OpenDocument(const QString& path, QString* error) override;

protected:
    // Where the folder dialog opens.
    virtual QString FolderDialogStart() = 0;

private:
    GameLookup lookup_;
    FolderDialog folderDialog_;
    std::unique_ptr<GameFolderLock> gameFolderLock_;
};
