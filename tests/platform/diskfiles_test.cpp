/*
 * Tests DiskFiles, which reads, writes, moves and removes files and reports failures as German
 * text naming the file. The cases cover folder and file names that match without regard to case,
 * owner, group and mode kept when a file is replaced, an in-place rewrite when the folder takes no
 * new file, size-limited reads, refused renames, and removal of temporary files left by cut-off
 * writes. Each test builds its files in a QTemporaryDir, so the tree is deleted when the test
 * ends. The ownership fixture hands DiskFiles a second temporary folder, which the in-place case
 * expects to be empty once the write is done.
 */
#include "diskfiles.h"
#include "testfiles.h"
#include "systemerror.h"
#include "userswitch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// Game folders copied from Windows media keep whatever case they came with.
TEST(DiskFilesFolderCaseTest, FoldersMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    // Only the lowercase folder "game/model" exists on disk, while the paths below spell it
    // "Model", "MODEL" or "Model".
    ASSERT_TRUE(QDir().mkpath(dir.filePath("game/model")));
    DiskFiles files;
    const QString wanted = dir.filePath("game/Model/TreeImage.Index");
    QString error;

    EXPECT_FALSE(files.exists(wanted));
    // The write has to find the existing lowercase folder instead of creating a new "Model" folder
    // beside it.
    ASSERT_TRUE(files.write(wanted, "0\r\n", &error)) << qPrintable(error);
    EXPECT_TRUE(QFile::exists(dir.filePath("game/model/TreeImage.Index")));
    EXPECT_FALSE(QDir(dir.filePath("game/Model")).exists()) << "no second folder";

    // Here the file name differs in case as well as the folders, so file names are matched without
    // regard to case too.
    EXPECT_TRUE(files.exists(dir.filePath("GAME/MODEL/treeimage.index")));
    QByteArray bytes;
    ASSERT_TRUE(files.read(dir.filePath("Game/Model/TREEIMAGE.INDEX"), &bytes, &error)) << qPrintable(error);
    EXPECT_EQ(bytes, "0\r\n");

    // Both names go through the same case matching, so the renamed file lands in the lowercase
    // folder.
    ASSERT_TRUE(files.move(wanted, dir.filePath("game/Model/TreeImage.bak"), &error)) << qPrintable(error);
    EXPECT_TRUE(QFile::exists(dir.filePath("game/model/TreeImage.bak")));
    EXPECT_FALSE(files.exists(wanted));
}

TEST(DiskFilesFolderCaseTest, MissingFolderStaysAnErrorNamingThePath)
{
    QTemporaryDir dir;
    DiskFiles files;
    QString error;
    const QString path = dir.filePath("game/Model/EmperorBuildingModels.txt");
    // Neither "Model" nor "game" exists, and the write fails without creating either folder.
    EXPECT_FALSE(files.write(path, "x", &error));
    // The reason quotes the path exactly as it was passed in, not a case-matched version of it.
    EXPECT_TRUE(error.contains(path)) << qPrintable(error);
    EXPECT_FALSE(QDir(dir.filePath("game")).exists());
}

// An empty path names no file: every operation fails with a reason, none hangs or crashes.
TEST(DiskFilesFolderCaseTest, AnEmptyPathFailsEveryOperation)
{
    DiskFiles files;
    QString error;
    QByteArray bytes;
    EXPECT_FALSE(files.exists(QString()));
    EXPECT_FALSE(files.read(QString(), &bytes, &error));
    // Only read's reason is checked for text; the later calls reuse the same error string and only
    // need to return false.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(files.write(QString(), "x", &error));
    EXPECT_FALSE(files.move(QString(), QString(), &error));
    EXPECT_FALSE(files.remove(QString(), &error));
    // lastModified has no error argument, so an empty path shows up as an invalid QDateTime.
    EXPECT_FALSE(files.lastModified(QString()).isValid());
}

}  // namespace

namespace {

struct stat statusOf(const QString& path)
{
    // The braces zero every field before ::stat fills the struct.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

QStringList entriesOf(const QString& folder)
{
    // Hidden entries are included so that dot-named temporary files show up, and sorting by name
    // keeps the comparison with fixed lists stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The game's folder belongs to the player; the editor may run as root.
class DiskFilesOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && journal.isValid());
        model = dir.filePath("EmperorBuildingModels.txt");
        // Every fixture test starts from this one CRLF-terminated file.
        PutFile(model, "original\r\n");
    }

    QTemporaryDir dir;
    QTemporaryDir journal;  // the player's own folder for in-place writes
    QString model;
    // Members are initialised in declaration order, so journal already exists when its path is
    // handed to the constructor.
    DiskFiles files{journal.path()};
};

