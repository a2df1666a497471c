/*
 * Tests GameDiscovery against fake Wine prefixes built under temporary home folders. Each prefix
 * has drive_c, a dosdevices/c: link and a system.reg hive naming the game's folder under the App
 * Paths key for Emperor.exe, and optionally holds Emperor.exe and Model. Find() must return each
 * prefix that both registers and holds the game, with its front-end label, prefix path and
 * canonical game folder, in a fixed lookup order and once even when reached through links.
 * IncompleteFolders(), SearchedPlaces() and Prefixes() are checked on the same homes, as are the
 * error texts for unreadable or oversized registry and library files.
 */
#include "gamediscovery.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// gtest uses this overload when a QString expectation fails, so the value shows as quoted text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A minimal hive that registers the game: the App Paths key for Emperor.exe with a Path of
// C:\Games\Der erste Kaiser\. Backslashes are doubled as the registry file format wants, then
// doubled again for the C++ literal.
const QByteArray kRegistered =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1765370000\n"
    "#time=1dc69e1a3b5c7e0\n"
    "\"Path\"=\"C:\\\\Games\\\\Der erste Kaiser\\\\\"\n";
// The same Path under a key for Other.exe, so a prefix whose files are all in place must still not
// count.
const QByteArray kOtherGame =
    "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Other.exe] 1\n"
    "\"Path\"=\"C:\\\\Games\\\\Der erste Kaiser\\\\\"\n";

// A Wine prefix at folder with drive C: and the game's folder; registry and
// Emperor.exe as asked.
void makePrefix(const QString& folder, const QByteArray& registry = kRegistered, bool withExe = true)
{
    // Matches the Path in kRegistered once C: is resolved to drive_c.
    const QString game = folder + "/drive_c/Games/Der erste Kaiser";
    ASSERT_TRUE(QDir().mkpath(game + "/Model"));
    ASSERT_TRUE(QDir().mkpath(folder + "/dosdevices"));
    // A relative link, as Wine lays it out, so C: resolves inside this prefix wherever the prefix
    // lies.
    ASSERT_TRUE(QFile::link("../drive_c", folder + "/dosdevices/c:"));
    // Leaving Emperor.exe out makes a folder that is registered but incomplete.
    if (withExe)
        PutFile(game + "/Emperor.exe", {});
    PutFile(folder + "/system.reg", registry);
}

QString gameDirOf(const QString& prefix)
{
    // canonicalPath() resolves any link in the temporary folder's path, so the result can be
    // compared with the gameDir that Find() reports, trailing slash included.
    return QDir(prefix + "/drive_c").canonicalPath() + "/Games/Der erste Kaiser/";
}

// One row per front-end layout that discovery must recognise.
struct LayoutCase {
    const char* name;
    const char* prefix;  // below the home folder
    const char* frontEnd;
    bool viaWinePrefix;  // the prefix is named by $WINEPREFIX
};

