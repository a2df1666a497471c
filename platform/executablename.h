#pragma once

#include "asciicase.h"

#include <QString>

#include <algorithm>

// How the running game is recognised by its executable name, on every host.

// The file-name part of a process's executable name: the text after the
// last "\", "/" or ":".
inline QString ExecutableFileName(const QString& name)
{
    qsizetype last = -1;
    for (const QChar separator : {QChar(u'\\'), QChar(u'/'), QChar(u':')})
        last = std::max(last, name.lastIndexOf(separator));
    return name.mid(last + 1);
}

// True when the names are equal after mapping a-z to A-Z, nothing else.
inline bool SameExecutableName(const QString& a, const QString& b)
{
    return EqualIgnoringAsciiCase(a, b);
}
