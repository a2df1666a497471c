// The write driver on the real disk of either system: the guarded replace,
// in-place writes under a journal, the repair of a torn write and exact names.
#include "diskfiles.h"
#include "testfiles.h"
#include "filewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool hardLink(const QString& existing, const QString& name)
{
#ifdef Q_OS_WIN
    return CreateHardLinkW(QDir::toNativeSeparators(name).toStdWString().c_str(),
                           QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
#endif
}

// The system's steps, with a place for another program to act at a chosen
// moment: just before the new file takes the old one's place, when the
// replaced file is looked at after a swap, when a file is rewritten in place.
class MeddledPrimitives : public SystemWritePrimitives {
public:
    std::function<void()> beforeReplace;
    std::function<void()> afterSwap;
    std::function<bool(Handle, const QByteArray&)> onRewrite;
    bool swapUnsupported = false;

    Swap exchange(const QString& first, const QString& second) override
    {
        meddle(beforeReplace);
        if (swapUnsupported)
            return Swap::Unsupported;
        const Swap swap = SystemWritePrimitives::exchange(first, second);
        if (swap == Swap::Done)
            swapped = true;
        return swap;
    }
    bool replace(const QString& from, const QString& to, bool replaceExisting) override
    {
        meddle(beforeReplace);
        return SystemWritePrimitives::replace(from, to, replaceExisting);
    }
    Handle open(const QString& path, Access access) override
    {
        // The first file read after a swap is the one swapped out.
        if (std::exchange(swapped, false) && access == Access::Read)
            meddle(afterSwap);
        return SystemWritePrimitives::open(path, access);
    }
    bool rewrite(Handle file, const QByteArray& bytes) override
    {
        if (onRewrite) {
            const auto hook = std::exchange(onRewrite, nullptr);
            return hook(file, bytes);
        }
        return SystemWritePrimitives::rewrite(file, bytes);
    }

private:
    static void meddle(std::function<void()>& what)
    {
        if (what)
            std::exchange(what, nullptr)();
    }
    bool swapped = false;
};

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && journalDir.isValid());
        model = dir.filePath("EmperorBuildingModels.txt");
        PutFile(model, kOld);
    }

    FileWriter writer() { return FileWriter(system, journalDir.path()); }

    // The name shown as the program shows it, in the system's spelling.
    WriteOutcome guarded(const QByteArray& expected, QString* error)
    {
        return writer().write(model, QDir::toNativeSeparators(model), kNew, &expected, error);
    }

    const QByteArray kOld = "alt\r\n1,2,3\r\n";
    const QByteArray kNew = "neu\r\n1,2,3,4\r\n";
    const QByteArray kOther = "anderes Programm\r\n";
    QTemporaryDir dir;
    QTemporaryDir journalDir;  // the player's own folder, never the game's
    QString model;
    MeddledPrimitives system;
};

bool tryPut(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Puts from in to's place in one step, as programs replace a file.
bool tryReplace(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(QDir::toNativeSeparators(from).toStdWString().c_str(),
                       QDir::toNativeSeparators(to).toStdWString().c_str(), MOVEFILE_REPLACE_EXISTING);
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// Another program changes the file after it was compared, just before the
// new bytes would take its place: nothing is written, no temporary file
// stays, and the other program's file is what remains. Where the system lets
// the write hold the file against other writers, the change is refused and
// the write goes ahead.
TEST_F(FileWriterTest, AFileChangedJustBeforeTheReplaceIsLeftAsTheOtherProgramMadeIt)
{
    struct Case {
        const char* name;
        std::function<bool(const QString&)> change;  // false: refused
        QByteArray left;
    };
    const QByteArray other = kOther;
    const QByteArray old = kOld;
    const Case cases[] = {
        {"rewritten in place", [&](const QString& path) { return tryPut(path, other); }, other},
        {"replaced by another file of the same bytes",
         [&](const QString& path) {
             return tryPut(path + ".neu", old) && tryReplace(path + ".neu", path);
         },
         old},
        {"removed", [&](const QString& path) { return QFile::remove(path); }, "<missing>"},
    };
    for (const bool swapUnsupported : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (swapUnsupported ? ", without swap" : ""));
            PutFile(model, kOld);
            system.swapUnsupported = swapUnsupported;
            bool changed = false;
            system.beforeReplace = [&] { changed = c.change(model); };
            QString error;
            const WriteOutcome outcome = guarded(kOld, &error);
            EXPECT_FALSE(system.beforeReplace) << "the change did not come between compare and replace";
#ifndef Q_OS_WIN
            EXPECT_TRUE(changed) << "Linux holds no file against other writers";
#endif
            if (changed) {
                EXPECT_EQ(outcome, WriteOutcome::ChangedMeanwhile) << qPrintable(error);
                EXPECT_EQ(ContentOf(model), c.left);
            } else {
                EXPECT_EQ(outcome, WriteOutcome::Written) << qPrintable(error);
                EXPECT_EQ(ContentOf(model), kNew);
            }
            QFile::remove(model + ".neu");
            EXPECT_EQ(entriesOf(dir.path()),
                      ContentOf(model) == "<missing>" ? QStringList() : QStringList{"EmperorBuildingModels.txt"});
        }
    }
}

