/*
 * Builds the ordered list of Wine prefixes below a given home folder, finds which of them register
 * the game, and lists the places searched. Prefixes() sends every candidate through a PrefixList,
 * which keeps existing folders in first-seen order and drops any whose canonical path was already
 * added. steamLibraries() supplies the Steam libraries, read from each root's libraryfolders.vdf
 * and deduplicated the same way. Find() and IncompleteFolders() walk Prefixes() and ask
 * RegisteredFolder(), which reads the game's App Paths value from the prefix registry and maps it
 * to a host folder. CheckPrefix() also requires the executable there. The only state is the home
 * folder and the $WINEPREFIX value given at construction.
 */
#include "gamediscovery.h"

#include "entrycase.h"
#include "gamefolder.h"
#include "messages.h"
#include "prefixregistry.h"
#include "programconstants.h"
#include "steamlibraries.h"
#include "winepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <utility>

namespace {

// Paths relative to home_. Each root counts as a Steam library of its own and is also where a
// libraryfolders.vdf may list further libraries.
const QString kSteamRoots[] = {
    QStringLiteral(".steam/steam"),
    QStringLiteral(".local/share/Steam"),
    QStringLiteral(".var/app/com.valvesoftware.Steam/.local/share/Steam"),
};
const QString kCompatData = QStringLiteral("steamapps/compatdata");
const QString kGames = QStringLiteral("Games");
const QString kHeroicPrefixes = QStringLiteral("Games/Heroic/Prefixes/default");
// Steam's list of libraries has a few hundred bytes; one beyond this is damaged.
constexpr qint64 kMaxLibraryListBytes = qint64(1) << 20;

// Front-ends whose prefixes are the sub-folders of one folder.
struct PrefixFolder {
    const char* frontEnd;
    const char* folder;
};
// Each of these folders' sub-folders that holds a system.reg is a prefix, labelled with frontEnd.
constexpr PrefixFolder kPrefixFolders[] = {
    {"Bottles", ".local/share/bottles/bottles"},
    {"Bottles (Flatpak)", ".var/app/com.usebottles.bottles/data/bottles/bottles"},
    {"PlayOnLinux", ".PlayOnLinux/wineprefix"},
};

// Requiring system.reg to be a regular file keeps arbitrary sub-folders of ~/Games, compatdata and
// the front-end folders out of the list.
bool holdsRegistry(const QString& folder)
{
    return QFileInfo(folder + QStringLiteral("/system.reg")).isFile();
}

QStringList subFolders(const QString& folder)
{
    QStringList folders;
    const QDir dir(folder);
    // QDir::Hidden keeps dot-named sub-folders, and sorting by name keeps the order stable between
    // runs; a missing folder yields an empty list.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        folders.append(dir.filePath(name));
    return folders;
}

// Collects prefix folders in order, each real folder once.
class PrefixList {
public:
    void add(const QString& frontEnd, const QString& folder)
    {
        const QFileInfo info(folder);
        if (!info.isDir())
            return;
        // canonicalFilePath resolves links and is empty when the path cannot be resolved, so two
        // links to one prefix count once and the first frontEnd to reach it keeps the label. The
        // stored path is the cleaned absolute path as reached, not the canonical one.
        const QString real = info.canonicalFilePath();
        if (real.isEmpty() || seen_.contains(real))
            return;
        seen_.insert(real);
        prefixes_.append({frontEnd, QDir::cleanPath(info.absoluteFilePath())});
    }

    void addWhenRegistry(const QString& frontEnd, const QString& folder)
    {
        if (holdsRegistry(folder))
            add(frontEnd, folder);
    }

    // Moves the collected list out, so call it once, after the last add.
    QList<GameDiscovery::Prefix> take() { return std::move(prefixes_); }

private:
    QList<GameDiscovery::Prefix> prefixes_;
    QSet<QString> seen_;
};

}  // namespace

