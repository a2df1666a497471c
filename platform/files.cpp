#include "files.h"

WriteOutcome Files::replaceIfUnchanged(const QString& path, const QByteArray& expected, const QByteArray& bytes,
                                       QString* error)
{
    // Files without a way to hold the file still compare first and write
    // after; the disk's own implementation closes that gap where it can.
    QByteArray now;
    if (!read(path, &now, nullptr) || now != expected)
        return WriteOutcome::ChangedMeanwhile;
    return write(path, bytes, error) ? WriteOutcome::Written : WriteOutcome::Failed;
}