// With the names swapped, the replaced file is checked once more; a write
// into it by a program that held it open makes the swap go back.
TEST_F(FileWriterTest, AWriteIntoTheSwappedOutFileSwapsBack)
{
    system.afterSwap = [&] {
        QFile held(dir.filePath(entriesOf(dir.path()).first()));
        ASSERT_TRUE(held.open(QIODevice::WriteOnly | QIODevice::Append));
        held.write("mehr\r\n");
    };
    QString error;
    const WriteOutcome outcome = guarded(kOld, &error);
    if (system.afterSwap)
        GTEST_SKIP() << "this system or file system swaps no names";
    EXPECT_EQ(outcome, WriteOutcome::ChangedMeanwhile) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), kOld + "mehr\r\n");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"EmperorBuildingModels.txt"});
}

// The editor killed in the middle of a guarded write with swapped names.
// Whatever is left under the temporary name, the next repair leaves the file
// that is to stay: another program's file, swapped out in the moment before
// the kill, goes back into place rather than being removed as a leftover.
TEST_F(FileWriterTest, ASwapCutOffIsSettledByTheNextRepair)
{
    if (!system.mayExchange())
        GTEST_SKIP() << "this system swaps no names";
    struct Killed {};
    struct Case {
        const char* name;
        bool otherProgram;  // replaces the file just before the swap
        bool killBeforeSwap;
        QByteArray left;
        bool notice;
    };
    const Case cases[] = {
        {"killed before the swap", false, true, kOld, false},
        {"killed after a swap of the file compared", false, false, kNew, false},
        {"killed after another program's file was swapped out", true, false, kOther, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(model, kOld);
        system.beforeReplace = [&] {
            if (c.otherProgram) {
                ASSERT_TRUE(tryPut(model + ".neu", kOther) && tryReplace(model + ".neu", model));
            }
            if (c.killBeforeSwap)
                throw Killed();
        };
        system.afterSwap = [] { throw Killed(); };
        QString error;
        EXPECT_THROW(guarded(kOld, &error), Killed);
        system.beforeReplace = nullptr;
        system.afterSwap = nullptr;

        const QStringList notices = writer().repair(model, QDir::toNativeSeparators(model));
        EXPECT_EQ(ContentOf(model), c.left);
        if (c.notice) {
            EXPECT_EQ(notices, QStringList({QStringLiteral("Das Speichern der Datei \"%1\" wurde zuletzt abgebrochen, "
                                                           "gerade als ein anderes Programm sie änderte. Die Fassung "
                                                           "des anderen Programms wurde wiederhergestellt; was der "
                                                           "Editor speichern wollte, ist nicht gespeichert.")
                                                .arg(QDir::toNativeSeparators(model))}));
            EXPECT_EQ(entriesOf(dir.path()), QStringList{"EmperorBuildingModels.txt"});
        } else {
            EXPECT_EQ(notices, QStringList());
            // What is left under the temporary name is a leftover to remove.
            DiskFiles(journalDir.path()).removeWriteLeftovers(model);
            EXPECT_EQ(ContentOf(model), c.left);
            EXPECT_EQ(entriesOf(dir.path()), QStringList{"EmperorBuildingModels.txt"});
        }
        EXPECT_EQ(entriesOf(journalDir.path()), QStringList()) << "the record is gone";
    }
}

TEST_F(FileWriterTest, AnUnchangedFileIsReplacedAndAMissingOneNeverMadeFromMemory)
{
    QString error;
    EXPECT_EQ(guarded(kOther, &error), WriteOutcome::ChangedMeanwhile) << "changed before the call";
    EXPECT_EQ(ContentOf(model), kOld);
    EXPECT_EQ(guarded(kOld, &error), WriteOutcome::Written) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), kNew);

    ASSERT_TRUE(QFile::remove(model));
    EXPECT_EQ(guarded(kNew, &error), WriteOutcome::ChangedMeanwhile);
    EXPECT_FALSE(QFileInfo::exists(model));
    // Expected empty: there was no file; a new one is made, not put over one that appeared.
    EXPECT_EQ(guarded(QByteArray(), &error), WriteOutcome::Written) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), kNew);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"EmperorBuildingModels.txt"});
    EXPECT_EQ(entriesOf(journalDir.path()), QStringList());
}

