#include "linelist.h"

#include "files.h"
#include "windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

}  // namespace

LineList LineList::fromBytes(const QByteArray& bytes)
{
    LineList list;
    QString text;
    // The mark is cut off here; the decoders must keep a second one as text.
    constexpr auto keepMarks = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    auto decode = [&](QStringConverter::Encoding encoding, qsizetype markSize) {
        QStringDecoder decoder(encoding, keepMarks);
        return QString(decoder(QByteArrayView(bytes).sliced(markSize)));
    };
    if (bytes.startsWith(kUtf8Mark)) {
        list.encoding_ = TextEncoding::Utf8;
        text = decode(QStringConverter::Utf8, kUtf8Mark.size());
    } else if (bytes.startsWith(kUtf16LEMark)) {
        list.encoding_ = TextEncoding::Utf16LE;
        text = decode(QStringConverter::Utf16LE, kUtf16LEMark.size());
    } else if (bytes.startsWith(kUtf16BEMark)) {
        list.encoding_ = TextEncoding::Utf16BE;
        text = decode(QStringConverter::Utf16BE, kUtf16BEMark.size());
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
        return kUtf8Mark + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
        return kUtf16LEMark + QByteArray(encoder(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::Stateless);
        return kUtf16BEMark + QByteArray(encoder(text));
    }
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

