#include "gamefoldermemory.h"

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

QString GameFolderMemory::folder() const
{
    if (settingsFile_.isEmpty())
        return {};
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    return settings.value(kFolderKey).toString();
}

bool GameFolderMemory::remember(const QString& folder)
{
    if (settingsFile_.isEmpty())
        return false;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.setValue(kFolderKey, folder);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool GameFolderMemory::forget()
{
    if (settingsFile_.isEmpty())
        return false;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.remove(kFolderKey);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