// A file of two names is rewritten in place, so both see the new bytes; its
// previous bytes are in the journal before it is touched, and the journal is
// gone when the write is done.
TEST_F(FileWriterTest, AFileOfTwoNamesIsRewrittenInPlaceUnderAJournal)
{
    const QString second = dir.filePath("Zweitname.txt");
    ASSERT_TRUE(hardLink(model, second));
    QByteArray journalDuringWrite;
    system.onRewrite = [&](WritePrimitives::Handle file, const QByteArray& bytes) {
        const QStringList journals = entriesOf(journalDir.path());
        if (journals.size() == 1)
            journalDuringWrite = ContentOf(journalDir.filePath(journals.first()));
        return system.SystemWritePrimitives::rewrite(file, bytes);
    };
    const FileState before = system.stateOf(model);
    QString error;
    EXPECT_EQ(guarded(kOld, &error), WriteOutcome::Written) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), kNew);
    EXPECT_EQ(ContentOf(second), kNew);
    EXPECT_TRUE(system.stateOf(model).sameFileAs(before));
    EXPECT_TRUE(journalDuringWrite.endsWith(kOld)) << journalDuringWrite.constData();
    EXPECT_EQ(entriesOf(journalDir.path()), QStringList());
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"EmperorBuildingModels.txt", "Zweitname.txt"}));

    // Changed by another program through the other name: nothing is written.
    PutFile(second, kOther);
    EXPECT_EQ(guarded(kNew, &error), WriteOutcome::ChangedMeanwhile);
    EXPECT_EQ(ContentOf(model), kOther);
    EXPECT_EQ(entriesOf(journalDir.path()), QStringList());
}

// An in-place write that fails midway puts the previous bytes back at once;
// without a place for the journal it is not begun.
TEST_F(FileWriterTest, AFailedInPlaceWriteIsUndoneAtOnceAndNoneGoesWithoutAJournal)
{
    ASSERT_TRUE(hardLink(model, dir.filePath("Zweitname.txt")));
    system.onRewrite = [&](WritePrimitives::Handle file, const QByteArray& bytes) {
        system.SystemWritePrimitives::rewrite(file, bytes.left(5));
        return false;
    };
    QString error;
    EXPECT_EQ(guarded(kOld, &error), WriteOutcome::Failed);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(model))) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), kOld);
    EXPECT_EQ(entriesOf(journalDir.path()), QStringList());

    FileWriter withoutFolder(system, QString());
    EXPECT_EQ(withoutFolder.write(model, QDir::toNativeSeparators(model), kNew, nullptr, &error), WriteOutcome::Failed);
    EXPECT_EQ(error, QStringLiteral("Die Datei \"%1\" wurde nicht verändert: Sie muss an Ort und Stelle überschrieben "
                                    "werden, und es gibt keinen Ordner, in dem ihr bisheriger Inhalt vorher gesichert "
                                    "werden kann.")
                         .arg(QDir::toNativeSeparators(model)));
    EXPECT_EQ(ContentOf(model), kOld);
}