GameDiscovery::GameDiscovery(QString home, QString winePrefix)
    : home_(std::move(home)), winePrefix_(std::move(winePrefix))
{
}

QStringList GameDiscovery::steamLibraries(QString* problem) const
{
    QStringList libraries;
    QSet<QString> seen;
    // Same rule as PrefixList: keyed on the canonical path, stored as the cleaned path as given,
    // and a folder that does not resolve is dropped.
    const auto addLibrary = [&](const QString& folder) {
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || seen.contains(real))
            return;
        seen.insert(real);
        libraries.append(QDir::cleanPath(folder));
    };
    const QDir home(home_);
    for (const QString& root : kSteamRoots) {
        const QString rootFolder = home.filePath(root);
        // The root goes in before its vdf entries, so roots keep their place ahead of the
        // libraries they list.
        addLibrary(rootFolder);
        QFile vdf(rootFolder + QStringLiteral("/steamapps/libraryfolders.vdf"));
        if (!vdf.open(QIODevice::ReadOnly))
            continue;
        // Reading one byte over the limit tells an oversized list from one exactly at it: a
        // 1,048,577-byte file returns 1,048,577 bytes, more than 1,048,576, and is passed over.
        const QByteArray bytes = vdf.read(kMaxLibraryListBytes + 1);
        if (bytes.size() > kMaxLibraryListBytes) {
            // Only the first problem is kept; later oversized lists are skipped without a message.
            if (problem && problem->isEmpty())
                *problem = Messages::FileTooLarge(QDir::toNativeSeparators(vdf.fileName()), kMaxLibraryListBytes);
            continue;
        }
        for (const QString& folder : SteamLibraries::FoldersIn(bytes)) {
            // Relative entries are ignored, since they would resolve against the working folder.
            if (QDir::isAbsolutePath(folder))
                addLibrary(folder);
        }
    }
    return libraries;
}

QList<GameDiscovery::Prefix> GameDiscovery::Prefixes(QString* problem) const
{
    PrefixList list;
    const QDir home(home_);
    if (!winePrefix_.isEmpty())
        list.add(QStringLiteral("Wine ($WINEPREFIX)"), winePrefix_);
    list.add(QStringLiteral("Wine"), home.filePath(QStringLiteral(".wine")));
    for (const QString& library : steamLibraries(problem)) {
        for (const QString& game : subFolders(library + u'/' + kCompatData))
            list.addWhenRegistry(QStringLiteral("Steam"), game + QStringLiteral("/pfx"));
    }
    // Tests both levels, e.g. ~/Games/x and ~/Games/x/y; Heroic's default prefixes sit deeper and
    // get their own loop below.
    for (const QString& first : subFolders(home.filePath(kGames))) {
        list.addWhenRegistry(QStringLiteral("Lutris/Heroic"), first);
        for (const QString& second : subFolders(first))
            list.addWhenRegistry(QStringLiteral("Lutris/Heroic"), second);
    }
    for (const QString& folder : subFolders(home.filePath(kHeroicPrefixes)))
        list.addWhenRegistry(QStringLiteral("Heroic"), folder);
    for (const PrefixFolder& kind : kPrefixFolders) {
        for (const QString& folder : subFolders(home.filePath(QString::fromLatin1(kind.folder))))
            list.addWhenRegistry(QString::fromLatin1(kind.frontEnd), folder);
    }
    return list.take();
}

QString GameDiscovery::shown(const QString& folder) const
{
    // Both paths are cleaned so trailing slashes do not matter, and the prefix test uses home plus
    // '/' so "/home/ab" is not taken as inside "/home/a". With home "/home/a", "/home/a/.wine"
    // becomes "~/.wine".
    const QString home = QDir::cleanPath(home_);
    const QString clean = QDir::cleanPath(folder);
    if (clean == home)
        return QStringLiteral("~");
    if (clean.startsWith(home + u'/'))
        return QStringLiteral("~") + clean.mid(home.size());
    return clean;
}

