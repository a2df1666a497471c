/*
 * Wraps a DiskFiles so that each Files call is logged and then forwarded, with the disk's result
 * returned unchanged. A Call is appended before the disk is touched, so failed calls are logged
 * too. write, replaceIfUnchanged and writeExactly are all logged as Write. calls_ is mutable so
 * that the const exists and read can log.
 */
#include "recordingfiles.h"

bool RecordingFiles::exists(const QString& path) const
{
    calls_.append({Operation::Exists, path, {}});
    return disk_.exists(path);
}

bool RecordingFiles::read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) const
{
    calls_.append({Operation::Read, path, {}});
    return disk_.read(path, bytes, error, maxBytes);
}

bool RecordingFiles::write(const QString& path, const QByteArray& bytes, QString* error)
{
    calls_.append({Operation::Write, path, {}});
    return disk_.write(path, bytes, error);
}

WriteOutcome RecordingFiles::replaceIfUnchanged(const QString& path, const QByteArray& expected,
                                                const QByteArray& bytes, QString* error)
{
    calls_.append({Operation::Write, path, {}});
    return disk_.replaceIfUnchanged(path, expected, bytes, error);
}

bool RecordingFiles::writeExactly(const QString& path, const QByteArray& bytes, QString* error)
{
    calls_.append({Operation::Write, path, {}});
    return disk_.writeExactly(path, bytes, error);
}

bool RecordingFiles::move(const QString& from, const QString& to, QString* error)
{
    calls_.append({Operation::Move, from, to});
    return disk_.move(from, to, error);
}

bool RecordingFiles::remove(const QString& path, QString* error)
{
    calls_.append({Operation::Remove, path, {}});
    return disk_.remove(path, error);
}

int RecordingFiles::removeWriteLeftovers(const QString& path)
{
    calls_.append({Operation::RemoveLeftovers, path, {}});
    return disk_.removeWriteLeftovers(path);
}

// Filters the log by operation and keeps call order. For Move only the source path is listed, not
// the target.
QStringList RecordingFiles::pathsOf(Operation operation) const
{
    QStringList paths;
    for (const Call& call : calls_) {
        if (call.operation == operation)
            paths.append(call.path);
    }
    return paths;
}
