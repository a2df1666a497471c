#include "diskfiles.h"

#include "entrycase.h"
#include "filewriter.h"

#include <QDir>

#include <utility>

// What both systems do alike; the system's own steps are in
// <system>/writeprimitives.cpp, the rest of the file access in
// <system>/diskfiles.cpp.

DiskFiles::DiskFiles(QString journalFolder, Journal journal)
    : journalFolder_(std::move(journalFolder)), journal_(journal)
{
}

bool DiskFiles::write(const QString& path, const QByteArray& bytes, QString* error)
{
    FileWriter writer(system_, journalFolder_, journal_ == Journal::Kept);
    return writer.write(ResolveEntryCase(path), QDir::toNativeSeparators(path), bytes, nullptr, error)
           == WriteOutcome::Written;
}

WriteOutcome DiskFiles::replaceIfUnchanged(const QString& path, const QByteArray& expected, const QByteArray& bytes,
                                           QString* error)
{
    FileWriter writer(system_, journalFolder_, journal_ == Journal::Kept);
    return writer.write(ResolveEntryCase(path), QDir::toNativeSeparators(path), bytes, &expected, error);
}

bool DiskFiles::writeExactly(const QString& path, const QByteArray& bytes, QString* error)
{
    FileWriter writer(system_, journalFolder_, journal_ == Journal::Kept);
    return writer.write(path, QDir::toNativeSeparators(path), bytes, nullptr, error) == WriteOutcome::Written;
}

QStringList DiskFiles::repairTornWrites(const QString& path)
{
    FileWriter writer(system_, journalFolder_, journal_ == Journal::Kept);
    return writer.repair(ResolveEntryCase(path), QDir::toNativeSeparators(path));
}

int DiskFiles::removeWriteLeftovers(const QString& path)
{
    // Where write() places its temporary files.
    return system_.removeLeftovers(system_.writeTarget(ResolveEntryCase(path)));
}
