#pragma once

#include <QString>

// Maps the Windows paths a game registers inside a Wine prefix to host paths.
class WinePaths {
public:
    // "X:\a\b" (either separator) maps to the target of <prefix>/dosdevices/x:
    // followed by the components, each matched against the existing entries
    // without regard to letter case as Wine does (MatchEntryCase); "." is
    // dropped and ".." steps up, never above the drive, so the result stays
    // inside the drive's folder. A path starting with "/" is a host path and
    // stays as it is. The result ends in "/". Empty text when the drive link
    // is missing, the path is neither (relative, drive-relative, UNC), a
    // component holds ":" or NUL, which no Windows folder name does, or the
    // path or a name is longer than Windows opens (LongestPath, LongestName).
    // Takes time linear in the path's length.
    static QString HostFolderOf(const QString& prefix, const QString& windowsPath);
};
