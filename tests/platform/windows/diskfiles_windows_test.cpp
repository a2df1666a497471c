/*
 * Windows-only tests of DiskFiles and GermanWindowsReason in a temporary folder that starts each
 * test with one model file holding "alt\r\n". Writes must replace the whole file without leaving a
 * temporary file, keep its attributes and its existing name's letter case, and leave a read-only
 * file untouched. Reads must succeed while another handle has the file open and must honour a size
 * limit. Failures name the file and a German reason; move, remove, exists and lastModified keep
 * their rules; and only leftover temporary files of the file's own writes are cleaned up.
 */
#include "diskfiles.h"
#include "testfiles.h"
#include "windowserror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The wide-character Windows calls below need backslashes and UTF-16.
std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

DWORD attributesOf(const QString& path)
{
    // On failure this is INVALID_FILE_ATTRIBUTES, which has every bit set, so tests use it only on
    // a file they know exists.
    return GetFileAttributesW(native(path).c_str());
}

class WindowsFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        model = dir.filePath("EmperorBuildingModels.txt");
        PutFile(model, "alt\r\n");
    }

    // Hidden and system files are listed too, so a temporary file left with those attributes would
    // still show up.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir;
    QString model;
    DiskFiles files;
};

TEST_F(WindowsFilesTest, WritingReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    QString error;
    ASSERT_TRUE(files.write(model, "neu\r\n", &error)) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), QByteArray("neu\r\n"));
    EXPECT_EQ(entries(), QStringList({"EmperorBuildingModels.txt"}));

    // A new file, and a file written under another letter case keeps its name.
    ASSERT_TRUE(files.write(dir.filePath("TreeImage.Index"), "0\r\n", &error)) << qPrintable(error);
    // Writing to the same file under lower-case letters updates "TreeImage.Index" in place, so the
    // folder still holds 2 files: the model and this one.
    ASSERT_TRUE(files.write(dir.filePath("treeimage.index"), "1\r\n", &error)) << qPrintable(error);
    EXPECT_EQ(ContentOf(dir.filePath("TreeImage.Index")), QByteArray("1\r\n"));
    EXPECT_TRUE(entries().contains("TreeImage.Index"));
    EXPECT_EQ(entries().size(), 2);
}

