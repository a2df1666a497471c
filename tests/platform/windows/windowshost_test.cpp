/*
 * Checks the Windows side of the host layer against the live registry, process list, access token
 * and user folders. The existing comments say it runs under Wine. Registry tests write values
 * through reg.exe, read them back through ReadMachineString or WindowsHost, and then delete the
 * keys in both views. Key names carry the process id, so parallel runs stay apart. The process
 * test starts the stub executable with CreateProcessW and polls the process snapshot until the
 * change shows. The folder tests change per-user settings or files and put them back at the end.
 */
#include "windowsadmin.h"
#include "windowsfolders.h"
#include "windowshost.h"
#include "windowsprocesses.h"
#include "windowsregistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The trailing backslash lets uniqueKey and the tests append a subkey name directly, giving a full
// key path below App Paths.
const QString kAppPaths = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");

// Runs Windows' own reg.exe, as a setup or the player would write the key.
void reg(const QStringList& arguments)
{
    // A failed assertion in this helper ends only the helper, since gtest fatal assertions return
    // from the current function; the calling test continues and reports the failure.
    QProcess process;
    process.start(QStringLiteral("reg.exe"), arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << qPrintable(arguments.join(u' '));
    ASSERT_EQ(process.exitCode(), 0) << qPrintable(arguments.join(u' ')) << " "
                                     << process.readAllStandardError().constData();
}

// A key of its own for each test, so tests running side by side never meet.
QString uniqueKey(const QString& base, const char* name)
{
    // For example, uniqueKey(kAppPaths, "types") in process 1234 gives "...\App
    // Paths\MavEditTest-1234-types".
    return base + QStringLiteral("MavEditTest-%1-%2").arg(GetCurrentProcessId()).arg(QString::fromLatin1(name));
}

// The value is always named "Path". The view argument is "/reg:32" or "/reg:64" and picks the
// registry view reg.exe writes to; /f overwrites an existing value without asking.
void addValue(const QString& key, const QString& type, const QString& data, const char* view)
{
    reg({"add", "HKLM\\" + key, "/v", "Path", "/t", type, "/d", data, "/f", QString::fromLatin1(view)});
}

void deleteKey(const QString& key)
{
    // Deletes the key in both views and ignores the outcome, because a test may have created it in
    // only one view.
    for (const char* view : {"/reg:32", "/reg:64"}) {
        QProcess process;
        process.start(QStringLiteral("reg.exe"), {"delete", "HKLM\\" + key, "/f", QString::fromLatin1(view)});
        process.waitForFinished(60000);
    }
}

// Waits up to ten seconds for the snapshot to show (or no longer show) the name.
bool waitForProcess(const QString& name, bool running)
{
    // A hundred rounds of 100 ms give the ten-second limit. It returns as soon as the snapshot
    // agrees with the wanted state.
    for (int i = 0; i < 100; ++i) {
        if (IsWindowsProcessRunning(name) == running)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(WindowsAdminTest, TheAdministratorsGroupCountsOnlyWhileEnabled)
{
    // Wine gives its user an elevated token, as an elevated start would.
    EXPECT_TRUE(IsAdministratorsGroupEnabled());

    // The same group for deny checks only, as in a token without elevation.
    HANDLE process = nullptr;
    // The process token is needed as the source for a restricted copy.
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &process));
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                         0, &administrators));
    SID_AND_ATTRIBUTES disabled{administrators, 0};
    HANDLE restricted = nullptr;
    // The one entry in the SidsToDisable list turns the Administrators SID into a deny-only group
    // in the new token.
    ASSERT_TRUE(CreateRestrictedToken(process, 0, 1, &disabled, 0, nullptr, 0, nullptr, &restricted));
    EXPECT_FALSE(TokenHasAdministratorsEnabled(restricted));

    // A thread with a token of its own is judged by it, not by the process token.
    HANDLE impersonation = nullptr;
    // SetThreadToken takes an impersonation token, so the primary restricted token is duplicated
    // at impersonation level first; the nullptr thread below means the calling thread.
    ASSERT_TRUE(DuplicateToken(restricted, SecurityImpersonation, &impersonation));
    ASSERT_TRUE(SetThreadToken(nullptr, impersonation));
    EXPECT_FALSE(IsAdministratorsGroupEnabled());
    EXPECT_FALSE(WindowsHost().IsUserAdmin());
    // RevertToSelf drops the thread token, so the check below sees the process token again and the
    // token is no longer in use when its handle closes.
    ASSERT_TRUE(RevertToSelf());
    EXPECT_TRUE(IsAdministratorsGroupEnabled());

    CloseHandle(impersonation);
    CloseHandle(restricted);
    CloseHandle(process);
    FreeSid(administrators);
}