QStringList GameDiscovery::SearchedPlaces() const
{
    QStringList places;
    // absoluteFilePath resolves a relative $WINEPREFIX against the working folder, as PrefixList
    // does.
    if (!winePrefix_.isEmpty())
        places.append(shown(QFileInfo(winePrefix_).absoluteFilePath()));
    places.append(QStringLiteral("~/.wine"));
    QStringList libraries;
    // The roots are listed whether or not they exist; discovered libraries are added only when
    // their shown form is not already there.
    for (const QString& root : kSteamRoots)
        libraries.append(shown(QDir(home_).filePath(root)));
    for (const QString& library : steamLibraries()) {
        if (!libraries.contains(shown(library)))
            libraries.append(shown(library));
    }
    for (const QString& library : libraries)
        places.append(library + u'/' + kCompatData + QStringLiteral("/*/pfx"));
    places.append(QStringLiteral("~/Games/*, ~/Games/*/*"));
    places.append(QStringLiteral("~/") + kHeroicPrefixes + QStringLiteral("/*"));
    for (const PrefixFolder& kind : kPrefixFolders)
        places.append(QStringLiteral("~/") + QString::fromLatin1(kind.folder) + QStringLiteral("/*"));
    return places;
}

QList<GameInstallation> GameDiscovery::Find(QString* firstError) const
{
    QList<GameInstallation> found;
    QString libraryProblem;
    // Prefix errors take precedence: the library problem is written only after the loop and only
    // if firstError is still empty, and a value the caller put in firstError is never overwritten.
    for (const Prefix& prefix : Prefixes(&libraryProblem)) {
        GameInstallation installation;
        QString error;
        if (CheckPrefix(prefix.folder, prefix.frontEnd, &installation, &error))
            found.append(installation);
        else if (!error.isEmpty() && firstError && firstError->isEmpty())
            *firstError = error;
    }
    if (!libraryProblem.isEmpty() && firstError && firstError->isEmpty())
        *firstError = libraryProblem;
    return found;
}

QString GameDiscovery::RegisteredFolder(const QString& prefix, QString* error)
{
    QString registered;
    // An empty registered value is treated like no registration; *error keeps whatever ReadString
    // set.
    if (!PrefixRegistry::ReadString(prefix, GameFiles::AppPathsKey, GameFiles::AppPathsValue, &registered, error)
        || registered.isEmpty())
        return {};
    return WinePaths::HostFolderOf(prefix, registered);
}

QStringList GameDiscovery::IncompleteFolders(const QString& onlyPrefix) const
{
    QStringList prefixes;
    if (!onlyPrefix.isEmpty()) {
        prefixes.append(onlyPrefix);
    } else {
        for (const Prefix& prefix : Prefixes())
            prefixes.append(prefix.folder);
    }
    QStringList folders;
    for (const QString& prefix : prefixes) {
        // Registry failures are ignored here; such a prefix simply adds no folder.
        const QString gameDir = RegisteredFolder(prefix, nullptr);
        // Deduplicated by exact path text, so one folder registered by several prefixes appears
        // once.
        if (!gameDir.isEmpty() && !HoldsGame(gameDir) && !folders.contains(gameDir))
            folders.append(gameDir);
    }
    return folders;
}

bool GameDiscovery::CheckPrefix(const QString& prefix, const QString& frontEnd, GameInstallation* found,
                                QString* error)
{
    const QString gameDir = RegisteredFolder(prefix, error);
    if (gameDir.isEmpty())
        return false;
    // Without the executable the result is false with *error left as RegisteredFolder left it, so
    // callers treat the prefix as holding no game rather than as a failure.
    if (!QFileInfo(gameDir + MatchEntryCase(gameDir, GameFiles::GameExe)).isFile())
        return false;
    if (found)
        *found = {frontEnd, prefix, gameDir};
    return true;
}
