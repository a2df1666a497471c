#pragma once

#include <QString>

// The game folder the player chose, kept in the settings file
// (~/.config/mav-edit/mav-edit.conf) for the next start.
class GameFolderMemory {
public:
    explicit GameFolderMemory(QString settingsFile);

    // $XDG_CONFIG_HOME (else ~/.config) + "/mav-edit/mav-edit.conf".
    static QString DefaultSettingsFile();

    // The remembered folder; empty when none.
    QString folder() const;
    // Returns false when the settings file could not be written.
    bool remember(const QString& folder);
    bool forget();

private:
    QString settingsFile_;
};
