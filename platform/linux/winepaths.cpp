#include "winepaths.h"

#include "entrycase.h"
#include "gamefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringView>

namespace {

// Windows takes no ":" in a name (only as a stream's name, never a folder's),
// and Wine no NUL; nor a name longer than Windows opens.
bool isFolderName(QStringView name)
{
    return !name.contains(u':') && !name.contains(QChar(0)) && name.size() <= LongestName;
}

bool isInside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(WithTrailingSlash(root));
}

bool isDriveLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

}  // namespace

QString WinePaths::HostFolderOf(const QString& prefix, const QString& windowsPath)
{
    // The value comes from system.reg, which may hold anything: a path that
    // no program could open is refused before any work is done on it.
    if (windowsPath.size() > LongestPath)
        return {};
    if (windowsPath.startsWith(u'/'))
        return WithTrailingSlash(windowsPath);
    if (windowsPath.size() < 2 || !isDriveLetter(windowsPath[0]) || windowsPath[1] != u':')
        return {};
    if (windowsPath.size() > 2 && !isSeparator(windowsPath[2]))
        return {};  // "C:Games" is relative to the drive's current folder

    // The steps, with "." and ".." worked out as text first, in one pass.
    QList<QStringView> components;
    qsizetype start = 2;
    for (qsizetype i = 2; i <= windowsPath.size(); ++i) {
        if (i < windowsPath.size() && !isSeparator(windowsPath[i]))
            continue;
        const QStringView part = QStringView(windowsPath).sliced(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == u".")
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

    const QString driveLink = QDir(prefix).filePath(QStringLiteral("dosdevices/%1:").arg(windowsPath[0].toLower()));
    const QString driveRoot = QFileInfo(driveLink).canonicalFilePath();
    if (driveRoot.isEmpty())
        return {};

    // Names are matched only while the folders exist: below a missing one
    // nothing can match, and each step would cost the whole path again.
    QString folder = driveRoot;
    bool existing = true;
    for (const QStringView component : components) {
        const QString name = existing ? MatchEntryCase(folder, component.toString()) : component.toString();
        if (!folder.endsWith(u'/'))
            folder += u'/';
        folder += name;
        existing = existing && QFileInfo(folder).isDir();
    }
    if (!isInside(folder, driveRoot))
        return {};
    return WithTrailingSlash(folder);
}
