#include "filewriter.h"

#include "messages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Closes a handle when the scope ends, unless taken.
class Open {
public:
    Open(WritePrimitives& system, WritePrimitives::Handle handle) : system_(system), handle_(handle) {}
    ~Open() { close(); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

    bool valid() const { return handle_ != WritePrimitives::NoHandle; }
    WritePrimitives::Handle get() const { return handle_; }
    bool close()
    {
        const WritePrimitives::Handle handle = std::exchange(handle_, WritePrimitives::NoHandle);
        return handle == WritePrimitives::NoHandle || system_.close(handle);
    }

private:
    WritePrimitives& system_;
    WritePrimitives::Handle handle_;
};

// The journal of an in-place write: a header of lines, an empty line, then
// the file's previous bytes. The digests tell the previous and the new bytes
// apart from a file cut off between them.
const QByteArray kJournalMagic = "MAV-EDIT-JOURNAL 1";

struct Journal {
    QString target;
    quint64 device = 0;
    quint64 index = 0;
    QByteArray newDigest;
    QByteArray previous;
};

QByteArray journalBytes(const QString& target, const FileState& state, const QByteArray& previous,
                        const QByteArray& bytes)
{
    QByteArray text = kJournalMagic + '\n';
    text += "target=" + target.toUtf8().toPercentEncoding() + '\n';
    text += "device=" + QByteArray::number(state.device) + '\n';
    text += "index=" + QByteArray::number(state.index) + '\n';
    text += "new=" + digestOf(bytes) + '\n';
    text += "previous=" + digestOf(previous) + '\n';
    text += "size=" + QByteArray::number(previous.size()) + '\n';
    text += '\n';
    return text + previous;
}

// False for anything but a whole journal of this program.
bool parseJournal(const QByteArray& text, Journal* journal)
{
    const qsizetype end = text.indexOf("\n\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = text.left(end).split('\n');
    if (lines.value(0) != kJournalMagic)
        return false;
    QByteArray previousDigest;
    qint64 size = -1;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "target")
            journal->target = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        else if (key == "device")
            journal->device = value.toULongLong();
        else if (key == "index")
            journal->index = value.toULongLong();
        else if (key == "new")
            journal->newDigest = value;
        else if (key == "previous")
            previousDigest = value;
        else if (key == "size")
            size = value.toLongLong();
    }
    journal->previous = text.mid(end + 2);
    return !journal->target.isEmpty() && !journal->newDigest.isEmpty() && journal->previous.size() == size
           && digestOf(journal->previous) == previousDigest;
}

// The record of a swap about to be made: which file was compared and which is
// the new one under the temporary name. Another program may put its own file
// in place in the moment between the last comparison and the swap; a swap
// cut off before it is undone leaves that file under the temporary name,
// and the record tells it apart from the old and the new file at the next
// start, which swaps it back instead of removing it as a leftover.
const QByteArray kSwapMagic = "MAV-EDIT-SWAP 1";

struct SwapRecord {
    QString target;
    QString temporary;
    FileState compared;
    FileState written;
};

QByteArray swapRecordBytes(const SwapRecord& record)
{
    QByteArray text = kSwapMagic + '\n';
    text += "target=" + record.target.toUtf8().toPercentEncoding() + '\n';
    text += "temporary=" + record.temporary.toUtf8().toPercentEncoding() + '\n';
    text += "compared=" + QByteArray::number(record.compared.device) + ':'
            + QByteArray::number(record.compared.index) + '\n';
    text += "written=" + QByteArray::number(record.written.device) + ':' + QByteArray::number(record.written.index)
            + '\n';
    return text + '\n';
}

bool parseFileId(const QByteArray& value, FileState* state)
{
    const QList<QByteArray> parts = value.split(':');
    bool deviceOk = false;
    bool indexOk = false;
    if (parts.size() == 2) {
        state->device = parts[0].toULongLong(&deviceOk);
        state->index = parts[1].toULongLong(&indexOk);
    }
    state->exists = deviceOk && indexOk;
    return state->exists;
}

