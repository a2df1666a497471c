#pragma once

#include "filewriter.h"
#include "files.h"
#include "writeprimitives.h"

// Files on the local disk; each system has its own implementation
// (linux/diskfiles.cpp, windows/diskfiles.cpp) of this one contract.
//
// The file name of a path, and the names of folders that do not exist as
// written, are matched without regard to letter case, as in the game's
// Windows folders (by the rule of entrycase.h): an existing "TreeImage.index"
// is found, read and rewritten under its own name for the path
// ".../TreeImage.Index", never joined by a second file, and ".../Model/x"
// finds ".../model/x".
//
// Writing goes to a temporary file beside the target, which then replaces it
// in one step. The new file keeps what the replaced one had: on Linux owner,
// group and mode, also when the program runs as root (a new file gets the
// owner and group of its folder; a symbolic link is followed and its target
// replaced); on Windows the attributes, the creation time and the access
// rules. A read-only file is refused, also for root and administrators.
// Where the folder takes no new file but the file itself is writable, and
// where the file has several names (hard links), the file is rewritten in
// place under a journal in the player's own data folder, which
// repairTornWrites reads (filewriter.h). Every failure names the file and
// the reason in German.
// The temporary file carries the program's mark in its name and, while it is
// written, a lock; a leftover is removed only when it has both the exact name
// pattern and no holder.
class DiskFiles : public Files {
public:
    enum class Journal {
        Kept,
        OffForTests,  // only for tests that show what the journal prevents
    };

    // Journals in DefaultJournalFolder(), as it is at the time of each write.
    DiskFiles() = default;
    // journalFolder: where in-place writes keep the file's previous bytes
    // until they are done; none (empty) refuses in-place writes.
    explicit DiskFiles(QString journalFolder, Journal journal = Journal::Kept);

    // The player's own folder for journals: $XDG_STATE_HOME/mav-edit/journal
    // (else ~/.local/state/...) on Linux, %LOCALAPPDATA%\mav-edit\journal on
    // Windows. Never the game's folder.
    static QString DefaultJournalFolder();

    bool exists(const QString& path) const override;
    bool read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = NoSizeLimit) const override;
    bool write(const QString& path, const QByteArray& bytes, QString* error) override;
    WriteOutcome replaceIfUnchanged(const QString& path, const QByteArray& expected, const QByteArray& bytes,
                                    QString* error) override;
    bool writeExactly(const QString& path, const QByteArray& bytes, QString* error) override;
    QStringList repairTornWrites(const QString& path) override;
    bool move(const QString& from, const QString& to, QString* error) override;
    bool remove(const QString& path, QString* error) override;
    int removeWriteLeftovers(const QString& path) override;
    QDateTime lastModified(const QString& path) const override;

private:
    FileWriter writer();

    SystemWritePrimitives system_;
    bool defaultJournalFolder_ = true;
    QString journalFolder_;
    Journal journal_ = Journal::Kept;
};