TEST(WindowsProcessesTest, TheGameIsFoundByItsNameInAnyCaseOfAToZ)
{
    // Precondition: no process of that name is running yet, otherwise the positive checks below
    // would prove nothing.
    EXPECT_FALSE(IsWindowsProcessRunning(QStringLiteral("Emperor.exe")));
    // Started without our handles, so it holds no pipe of the test run open.
    std::wstring commandLine = QStringLiteral("\"%1\"").arg(QStringLiteral(MAV_EMPEROR_STUB)).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION game{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &game))
        << MAV_EMPEROR_STUB << " " << GetLastError();
    // The snapshot can lag behind process creation, so it is polled before the name checks.
    EXPECT_TRUE(waitForProcess(QStringLiteral("Emperor.exe"), true));
    WindowsHost host;
    // Names differing from the exe only in ASCII case must match.
    for (const char* name : {"Emperor.exe", "EMPEROR.EXE", "emperor.exe"})
        EXPECT_TRUE(host.IsProcessRunning(QString::fromLatin1(name))) << name;
    // A prefix, a suffix, a longer name or a non-ASCII letter in place of E must not match, so the
    // match is on the whole name.
    for (const char* name : {"Emperor", "Emperor.ex", "Emperor.exe.bak", "XEmperor.exe", "Émperor.exe"})
        EXPECT_FALSE(host.IsProcessRunning(QString::fromUtf8(name))) << name;
    // Ends the stub, waits up to 30 s for it to exit and closes both handles. Then it polls until
    // the snapshot no longer lists it, so a later test does not see it.
    TerminateProcess(game.hProcess, 0);
    WaitForSingleObject(game.hProcess, 30000);
    CloseHandle(game.hThread);
    CloseHandle(game.hProcess);
    EXPECT_TRUE(waitForProcess(QStringLiteral("Emperor.exe"), false));
}

TEST(WindowsRegistryTest, AppPathsWrittenInEitherViewIsFound)
{
    for (const char* view : {"/reg:32", "/reg:64"}) {
        SCOPED_TRACE(view);
        // view + 5 skips "/reg:", so the key name ends in "32" or "64". For example, "/reg:32"
        // gives "...MavEditTest-<pid>-32.exe", keeping the two rounds on different keys.
        const QString key = uniqueKey(kAppPaths, view + 5) + ".exe";
        addValue(key, "REG_SZ", "C:\\Spiele\\Der erste Kaiser\\", view);
        QString value, error;
        EXPECT_TRUE(ReadMachineString(key, "Path", &value, &error)) << qPrintable(error);
        EXPECT_EQ(value, u"C:\\Spiele\\Der erste Kaiser\\"_qs);
        deleteKey(key);
    }
}

TEST(WindowsRegistryTest, AKeyOnlyThirtyTwoBitSetupsSeeIsFoundToo)
{
    // Outside App Paths the two views are apart: the reader looks in both.
    const QString key = uniqueKey(QStringLiteral("SOFTWARE\\"), "only32");
    // Written only to the 32-bit view of a key outside App Paths; ReadMachineString must still
    // find it.
    addValue(key, "REG_SZ", "D:\\Kaiser", "/reg:32");
    QString value, error;
    EXPECT_TRUE(ReadMachineString(key, "Path", &value, &error)) << qPrintable(error);
    EXPECT_EQ(value, u"D:\\Kaiser"_qs);
    deleteKey(key);
}