// False for anything but a whole swap record of this program.
bool parseSwapRecord(const QByteArray& text, SwapRecord* record)
{
    if (!text.endsWith("\n\n"))
        return false;
    const QList<QByteArray> lines = text.chopped(2).split('\n');
    if (lines.value(0) != kSwapMagic)
        return false;
    bool compared = false;
    bool written = false;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "target")
            record->target = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        else if (key == "temporary")
            record->temporary = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        else if (key == "compared")
            compared = parseFileId(value, &record->compared);
        else if (key == "written")
            written = parseFileId(value, &record->written);
    }
    return !record->target.isEmpty() && !record->temporary.isEmpty() && compared && written;
}

}  // namespace

FileWriter::FileWriter(WritePrimitives& system, QString journalFolder, bool journal)
    : system_(system), journalFolder_(std::move(journalFolder)), journal_(journal)
{
}

QString FileWriter::journalPathOf(const QString& target) const
{
    if (journalFolder_.isEmpty())
        return {};
    const QByteArray name =
        QCryptographicHash::hash(QFileInfo(target).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return journalFolder_ + u'/' + QString::fromLatin1(name) + QStringLiteral(".journal");
}

WriteOutcome FileWriter::write(const QString& path, const QString& shown, const QByteArray& bytes,
                               const QByteArray* expected, QString* error)
{
    const QString target = system_.writeTarget(path);
    // A write cut off in an earlier run is undone first, so that its journal
    // is not taken for this write's.
    repairTarget(target, shown);

    const FileState state = system_.stateOf(target);
    if (state.folder) {
        setError(error, Messages::FileNotWritten(shown, system_.folderReason()));
        return WriteOutcome::Failed;
    }
    if (state.exists) {
        switch (system_.mayWrite(target, state)) {
        case WritePrimitives::Permission::Granted: break;
        case WritePrimitives::Permission::ReadOnly:
            setError(error, Messages::FileReadOnly(shown));
            return WriteOutcome::Failed;
        case WritePrimitives::Permission::Refused:
            setError(error, Messages::FileNotWritten(shown, system_.lastReason()));
            return WriteOutcome::Failed;
        }
        // Every name of the file is to see the new bytes; a rename would
        // give only this one a new file.
        if (state.links > 1)
            return writeInPlace(target, shown, bytes, expected, error);
    } else if (expected && !expected->isEmpty()) {
        // Removed meanwhile: the file is never made again from memory.
        return WriteOutcome::ChangedMeanwhile;
    }

    switch (replaceAtomically(target, state.exists ? &state : nullptr, bytes, expected)) {
    case Atomic::Written: return WriteOutcome::Written;
    case Atomic::ChangedMeanwhile: return WriteOutcome::ChangedMeanwhile;
    case Atomic::FolderRefused:
        if (state.exists)
            return writeInPlace(target, shown, bytes, expected, error);
        break;
    case Atomic::Failed: break;
    }
    setError(error, Messages::FileNotWritten(shown, system_.lastReason()));
    return WriteOutcome::Failed;
}

FileWriter::Atomic FileWriter::replaceAtomically(const QString& target, const FileState* replaced,
                                                 const QByteArray& bytes, const QByteArray* expected)
{
    // A guarded write reads the file first, holding it against other
    // writers where the system can, and remembers which file it was.
    const bool guarded = expected && replaced;
    Open held(system_, guarded ? system_.open(target, WritePrimitives::Access::ReadHeld) : WritePrimitives::NoHandle);
    FileState checked;
    if (guarded) {
        QByteArray now;
        if (!held.valid())
            return system_.lastWasMissing() ? Atomic::ChangedMeanwhile : Atomic::Failed;
        checked = system_.stateOf(held.get());
        if (!system_.readAll(held.get(), &now))
            return Atomic::Failed;
        if (now != *expected)
            return Atomic::ChangedMeanwhile;
    }

    const WritePrimitives::Temporary temporary = system_.createTemporary(target, replaced);
    if (temporary.handle == WritePrimitives::NoHandle)
        return system_.lastRefusedNewFile() ? Atomic::FolderRefused : Atomic::Failed;
    Open file(system_, temporary.handle);
    const Open lock(system_, temporary.lock);
    const auto discard = [&](Atomic outcome) {
        file.close();
        system_.remove(temporary.path);
        return outcome;
    };
    QByteArray written;
    if (!system_.writeAll(file.get(), bytes) || !system_.readAll(file.get(), &written) || !file.close())
        return discard(Atomic::Failed);
    if (written != bytes)
        return discard(Atomic::Failed);

    if (!expected) {
        if (!system_.replace(temporary.path, target, true))
            return discard(Atomic::Failed);
        system_.flushFolder(folderOf(target));
        return Atomic::Written;
    }
    if (!replaced) {
        // A new file: one that appeared meanwhile is not replaced.
        if (system_.replace(temporary.path, target, false)) {
            system_.flushFolder(folderOf(target));
            return Atomic::Written;
        }
        return discard(system_.stateOf(target).exists ? Atomic::ChangedMeanwhile : Atomic::Failed);
    }

    // Compared once more just before the swap: a change that came while the
    // new file was written is seen without swapping at all, so a swap back
    // (which a kill could cut short) is needed only for one in the moment
    // between this comparison and the swap.
    {
        const FileState late = system_.stateOf(target);
        QByteArray content;
        if (!late.sameFileAs(checked) || !system_.readAll(held.get(), &content) || content != *expected)
            return discard(Atomic::ChangedMeanwhile);
    }
    // Swapping puts the new bytes in place and keeps the replaced file under
    // the temporary name, where it is checked to be exactly the file
    // compared; if not, it is swapped back. The swap is recorded first, so a
    // swap cut off before it was undone is undone at the next start.
    const QString& swapped = temporary.path;
    const bool recorded = recordSwap(target, swapped, checked, system_.stateOf(swapped));
    const auto dropRecord = [&] {
        if (recorded)
            dropJournal(target);
    };
    switch (system_.exchange(swapped, target)) {
    case WritePrimitives::Swap::Done: {
        Open old(system_, system_.open(swapped, WritePrimitives::Access::Read));
        QByteArray was;
        const bool same = old.valid() && system_.stateOf(old.get()).sameFileAs(checked)
                          && system_.readAll(old.get(), &was) && was == *expected;
        old.close();
        if (!same) {
            // Both files stay, the other under target's name or ours; the
            // record swaps them back at the next write or start.
            if (system_.exchange(swapped, target) != WritePrimitives::Swap::Done)
                return Atomic::Failed;
            dropRecord();
            return discard(Atomic::ChangedMeanwhile);
        }
        system_.remove(swapped);
        dropRecord();
        system_.flushFolder(folderOf(target));
        return Atomic::Written;
    }
    case WritePrimitives::Swap::Failed:
        dropRecord();
        // Removed meanwhile: never made again from memory.
        return discard(system_.stateOf(target).exists ? Atomic::Failed : Atomic::ChangedMeanwhile);
    case WritePrimitives::Swap::Unsupported:
        dropRecord();
        break;
    }

    // No swap on this system: compare once more, as late as can be.
    const FileState now = system_.stateOf(target);
    QByteArray content;
    if (!now.sameFileAs(checked) || !system_.readAll(held.get(), &content) || content != *expected)
        return discard(Atomic::ChangedMeanwhile);
    if (!system_.replace(temporary.path, target, true)) {
        // A system that refuses to replace a file held open gets it released
        // just before the rename. A removal of the held file (Windows lets
        // it be marked for deletion) takes effect only now, and another
        // program may write it now: so it is compared once more, by name.
        held.close();
        Open again(system_, system_.open(target, WritePrimitives::Access::Read));
        QByteArray last;
        if (!again.valid())
            return discard(system_.lastWasMissing() ? Atomic::ChangedMeanwhile : Atomic::Failed);
        if (!system_.stateOf(again.get()).sameFileAs(checked) || !system_.readAll(again.get(), &last)
            || last != *expected)
            return discard(Atomic::ChangedMeanwhile);
        again.close();
        if (!system_.replace(temporary.path, target, true))
            return discard(Atomic::Failed);
    }
    system_.flushFolder(folderOf(target));
    return Atomic::Written;
}

WriteOutcome FileWriter::writeInPlace(const QString& target, const QString& shown, const QByteArray& bytes,
                                      const QByteArray* expected, QString* error)
{
    const auto failed = [&](const QString& reason) {
        setError(error, Messages::FileNotWritten(shown, reason));
        return WriteOutcome::Failed;
    };
    if (journal_ && journalFolder_.isEmpty()) {
        setError(error, Messages::NoJournalFolder(shown));
        return WriteOutcome::Failed;
    }
    Open file(system_, system_.open(target, WritePrimitives::Access::ReadWrite));
    if (!file.valid())
        return expected && system_.lastWasMissing() ? WriteOutcome::ChangedMeanwhile : failed(system_.lastReason());
    const FileState state = system_.stateOf(file.get());
    QByteArray previous;
    if (!system_.readAll(file.get(), &previous))
        return failed(system_.lastReason());
    if (expected && previous != *expected)
        return WriteOutcome::ChangedMeanwhile;
    if (previous == bytes)
        return WriteOutcome::Written;

    if (journal_ && !writeJournal(target, state, previous, bytes)) {
        setError(error, Messages::JournalNotWritten(shown, QDir::toNativeSeparators(journalPathOf(target)),
                                                    system_.lastReason()));
        return WriteOutcome::Failed;
    }
    // The journal took a while to reach the disk: compare once more.
    QByteArray now;
    if (expected && (!system_.readAll(file.get(), &now) || now != previous)) {
        dropJournal(target);
        return WriteOutcome::ChangedMeanwhile;
    }

    QByteArray written;
    if (!system_.rewrite(file.get(), bytes) || !system_.readAll(file.get(), &written) || written != bytes) {
        const QString reason = written.isNull() || written == bytes ? system_.lastReason() : Messages::ReadBackDiffers;
        // At once, not only at the next start.
        QByteArray restored;
        if (system_.rewrite(file.get(), previous) && system_.readAll(file.get(), &restored) && restored == previous)
            dropJournal(target);
        return failed(reason);
    }
    file.close();
    dropJournal(target);
    return WriteOutcome::Written;
}

bool FileWriter::writeJournal(const QString& target, const FileState& state, const QByteArray& previous,
                              const QByteArray& bytes)
{
    return placeJournal(target, journalBytes(target, state, previous, bytes));
}

bool FileWriter::recordSwap(const QString& target, const QString& temporary, const FileState& compared,
                            const FileState& written)
{
    if (!journal_ || journalFolder_.isEmpty() || !system_.mayExchange() || !compared.exists || !written.exists)
        return false;
    const SwapRecord record{QFileInfo(target).absoluteFilePath(), QFileInfo(temporary).absoluteFilePath(), compared,
                            written};
    return placeJournal(target, swapRecordBytes(record));
}

bool FileWriter::placeJournal(const QString& target, const QByteArray& content)
{
    const QString journal = journalPathOf(target);
    if (journal.isEmpty() || !system_.makeFolder(journalFolder_))
        return false;
    // Written whole beside its place, then renamed there: a journal is
    // either whole or missing, and it is on the disk before the file is touched.
    const WritePrimitives::Temporary temporary = system_.createTemporary(journal, nullptr);
    if (temporary.handle == WritePrimitives::NoHandle)
        return false;
    Open file(system_, temporary.handle);
    const Open lock(system_, temporary.lock);
    if (!system_.writeAll(file.get(), content) || !file.close()
        || !system_.replace(temporary.path, journal, true)) {
        system_.remove(temporary.path);
        return false;
    }
    system_.flushFolder(journalFolder_);
    return true;
}

void FileWriter::dropJournal(const QString& target)
{
    if (journal_ && !journalFolder_.isEmpty())
        system_.remove(journalPathOf(target));
}

QStringList FileWriter::repair(const QString& path, const QString& shown)
{
    return repairTarget(system_.writeTarget(path), shown);
}

QStringList FileWriter::repairTarget(const QString& target, const QString& shown)
{
    const QString journalPath = journalPathOf(target);
    if (journalPath.isEmpty())
        return {};
    system_.removeLeftovers(journalPath);
    Open journalFile(system_, system_.open(journalPath, WritePrimitives::Access::Read));
    if (!journalFile.valid())
        return {};
    QByteArray text;
    Journal journal;
    const bool read = system_.readAll(journalFile.get(), &text);
    journalFile.close();
    if (read && text.startsWith(kSwapMagic))
        return repairSwap(target, shown, journalPath, text);
    const bool whole = read && parseJournal(text, &journal);
    // A journal of another file (the same digest of its name) stays.
    if (whole && journal.target != QFileInfo(target).absoluteFilePath())
        return {};
    if (!whole) {
        // Journals are renamed into place whole; anything else is not ours to act on.
        system_.remove(journalPath);
        return {};
    }

    Open file(system_, system_.open(target, WritePrimitives::Access::ReadWrite));
    if (!file.valid()) {
        if (system_.lastWasMissing()) {
            system_.remove(journalPath);
            return {};
        }
        return {Messages::TornWriteNotRepaired(shown, system_.lastReason(), QDir::toNativeSeparators(journalPath))};
    }
    const FileState state = system_.stateOf(file.get());
    QByteArray now;
    if (!system_.readAll(file.get(), &now))
        return {Messages::TornWriteNotRepaired(shown, system_.lastReason(), QDir::toNativeSeparators(journalPath))};
    // Whole, old or new; or no longer the file that was written (another
    // program put its own in its place since): nothing to undo.
    FileState written = state;
    written.device = journal.device;
    written.index = journal.index;
    if (now == journal.previous || digestOf(now) == journal.newDigest || !state.sameFileAs(written)) {
        file.close();
        system_.remove(journalPath);
        return {};
    }
    // The journal stays until the previous bytes are back whole, so a repair
    // cut off is repaired at the next start.
    QByteArray restored;
    if (!system_.rewrite(file.get(), journal.previous) || !system_.readAll(file.get(), &restored)
        || restored != journal.previous) {
        const QString reason = restored.isNull() ? system_.lastReason() : Messages::ReadBackDiffers;
        return {Messages::TornWriteNotRepaired(shown, reason, QDir::toNativeSeparators(journalPath))};
    }
    file.close();
    system_.remove(journalPath);
    return {Messages::TornWriteRepaired(shown)};
}

QStringList FileWriter::repairSwap(const QString& target, const QString& shown, const QString& journalPath,
                                   const QByteArray& text)
{
    SwapRecord record;
    const bool whole = parseSwapRecord(text, &record);
    // A record of another file (the same digest of its name) stays.
    if (whole && record.target != QFileInfo(target).absoluteFilePath())
        return {};
    const FileState left = whole ? system_.stateOf(record.temporary) : FileState();
    // Under the temporary name: nothing, the new file never swapped in, or
    // the old file swapped out; all of them leftovers. Another program's
    // file there is swapped back while the new file still holds the name.
    if (!left.exists || left.sameFileAs(record.written) || left.sameFileAs(record.compared)
        || !system_.stateOf(target).sameFileAs(record.written)) {
        system_.remove(journalPath);
        return {};
    }
    if (system_.exchange(record.temporary, target) != WritePrimitives::Swap::Done)
        return {Messages::TornWriteNotRepaired(shown, system_.lastReason(), QDir::toNativeSeparators(record.temporary))};
    system_.flushFolder(folderOf(target));
    system_.remove(record.temporary);
    system_.remove(journalPath);
    return {Messages::InterruptedSwapUndone(shown)};
}
