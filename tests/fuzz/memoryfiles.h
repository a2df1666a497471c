#pragma once

#include "files.h"

#include <QHash>

// Files held in memory; writes always succeed. replaceIfUnchanged is the
// base class's: it writes only while the file still holds the bytes the
// store read, so a store must know them (ReadModelFile) to write at all.
class MemoryFiles : public Files {
public:
    QHash<QString, QByteArray> contents;
    int writes = 0;

    bool exists(const QString& path) const override { return contents.contains(path); }
    bool read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) const override
    {
        if (!contents.contains(path) || (maxBytes >= 0 && contents.value(path).size() > maxBytes)) {
            if (error)
                *error = QStringLiteral("nicht lesbar");
            return false;
        }
        *bytes = contents.value(path);
        return true;
    }
    bool write(const QString& path, const QByteArray& bytes, QString*) override
    {
        contents.insert(path, bytes);
        ++writes;
        return true;
    }
    bool move(const QString&, const QString&, QString*) override { return false; }
    bool remove(const QString&, QString*) override { return false; }
    int removeWriteLeftovers(const QString&) override { return 0; }
    QDateTime lastModified(const QString&) const override { return {}; }
};
