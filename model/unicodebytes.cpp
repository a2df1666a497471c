/*
 * Converts between file bytes and QString so that encoding decoded text gives the same bytes back.
 * UTF-8 decoding turns each byte of an ill-formed sequence into a lone surrogate offset from
 * kEscapeBase, and encoding turns such a surrogate back into that byte. The UTF-16 pair keeps
 * every code unit, lone surrogates too, and hands a trailing odd byte to the caller to keep.
 */
#include "unicodebytes.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence at bytes[at], or 0 when it is ill-formed
// (the ranges of the Unicode standard's table of well-formed byte sequences).
qsizetype wellFormedLength(QByteArrayView bytes, qsizetype at, char32_t* code)
{
    const auto byte = [&](qsizetype offset) { return static_cast<unsigned char>(bytes[at + offset]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    // low and high bound the second byte only; later bytes need just the 10xxxxxx form. E0 80 80
    // fails here because 0x80 is below low 0xA0, so each of its three bytes is escaped alone.
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        // Leads 0x80-0xC1 (stray continuations and overlong two-byte leads) and 0xF5-0xFF never
        // start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the data is ill-formed, so its bytes are escaped one by
    // one.
    if (at + length > bytes.size())
        return 0;
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
    }
    // The lead keeps 7 - length payload bits and each continuation adds six; C3 A4 gives 0xC3 &
    // 0x1F = 0x03, then (0x03 << 6) | 0x24 = 0xE4.
    char32_t value = lead & (0xFF >> (length + 1));
    for (qsizetype i = 1; i < length; ++i)
        value = (value << 6) | (byte(i) & 0x3F);
    *code = value;
    return length;
}

void appendUtf8(QByteArray& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

QString decodeUtf8KeepingBytes(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        char32_t code = 0;
        const qsizetype length = wellFormedLength(bytes, at, &code);
        // Only the first byte is escaped; scanning resumes at the next byte, which may start a
        // valid sequence.
        if (length == 0) {
            text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        // Values above U+FFFF need a surrogate pair, as QString holds UTF-16.
        if (code < 0x10000) {
            text += QChar(char16_t(code));
        } else {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        }
        at += length;
    }
    return text;
}

QByteArray encodeUtf8KeepingBytes(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out += char(unit - kEscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

QString decodeUtf16(QByteArrayView bytes, bool bigEndian, QByteArray* oddByte)
{
    // Integer division leaves a trailing odd byte out of the character count; it comes back
    // through *oddByte instead.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        *out++ = QChar(char16_t(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    *oddByte = bytes.size() % 2 ? QByteArray(1, bytes.back()) : QByteArray();
    return text;
}

QByteArray encodeUtf16(QStringView text, bool bigEndian)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char* at = out.data();
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        *at++ = bigEndian ? high : low;
        *at++ = bigEndian ? low : high;
    }
    return out;
}