// A program killed while it rewrote a file in place leaves the journal and
// a cut file. The repair puts the previous bytes back when the file is
// neither whole version, and otherwise only drops the journal.
TEST_F(FileWriterTest, RepairPutsBackTheBytesOfATornWriteAndOnlyThen)
{
    ASSERT_TRUE(hardLink(model, dir.filePath("Zweitname.txt")));
    // The journal as an in-place write leaves it when cut off.
    QByteArray journal;
    const QString journalPath = writer().journalPathOf(model);
    system.onRewrite = [&](WritePrimitives::Handle, const QByteArray&) {
        journal = ContentOf(journalPath);
        return false;
    };
    QString error;
    ASSERT_EQ(writer().write(model, model, kNew, nullptr, &error), WriteOutcome::Failed);
    ASSERT_FALSE(journal.isEmpty());

    struct Case {
        const char* name;
        std::function<void()> file;
        QByteArray after;
        bool notice;
    };
    const QByteArray cut = kNew.left(6);
    const Case cases[] = {
        {"cut", [&] { PutFile(model, cut); }, kOld, true},
        {"empty", [&] { PutFile(model, ""); }, kOld, true},
        {"whole new", [&] { PutFile(model, kNew); }, kNew, false},
        {"whole old", [&] { PutFile(model, kOld); }, kOld, false},
        {"replaced by another program's file",
         [&] {
             ASSERT_TRUE(QFile::remove(model));
             PutFile(model, kOther);
         },
         kOther, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(journalPath, journal);
        c.file();
        const QStringList notices = writer().repair(model, QDir::toNativeSeparators(model));
        EXPECT_EQ(ContentOf(model), c.after);
        EXPECT_EQ(notices, c.notice ? QStringList{QStringLiteral("Das Speichern der Datei \"%1\" wurde zuletzt "
                                                                 "mittendrin abgebrochen; ihr vorheriger Inhalt wurde "
                                                                 "wiederhergestellt.")
                                                      .arg(QDir::toNativeSeparators(model))}
                                    : QStringList());
        EXPECT_EQ(entriesOf(journalDir.path()), QStringList());
        // Restore the file of two names for the next case.
        if (!system.stateOf(model).sameFileAs(system.stateOf(dir.filePath("Zweitname.txt")))) {
            ASSERT_TRUE(QFile::remove(model));
            ASSERT_TRUE(hardLink(dir.filePath("Zweitname.txt"), model));
        }
    }

    // A cut journal (not ours, or damaged) is dropped, the file left alone.
    PutFile(journalPath, journal.left(journal.size() - 1));
    PutFile(model, cut);
    EXPECT_EQ(writer().repair(model, model), QStringList());
    EXPECT_EQ(ContentOf(model), cut);
    EXPECT_EQ(entriesOf(journalDir.path()), QStringList());
}

// DiskFiles repairs before a write and at the start-up's call, with the
// journal in the folder it was given.
TEST_F(FileWriterTest, DiskFilesRepairsATornWriteOfThePathItWasGiven)
{
    ASSERT_TRUE(hardLink(model, dir.filePath("Zweitname.txt")));
    QByteArray journal;
    const QString journalPath = writer().journalPathOf(model);
    system.onRewrite = [&](WritePrimitives::Handle, const QByteArray&) {
        journal = ContentOf(journalPath);
        return false;
    };
    QString error;
    ASSERT_EQ(writer().write(model, model, kNew, nullptr, &error), WriteOutcome::Failed);
    PutFile(journalPath, journal);
    PutFile(model, "ab");

    DiskFiles files(journalDir.path());
    const QString otherCase = dir.filePath("EMPERORBUILDINGMODELS.TXT");
    EXPECT_EQ(files.repairTornWrites(QFileInfo::exists(otherCase) ? model : otherCase).size(), 1);
    EXPECT_EQ(ContentOf(model), kOld);
    EXPECT_EQ(files.repairTornWrites(model), QStringList());

    PutFile(journalPath, journal);
    PutFile(model, "ab");
    EXPECT_EQ(files.replaceIfUnchanged(model, kOld, kNew, &error), WriteOutcome::Written) << qPrintable(error);
    EXPECT_EQ(ContentOf(dir.filePath("Zweitname.txt")), kNew);
    EXPECT_EQ(entriesOf(journalDir.path()), QStringList());
}

// A file dialog's name is written as it is, never over a file whose name
// differs only in letter case (where the file system tells them apart).
TEST_F(FileWriterTest, WriteExactlyKeepsToTheNameGiven)
{
    const QString notes = dir.filePath("Notizen.txt");
    PutFile(notes, "Notizen des Spielers");
    DiskFiles files(journalDir.path());
    QString error;
    ASSERT_TRUE(files.writeExactly(dir.filePath("notizen.txt"), "Liste", &error)) << qPrintable(error);
    if (entriesOf(dir.path()).contains("notizen.txt")) {
        EXPECT_EQ(ContentOf(notes), "Notizen des Spielers");
        EXPECT_EQ(ContentOf(dir.filePath("notizen.txt")), "Liste");
    } else {
        // One name for both on a file system without letter case.
        EXPECT_EQ(ContentOf(notes), "Liste");
    }
    // write() itself still finds the file under its own name.
    ASSERT_TRUE(files.write(dir.filePath("EMPERORBUILDINGMODELS.TXT"), kNew, &error)) << qPrintable(error);
    EXPECT_EQ(ContentOf(model), kNew);
}

}  // namespace
