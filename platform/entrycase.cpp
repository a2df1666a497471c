#include "entrycase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString MatchEntryCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

QString ResolveEntryCase(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    QString folder = info.absolutePath();
    bool resolvedFolder = false;
    if (!QFileInfo(folder).isDir()) {
        // The folders above match without regard to letter case too ("model/").
        folder = ResolveEntryCase(folder);
        if (!QFileInfo(folder).isDir())
            return path;
        resolvedFolder = true;
    }
    const QString wanted = info.fileName();
    const QString entry = MatchEntryCase(folder, wanted);
    if (entry == wanted && !resolvedFolder)
        return path;
    return QDir(folder).filePath(entry);
}