TEST(WindowsRegistryTest, ExpandableTextStaysUnexpandedAndOtherTypesAreGermanErrors)
{
    const QString key = uniqueKey(kAppPaths, "types") + ".exe";
    // The data holds a variable reference; the test expects it back verbatim, not expanded.
    addValue(key, "REG_EXPAND_SZ", "%ProgramFiles%\\Kaiser\\", "/reg:64");
    QString value, error;
    EXPECT_TRUE(ReadMachineString(key, "Path", &value, &error));
    EXPECT_EQ(value, u"%ProgramFiles%\\Kaiser\\"_qs);

    // Overwrites the same value as a DWORD, the type 4 named in the expected message. Setting
    // value to "stale" first shows that a failed read empties the output.
    addValue(key, "REG_DWORD", "7", "/reg:64");
    value = "stale";
    EXPECT_FALSE(ReadMachineString(key, "Path", &value, &error));
    EXPECT_EQ(value, QString());
    EXPECT_EQ(error, QStringLiteral("Der Registrierungswert \"Path\" des Schlüssels \"HKEY_LOCAL_MACHINE\\%1\" ist "
                                    "keine Zeichenkette (Typ 4).")
                         .arg(key));
    deleteKey(key);
}

TEST(WindowsRegistryTest, AMissingKeyOrValueIsEmptyText)
{
    // The key does not exist yet: this counts as success with empty text, and the stale value must
    // be cleared.
    const QString key = uniqueKey(kAppPaths, "missing") + ".exe";
    QString value = "stale", error;
    EXPECT_TRUE(ReadMachineString(key, "Path", &value, &error));
    EXPECT_EQ(value, QString());
    // The key now exists but holds only another value. The result is still success with empty
    // value and error. No view flag is given, so reg.exe uses its default view.
    reg({"add", "HKLM\\" + key, "/v", "Other", "/t", "REG_SZ", "/d", "x", "/f"});
    EXPECT_TRUE(ReadMachineString(key, "Path", &value, &error));
    EXPECT_EQ(value, QString());
    EXPECT_EQ(error, QString());
    deleteKey(key);
}

