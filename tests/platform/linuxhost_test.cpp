/*
 * Builds a throwaway prefix in a temporary folder, with a drive_c tree holding the game folder and
 * a dosdevices/c: link back to it, and writes a system.reg text hive for each test. The registry
 * tests check how a string value is read, when the Wow6432Node view is read instead, that a
 * missing file, key or value gives empty text, and which German errors name the file. The other
 * tests check how drive paths map onto the prefix, who counts as administrator, where the default
 * prefix comes from, when the documents folder is given, and how EndProcess ends the program.
 */
#include "linuxhost.h"
#include "testfiles.h"
#include "scopedenv.h"
#include "userswitch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The key as callers pass it: single backslashes and an all-capital first part. The hives below
// store it with doubled backslashes and "Software", so each successful lookup shows that the
// escaping is undone and that this part is compared without regard to letter case.
const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe");

class LinuxHostTest : public ::testing::Test {
protected:
    // Each test gets a fresh tree under its own temporary folder, so a hive written by one test is
    // never seen by another.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefix = dir.filePath("prefix");
        ASSERT_TRUE(QDir().mkpath(prefix + "/drive_c/Games/Der erste Kaiser"));
        ASSERT_TRUE(QDir().mkpath(prefix + "/dosdevices"));
        // The link target is relative, so dosdevices/c: resolves to this prefix's drive_c wherever
        // the temporary folder lies. HostPathOf goes through this link.
        ASSERT_TRUE(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
    }

    void writeRegistry(const QByteArray& body)
    {
        // Each hive starts with the version line and the comment line, then a blank line, and only
        // then the sections a test supplies.
        PutFile(prefix + "/system.reg", "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n" + body);
    }

    // Declared before prefix and owns the whole tree, which is deleted when the fixture ends.
    QTemporaryDir dir;
    QString prefix;
};

TEST_F(LinuxHostTest, ReadsTheAppPathFromSystemReg)
{
    // The number after the section bracket and the #time line both have to be passed over before
    // the "Path" line is reached. The doubled backslashes in the stored value come back as single
    // ones.
    writeRegistry("[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1765370000\n"
                  "#time=1dc69e1a3b5c7e0\n"
                  "\"Path\"=\"C:\\\\Games\\\\Der erste Kaiser\\\\\"\n");
    // The proc root named here never exists in these tests, and reading the registry still
    // succeeds.
    LinuxHost host(prefix, dir.filePath("proc"));
    QString value, error;
    ASSERT_TRUE(host.ReadRegistryString(kKey, "Path", &value, &error)) << qPrintable(error);
    EXPECT_EQ(value, u"C:\\Games\\Der erste Kaiser\\"_qs);
    EXPECT_EQ(host.HostPathOf(value), QDir(prefix + "/drive_c").canonicalPath() + "/Games/Der erste Kaiser/");
}

TEST_F(LinuxHostTest, MissingFileKeyOrValueGivesEmptyText)
{
    LinuxHost host(prefix, dir.filePath("proc"));
    // The hives are, in order: no file at all, only another program's key, and the right key
    // holding only its default value "@".
    const QByteArray hives[] = {
        QByteArray(),  // no system.reg at all
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Other.exe] 1\n\"Path\"=\"C:\\\\\"\n",
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n@=\"C:\\\\x.exe\"\n",
    };
    for (const QByteArray& hive : hives) {
        QFile::remove(prefix + "/system.reg");
        if (!hive.isNull())
            writeRegistry(hive);
        // The value starts as "stale", so the empty result proves that a missing value clears it.
        // Absence is a success with empty text, not an error.
        QString value = "stale", error;
        EXPECT_TRUE(host.ReadRegistryString(kKey, "Path", &value, &error)) << hive.constData();
        EXPECT_EQ(value, QString()) << hive.constData();
    }
}

TEST_F(LinuxHostTest, NonStringValueIsAnErrorNamingFileAndType)
{
    // The value has the right name but holds a dword, not a string.
    writeRegistry("[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n"
                  "\"Path\"=dword:00000001\n");
    LinuxHost host(prefix, dir.filePath("proc"));
    QString value, error;
    EXPECT_FALSE(host.ReadRegistryString(kKey, "Path", &value, &error));
    EXPECT_TRUE(error.contains(prefix + "/system.reg")) << qPrintable(error);
    EXPECT_TRUE(error.contains("dword")) << qPrintable(error);
    EXPECT_TRUE(error.contains("Path")) << qPrintable(error);
}

