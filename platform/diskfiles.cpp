/*
 * Shared part of DiskFiles: each operation builds a FileWriter from the system primitives and the
 * journal settings, and passes it the case-resolved path to act on along with the path in native
 * separators.
 */
#include "diskfiles.h"

#include "entrycase.h"

#include <QDir>

#include <utility>

// What both systems do alike; the system's own steps are in
// <system>/writeprimitives.cpp, the rest of the file access in
// <system>/diskfiles.cpp.

DiskFiles::DiskFiles(QString journalFolder, Journal journal)
    : defaultJournalFolder_(false), journalFolder_(std::move(journalFolder)), journal_(journal)
{
}

FileWriter DiskFiles::writer()
{
    // A default-constructed DiskFiles asks DefaultJournalFolder anew on each write, so a change of
    // that folder is picked up.
    return FileWriter(system_, defaultJournalFolder_ ? DefaultJournalFolder() : journalFolder_,
                      journal_ == Journal::Kept);
}

bool DiskFiles::write(const QString& path, const QByteArray& bytes, QString* error)
{
    FileWriter writer = this->writer();
    // No expected bytes are given, so the file is replaced whatever it holds; any outcome other
    // than Written counts as failure.
    return writer.write(ResolveEntryCase(path), QDir::toNativeSeparators(path), bytes, nullptr, error)
           == WriteOutcome::Written;
}

WriteOutcome DiskFiles::replaceIfUnchanged(const QString& path, const QByteArray& expected, const QByteArray& bytes,
                                           QString* error)
{
    FileWriter writer = this->writer();
    return writer.write(ResolveEntryCase(path), QDir::toNativeSeparators(path), bytes, &expected, error);
}

bool DiskFiles::writeExactly(const QString& path, const QByteArray& bytes, QString* error)
{
    FileWriter writer = this->writer();
    // Unlike write, the path is not resolved by letter case, so the file is written under exactly
    // this name.
    return writer.write(path, QDir::toNativeSeparators(path), bytes, nullptr, error) == WriteOutcome::Written;
}

QStringList DiskFiles::repairTornWrites(const QString& path)
{
    FileWriter writer = this->writer();
    return writer.repair(ResolveEntryCase(path), QDir::toNativeSeparators(path));
}

int DiskFiles::removeWriteLeftovers(const QString& path)
{
    // Where write() places its temporary files.
    return system_.removeLeftovers(system_.writeTarget(ResolveEntryCase(path)));
}
