#include "wineregistry.h"

#include "asciicase.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isOctalDigit(QChar c)
{
    return c >= u'0' && c <= u'7';
}

QChar simpleEscape(QChar c)
{
    switch (c.unicode()) {
    case u'a': return QChar(7);
    case u'b': return QChar(8);
    case u't': return QChar(9);
    case u'n': return QChar(10);
    case u'v': return QChar(11);
    case u'f': return QChar(12);
    case u'r': return QChar(13);
    case u'e': return QChar(27);
    default: return c;
    }
}

QString upToFirstNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void skipSpaces(QStringView line, qsizetype* pos)
{
    while (*pos < line.size() && (line[*pos] == u' ' || line[*pos] == u'\t'))
        ++*pos;
}

// Parses the data after "=": a quoted string with an optional str: / str(2):
// tag, or any other type.
WineRegistryValue parseData(QStringView line, qsizetype pos)
{
    struct StringTag {
        QStringView prefix;
        WineRegistryValue::Type type;
    };
    static const StringTag kStringTags[] = {
        {u"\"", WineRegistryValue::Type::String},
        {u"str:\"", WineRegistryValue::Type::String},
        {u"str(2):\"", WineRegistryValue::Type::ExpandString},
    };
    const QStringView data = line.sliced(pos);
    for (const StringTag& tag : kStringTags) {
        if (!data.startsWith(tag.prefix))
            continue;
        qsizetype at = pos + tag.prefix.size();
        QString text;
        if (!WineRegistry::Unescape(line, &at, u'"', &text))
            return {};
        WineRegistryValue value;
        value.type = tag.type;
        value.text = upToFirstNul(text);
        return value;
    }
    WineRegistryValue value;
    value.type = WineRegistryValue::Type::Other;
    const qsizetype colon = data.indexOf(u':');
    value.typeTag = (colon < 0 ? data : data.first(colon)).trimmed().toString();
    return value;
}

bool isSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The bytes Wine writes for the end of a key's header: the key's tail after
// its last character that Wine escapes in an unforeseeable way (controls,
// non-ASCII), with "\", "[" and "]" escaped, then "]"; case folded.
QByteArray headerTail(const QString& keyPath)
{
    QByteArray tail = "]";
    for (qsizetype i = keyPath.size() - 1; i >= 0; --i) {
        const char16_t c = keyPath[i].unicode();
        if (c < 0x20 || c > 0x7e)
            break;
        const char byte = FoldAsciiCaseByte(char(c));
        tail.prepend(byte);
        if (byte == '\\' || byte == '[' || byte == ']')
            tail.prepend('\\');
    }
    return tail;
}

// The longest tail that every wanted header ends with.
QByteArray commonAnchor(const QStringList& keyPaths)
{
    QByteArray anchor = headerTail(keyPaths.front());
    for (const QString& keyPath : keyPaths) {
        const QByteArray tail = headerTail(keyPath);
        qsizetype same = 0;
        while (same < anchor.size() && same < tail.size()
               && anchor[anchor.size() - 1 - same] == tail[tail.size() - 1 - same])
            ++same;
        anchor = anchor.right(same);
    }
    return anchor;
}

// Horspool search that ignores the case of A-Z; the needle is case folded,
// and the shift table is looked up by the folded haystack byte.
class FoldedMatcher {
public:
    explicit FoldedMatcher(QByteArray needle) : needle_(std::move(needle))
    {
        const qsizetype m = needle_.size();
        std::fill(std::begin(skip_), std::end(skip_), m);
        for (qsizetype i = 0; i + 1 < m; ++i)
            skip_[static_cast<unsigned char>(needle_[i])] = m - 1 - i;
    }

    qsizetype indexIn(QByteArrayView haystack, qsizetype from) const
    {
        const qsizetype m = needle_.size();
        const char* bytes = haystack.data();
        for (qsizetype pos = from; pos + m <= haystack.size();) {
            const char last = FoldAsciiCaseByte(bytes[pos + m - 1]);
            if (last == needle_[m - 1]) {
                qsizetype i = m - 2;
                while (i >= 0 && FoldAsciiCaseByte(bytes[pos + i]) == needle_[i])
                    --i;
                if (i < 0)
                    return pos;
            }
            pos += skip_[static_cast<unsigned char>(last)];
        }
        return -1;
    }

private:
    QByteArray needle_;
    qsizetype skip_[256];
};

// Longest header line taken apart; far beyond any key path Wine accepts.
constexpr qsizetype kMaxHeaderLength = 65536;

// The position of the "[" that opens the header line holding at, or -1 when
// the line does not start (after blanks) with "[".
qsizetype headerStart(QByteArrayView bytes, qsizetype at)
{
    qsizetype lineStart = at;
    while (lineStart > 0 && bytes[lineStart - 1] != '\n') {
        if (at - lineStart > kMaxHeaderLength)
            return -1;
        --lineStart;
    }
    while (lineStart < at && isSpaceByte(bytes[lineStart]))
        ++lineStart;
    return bytes[lineStart] == '[' ? lineStart : -1;
}

