// The Steam library list: every folder it returns is text of the file (when
// the file has no escapes), none is empty and none comes twice. The time
// limit of the run catches a reader that is not linear.
#include "fuzzcheck.h"
#include "steamlibraries.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray vdf(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList folders = SteamLibraries::FoldersIn(vdf);
    const bool plain = !vdf.contains('\\');
    const QString text = QString::fromUtf8(vdf);
    QSet<QString> seen;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& folder = folders[i];
        FUZZ_CHECK(!folder.isEmpty());
        FUZZ_CHECK(!seen.contains(folder));
        seen.insert(folder);
        // A text search per folder would make the check itself quadratic on
        // a large file; the first and the last folders are enough.
        if (plain && (i < 32 || i + 32 >= folders.size()))
            FUZZ_CHECK(text.contains(folder) || vdf.contains(folder.toUtf8()));
    }
    return 0;
}
