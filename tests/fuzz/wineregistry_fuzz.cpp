// The registry reader: any bytes are read without a crash or hang, and a
// string value written the way Wine writes a hive (key, value name and text
// from the input, escaped) is found and read back, up to its first NUL.
#include "fuzzcheck.h"
#include "wineregistry.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

// Wine's escapes: controls and everything beyond ASCII as \xhhhh, and the
// characters that would end the text. Key names escape "[" and "]" too.
QByteArray escaped(const QString& text, bool keyName)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || (keyName ? (u == u'[' || u == u']') : u == u'"')) {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u <= 0x7e) {
            out += char(u);
        } else {
            out += "\\x" + QByteArray::number(u, 16).rightJustified(4, '0');
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList keys{QStringLiteral("SOFTWARE\\A"), QStringLiteral("SOFTWARE\\Wow6432Node\\A")};
    (void)WineRegistry::FindFirst(bytes, keys, QStringLiteral("Path"));

    // Key path, value name, text and a tail of other bytes, cut at 0xFF
    // (a byte UTF-8 never holds).
    const QList<QByteArray> parts = bytes.split('\xff');
    if (parts.size() < 3)
        return 0;
    const QString key = QString::fromUtf8(parts[0]);
    const QString name = QString::fromUtf8(parts[1]);
    const QString text = QString::fromUtf8(parts[2]);
    const QByteArray header = escaped(key, true);
    if (header.size() > 60000)
        return 0;  // beyond the longest header line the reader takes apart
    QByteArray hive = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    hive += "[" + header + "] 1765370000\n#time=1dc69e1a3b5c7e0\n";
    hive += (name.isEmpty() ? QByteArray("@") : "\"" + escaped(name, false) + "\"") + "=\"" + escaped(text, false)
            + "\"\n";
    hive += "\n[Decoy] 0\n";
    for (qsizetype i = 3; i < parts.size(); ++i)
        hive += parts[i] + '\n';

    const WineRegistryValue value = WineRegistry::Find(hive, key, name);
    FUZZ_CHECK(value.type == WineRegistryValue::Type::String);
    const qsizetype nul = text.indexOf(QChar(0));
    FUZZ_CHECK(value.text == (nul < 0 ? text : text.left(nul)));
    return 0;
}
