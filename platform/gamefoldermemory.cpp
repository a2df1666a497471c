#include "gamefoldermemory.h"

#include "messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

namespace {

const QString kFolderKey = QStringLiteral("Spiel/Ordner");

// A key QSettings made of a damaged line: an empty group or name ("[[[" and
// "=" give "[[/"), or characters no one typed (control characters, bytes
// that are no UTF-8).
bool isReadableKey(const QString& key)
{
    const bool oddCharacter = std::any_of(key.cbegin(), key.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter;
    });
    return !oddCharacter && !key.split(u'/').contains(QString());
}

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
    if (settingsFile_.isEmpty())
        return false;
    if (!tooLarge()) {
        QSettings settings(settingsFile_, QSettings::IniFormat);
        // QSettings parses a group only when it is asked for; damage shows
        // once all are.
        (void)settings.allKeys();
        if (settings.status() != QSettings::FormatError) {
            settings.setValue(kFolderKey, folder);
            settings.sync();
            return settings.status() == QSettings::NoError;
        }
    }
    return replaceDamaged(folder);
}

bool GameFolderMemory::forget()
{
    if (settingsFile_.isEmpty())
        return false;
    if (!tooLarge()) {
        QSettings settings(settingsFile_, QSettings::IniFormat);
        // QSettings parses a group only when it is asked for; damage shows
        // once all are.
        (void)settings.allKeys();
        if (settings.status() != QSettings::FormatError) {
            settings.remove(kFolderKey);
            settings.sync();
            return settings.status() == QSettings::NoError;
        }
    }
    return replaceDamaged(std::nullopt);
}

// QSettings keeps reporting a file it could not parse as damaged, even once
// it has written it anew, and will not read one too large at all; so every
// start would fail to remember. The file is written anew with the keys that
// could be read and the folder, through a file of QSettings' own making so
// that the format stays QSettings', and replaces the damaged one at once.
bool GameFolderMemory::replaceDamaged(const std::optional<QString>& folder)
{
    const QFileInfo info(settingsFile_);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QString fresh;
    {
        QTemporaryFile reserved(info.absolutePath() + QStringLiteral("/mav-edit-XXXXXX.conf"));
        if (!reserved.open())
            return false;
        reserved.setAutoRemove(false);
        fresh = reserved.fileName();
    }  // A QTemporaryFile holds its file open until it is gone; Windows lets no one replace it then.
    const auto removeFresh = qScopeGuard([&] { QFile::remove(fresh); });
    {
        QSettings written(fresh, QSettings::IniFormat);
        if (!tooLarge()) {
            const QSettings damaged(settingsFile_, QSettings::IniFormat);
            for (const QString& key : damaged.allKeys()) {
                if (isReadableKey(key))
                    written.setValue(key, damaged.value(key));
            }
        }
        if (folder)
            written.setValue(kFolderKey, *folder);
        else
            written.remove(kFolderKey);
        written.sync();
        if (written.status() != QSettings::NoError)
            return false;
    }
    QFile made(fresh);
    if (!made.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = made.readAll();
    QSaveFile replaced(settingsFile_);
    return replaced.open(QIODevice::WriteOnly) && replaced.write(bytes) == bytes.size() && replaced.commit();
}
