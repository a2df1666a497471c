#pragma once

#include <QString>

// Names in the game's folders as Windows and Wine see them: a file or folder
// name matches an entry whose name differs only in letter case. Unlike
// executable, control and registry names (asciicase.h), file names fold case
// beyond ASCII: Windows and Wine upper-case every character of a file name
// through their Unicode case table, so "Änderungen" and "änderungen" are one
// folder there. Qt's case-insensitive comparison folds the same letters.
//
// Of several entries that match (possible on Linux only), the first in name
// order wins, so that every lookup gives the same entry.

// No Windows path is longer, and no name in it.
constexpr qsizetype LongestPath = 32767;
constexpr qsizetype LongestName = 255;

// folder/name joined as text. QDir::filePath would take a name such as ":x"
// (a resource path to Qt) or "/x" for a path of its own, outside the folder.
QString ChildPath(const QString& folder, const QString& name);

// The entry of folder that name stands for: name itself when it exists, else
// the first entry (in name order) equal to it without regard to letter case,
// else name unchanged.
QString MatchEntryCase(const QString& folder, const QString& name);

// The existing entry that path names when its components are matched by
// MatchEntryCase; for a missing file, the path in the matched folder; path
// itself when even the folder is missing, for a network path, and for an
// empty path or one longer than LongestPath or with a name longer than
// LongestName. Looks into each folder on the way once at most, and stops at
// the first that is missing.
QString ResolveEntryCase(const QString& path);
