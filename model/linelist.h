#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "files.h"

// The text encodings a line list can be read in and is written back in.
// Utf8NoMark is UTF-8 as a text editor saves it, without a byte-order mark.
enum class TextEncoding { Windows1252, Utf8, Utf8NoMark, Utf16LE, Utf16BE };

// The first character of text that encoding cannot hold (it would be written
// as "?" or U+FFFD), or a null QChar when it holds every one.
QChar FirstUnencodable(QStringView text, TextEncoding encoding);
// The encoding's name as the player knows it: "Windows-1252", "UTF-8", "UTF-16".
QString EncodingName(TextEncoding encoding);

// An ordered list of text lines that remembers the encoding it was read with.
//
// Reading: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark selects that encoding
// and is dropped. Without a mark, bytes that are valid UTF-8 and hold at least
// one multi-byte sequence are UTF-8 (Utf8NoMark); anything else, pure ASCII
// too, is Windows-1252. Bytes that are not valid text
// in the chosen encoding are kept (unicodebytes.h), so lines nobody changed are
// written back byte for byte; a last odd byte of UTF-16 is kept after the lines. Lines end at CR LF, lone CR or
// lone LF; a last line without a line end is a line, a final line end adds no
// empty line.
// Writing: every line, the last one too, is followed by CR LF, in the remembered
// encoding, with the byte-order mark for UTF-8 and UTF-16 read with one.
class LineList {
public:
    LineList() = default;

    static LineList fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    // Replaces the lines and the encoding with those read from the file.
    // Returns false and sets *error (German, naming the file) when reading
    // failed or the file is larger than maxBytes; the list is then unchanged.
    bool readFile(const Files& files, const QString& path, QString* error, qint64 maxBytes = Files::NoSizeLimit);

    // Replaces the file whole and atomically. Returns false and sets *error when
    // writing failed; the previous file is then intact.
    bool writeFile(Files& files, const QString& path, QString* error) const;

    int count() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString& at(int index) const { return lines_.at(index); }
    // The line at index, or empty text for an index outside the list.
    QString value(int index) const { return lines_.value(index); }
    void replace(int index, const QString& text) { lines_[index] = text; }
    void append(const QString& text) { lines_.append(text); }
    void clear() { lines_.clear(); }
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines) { lines_ = lines; }

    TextEncoding encoding() const { return encoding_; }
    // A UTF-16 list read from bytes of odd number keeps its last byte only
    // while it stays in UTF-16.
    void setEncoding(TextEncoding encoding)
    {
        if (encoding != encoding_)
            oddByte_.clear();
        encoding_ = encoding;
    }

    friend bool operator==(const LineList&, const LineList&) = default;

private:
    QStringList lines_;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    QByteArray oddByte_;  // a UTF-16 file's last byte without a partner
};
