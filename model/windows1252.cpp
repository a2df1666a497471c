/*
 * Maps Windows-1252 bytes to characters one for one through characterOf, and back by taking
 * Latin-1 values directly and searching kHighCharacters for the rest, so each output holds exactly
 * one unit per input.
 */
#include "windows1252.h"

#include <array>

namespace {

// 0x00-0x7F and 0xA0-0xFF are Latin-1; these are the characters of 0x80-0x9F.
constexpr char16_t kHighCharacters[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t characterOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighCharacters[byte - 0x80] : char16_t(byte);
}

constexpr char kUnmappable = '?';

// The byte of a character outside Latin-1's common part, or '?'.
char byteOfHighCharacter(char16_t character)
{
    // A linear search of the 32 entries; a code unit in 0x80-0x9F is found only when the table
    // holds that same value, otherwise it becomes '?'.
    for (int i = 0; i < 32; ++i) {
        if (kHighCharacters[i] == character)
            return char(0x80 + i);
    }
    return kUnmappable;
}

}  // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(characterOf(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        // 0x80-0x9F is left out here because those bytes decode to the table's characters, not to
        // themselves.
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
            *out++ = char(unit);
        else
            *out++ = byteOfHighCharacter(unit);
    }
    return bytes;
}
