/*
 * Reads items compiled into the program as Qt resources and writes the embedded manual into the
 * player's documents folder.
 */
#include "embeddeddata.h"

#include "host.h"
#include "messages.h"
#include "programconstants.h"

#include <QFile>

bool ReadEmbeddedItem(const QString& group, const QString& item, QByteArray* bytes, QString* error)
{
    QFile resource(QStringLiteral(":/%1/%2").arg(group, item));
    // Both out-pointers may be null, so a call can just test whether the item exists.
    if (!resource.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Messages::EmbeddedDataMissing(item, group);
        return false;
    }
    if (bytes)
        *bytes = resource.readAll();
    return true;
}

QString ManualPath(Host& host)
{
    const QString documents = host.GetSpecialFolderPath(Host::DocumentsFolder);
    // An unknown documents folder gives empty text rather than a path at the root.
    return documents.isEmpty() ? QString() : documents + u'/' + ManualFileName;
}

bool WriteEmbeddedManual(Host& host, const QString& path, QString* error)
{
    QByteArray manual;
    if (!host.EmbeddedData(Embedded::DataGroup, Embedded::Manual, &manual, error))
        return false;
    return host.files().write(path, manual, error);
}