qsizetype endOfLine(QByteArrayView bytes, qsizetype at)
{
    const void* newline = std::memchr(bytes.data() + at, '\n', size_t(bytes.size() - at));
    return newline ? static_cast<const char*>(newline) - bytes.data() : bytes.size();
}

// The start of the next line whose first non-blank byte is "[", or the end.
qsizetype nextHeader(QByteArrayView bytes, qsizetype from)
{
    qsizetype lineStart = from;
    while (lineStart < bytes.size()) {
        qsizetype i = lineStart;
        while (i < bytes.size() && isSpaceByte(bytes[i]))
            ++i;
        if (i < bytes.size() && bytes[i] == '[')
            return lineStart;
        const qsizetype end = endOfLine(bytes, lineStart);
        lineStart = end + 1;
    }
    return bytes.size();
}

qsizetype indexOfKey(const QStringList& keyPaths, const QString& key)
{
    for (qsizetype i = 0; i < keyPaths.size(); ++i) {
        if (EqualIgnoringAsciiCase(key, keyPaths[i]))
            return i;
    }
    return -1;
}

// The value named valueName among the value lines of one section.
WineRegistryValue findInSection(QByteArrayView section, const QString& valueName)
{
    const QString text = QString::fromLatin1(section);
    for (QStringView rawLine : QStringView(text).tokenize(u'\n')) {
        QStringView line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        qsizetype pos = 0;
        QString name;
        if (line.front() == u'@') {
            pos = 1;
        } else if (line.front() == u'"') {
            pos = 1;
            if (!WineRegistry::Unescape(line, &pos, u'"', &name))
                continue;
        } else {
            continue;  // "#time=", hex continuation lines and comments
        }
        if (!EqualIgnoringAsciiCase(name, valueName))
            continue;
        skipSpaces(line, &pos);
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        ++pos;
        skipSpaces(line, &pos);
        WineRegistryValue value = parseData(line, pos);
        if (value.type != WineRegistryValue::Type::Missing)
            return value;
    }
    return {};
}

}  // namespace

bool WineRegistry::Unescape(QStringView line, qsizetype* pos, QChar terminator, QString* text)
{
    qsizetype i = *pos;
    QString out;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == terminator) {
            *pos = i + 1;
            *text = out;
            return true;
        }
        if (c != u'\\') {
            out += c;
            ++i;
            continue;
        }
        ++i;  // the backslash
        if (i >= line.size())
            break;
        const QChar e = line[i];
        if (e == u'x' && i + 1 < line.size() && hexDigit(line[i + 1]) >= 0) {
            ++i;
            int unit = 0;
            for (int digits = 0; digits < 4 && i < line.size() && hexDigit(line[i]) >= 0; ++digits, ++i)
                unit = unit * 16 + hexDigit(line[i]);
            out += QChar(char16_t(unit));
        } else if (isOctalDigit(e)) {
            int unit = 0;
            for (int digits = 0; digits < 3 && i < line.size() && isOctalDigit(line[i]); ++digits, ++i)
                unit = unit * 8 + (line[i].unicode() - u'0');
            out += QChar(char16_t(unit));
        } else {
            out += simpleEscape(e);
            ++i;
        }
    }
    return false;
}

WineRegistryValue WineRegistry::Find(const QByteArray& fileBytes, const QString& keyPath, const QString& valueName)
{
    return FindFirst(fileBytes, QStringList{keyPath}, valueName);
}

WineRegistryValue WineRegistry::FindFirst(QByteArrayView fileBytes, const QStringList& keyPaths,
                                          const QString& valueName)
{
    if (keyPaths.isEmpty())
        return {};
    // Wine writes every character above 127 as an escape, so the file is
    // ASCII; other bytes are taken one for one, as Wine reads them. Only the
    // header lines that end like a wanted key are decoded, and only the
    // sections of wanted keys.
    const QByteArray anchor = commonAnchor(keyPaths);
    const FoldedMatcher matcher(anchor);
    QList<WineRegistryValue> found(keyPaths.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = matcher.indexIn(fileBytes, from);
        if (hit < 0)
            break;
        // A line is looked at once, so damaged files full of anchors stay linear.
        const qsizetype lineEnd = endOfLine(fileBytes, hit);
        from = lineEnd + 1;
        const qsizetype open = headerStart(fileBytes, hit);
        if (open < 0)
            continue;
        const QString header = QString::fromLatin1(fileBytes.sliced(open, lineEnd - open));
        qsizetype pos = 1;
        QString key;
        if (!Unescape(header, &pos, u']', &key))
            continue;
        const qsizetype index = indexOfKey(keyPaths, key);
        if (index < 0 || found[index].type != WineRegistryValue::Type::Missing)
            continue;
        const qsizetype sectionStart = lineEnd < fileBytes.size() ? lineEnd + 1 : lineEnd;
        const qsizetype sectionEnd = nextHeader(fileBytes, sectionStart);
        found[index] = findInSection(fileBytes.sliced(sectionStart, sectionEnd - sectionStart), valueName);
        if (index == 0 && found[0].type != WineRegistryValue::Type::Missing)
            return found[0];
        from = std::max(from, sectionEnd);
    }
    for (const WineRegistryValue& value : found) {
        if (value.type != WineRegistryValue::Type::Missing)
            return value;
    }
    return {};
}
