#include "embeddedlines.h"

#include "host.h"
#include "programconstants.h"

// Reads an embedded data-group item through host into *lines, passing host's error through
// unchanged.
bool ReadEmbeddedLines(Host& host, const QString& item, LineList* lines, QString* error)
{
    QByteArray bytes;
    if (!host.EmbeddedData(Embedded::DataGroup, item, &bytes, error))
        return false;
    *lines = LineList::fromBytes(bytes);
    return true;
}
