#include "prefixregistry.h"

#include "asciicase.h"
#include "messages.h"
#include "systemerror.h"
#include "wineregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A real hive has some 2 to 50 MB; far beyond that it is damaged or another file.
constexpr qint64 kMaxRegistryBytes = qint64(256) << 20;

QString fullKeyName(const QString& keyPath)
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + keyPath;
}

// "SOFTWARE\x" -> "SOFTWARE\Wow6432Node\x"; empty for keys outside SOFTWARE.
QString wow64KeyOf(const QString& keyPath)
{
    const QString software = QStringLiteral("SOFTWARE\\");
    if (!EqualIgnoringAsciiCase(QStringView(keyPath).first(qMin(keyPath.size(), software.size())), software))
        return {};
    return keyPath.left(software.size()) + QStringLiteral("Wow6432Node\\") + keyPath.mid(software.size());
}

// The German reason why path cannot be read; QFile only knows the system's
// English text, so the opening is tried once more to learn the error number.
QString readFailureReason(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return GermanSystemReason(errno);
    char probe;
    const int reason = ::read(fd, &probe, 1) < 0 ? errno : EIO;
    ::close(fd);
    return GermanSystemReason(reason);
}

}  // namespace

bool PrefixRegistry::ReadString(const QString& prefix, const QString& keyPath, const QString& valueName,
                                QString* value, QString* error)
{
    QString ignored;
    if (!value)
        value = &ignored;
    if (!error)
        error = &ignored;
    value->clear();
    const QString path = QDir(prefix).filePath(QStringLiteral("system.reg"));
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Messages::RegistryFileNotRead(QDir::toNativeSeparators(path), readFailureReason(path));
        return false;
    }
    // Mapping spares copying a hive of several megabytes; Wine replaces the
    // file by renaming a new one over it, so the mapped bytes stay valid.
    QByteArray copy;
    QByteArrayView bytes;
    const qint64 size = file.size();
    const QString shownPath = QDir::toNativeSeparators(path);
    if (size > kMaxRegistryBytes) {
        *error = Messages::RegistryFileTooLarge(shownPath, kMaxRegistryBytes);
        return false;
    }
    if (uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
        bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
    } else {
        copy = file.read(kMaxRegistryBytes + 1);
        if (file.error() != QFileDevice::NoError) {
            *error = Messages::RegistryFileNotRead(shownPath, readFailureReason(path));
            return false;
        }
        if (copy.size() > kMaxRegistryBytes) {
            *error = Messages::RegistryFileTooLarge(shownPath, kMaxRegistryBytes);
            return false;
        }
        bytes = copy;
    }
    QStringList keys{keyPath};
    const QString wow64Key = wow64KeyOf(keyPath);
    if (!wow64Key.isEmpty())
        keys.append(wow64Key);
    const WineRegistryValue found = WineRegistry::FindFirst(bytes, keys, valueName);
    switch (found.type) {
    case WineRegistryValue::Type::Missing:
        return true;
    case WineRegistryValue::Type::String:
    case WineRegistryValue::Type::ExpandString:
        *value = found.text;
        return true;
    case WineRegistryValue::Type::Other:
        break;
    }
    *error = Messages::RegistryValueNotText(valueName, fullKeyName(keyPath), QDir::toNativeSeparators(path),
                                            found.typeTag);
    return false;
}
