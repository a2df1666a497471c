#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows-1252 code page, done here rather than by Qt's converters, which
// know it only when Qt is built with ICU (the Windows build is not), so that
// both builds read and write the model file the same way.
//
// Every byte 0x00-0xFF maps to one character and back, so a file read without
// a byte-order mark is written back unchanged. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of
// the same number, as Windows itself maps them.
QString decodeWindows1252(QByteArrayView bytes);

// One byte per UTF-16 code unit: a character the code page lacks, and each
// half of a surrogate pair, becomes '?', so the other characters keep their places.
QByteArray encodeWindows1252(QStringView text);