TEST_F(LinuxHostTest, AnUnreadableSystemRegIsAGermanErrorNamingTheFile)
{
    writeRegistry("[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n");
    // Mode 0 does not stop root from reading, so as root the tree is first handed to an id no
    // account uses. The chmod and the read then run under that id, for which the file stays
    // unreadable.
    const uid_t player = UnusedUserId();
    if (::geteuid() == 0) {
        ASSERT_TRUE(ChownTree(dir.path(), player, gid_t(player)));
    }
    RunAsOrdinaryUser(player, [&] {
        ASSERT_EQ(::chmod(QFile::encodeName(prefix + "/system.reg").constData(), 0), 0);
        LinuxHost host(prefix, dir.filePath("proc"));
        QString value, error;
        EXPECT_FALSE(host.ReadRegistryString(kKey, "Path", &value, &error));
        // The whole text is fixed: the German message, the hive path, then the system's reason
        // with a final period.
        EXPECT_EQ(error, QStringLiteral("Die Registrierungsdatei \"%1/system.reg\" konnte nicht gelesen werden: "
                                        "Keine Berechtigung.")
                             .arg(prefix));
    });
}

TEST_F(LinuxHostTest, ThirtyTwoBitViewIsReadWhenTheKeyIsMissing)
{
    const QByteArray wow64("[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n"
                           "\"Path\"=\"C:\\\\Wow\\\\\"\n");
    const QByteArray native("[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n"
                            "\"Path\"=\"C:\\\\Native\\\\\"\n");
    LinuxHost host(prefix, dir.filePath("proc"));
    QString value, error;

    // With only the 32-bit key present, its value is the one read.
    writeRegistry(wow64);
    ASSERT_TRUE(host.ReadRegistryString(kKey, "Path", &value, &error));
    EXPECT_EQ(value, u"C:\\Wow\\"_qs);

    // With both keys present, the native key wins even though the Wow6432Node section comes first
    // in the file.
    writeRegistry(wow64 + "\n" + native);
    ASSERT_TRUE(host.ReadRegistryString(kKey, "Path", &value, &error));
    EXPECT_EQ(value, u"C:\\Native\\"_qs);
}

TEST_F(LinuxHostTest, AdministratorIsRootOrTheOwnerOfThePrefix)
{
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(prefix).constData(), &info), 0);
    // Adding 1000 to the owner's id gives an id that cannot be the owner's and is not 0.
    const unsigned owner = info.st_uid;
    const unsigned stranger = owner + 1000;
    EXPECT_TRUE(LinuxHost::IsAdminFor(prefix, 0));
    EXPECT_TRUE(LinuxHost::IsAdminFor(prefix, owner));
    EXPECT_FALSE(LinuxHost::IsAdminFor(prefix, stranger));
    // Without a prefix the check passes; the installation check reports the game missing.
    EXPECT_TRUE(LinuxHost::IsAdminFor(dir.filePath("no-prefix"), stranger));
    // IsUserAdmin applies the same rule to the effective user id of the test process.
    EXPECT_EQ(LinuxHost(prefix, {}).IsUserAdmin(), ::geteuid() == 0 || ::geteuid() == owner);
}

TEST_F(LinuxHostTest, PrefixComesFromWineprefixElseHomeWine)
{
    {
        // The inner braces end this ScopedEnv before the loop sets WINEPREFIX again.
        ScopedEnv env("WINEPREFIX", QFile::encodeName(prefix));
        EXPECT_EQ(LinuxHost::DefaultPrefix(), prefix);
        EXPECT_EQ(LinuxHost().prefix(), prefix);
    }
    // Both a null value and an empty value fall back to ~/.wine, so an empty WINEPREFIX counts as
    // unset.
    for (const QByteArray& unset : {QByteArray(), QByteArray("")}) {
        ScopedEnv env("WINEPREFIX", unset);
        EXPECT_EQ(LinuxHost::DefaultPrefix(), QDir::homePath() + "/.wine");
    }
}

TEST_F(LinuxHostTest, DocumentsFolderOnlyWhenItExists)
{
    const QString documents = dir.filePath("Dokumente");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("config")));
    // user-dirs.dirs under XDG_CONFIG_HOME names the documents folder, which is not created until
    // after the first check.
    PutFile(dir.filePath("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n");
    ScopedEnv env("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    LinuxHost host(prefix, {});

    EXPECT_EQ(host.GetSpecialFolderPath(5), QString()) << "a missing folder is not guessed into being";
    ASSERT_TRUE(QDir().mkpath(documents));
    // Once the folder exists, asking for 5 returns exactly the path named in user-dirs.dirs.
    // Asking for 0 below still gives empty text.
    EXPECT_EQ(host.GetSpecialFolderPath(5), documents);
    EXPECT_EQ(host.GetSpecialFolderPath(0), QString());
}

TEST(LinuxHostDeathTest, EndProcessExitsWithStatusZero)
{
    // The threadsafe style runs the death test in a newly started copy of the test program rather
    // than in a fork of this one, which already runs other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LinuxHost host(QStringLiteral("/nonexistent"), {});
    // The empty pattern accepts any output on stderr; only the exit status 0 is checked.
    EXPECT_EXIT(host.EndProcess(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
