#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// What came of a write that expects the file to be as the caller last read it.
enum class WriteOutcome {
    Written,           // the file holds the new bytes
    ChangedMeanwhile,  // another program changed the file since it was read; nothing was written
    Failed,            // nothing was written; *error says why
};

// Whole-file access to the game's folders. Every operation that fails returns
// false and puts a German message naming the file and the system's reason
// into *error (when error is not null).
class Files {
public:
    virtual ~Files() = default;

    // True when a file (not a folder) exists at path; the file name part
    // matches without regard to letter case.
    virtual bool exists(const QString& path) const = 0;

    // No limit on the size of a file read.
    static constexpr qint64 NoSizeLimit = -1;

    // Reads the whole file. A file larger than maxBytes (when not
    // NoSizeLimit) is refused with a German *error naming the file and the
    // limit; at most maxBytes + 1 bytes are read, however large the file.
    virtual bool read(const QString& path, QByteArray* bytes, QString* error,
                      qint64 maxBytes = NoSizeLimit) const = 0;

    // Replaces the file whole and atomically, keeping its owner, group and
    // mode: on failure the previous file stays byte for byte as it was and no
    // temporary file is left behind. A file without write permission is
    // refused and left as it is.
    virtual bool write(const QString& path, const QByteArray& bytes, QString* error) = 0;

    // write, but only while the file still holds expected, the bytes the
    // caller last read from it: just before the new bytes take the file's
    // place, the file is compared with expected. When another program changed
    // it meanwhile (or removed it), nothing is written and ChangedMeanwhile
    // comes back without an error, so the caller can read it and merge again.
    virtual WriteOutcome replaceIfUnchanged(const QString& path, const QByteArray& expected,
                                            const QByteArray& bytes, QString* error);

    // write for exactly the path given, as the player named it in a file
    // dialog: no letter-case lookup, so no other file of a similar name is
    // replaced.
    virtual bool writeExactly(const QString& path, const QByteArray& bytes, QString* error)
    {
        return write(path, bytes, error);
    }

    // Puts back the previous bytes of path when a write that rewrote it in
    // place was cut off (a killed program, a lost power), as its journal
    // tells. Returns German notices of what was put back or could not be;
    // empty when there was nothing to do.
    virtual QStringList repairTornWrites(const QString& path)
    {
        (void)path;
        return {};
    }

    // Renames a file within its folder; fails, leaving both names as they
    // were, when the target exists or the file is missing or a folder.
    virtual bool move(const QString& from, const QString& to, QString* error) = 0;

    // Deletes the file; false and a German *error when it cannot be deleted.
    virtual bool remove(const QString& path, QString* error) = 0;

    // Removes the temporary files that writes of path left beside it when
    // they were cut off (a killed program, a lost power): only names of this
    // program's own pattern for that file name, and none that a running write
    // still holds. What cannot be removed stays; it harms nothing. Returns
    // how many were removed.
    virtual int removeWriteLeftovers(const QString& path) = 0;

    // When the file was last written; an invalid time when there is none.
    virtual QDateTime lastModified(const QString& path) const = 0;
};
