#include "lockfolder.h"

#include <QStandardPaths>

QString DefaultLockFolder()
{
    // $XDG_RUNTIME_DIR: private to the user and emptied at logout. Qt answers
    // empty text when it is not the user's own (0700) folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/mav-edit");
}
