#include "entrycase.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringView>

namespace {

// Whether a name exists in folder, and under which spelling.
struct Entry {
    QString name;
    bool found = false;
};

Entry findEntry(const QString& folder, QStringView name)
{
    if (QFileInfo::exists(ChildPath(folder, name.toString())))
        return {name.toString(), true};
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (name.compare(entry, Qt::CaseInsensitive) == 0)
            return {entry, true};
    }
    return {name.toString(), false};
}

void appendChild(QString& folder, const QString& name)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    folder += name;
}

}  // namespace

QString ChildPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString MatchEntryCase(const QString& folder, const QString& name)
{
    return findEntry(folder, name).name;
}

QString ResolveEntryCase(const QString& path)
{
    if (path.isEmpty() || path.size() > LongestPath)
        return path;
    // Cleaned of "." and ".." steps and doubled separators as text first:
    // handed the long text, Windows under Wine took half a second a path.
    const QString absolute = QFileInfo(QDir::cleanPath(path)).absoluteFilePath();
#ifdef Q_OS_WIN
    // Windows itself takes ".." by its text, so the cleaned path names the same.
    if (QFileInfo::exists(absolute))
        return path;
#else
    // ".." after a symbolic link leads into the link's folder.
    if (QFileInfo::exists(path))
        return path;
#endif
    // A network path ("//server/share") has no folder to match names in.
    if (absolute.startsWith(u"//"))
        return path;
    const qsizetype rootEnd = absolute.indexOf(u'/') + 1;
    if (rootEnd <= 0)
        return path;
    const QList<QStringView> names = QStringView(absolute).mid(rootEnd).split(u'/', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return path;
    for (const QStringView name : names) {
        if (name.size() > LongestName)
            return path;
    }
    // Down from the root, one name at a time: each step looks only at its
    // own folder, and the walk stops at the first folder that is missing,
    // so a path costs time in proportion to its length.
    QString folder = absolute.left(rootEnd);
    bool changed = false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Entry entry = findEntry(folder, names[i]);
        changed = changed || entry.name != names[i];
        appendChild(folder, entry.name);
        if (i + 1 == names.size())
            break;
        if (!entry.found || !QFileInfo(folder).isDir())
            return path;
    }
    return changed ? folder : path;
}
