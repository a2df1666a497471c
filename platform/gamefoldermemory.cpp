#include "gamefoldermemory.h"

#include "messages.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace {

const QString kFolderKey = QStringLiteral("Spiel/Ordner");

}  // namespace

GameFolderMemory::GameFolderMemory(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

QString GameFolderMemory::DefaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/mav-edit/mav-edit.conf");
}

// QSettings reads the whole file, however large; so the size is looked at first.
bool GameFolderMemory::tooLarge() const
{
    return QFileInfo(settingsFile_).size() > MaxSettingsBytes;
}

QString GameFolderMemory::folder(QString* problem) const
{
    if (settingsFile_.isEmpty())
        return {};
    if (tooLarge()) {
        if (problem)
            *problem = Messages::FileTooLarge(QDir::toNativeSeparators(settingsFile_), MaxSettingsBytes);
        return {};
    }
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    return settings.value(kFolderKey).toString();
}

bool GameFolderMemory::remember(const QString& folder)
{
    if (settingsFile_.isEmpty() || tooLarge())
        return false;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.setValue(kFolderKey, folder);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool GameFolderMemory::forget()
{
    if (settingsFile_.isEmpty() || tooLarge())
        return false;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.remove(kFolderKey);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
