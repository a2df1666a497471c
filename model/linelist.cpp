#include "linelist.h"

#include "files.h"
#include "unicodebytes.h"
#include "windows1252.h"

#include <algorithm>

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LEMark("\xFF\xFE", 2);
const QByteArray kUtf16BEMark("\xFE\xFF", 2);

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

// True when bytes hold a multi-byte sequence and are valid UTF-8 throughout;
// *text is then their text. Pure ASCII says nothing about the encoding and
// stays Windows-1252, as the game's own files are.
bool isUtf8WithoutMark(QByteArrayView bytes, QString* text)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return false;
    *text = decodeUtf8KeepingBytes(bytes);
    // Each ill-formed byte came back as a low surrogate without a high one
    // before it; a character beyond U+FFFF is a pair.
    for (qsizetype i = 0; i < text->size(); ++i) {
        const QChar c = text->at(i);
        if (c.isHighSurrogate() && i + 1 < text->size() && text->at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isLowSurrogate())
            return false;
    }
    return true;
}

}  // namespace

QChar FirstUnencodable(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        for (const QChar c : text) {
            if (c != u'?' && encodeWindows1252(QStringView(&c, 1)) == "?")
                return c;
        }
        return QChar();
    case TextEncoding::Utf8NoMark:
        // A byte kept from an ill-formed file would make this file no UTF-8
        // any more: read again, it would be Windows-1252 and every umlaut wrong.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            if (c.isSurrogate())
                return c;
        }
        return QChar();
    case TextEncoding::Utf8:
        // Only surrogates can fail: a pair is one character, a lone U+DC80..U+DCFF
        // is a byte kept from the file; any other lone one has no bytes.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            if (c.isSurrogate() && !(c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF))
                return c;
        }
        return QChar();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return QChar();
}

QString EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case TextEncoding::Utf8:
    case TextEncoding::Utf8NoMark:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return QStringLiteral("UTF-16");
}

LineList LineList::fromBytes(const QByteArray& bytes)
{
    LineList list;
    QString text;
    // The mark is cut off here; a second one stays in the text.
    const QByteArrayView view(bytes);
    if (bytes.startsWith(kUtf8Mark)) {
        list.encoding_ = TextEncoding::Utf8;
        text = decodeUtf8KeepingBytes(view.sliced(kUtf8Mark.size()));
    } else if (bytes.startsWith(kUtf16LEMark)) {
        list.encoding_ = TextEncoding::Utf16LE;
        text = decodeUtf16(view.sliced(kUtf16LEMark.size()), false, &list.oddByte_);
    } else if (bytes.startsWith(kUtf16BEMark)) {
        list.encoding_ = TextEncoding::Utf16BE;
        text = decodeUtf16(view.sliced(kUtf16BEMark.size()), true, &list.oddByte_);
    } else if (QString utf8; isUtf8WithoutMark(view, &utf8)) {
        list.encoding_ = TextEncoding::Utf8NoMark;
        text = std::move(utf8);
    } else {
        list.encoding_ = TextEncoding::Windows1252;
        text = decodeWindows1252(bytes);
    }
    list.lines_ = splitLines(text);
    return list;
}

QByteArray LineList::toBytes() const
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines_)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines_) {
        text += line;
        text += QLatin1String("\r\n");
    }
    switch (encoding_) {
    case TextEncoding::Utf8:
        return kUtf8Mark + encodeUtf8KeepingBytes(text);
    case TextEncoding::Utf8NoMark:
        return encodeUtf8KeepingBytes(text);
    case TextEncoding::Utf16LE:
        return kUtf16LEMark + encodeUtf16(text, false) + oddByte_;
    case TextEncoding::Utf16BE:
        return kUtf16BEMark + encodeUtf16(text, true) + oddByte_;
    case TextEncoding::Windows1252:
        break;
    }
    return encodeWindows1252(text);
}

bool LineList::readFile(const Files& files, const QString& path, QString* error, qint64 maxBytes)
{
    QByteArray bytes;
    if (!files.read(path, &bytes, error, maxBytes))
        return false;
    *this = fromBytes(bytes);
    return true;
}

bool LineList::writeFile(Files& files, const QString& path, QString* error) const
{
    return files.write(path, toBytes(), error);
}

