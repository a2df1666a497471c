// Registered Windows paths mapped through a Wine prefix: a mapped folder
// always lies inside the drive's folder (or is the host path given), ends in
// "/" and holds no "." or ".." step. The letter-case lookup ends on any path.
// A path longer than Windows opens maps to nothing and resolves to itself:
// the input repeated past that length checks it, as libFuzzer's inputs stay
// far shorter, and a slow walk of the path shows as a timeout.
#include "entrycase.h"
#include "fuzzcheck.h"
#include "winepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// A prefix as Wine lays it out: c: and d: lead to their drive folders.
struct Prefix {
    QTemporaryDir dir;
    QString path;
    QString driveC;
    QString driveD;

    Prefix()
    {
        path = dir.filePath(QStringLiteral("prefix"));
        QDir().mkpath(path + QStringLiteral("/drive_c/Games/Der erste Kaiser/Model"));
        QDir().mkpath(path + QStringLiteral("/drive_c/games"));
        QDir().mkpath(path + QStringLiteral("/drive_c/Program Files (x86)"));
        QDir().mkpath(path + QStringLiteral("/drive_d/Spiele"));
        QDir().mkpath(path + QStringLiteral("/dosdevices"));
        QFile::link(QStringLiteral("../drive_c"), path + QStringLiteral("/dosdevices/c:"));
        QFile::link(QStringLiteral("../drive_d"), path + QStringLiteral("/dosdevices/d:"));
        driveC = QFileInfo(path + QStringLiteral("/drive_c")).canonicalFilePath();
        driveD = QFileInfo(path + QStringLiteral("/drive_d")).canonicalFilePath();
    }
};

bool hasDotStep(const QString& folder)
{
    for (const QStringView step : QStringView(folder).tokenize(u'/')) {
        if (step == u"." || step == u"..")
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Prefix prefix;
    const QString windowsPath = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = WinePaths::HostFolderOf(prefix.path, windowsPath);
    if (!folder.isEmpty()) {
        FUZZ_CHECK(folder.endsWith(u'/'));
        if (windowsPath.startsWith(u'/')) {
            FUZZ_CHECK(folder == windowsPath || folder == windowsPath + u'/');
        } else {
            const QChar drive = windowsPath[0].toLower();
            const QString root = (drive == u'c' ? prefix.driveC : prefix.driveD) + u'/';
            FUZZ_CHECK(drive == u'c' || drive == u'd');
            FUZZ_CHECK(folder.startsWith(root));
            FUZZ_CHECK(!hasDotStep(folder.mid(root.size())));
        }
    }
    // The lookup ends, and a path below the prefix stays below it.
    const QString below = prefix.path + u'/' + windowsPath;
    const QString resolved = ResolveEntryCase(below);
    if (!windowsPath.contains(u".."))
        FUZZ_CHECK(resolved == below || resolved.startsWith(prefix.path + u'/'));
    (void)ResolveEntryCase(windowsPath);

    // A mapped drive path holds no name beyond LongestName.
    if (!folder.isEmpty() && !windowsPath.startsWith(u'/')) {
        for (const QStringView name : QStringView(folder).tokenize(u'/'))
            FUZZ_CHECK(name.size() <= LongestName);
    }
    if (windowsPath.isEmpty())
        return 0;
    const QString overlong = windowsPath.repeated(LongestPath / windowsPath.size() + 1);
    FUZZ_CHECK(overlong.size() > LongestPath);
    FUZZ_CHECK(WinePaths::HostFolderOf(prefix.path, overlong).isEmpty());
    const QString overlongBelow = prefix.path + u'/' + overlong;
    FUZZ_CHECK(ResolveEntryCase(overlongBelow) == overlongBelow);
    return 0;
}