// Prints only the case name, so failure output names the layout.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class GameDiscoveryLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GameDiscoveryLayoutTest, FindsTheGameInTheFrontEndsPrefix)
{
    const LayoutCase& c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString prefix = home.filePath(c.prefix);
    makePrefix(prefix);

    // The second argument stands in for $WINEPREFIX, and an empty string means it is unset. Only
    // the WinePrefix row passes it, and its "somewhere/pfx" lies outside every fixed place, so
    // only the variable can find it.
    const GameDiscovery discovery(home.path(), c.viaWinePrefix ? prefix : QString());
    const QList<GameInstallation> found = discovery.Find();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].frontEnd, QString::fromUtf8(c.frontEnd));
    EXPECT_EQ(found[0].prefix, prefix);
    EXPECT_EQ(found[0].gameDir, gameDirOf(prefix));
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnds, GameDiscoveryLayoutTest,
    ::testing::Values(
        LayoutCase{"WinePrefix", "somewhere/pfx", "Wine ($WINEPREFIX)", true},
        LayoutCase{"HomeWine", ".wine", "Wine", false},
        LayoutCase{"SteamDotSteam", ".steam/steam/steamapps/compatdata/2270/pfx", "Steam", false},
        LayoutCase{"SteamLocalShare", ".local/share/Steam/steamapps/compatdata/2270/pfx", "Steam", false},
        LayoutCase{"SteamFlatpak", ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/1/pfx",
                   "Steam", false},
        LayoutCase{"LutrisOneLevel", "Games/der-erste-kaiser", "Lutris/Heroic", false},
        LayoutCase{"GamesTwoLevels", "Games/Heroic/Kaiser", "Lutris/Heroic", false},
        LayoutCase{"HeroicDefault", "Games/Heroic/Prefixes/default/Kaiser", "Heroic", false},
        LayoutCase{"Bottles", ".local/share/bottles/bottles/Kaiser", "Bottles", false},
        LayoutCase{"BottlesFlatpak", ".var/app/com.usebottles.bottles/data/bottles/bottles/Kaiser",
                   "Bottles (Flatpak)", false},
        LayoutCase{"PlayOnLinux", ".PlayOnLinux/wineprefix/Kaiser", "PlayOnLinux", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each prefix here breaks exactly one rule, and none may be found.
TEST(GameDiscoveryTest, PrefixesWithoutTheGameOrTooDeepDoNotCount)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    makePrefix(home.filePath(".wine"), kOtherGame);                                 // another game registered
    makePrefix(home.filePath(".PlayOnLinux/wineprefix/NoExe"), kRegistered, false);  // Emperor.exe missing
    // Three levels below ~/Games, while only one and two levels are searched.
    makePrefix(home.filePath("Games/a/b/c"));                                        // three levels deep
    // Below compatdata only folders named pfx count.
    makePrefix(home.filePath(".steam/steam/steamapps/compatdata/7/other"));          // not "pfx"
    // A hive that is not registry text must be skipped without stopping the search.
    PutFile(home.filePath(".local/share/bottles/bottles/Broken/system.reg"), QByteArray("\0\xff[\n", 4));
    const GameDiscovery discovery(home.path(), QString());
    EXPECT_EQ(discovery.Find().size(), 0);
    // A home and a $WINEPREFIX that do not exist give an empty result rather than an error.
    EXPECT_EQ(GameDiscovery(home.filePath("missing"), home.filePath("missing too")).Find().size(), 0);
    // The one prefix that registers the game's folder without Emperor.exe
    // in it is named for the player.
    EXPECT_EQ(discovery.IncompleteFolders(), QStringList({gameDirOf(home.filePath(".PlayOnLinux/wineprefix/NoExe"))}));
}

TEST(GameDiscoveryTest, IncompleteFoldersAreThoseLackingEmperorExeOrTheModelFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString whole = home.filePath(".wine");
    const QString noModel = home.filePath(".local/share/bottles/bottles/NoModel");
    makePrefix(whole);
    makePrefix(noModel);
    // Emperor.exe stays, so this folder lacks only Model.
    ASSERT_TRUE(QDir(gameDirOf(noModel) + "Model").removeRecursively());
    const GameDiscovery discovery(home.path(), QString());
    EXPECT_EQ(discovery.IncompleteFolders(), QStringList({gameDirOf(noModel)}));
    // With a prefix given, only that prefix's game folder is checked.
    EXPECT_EQ(discovery.IncompleteFolders(whole), QStringList());
    EXPECT_EQ(discovery.IncompleteFolders(noModel), QStringList({gameDirOf(noModel)}));
}

TEST(GameDiscoveryTest, SeveralPrefixesComeInLookupOrderEachOnce)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString env = home.filePath("env-prefix");
    const QString steam = home.filePath(".local/share/Steam/steamapps/compatdata/5/pfx");
    const QString bottle = home.filePath(".local/share/bottles/bottles/Kaiser");
    const QString pol = home.filePath(".PlayOnLinux/wineprefix/Kaiser");
    const QString lutris = home.filePath("Games/kaiser");
    // The prefixes are created in a shuffled order, so the order of the result can only come from
    // the lookup order.
    for (const QString& prefix : {pol, bottle, lutris, steam, env, home.filePath(".wine")})
        makePrefix(prefix);
    // ~/.steam/steam is a link to ~/.local/share/Steam, as Steam makes it;
    // $WINEPREFIX naming ~/.wine again adds nothing.
    ASSERT_TRUE(QDir().mkpath(home.filePath(".steam")));
    // After this link the compatdata prefix is reachable through both ~/.steam/steam and
    // ~/.local/share/Steam.
    ASSERT_TRUE(QFile::link(home.filePath(".local/share/Steam"), home.filePath(".steam/steam")));

    QStringList prefixes;
    for (const GameInstallation& found : GameDiscovery(home.path(), env).Find())
        prefixes.append(found.prefix);
    // $WINEPREFIX comes first, then ~/.wine. The linked prefix appears once, under the
    // ~/.steam/steam spelling searched first, and after it come ~/Games, the bottles folder and
    // ~/.PlayOnLinux.
    EXPECT_EQ(prefixes, QStringList({env, home.filePath(".wine"), home.filePath(".steam/steam/steamapps/compatdata/5/pfx"),
                                     lutris, bottle, pol}));

    // Five, not six: env-prefix is no longer named and is found nowhere else, and ~/.wine is
    // counted once.
    EXPECT_EQ(GameDiscovery(home.path(), home.filePath(".wine")).Find().size(), 5);
}

