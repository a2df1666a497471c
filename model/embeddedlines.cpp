#include "embeddedlines.h"

#include "host.h"
#include "programconstants.h"

bool ReadEmbeddedLines(Host& host, const QString& group, const QString& item, LineList* lines, QString* error)
{
    QByteArray bytes;
    if (!host.EmbeddedData(group, item, &bytes, error))
        return false;
    *lines = LineList::fromBytes(bytes);
    return true;
}

bool ReadEmbeddedLines(Host& host, const QString& item, LineList* lines, QString* error)
{
    return ReadEmbeddedLines(host, Embedded::DataGroup, item, lines, error);
}
