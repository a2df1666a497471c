// A file read as a line list and written back reads as the same list, and
// writing that again gives the same bytes: reading and writing round-trip.
// More than that, writing changes no byte but the line ends: every line
// ending (CR LF, lone CR, lone LF, none at the end) becomes CR LF, and bytes
// that are not valid text in the file's encoding come back as they were.
#include "fuzzcheck.h"
#include "linelist.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace {

// The code units of text in units of unitSize bytes (big-endian when bigEndian).
struct Units {
    QByteArrayView bytes;
    int unitSize;
    bool bigEndian;

    qsizetype count() const { return bytes.size() / unitSize; }
    unsigned at(qsizetype i) const
    {
        if (unitSize == 1)
            return static_cast<unsigned char>(bytes[i]);
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    }
    QByteArray unitBytes(qsizetype i) const { return bytes.sliced(i * unitSize, unitSize).toByteArray(); }
    QByteArray of(unsigned unit) const
    {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        QByteArray out;
        if (unitSize == 1)
            return out.append(low);
        return bigEndian ? out.append(high).append(low) : out.append(low).append(high);
    }
};

// The bytes with every line ending made CR LF, as the writer is to give them.
QByteArray withCrLf(const Units& text)
{
    constexpr unsigned cr = 0x0D;
    constexpr unsigned lf = 0x0A;
    QByteArray out;
    bool lineOpen = false;
    for (qsizetype i = 0; i < text.count(); ++i) {
        const unsigned unit = text.at(i);
        if (unit == cr || unit == lf) {
            out += text.of(cr) + text.of(lf);
            if (unit == cr && i + 1 < text.count() && text.at(i + 1) == lf)
                ++i;
            lineOpen = false;
        } else {
            out += text.unitBytes(i);
            lineOpen = true;
        }
    }
    if (lineOpen)
        out += text.of(cr) + text.of(lf);
    return out;
}

QByteArray expectedWriting(const QByteArray& bytes)
{
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark))
        return utf8Mark + withCrLf({QByteArrayView(bytes).sliced(3), 1, false});
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(2);
        const qsizetype even = text.size() - text.size() % 2;
        return bytes.first(2) + withCrLf({text.first(even), 2, !littleEndian}) + text.sliced(even).toByteArray();
    }
    return withCrLf({QByteArrayView(bytes), 1, false});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const LineList list = LineList::fromBytes(bytes);
    const QByteArray written = list.toBytes();
    const LineList reread = LineList::fromBytes(written);
    FUZZ_CHECK(reread == list);
    FUZZ_CHECK(reread.toBytes() == written);
    FUZZ_CHECK(written == expectedWriting(bytes));
    return 0;
}
