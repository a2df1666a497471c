#pragma once

#include <QByteArray>
#include <QString>

class Host;

// The embedded item ":/<group>/<item>". Returns false and sets *error
// (German, naming item and group) when it is missing.
bool ReadEmbeddedItem(const QString& group, const QString& item, QByteArray* bytes, QString* error);

// The manual's name in the user's documents folder.
inline constexpr char16_t ManualFileName[] = u"Sierra Modell Dateien.pdf";

// Where the manual belongs: the documents folder of host followed by
// ManualFileName; empty text when the documents folder is unknown.
QString ManualPath(Host& host);

// Writes the embedded manual (item "PDF" of group "RT_RCDATA", taken through
// host.EmbeddedData) to path, whole and atomically through host.files().
// Returns false and sets *error when the item is missing or writing failed.
bool WriteEmbeddedManual(Host& host, const QString& path, QString* error);
