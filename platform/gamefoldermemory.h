#pragma once

#include <QString>

#include <optional>

// The game folder the player chose, kept in the settings file
// (~/.config/mav-edit/mav-edit.conf) for the next start.
class GameFolderMemory {
public:
    explicit GameFolderMemory(QString settingsFile);

    // $XDG_CONFIG_HOME (else ~/.config) + "/mav-edit/mav-edit.conf".
    static QString DefaultSettingsFile();

    // The file holds one folder, at most 32767 characters of six bytes each
    // as QSettings writes them; beyond this it is damaged or another file.
    static constexpr qint64 MaxSettingsBytes = 256 * 1024;

    // The remembered folder; empty when none. A settings file larger than
    // MaxSettingsBytes is not read: empty, with a German *problem.
    QString folder(QString* problem = nullptr) const;
    // Returns false when the settings file could not be written. A damaged
    // settings file (one QSettings cannot parse, or larger than
    // MaxSettingsBytes) is replaced by one holding the keys that could be
    // read, with the folder set or dropped.
    bool remember(const QString& folder);
    bool forget();

private:
    bool tooLarge() const;
    bool replaceDamaged(const std::optional<QString>& folder);

    QString settingsFile_;
};