TEST_F(DiskFilesOwnershipTest, ReplacingKeepsOwnerGroupAndModeAlsoForRoot)
{
    // Only root can give files away with chown, so the test is skipped for any other user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand files to another user";
    const uid_t player = UnusedUserId();
    ASSERT_TRUE(ChownTree(dir.path(), player, gid_t(player)));
    // 0640 differs from the usual default, so a replacement that ignores the old mode would show
    // up below.
    ASSERT_EQ(::chmod(QFile::encodeName(model).constData(), 0640), 0);

    QString error;
    ASSERT_TRUE(files.write(model, "stored\r\n", &error)) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), "stored\r\n");
    const struct stat after = statusOf(model);
    EXPECT_EQ(after.st_uid, player);
    EXPECT_EQ(after.st_gid, gid_t(player));
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);

    // A new file in the player's folder is the player's too.
    const QString created = dir.filePath("EmperorBuildingModels.bak");
    ASSERT_TRUE(files.write(created, "copy", &error)) << qPrintable(error);
    EXPECT_EQ(statusOf(created).st_uid, player);
    EXPECT_EQ(statusOf(created).st_gid, gid_t(player));
    // A leftover temporary file would be a hidden entry, and it would break this exact two-name
    // listing.
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"EmperorBuildingModels.bak", "EmperorBuildingModels.txt"}))
        << "no temporary file is left behind";
}

TEST_F(DiskFilesOwnershipTest, AFileWithoutWritePermissionIsRefusedAlsoForRoot)
{
    // The test runs for any user, root included, so the refusal cannot rest on the kernel's
    // permission check alone, because root bypasses that check.
    ASSERT_EQ(::chmod(QFile::encodeName(model).constData(), 0444), 0);
    QString error;
    EXPECT_FALSE(files.write(model, "stored\r\n", &error));
    EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und wurde nicht verändert.").arg(model));
    EXPECT_EQ(ContentOf(model), "original\r\n");
    // A refused write also leaves the mode bits exactly as they were.
    EXPECT_EQ(statusOf(model).st_mode & 07777, 0444u);
}

TEST_F(DiskFilesOwnershipTest, AFolderThatTakesNoNewFileGetsItsWritableFileRewrittenInPlace)
{
    const uid_t player = UnusedUserId();
    // As root, both folders are handed to the player so the code in the lambda, run through
    // RunAsOrdinaryUser with that id, can use them.
    if (::geteuid() == 0) {
        ASSERT_TRUE(ChownTree(dir.path(), player, gid_t(player)));
        ASSERT_TRUE(ChownTree(journal.path(), player, gid_t(player)));
    }
    RunAsOrdinaryUser(player, [&] {
        // With 0555 no entry can be added to the folder, so no temporary file can be created
        // beside the model, but the model itself stays writable. The mode is set back to 0755 at
        // the end of the lambda so the temporary folder can be deleted.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        QString error;
        EXPECT_TRUE(files.write(model, "stored in place\r\n", &error)) << qPrintable(error);
        EXPECT_EQ(ContentOf(model), "stored in place\r\n");
        EXPECT_EQ(entriesOf(journal.path()), QStringList()) << "the journal is gone once the write is done";

        // A new file cannot be placed there; the reason is German.
        const QString created = dir.filePath("TreeImage.Index");
        EXPECT_FALSE(files.write(created, "0\r\n", &error));
        // "Keine Berechtigung" is the reason expected when the folder refuses the new entry.
        EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: Keine Berechtigung.")
                             .arg(created));
        EXPECT_FALSE(QFileInfo::exists(created));
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    });
}

TEST_F(DiskFilesOwnershipTest, ASymbolicLinkIsFollowedAndStaysALink)
{
    const QString link = dir.filePath("link.txt");
    // QFile::link makes link.txt a symbolic link pointing at the model.
    ASSERT_TRUE(QFile::link(model, link));
    QString error;
    ASSERT_TRUE(files.write(link, "through the link\r\n", &error)) << qPrintable(error);
    // The write changes the link's target and leaves the link in place, rather than replacing it
    // with a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ContentOf(model), "through the link\r\n");
}