TEST_F(WindowsFilesTest, TheReplacedFileKeepsItsAttributes)
{
    // Archive is set along with hidden to check that attributes survive the replacement.
    ASSERT_TRUE(SetFileAttributesW(native(model).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    QString error;
    ASSERT_TRUE(files.write(model, "neu\r\n", &error)) << qPrintable(error);
    EXPECT_TRUE(attributesOf(model) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(ContentOf(model), QByteArray("neu\r\n"));
}

TEST_F(WindowsFilesTest, AReadOnlyFileIsRefusedAndLeftAsItIs)
{
    ASSERT_TRUE(SetFileAttributesW(native(model).c_str(), FILE_ATTRIBUTE_READONLY));
    QString error;
    EXPECT_FALSE(files.write(model, "neu\r\n", &error));
    EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und wurde nicht verändert.")
                         .arg(QDir::toNativeSeparators(model)));
    // Neither the content nor the folder listing changes, so no temporary file is left from the
    // refused write.
    EXPECT_EQ(ContentOf(model), QByteArray("alt\r\n"));
    EXPECT_EQ(entries(), QStringList({"EmperorBuildingModels.txt"}));
    // Read-only is cleared so that QTemporaryDir can delete the folder when the fixture ends.
    SetFileAttributesW(native(model).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFilesTest, AFileTheGameHoldsOpenIsStillRead)
{
    // Both reading and writing are shared, as a program that keeps the file open might allow, and
    // the read must still get the content.
    const HANDLE game = CreateFileW(native(model).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE);
    QByteArray bytes;
    QString error;
    EXPECT_TRUE(files.read(model, &bytes, &error)) << qPrintable(error);
    EXPECT_EQ(bytes, QByteArray("alt\r\n"));
    CloseHandle(game);
}

// A limited read takes the file up to the limit and refuses a larger one, a
// huge sparse-sized one too, naming the file and the limit.
TEST_F(WindowsFilesTest, ALimitedReadRefusesLargerFiles)
{
    QByteArray bytes;
    QString error;
    // The limit includes the file's own size: "alt\r\n" is 5 bytes, so a limit of 5 passes and 4
    // fails.
    EXPECT_TRUE(files.read(model, &bytes, &error, 5)) << qPrintable(error);
    EXPECT_EQ(bytes, QByteArray("alt\r\n"));
    EXPECT_FALSE(files.read(model, &bytes, &error, 4));
    EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" wurde nicht gelesen: Sie ist größer als 4 Bytes; so groß wird "
                                    "eine solche Datei nie, sie ist wohl beschädigt.")
                         .arg(QDir::toNativeSeparators(model)));
    // The file is made 2^30 bytes long (1 GiB). The limit 8 << 20 is 8388608 bytes, which the
    // message gives as "8 MB".
    ASSERT_TRUE(QFile::resize(model, qint64(1) << 30));
    EXPECT_FALSE(files.read(model, &bytes, &error, qint64(8) << 20));
    EXPECT_TRUE(error.contains("8 MB")) << qPrintable(error);
}

TEST_F(WindowsFilesTest, AFailedWriteNamesFileAndReasonAndChangesNothing)
{
    const QString missing = dir.filePath("Fehlt/EmperorBuildingModels.txt");
    QString error;
    // A path inside a folder that does not exist gives a fixed message with the German reason.
    EXPECT_FALSE(files.write(missing, "neu", &error));
    EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: Der Ordner existiert nicht.")
                         .arg(QDir::toNativeSeparators(missing)));

    // A folder in the file's place.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner"));
    EXPECT_FALSE(files.write(dir.filePath("Ordner"), "neu", &error));
    EXPECT_TRUE(error.contains("Es ist ein Ordner")) << qPrintable(error);
    // Reading a folder fails with the same reason even when no buffer is given.
    EXPECT_FALSE(files.read(dir.filePath("Ordner"), nullptr, &error));
    EXPECT_TRUE(error.contains("Es ist ein Ordner")) << qPrintable(error);
    // The listing takes files only, so the "Ordner" folder is not in it; the list shows that no
    // failed write created a file.
    EXPECT_EQ(entries(), QStringList({"EmperorBuildingModels.txt"}));
}

TEST_F(WindowsFilesTest, MovingRefusesAnExistingTargetAndAMissingFile)
{
    const QString backup = dir.filePath("EmperorBuildingModels.bak");
    PutFile(backup, "sicherung");
    QString error;
    // A move onto an existing file fails, the error names both paths, and both files keep their
    // content.
    EXPECT_FALSE(files.move(model, backup, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(model)) && error.contains(QDir::toNativeSeparators(backup)))
        << qPrintable(error);
    EXPECT_EQ(ContentOf(backup), QByteArray("sicherung"));
    EXPECT_EQ(ContentOf(model), QByteArray("alt\r\n"));

    ASSERT_TRUE(files.remove(backup, &error)) << qPrintable(error);
    EXPECT_FALSE(files.exists(backup));
    EXPECT_TRUE(files.move(model, backup, &error)) << qPrintable(error);
    EXPECT_EQ(ContentOf(backup), QByteArray("alt\r\n"));
    // The model has been moved away, so a second move and a remove both fail because the file does
    // not exist.
    EXPECT_FALSE(files.move(model, backup + "2", &error));
    EXPECT_TRUE(error.contains("existiert nicht")) << qPrintable(error);
    EXPECT_FALSE(files.remove(model, &error));
    EXPECT_TRUE(error.contains("existiert nicht")) << qPrintable(error);
}

