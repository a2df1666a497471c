#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// UTF-8 and UTF-16 that give every byte of a file back when it is written
// again, also the bytes that are not valid text. A model file saved with a
// UTF-8 mark by one editor and umlauts in Windows-1252 by another must not
// come back with replacement characters on lines nobody edited.

// Well-formed UTF-8 becomes its characters; each byte of an ill-formed
// sequence (stray or truncated bytes, overlong forms, encoded surrogates,
// values above U+10FFFF) becomes the lone low surrogate U+DC00 + byte, which
// no valid text contains.
QString decodeUtf8KeepingBytes(QByteArrayView bytes);

// The inverse: a lone U+DC80..U+DCFF is written as its byte again; any other
// lone surrogate, which no decoded text holds, becomes U+FFFD.
QByteArray encodeUtf8KeepingBytes(QStringView text);

// One character per pair of bytes, surrogates kept as they are. A last odd
// byte cannot be a character; it goes to *oddByte (empty when there is none).
QString decodeUtf16(QByteArrayView bytes, bool bigEndian, QByteArray* oddByte);
QByteArray encodeUtf16(QStringView text, bool bigEndian);