// The common causes of failure come out in German, naming the file.
TEST(DiskFilesErrorTest, ReasonsAreGerman)
{
    QTemporaryDir dir;
    DiskFiles files;
    PutFile(dir.filePath("file"), "x");
    QDir().mkpath(dir.filePath("folder"));
    struct Case {
        QString path;
        bool write;
        QString reason;
    };
    // Each case gives a path, whether to write it or read it, and the expected German reason for
    // the system error.
    const Case cases[] = {
        {dir.filePath("folder"), true, "Es ist ein Ordner"},
        {dir.filePath("folder"), false, "Es ist ein Ordner"},
        {dir.filePath("missing/x.txt"), true, "Die Datei oder der Ordner existiert nicht"},
        {dir.filePath("missing.txt"), false, "Die Datei oder der Ordner existiert nicht"},
        {dir.filePath("file/x.txt"), true, "Ein Teil des Pfades ist kein Ordner"},
    };
    for (const Case& c : cases) {
        QString error;
        QByteArray bytes;
        const bool done = c.write ? files.write(c.path, "y", &error) : files.read(c.path, &bytes, &error);
        SCOPED_TRACE(qPrintable(c.path));
        EXPECT_FALSE(done);
        const QString verb = c.write ? QStringLiteral("geschrieben") : QStringLiteral("gelesen");
        // The message puts "geschrieben" for a write and "gelesen" for a read into the same
        // sentence.
        EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" konnte nicht %2 werden: %3.").arg(c.path, verb, c.reason));
    }
    EXPECT_EQ(ContentOf(dir.filePath("file")), "x");
}

// A limited read takes a file up to the limit and refuses a larger one with
// a German reason, without reading it whole: a huge sparse file and an
// endless device (no size, never an end) are refused just the same.
TEST(DiskFilesErrorTest, ALimitedReadRefusesLargerFilesWithoutReadingThem)
{
    QTemporaryDir dir;
    DiskFiles files;
    const QString small = dir.filePath("TreeImage.Index");
    PutFile(small, QByteArray(1024, '0'));
    const QString huge = dir.filePath("EmperorBuildingModels.txt");
    PutFile(huge, "");
    // Resizing the empty file to 1 << 30 bytes (1 GiB) makes it huge without writing any data.
    ASSERT_TRUE(QFile::resize(huge, qint64(1) << 30));

    QString error;
    QByteArray bytes;
    // A file of exactly 1024 bytes passes a limit of 1024, so the limit includes its own value.
    ASSERT_TRUE(files.read(small, &bytes, &error, 1024)) << qPrintable(error);
    EXPECT_EQ(bytes.size(), 1024);
    bytes = "unchanged";
    EXPECT_FALSE(files.read(small, &bytes, &error, 1023));
    EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" wurde nicht gelesen: Sie ist größer als 1023 Bytes; so groß wird "
                                    "eine solche Datei nie, sie ist wohl beschädigt.")
                         .arg(small));
    // A refused read leaves the caller's buffer as it was.
    EXPECT_EQ(bytes, "unchanged");
    EXPECT_FALSE(files.read(huge, &bytes, &error, qint64(8) << 20));
    // The limit 8 << 20 is 8388608 bytes, and the expected text states it as "8 MB". The limits
    // 1023 and 100000 are shown in bytes.
    EXPECT_TRUE(error.contains(huge) && error.contains("8 MB")) << qPrintable(error);
    // /dev/zero reports no size and never ends, so only a limit that stops the reading can refuse
    // it.
    EXPECT_FALSE(files.read("/dev/zero", &bytes, &error, 100000));
    EXPECT_TRUE(error.contains("/dev/zero") && error.contains("100000 Bytes")) << qPrintable(error);
}

// A refused rename says why, in German, and leaves both names as they were.
TEST(DiskFilesErrorTest, ARefusedMoveNamesBothFilesAndTheReason)
{
    QTemporaryDir dir;
    DiskFiles files;
    const QString model = dir.filePath("EmperorBuildingModels.txt");
    const QString backup = dir.filePath("EmperorBuildingModels.bak");
    PutFile(model, "model");
    PutFile(backup, "backup");
    QDir().mkpath(dir.filePath("Model"));
    struct Case {
        QString from;
        QString to;
        QString reason;
    };
    const Case cases[] = {
        {dir.filePath("missing.txt"), dir.filePath("other.txt"), "Die Datei oder der Ordner existiert nicht"},
        {model, backup, "Eine Datei oder ein Ordner dieses Namens existiert bereits"},
        // The target exists in another letter case.
        {model, dir.filePath("EMPERORBUILDINGMODELS.BAK"),
         "Eine Datei oder ein Ordner dieses Namens existiert bereits"},
        {dir.filePath("Model"), dir.filePath("Modelle"), "Es ist ein Ordner"},
        {model, dir.filePath("missing/x.txt"), "Die Datei oder der Ordner existiert nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.from + " -> " + c.to));
        QString error;
        EXPECT_FALSE(files.move(c.from, c.to, &error));
        EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" konnte nicht in \"%2\" umbenannt werden: %3.")
                             .arg(c.from, c.to, c.reason));
    }
    EXPECT_EQ(ContentOf(model), "model");
    EXPECT_EQ(ContentOf(backup), "backup");
    // The listing shows that none of the refused moves created or left any entry, including
    // "Modelle".
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"EmperorBuildingModels.bak", "EmperorBuildingModels.txt", "Model"}));
}

