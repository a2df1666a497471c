#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the system says of a file: whether it is there, which file it is and
// how many names it has. Two states name the same file when device and index
// agree (inode on Linux, file index on Windows).
struct FileState {
    bool exists = false;
    bool folder = false;
    quint64 device = 0;
    quint64 index = 0;
    qint64 size = 0;
    qint64 modified = 0;  // in the system's own ticks; only compared
    int links = 1;

    bool sameFileAs(const FileState& other) const
    {
        return exists && other.exists && device == other.device && index == other.index;
    }
    bool unchangedSince(const FileState& other) const
    {
        return sameFileAs(other) && size == other.size && modified == other.modified;
    }
};

// The few steps a write needs from the system, the same on every system, so
// that one driver (filewriter.h) gives both the same guarantees. Each step
// that fails returns false (or an invalid handle) and leaves its reason for
// lastReason(). Handles are the system's descriptors.
class WritePrimitives {
public:
    using Handle = qintptr;
    static constexpr Handle NoHandle = -1;

    // A temporary file beside a target, open for writing and reading, with
    // the replaced file's attributes. lock, where the system needs one, keeps
    // a clean-up from taking the file for a leftover until it is closed.
    struct Temporary {
        QString path;
        Handle handle = NoHandle;
        Handle lock = NoHandle;
    };

    // How a file is opened: to read it only; to read it while refusing other
    // writers where the system can (so the file stays as compared); to
    // rewrite it in place.
    enum class Access { Read, ReadHeld, ReadWrite };

    enum class Permission { Granted, ReadOnly, Refused };
    enum class Swap { Done, Unsupported, Failed };

    virtual ~WritePrimitives() = default;

    // The file a write of path changes: a symbolic link's final target, else path.
    virtual QString writeTarget(const QString& path) const = 0;
    virtual FileState stateOf(const QString& path) const = 0;
    virtual FileState stateOf(Handle file) const = 0;
    // Whether the existing file may be rewritten; ReadOnly for a file marked
    // so, also for root and administrators.
    virtual Permission mayWrite(const QString& target, const FileState& state) = 0;

    // Creates the temporary file beside target, carrying over what the
    // replaced file had (replaced null: the attributes of a new file).
    virtual Temporary createTemporary(const QString& target, const FileState* replaced) = 0;
    virtual Handle open(const QString& path, Access access) = 0;
    // Writes every byte at the current end and flushes them to the disk.
    virtual bool writeAll(Handle file, const QByteArray& bytes) = 0;
    // The whole content, read from the start.
    virtual bool readAll(Handle file, QByteArray* bytes) = 0;
    // Writes bytes from the start, cuts the file there and flushes it.
    virtual bool rewrite(Handle file, const QByteArray& bytes) = 0;
    virtual bool close(Handle file) = 0;

    // Puts from in to's place in one step; replacing an existing to only when
    // allowed.
    virtual bool replace(const QString& from, const QString& to, bool replaceExisting) = 0;
    // Swaps the two names in one step where the system can.
    virtual Swap exchange(const QString& first, const QString& second) = 0;
    // False where exchange() is never supported, so that nothing is prepared for it.
    virtual bool mayExchange() const = 0;
    virtual bool remove(const QString& path) = 0;
    // Makes the folder's entries (a rename) durable.
    virtual void flushFolder(const QString& folder) = 0;
    virtual bool makeFolder(const QString& folder) = 0;

    // Removes temporary files of target left by cut-off writes, none that a
    // write still holds; how many.
    virtual int removeLeftovers(const QString& target) = 0;

    // The German reason of the last failed step, as a short sentence.
    virtual QString lastReason() const = 0;
    // The last failure was a folder that takes no new file.
    virtual bool lastRefusedNewFile() const = 0;
    // The last failure was a missing file.
    virtual bool lastWasMissing() const = 0;
    // The German reason for a folder standing where a file was named.
    virtual QString folderReason() const = 0;
};

// This system's steps, on the local disk.
class SystemWritePrimitives : public WritePrimitives {
public:
    QString writeTarget(const QString& path) const override;
    FileState stateOf(const QString& path) const override;
    FileState stateOf(Handle file) const override;
    Permission mayWrite(const QString& target, const FileState& state) override;
    Temporary createTemporary(const QString& target, const FileState* replaced) override;
    Handle open(const QString& path, Access access) override;
    bool writeAll(Handle file, const QByteArray& bytes) override;
    bool readAll(Handle file, QByteArray* bytes) override;
    bool rewrite(Handle file, const QByteArray& bytes) override;
    bool close(Handle file) override;
    bool replace(const QString& from, const QString& to, bool replaceExisting) override;
    Swap exchange(const QString& first, const QString& second) override;
    bool mayExchange() const override;
    bool remove(const QString& path) override;
    void flushFolder(const QString& folder) override;
    bool makeFolder(const QString& folder) override;
    int removeLeftovers(const QString& target) override;
    QString lastReason() const override;
    bool lastRefusedNewFile() const override;
    bool lastWasMissing() const override;
    QString folderReason() const override;

private:
    mutable unsigned long lastError_ = 0;
};
