#pragma once

#include "linelist.h"

#include <QString>

class Host;

// Replaces *lines with the embedded item of the data group (Embedded::DataGroup,
// programconstants.h), taken through host.EmbeddedData and read by the reading
// rule of line lists. Returns false and sets *error (German, naming item and
// group) when the item is missing; *lines is then unchanged.
bool ReadEmbeddedLines(Host& host, const QString& item, LineList* lines, QString* error);