TEST_F(WindowsFilesTest, ExistsMatchesFilesInAnyLetterCaseButNotFolders)
{
    // exists ignores letter case for files, and gives false for a folder.
    EXPECT_TRUE(files.exists(dir.filePath("emperorbuildingmodels.TXT")));
    EXPECT_FALSE(files.exists(dir.path()));
    EXPECT_FALSE(files.exists(dir.filePath("Fehlt.txt")));
    EXPECT_TRUE(files.lastModified(model).isValid());
    // A missing file gives an invalid time rather than some default date.
    EXPECT_FALSE(files.lastModified(dir.filePath("Fehlt.txt")).isValid());
}

// A write cut off by a killed program leaves its temporary file beside the
// target. Only files of exactly that pattern for the file named are removed,
// and none that a running write holds open.
TEST_F(WindowsFilesTest, OnlyUnheldTemporaryFilesOfTheFilesOwnWritesAreRemoved)
{
    struct Case {
        QString name;
        bool removed;
    };
    // Only "~", the file's own name in any letter case, ".mav-edit-", a number, "-", a number and
    // ".tmp" counts. A missing prefix or number, a non-digit, an extra suffix, a missing tilde or
    // another file's name keeps a file.
    const Case cases[] = {
        {"~EmperorBuildingModels.txt.mav-edit-4242-0.tmp", true},
        {"~EMPERORBUILDINGMODELS.txt.mav-edit-7-12.tmp", true},
        {"~EmperorBuildingModels.txt.4242-0.tmp", false},
        {"~EmperorBuildingModels.txt.mav-edit-4242.tmp", false},
        {"~EmperorBuildingModels.txt.mav-edit-42x-0.tmp", false},
        {"~EmperorBuildingModels.txt.mav-edit-4242-0.tmp.old", false},
        {"EmperorBuildingModels.txt.mav-edit-4242-0.tmp", false},
        {"~EmperorBuildingModels.bak.mav-edit-4242-0.tmp", false},
    };
    for (const Case& c : cases)
        PutFile(dir.filePath(c.name), "left over");
    const QString held = dir.filePath("~EmperorBuildingModels.txt.mav-edit-9-0.tmp");
    // A share mode of 0 holds the file exclusively, as a write still running would.
    HANDLE writer = CreateFileW(native(held).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    // Even with a lower-case path, 2 files are removed, the two true cases. The held file is
    // skipped without being counted.
    EXPECT_EQ(files.removeWriteLeftovers(dir.filePath("emperorbuildingmodels.TXT")), 2);
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << qPrintable(c.name);
    EXPECT_TRUE(QFile::exists(held)) << "a running write's file stays";
    EXPECT_EQ(ContentOf(model), QByteArray("alt\r\n"));

    CloseHandle(writer);
    // Once the handle is closed, the held file is the only leftover, so exactly 1 file is removed.
    EXPECT_EQ(files.removeWriteLeftovers(model), 1);
    EXPECT_FALSE(QFile::exists(held));
}

TEST(WindowsErrorTest, CommonCodesHaveGermanReasons)
{
    for (const DWORD code :
         {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_WRITE_PROTECT, ERROR_DISK_FULL,
          ERROR_HANDLE_DISK_FULL, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS,
          ERROR_FILENAME_EXCED_RANGE, ERROR_INVALID_NAME, ERROR_NOT_READY, ERROR_DIRECTORY, ERROR_USER_MAPPED_FILE}) {
        const QString reason = GermanWindowsReason(code);
        // Each listed code has its own German reason rather than the numbered fallback.
        EXPECT_FALSE(reason.startsWith("Windows-Fehler")) << code;
        // No reason ends with a period; the messages checked above close the sentence after the
        // reason.
        EXPECT_FALSE(reason.endsWith('.')) << code;
    }
    // An unlisted code falls back to "Windows-Fehler" followed by the number.
    EXPECT_EQ(GermanWindowsReason(123456), u"Windows-Fehler 123456"_qs);
}

}  // namespace
