#pragma once

#include "files.h"
#include "writeprimitives.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one way files are written, on every system, over that system's
// WritePrimitives:
//  - a folder or a file marked read-only is refused (also for root and
//    administrators), with a German reason naming the file;
//  - normally a temporary file beside the target is written, flushed, read
//    back and then put in the target's place in one step;
//  - where the folder takes no new file, and where the file has more than one
//    name (a rename would split them), the file is rewritten in place under a
//    journal: its previous bytes go to the player's own journal folder and
//    are on the disk before the file is touched, so that a write cut off
//    midway is undone by repair();
//  - a guarded write (expected given) goes ahead only while the file still
//    holds expected, compared just before the new bytes take its place.
class FileWriter {
public:
    // journalFolder empty: in-place writes are refused, as nothing could
    // undo one cut off. journal false (tests only): in-place writes go
    // without a journal, to show what it prevents.
    FileWriter(WritePrimitives& system, QString journalFolder, bool journal = true);

    // Writes bytes to path (already resolved to the name to write);
    // messages name the file as shown. expected null: unguarded.
    WriteOutcome write(const QString& path, const QString& shown, const QByteArray& bytes, const QByteArray* expected,
                       QString* error);

    // Puts back the previous bytes of path when its journal tells of an
    // in-place write cut off midway; German notices of what was done.
    QStringList repair(const QString& path, const QString& shown);

    // The journal of a write of target (only one at a time per file).
    QString journalPathOf(const QString& target) const;

private:
    enum class Atomic { Written, ChangedMeanwhile, Failed, FolderRefused };

    Atomic replaceAtomically(const QString& target, const FileState* replaced, const QByteArray& bytes,
                             const QByteArray* expected);
    WriteOutcome writeInPlace(const QString& target, const QString& shown, const QByteArray& bytes,
                              const QByteArray* expected, QString* error);
    bool writeJournal(const QString& target, const FileState& state, const QByteArray& previous,
                      const QByteArray& bytes);
    // Records the swap of temporary (the file written) into target (the file
    // compared) in target's journal; false when there is no journal.
    bool recordSwap(const QString& target, const QString& temporary, const FileState& compared,
                    const FileState& written);
    bool placeJournal(const QString& target, const QByteArray& content);
    void dropJournal(const QString& target);
    QStringList repairTarget(const QString& target, const QString& shown);
    QStringList repairSwap(const QString& target, const QString& shown, const QString& journalPath,
                           const QByteArray& text);

    WritePrimitives& system_;
    QString journalFolder_;
    bool journal_;
};