TEST(WindowsHostTest, FindsTheGameRegisteredUnderAppPaths)
{
    // A folder holding both an Emperor.exe file and a Model subfolder, the two parts
    // MissingGameParts reports on.
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    ASSERT_TRUE(QDir(game.path()).mkdir("Model"));
    QFile exe(game.filePath("Emperor.exe"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    const QString key = kAppPaths + "Emperor.exe";
    // The real App Paths key for Emperor.exe is used here, not a unique one, because
    // FindInstallations looks there. It is written in the 32-bit view.
    addValue(key, "REG_SZ", QDir::toNativeSeparators(game.path()), "/reg:32");

    WindowsHost host;
    QList<GameInstallation> found;
    QString error;
    EXPECT_TRUE(host.FindInstallations(&found, &error)) << qPrintable(error);
    ASSERT_EQ(found.size(), 1);
    // The found folder uses forward slashes with one trailing slash. On Windows the prefix stays
    // empty.
    EXPECT_EQ(found[0].gameDir, game.path() + "/");
    EXPECT_EQ(found[0].prefix, QString());
    // SearchedPlaces names the key with its hive and the value read, as text for the player.
    EXPECT_EQ(host.SearchedPlaces(), QStringList({"HKEY_LOCAL_MACHINE\\" + key + ", Wert \"Path\""}));
    EXPECT_EQ(host.IncompleteGameFolders(), QStringList());

    // A registered folder without the game is no installation, but it is
    // named for the player with what it lacks.
    QFile::remove(game.filePath("Emperor.exe"));
    EXPECT_TRUE(host.FindInstallations(&found, &error));
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(host.IncompleteGameFolders(), QStringList({game.path() + "/"}));
    // gameExe is true because that part is missing; modelFolder is false because Model still
    // exists.
    EXPECT_TRUE(host.MissingGameParts(game.path()).gameExe);
    EXPECT_FALSE(host.MissingGameParts(game.path()).modelFolder);
    deleteKey(key);
}

TEST(WindowsHostTest, RegisteredPathsBecomeFoldersWithSlashes)
{
    WindowsHost host;
    // Backslashes become slashes and exactly one trailing slash is added, whether or not one was
    // given. A relative or empty path gives empty text.
    EXPECT_EQ(host.HostPathOf("C:\\Spiele\\Kaiser"), u"C:/Spiele/Kaiser/"_qs);
    EXPECT_EQ(host.HostPathOf("C:\\Spiele\\Kaiser\\"), u"C:/Spiele/Kaiser/"_qs);
    EXPECT_EQ(host.HostPathOf("Kaiser"), QString());
    EXPECT_EQ(host.HostPathOf(QString()), QString());
}

TEST(WindowsFoldersTest, DocumentsIsTheKnownFolderWhereverItWasMoved)
{
    WindowsHost host;
    // The test treats id 5 as the documents folder. It expects a path with no trailing slash, and
    // empty text for id 0.
    const QString documents = host.GetSpecialFolderPath(5);
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_FALSE(documents.endsWith(u'/'));
    EXPECT_EQ(host.GetSpecialFolderPath(0), QString());

    // Moved, as OneDrive moves it: the shell follows the user's shell folders.
    QTemporaryDir moved;
    ASSERT_TRUE(moved.isValid());
    const QString shellFolders =
        QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders");
    // Saves reg's current answer for the Personal value so it can be restored after the change.
    QProcess query;
    query.start("reg.exe", {"query", shellFolders, "/v", "Personal"});
    query.waitForFinished(60000);
    const QString before = QString::fromLocal8Bit(query.readAllStandardOutput());
    reg({"add", shellFolders, "/v", "Personal", "/t", "REG_EXPAND_SZ", "/d", QDir::toNativeSeparators(moved.path()),
         "/f"});
    // After the registry change the same host must return the new folder, so the lookup is not
    // cached.
    EXPECT_EQ(host.GetSpecialFolderPath(5), moved.path());
    // Back as it was: the value's data is the last word of reg's answer.
    const qsizetype at = before.indexOf("REG_EXPAND_SZ");
    if (at >= 0) {
        const QString data = before.mid(at + 13).trimmed();
        reg({"add", shellFolders, "/v", "Personal", "/t", "REG_EXPAND_SZ", "/d", data, "/f"});
    }
}

TEST(WindowsFoldersTest, AVirtualStoreCopyIsFoundOnlyWhereItExists)
{
    // The path is unique per process. The VirtualStore copy mirrors it below
    // LOCALAPPDATA\VirtualStore without the drive.
    const QString model = QStringLiteral("C:/Program Files (x86)/MavEditTest-%1/Model/EmperorBuildingModels.txt")
                              .arg(GetCurrentProcessId());
    EXPECT_EQ(VirtualStoreCopyOf(model), QString());
    const QString localAppData = qEnvironmentVariable("LOCALAPPDATA");
    ASSERT_FALSE(localAppData.isEmpty());
    // mid(3) drops "C:/". For example, "C:/Program Files (x86)/MavEditTest-7/Model/..." becomes
    // ".../VirtualStore/Program Files (x86)/MavEditTest-7/Model/...".
    const QString copy = QDir::fromNativeSeparators(localAppData) + "/VirtualStore/" + model.mid(3);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Both sides are cleaned and lower-cased because the returned path may differ from the built
    // one in separators or case.
    EXPECT_EQ(QDir::cleanPath(VirtualStoreCopyOf(model)).toLower(), QDir::cleanPath(copy).toLower());
    EXPECT_EQ(WindowsHost().VirtualStoreCopyOf(model), VirtualStoreCopyOf(model));
    // A relative path has no VirtualStore counterpart and gives empty text.
    EXPECT_EQ(VirtualStoreCopyOf("Model/EmperorBuildingModels.txt"), QString());
    // Removes the whole per-process folder created above, not only the file.
    QDir(QDir::fromNativeSeparators(localAppData) + "/VirtualStore/Program Files (x86)/"
         + QStringLiteral("MavEditTest-%1").arg(GetCurrentProcessId()))
        .removeRecursively();
}

TEST(WindowsHostTest, ThereIsNoWinePrefixOption)
{
    // On Windows no Wine prefixes are searched. The help text offers --game-dir but no --prefix
    // option.
    EXPECT_FALSE(WindowsHost::SearchesWinePrefixes);
    EXPECT_FALSE(WindowsHost::CommandLineHelp().contains("--prefix"));
    EXPECT_TRUE(WindowsHost::CommandLineHelp().contains("--game-dir"));
}

}  // namespace