TEST(GameDiscoveryTest, SteamLibrariesFromLibraryFoldersAreSearched)
{
    QTemporaryDir home;
    QTemporaryDir disk;  // libraries outside the home folder
    ASSERT_TRUE(home.isValid() && disk.isValid());
    const QString steam = home.filePath(".local/share/Steam");
    const QString first = disk.filePath("SteamLibrary");
    const QString second = disk.filePath("Spiele \"Steam\"");
    // A libraryfolders.vdf whose entry 0 is the home library, entry 1 a plain path and entry 2 a
    // path with quotes escaped as \", which must be unescaped to reach second.
    PutFile(steam + "/steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n"
              "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam.toUtf8() + "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1\"\n\t\t}\n\t}\n"
              "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + first.toUtf8() + "\"\n\t\t\"label\"\t\t\"\"\n\t}\n"
              "\t\"2\"\n\t{\n\t\t\"path\"\t\t\"" + disk.filePath("Spiele \\\"Steam\\\"").toUtf8() + "\"\n\t}\n"
              "}\n");
    // The game lies only in the two outside libraries, so the home library adds nothing.
    makePrefix(first + "/steamapps/compatdata/11/pfx");
    makePrefix(second + "/steamapps/compatdata/22/pfx");

    const GameDiscovery discovery(home.path(), QString());
    const QList<GameInstallation> found = discovery.Find();
    // Both are found, in the order the list names their libraries.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].prefix, first + "/steamapps/compatdata/11/pfx");
    EXPECT_EQ(found[1].prefix, second + "/steamapps/compatdata/22/pfx");
    EXPECT_EQ(found[1].frontEnd, u"Steam"_qs);

    const QStringList places = discovery.SearchedPlaces();
    EXPECT_TRUE(places.contains(first + "/steamapps/compatdata/*/pfx")) << qPrintable(places.join('\n'));
    EXPECT_TRUE(places.contains(second + "/steamapps/compatdata/*/pfx")) << qPrintable(places.join('\n'));
}

