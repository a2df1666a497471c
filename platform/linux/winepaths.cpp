#include "winepaths.h"

#include "entrycase.h"
#include "gamefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Windows takes no ":" in a name (only as a stream's name, never a folder's),
// and Wine no NUL.
bool isFolderName(const QString& name)
{
    return !name.contains(u':') && !name.contains(QChar(0));
}

bool isInside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(WithTrailingSlash(root));
}

bool isDriveLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

QString WinePaths::HostFolderOf(const QString& prefix, const QString& windowsPath)
{
    if (windowsPath.startsWith(u'/'))
        return WithTrailingSlash(windowsPath);
    if (windowsPath.size() < 2 || !isDriveLetter(windowsPath[0]) || windowsPath[1] != u':')
        return {};
    if (windowsPath.size() > 2 && windowsPath[2] != u'\\' && windowsPath[2] != u'/')
        return {};  // "C:Games" is relative to the drive's current folder

    const QString driveLink = QDir(prefix).filePath(QStringLiteral("dosdevices/%1:").arg(windowsPath[0].toLower()));
    const QString driveRoot = QFileInfo(driveLink).canonicalFilePath();
    if (driveRoot.isEmpty())
        return {};

    QStringList components;
    QString rest = windowsPath.mid(2);
    rest.replace(u'\\', u'/');
    const QStringList parts = rest.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!components.isEmpty())
                components.removeLast();
            continue;
        }
        if (!isFolderName(part))
            return {};
        components.append(part);
    }

    QString folder = driveRoot;
    for (const QString& component : components)
        folder = ChildPath(folder, MatchEntryCase(folder, component));
    if (!isInside(folder, driveRoot))
        return {};
    return WithTrailingSlash(folder);
}
