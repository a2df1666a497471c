#include "entrycase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString ChildPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString MatchEntryCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(ChildPath(folder, name)))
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
    // No system opens a longer path; climbing it would only cost time.
    constexpr qsizetype kLongestPath = 32767;
    if (path.isEmpty() || path.size() > kLongestPath)
        return path;
    const QFileInfo info(path);
    if (info.exists())
        return path;
    // Climbs to the nearest folder that exists as written; the names below
    // it are matched one by one. Each step drops a component, so the climb
    // ends at a root, or at one that does not exist ("Q:/", "//server").
    QStringList below{info.fileName()};
    QString folder = info.absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QFileInfo up(folder);
        const QString parent = up.absolutePath();
        if (parent.size() >= folder.size())
            return path;
        below.prepend(up.fileName());
        folder = parent;
    }
    const bool resolvedFolder = below.size() > 1;
    // The folders above match without regard to letter case too ("model/").
    for (qsizetype i = 0; i + 1 < below.size(); ++i) {
        folder = ChildPath(folder, MatchEntryCase(folder, below[i]));
        if (!QFileInfo(folder).isDir())
            return path;
    }
    const QString wanted = below.last();
    const QString entry = MatchEntryCase(folder, wanted);
    if (entry == wanted && !resolvedFolder)
        return path;
    return ChildPath(folder, entry);
}