TEST(GameDiscoveryTest, SearchedPlacesNameEveryKindOnceWithTheHomeAsTilde)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The home shows as ~, and the given $WINEPREFIX comes first.
    const QStringList places = GameDiscovery(home.path(), home.filePath("mine")).SearchedPlaces();
    EXPECT_EQ(places, QStringList({
                          "~/mine",
                          "~/.wine",
                          "~/.steam/steam/steamapps/compatdata/*/pfx",
                          "~/.local/share/Steam/steamapps/compatdata/*/pfx",
                          "~/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/*/pfx",
                          "~/Games/*, ~/Games/*/*",
                          "~/Games/Heroic/Prefixes/default/*",
                          "~/.local/share/bottles/bottles/*",
                          "~/.var/app/com.usebottles.bottles/data/bottles/bottles/*",
                          "~/.PlayOnLinux/wineprefix/*",
                      }));
}

TEST(GameDiscoveryTest, RegistryThatIsNotATextIsReportedAndSkipped)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Path is stored as a dword rather than a string, and the reported error must name that type.
    makePrefix(home.filePath(".wine"),
               "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n\"Path\"=dword:1\n");
    QString error;
    EXPECT_EQ(GameDiscovery(home.path(), QString()).Find(&error).size(), 0);
    EXPECT_TRUE(error.contains("dword")) << qPrintable(error);

    // A valid prefix next to the faulty hive is still found: one bad hive does not end the search.
    makePrefix(home.filePath(".PlayOnLinux/wineprefix/Kaiser"));
    error.clear();
    EXPECT_EQ(GameDiscovery(home.path(), QString()).Find(&error).size(), 1);
}

// Files from the player's machine are read only up to a size they never
// reach: a hive beyond 256 MB or a library list beyond 1 MB is passed over
// with a German reason naming the file and the limit. Sparse files, so the
// test writes nothing of that size.
TEST(GameDiscoveryTest, OversizedRegistryAndLibraryListArePassedOverWithAReason)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString hive = home.filePath(".wine/system.reg");
    makePrefix(home.filePath(".wine"));
    // One byte past the limit: 268435456 + 1 = 268435457 bytes.
    ASSERT_TRUE(QFile::resize(hive, (qint64(256) << 20) + 1));
    QString error;
    EXPECT_TRUE(GameDiscovery(home.path(), QString()).Find(&error).isEmpty());
    EXPECT_TRUE(error.contains(hive) && error.contains("256 MB")) << qPrintable(error);

    // Exactly at the limit the hive is read; the padding is NUL bytes.
    ASSERT_TRUE(QFile::resize(hive, qint64(256) << 20));
    error.clear();
    // A hive of exactly 268435456 bytes passes the size check and still yields the game.
    EXPECT_EQ(GameDiscovery(home.path(), QString()).Find(&error).size(), 1) << qPrintable(error);

    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString vdf = other.filePath(".steam/steam/steamapps/libraryfolders.vdf");
    const QString library = other.filePath("lib");
    makePrefix(library + "/steamapps/compatdata/1/pfx");
    // The library list in compact one-line form, naming only lib.
    QByteArray list = "\"libraryfolders\" { \"1\" { \"path\" \"" + library.toUtf8() + "\" } }";
    // Padded with spaces to exactly 1 << 20 = 1048576 bytes, the limit, so it is still read.
    PutFile(vdf, list + QByteArray((1 << 20) - list.size(), ' '));
    EXPECT_EQ(GameDiscovery(other.path(), QString()).Find().size(), 1);

    // One byte more than 1048576, so the list is passed over and lib is never searched.
    PutFile(vdf, list + QByteArray((1 << 20) - list.size() + 1, ' '));
    error.clear();
    const GameDiscovery discovery(other.path(), QString());
    EXPECT_TRUE(discovery.Find(&error).isEmpty());
    EXPECT_TRUE(error.contains(vdf) && error.contains("1 MB")) << qPrintable(error);
    QString problem;
    // Prefixes() reports the same problem text that Find() reported.
    EXPECT_TRUE(discovery.Prefixes(&problem).isEmpty());
    EXPECT_EQ(problem, error);
}

}  // namespace