TEST(DiskFilesErrorTest, EveryCommonSystemErrorHasAGermanReason)
{
    for (int number : {EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, EISDIR, ENOENT, ENOTDIR, EIO, EEXIST}) {
        const QString reason = GermanSystemReason(number);
        // Every listed error number has its own German wording, not the generic fallback.
        EXPECT_FALSE(reason.contains(QStringLiteral("Systemfehler"))) << number;
        // The reason must also differ from the system's own strerror text in the current locale.
        EXPECT_NE(reason, QString::fromLocal8Bit(std::strerror(number))) << number;
    }
    // A number that is not in the list falls back to a text carrying the number.
    EXPECT_EQ(GermanSystemReason(12345), QStringLiteral("Systemfehler Nummer 12345"));
}

}  // namespace

namespace {

// A write cut off by a killed program leaves its temporary file beside the
// target. Only files of exactly that pattern for the file named are removed,
// and none that a running write holds locked.
TEST(DiskFilesLeftoverTest, OnlyUnheldTemporaryFilesOfTheFilesOwnWritesAreRemoved)
{
    QTemporaryDir dir;
    DiskFiles files;
    const QString model = dir.filePath("EmperorBuildingModels.txt");
    PutFile(model, "model");
    QTemporaryDir outside;
    const QString linked = outside.filePath("elsewhere.txt");
    PutFile(linked, "elsewhere");
    struct Case {
        QString name;
        bool removed;
    };
    // Only ".", the target's name in any case, ".mav-edit." and exactly six letters or digits
    // count as a leftover. The marker must be lowercase, and five or seven characters, "_", "ä", a
    // missing dot, another file's name or rsync's pattern are all kept.
    const Case cases[] = {
        {".EmperorBuildingModels.txt.mav-edit.Ab12Cd", true},
        {".EMPERORBUILDINGMODELS.txt.mav-edit.zzzzzz", true},
        {".EmperorBuildingModels.txt.Ab12Cd", false},  // rsync's pattern
        {".EmperorBuildingModels.txt.MAV-EDIT.Ab12Cd", false},
        {".EmperorBuildingModels.txt.mav-edit.Ab12C", false},
        {".EmperorBuildingModels.txt.mav-edit.Ab12Cde", false},
        {".EmperorBuildingModels.txt.mav-edit.Ab_2Cd", false},
        {QStringLiteral(".EmperorBuildingModels.txt.mav-edit.Ab12C\u00e4"), false},
        {"EmperorBuildingModels.txt.mav-edit.Ab12Cd", false},
        {".EmperorBuildingModels.bak.mav-edit.Ab12Cd", false},
    };
    for (const Case& c : cases)
        PutFile(dir.filePath(c.name), "left over");
    // A folder whose name fits the pattern is kept, because only regular files are removed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(".EmperorBuildingModels.txt.mav-edit.Dir123"));
    // A symbolic link whose name fits the pattern is kept, and its target outside is left
    // untouched.
    ASSERT_TRUE(QFile::link(linked, dir.filePath(".EmperorBuildingModels.txt.mav-edit.Link12")));
    const QString held = dir.filePath(".EmperorBuildingModels.txt.mav-edit.Held12");
    PutFile(held, "being written");
    QFile writer(held);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    // An exclusive flock marks this file as held by a running write, so the cleanup has to skip
    // it.
    ASSERT_EQ(::flock(writer.handle(), LOCK_EX), 0);

    // The target is named in another case here, and the count 2 matches the two removable cases in
    // the table.
    EXPECT_EQ(files.removeWriteLeftovers(dir.filePath("emperorbuildingmodels.TXT")), 2);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.name)), !c.removed) << qPrintable(c.name);
    EXPECT_TRUE(QFileInfo(dir.filePath(".EmperorBuildingModels.txt.mav-edit.Dir123")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath(".EmperorBuildingModels.txt.mav-edit.Link12")).isSymLink());
    EXPECT_EQ(ContentOf(linked), "elsewhere");
    EXPECT_EQ(ContentOf(held), "being written") << "a running write's file stays";
    EXPECT_EQ(ContentOf(model), "model");

    // Closing the file releases its flock, so the held file is no longer held.
    writer.close();
    // Only the formerly held file is left to remove, so the count is 1.
    EXPECT_EQ(files.removeWriteLeftovers(model), 1);
    EXPECT_FALSE(QFileInfo::exists(held));
}

}  // namespace
