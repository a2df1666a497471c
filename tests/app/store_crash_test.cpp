#include "startupfixture.h"

#include "elementrecord.h"
#include "modelstore.h"

#include "diskfiles.h"
#include "scopedenv.h"
#include "userswitch.h"

#include <QProcess>
#include <QSaveFile>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Stores killed at any moment, and the start-up after them.

namespace {

// The store loop changes the workers of "Bauernhaus", a building.
const QString kCaption = QStringLiteral("Bauernhaus");
constexpr int kCode = 15;
constexpr int kSlot = 8;
const QString kFirstValue = QStringLiteral("111");
const QString kSecondValue = QStringLiteral("222");

constexpr int kKills = 200;

QByteArray embeddedModel()
{
    QFile file(QStringLiteral(":/RT_RCDATA/DE_Modell"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A model file of some megabytes: the shipped model with rows after the last
// house that no store touches (as a player's notes would be kept). Rewriting
// it in place takes long enough for kills to land inside the write.
QByteArray paddedModel()
{
    QByteArray bytes = embeddedModel();
    for (int line = 0; line < 2000; ++line)
        bytes += "Reserve " + QByteArray::number(line).rightJustified(6, '0') + ' ' + QByteArray(120, '.') + "\r\n";
    return bytes;
}

QString slotOf(const LineList& model, const QString& caption)
{
    return SplitRow(model.value(FindElementRow(model, caption))).slot[kSlot];
}

QString workersIn(const LineList& model)
{
    return slotOf(model, kCaption);
}

// The model file with caption's slot set to value.
QByteArray withSlot(const QByteArray& original, const QString& caption, const QString& value)
{
    LineList model = LineList::fromBytes(original);
    const int row = FindElementRow(model, caption);
    ElementRecord record = SplitRow(model.value(row));
    record.slot[kSlot] = value;
    ReplaceRow(model, row, JoinRowInto(model.value(row), record));
    return model.toBytes();
}

// The model file as a finished store of value leaves it.
QByteArray storedWith(const QByteArray& original, const QString& value)
{
    return withSlot(original, kCaption, value);
}

// How long after "ready" kill i lands, in microseconds: spread over two
// stores and a half, in an order that mixes short and long ones.
std::chrono::microseconds delayOf(int kill)
{
    return std::chrono::microseconds((kill * 37 % 100) * 300);
}

class StoreCrashTest : public StartupTest {
protected:
    QString modelPath() const { return modelDir + "EmperorBuildingModels.txt"; }

    // Starts the store loop on the model file, storing first and second by
    // turns, as user when not 0 (the test runs as root); false when it did
    // not start.
    bool startLoop(QProcess& loop, uid_t user = 0, const QString& first = kFirstValue,
                   const QString& second = kSecondValue)
    {
        if (user != 0) {
            // Between fork and exec: plain system calls only.
            loop.setChildProcessModifier([user] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(user) != 0)
                    ::_exit(3);
            });
        }
        QString program = QStringLiteral(MAV_STORE_LOOP);
        if (user != 0) {
            // The build may lie where only root may enter (a clone in a 0700
            // folder); the user runs a copy beside the game folder.
            program = dir.filePath(QStringLiteral("mav_store_loop"));
            if (!QFileInfo::exists(program)
                && (!QFile::copy(QStringLiteral(MAV_STORE_LOOP), program)
                    || !QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)))
                return false;
        }
        loop.start(program,
                   {modelPath(), kCaption, QString::number(kCode), QString::number(kSlot), first, second});
        return loop.waitForStarted(10000);
    }

    // Waits until the loop has said line count times, *said gathering what
    // it said; false when it ended or stayed silent.
    static bool waitForLines(QProcess& loop, QByteArray* said, const char* line, int count)
    {
        while (said->count(line) < count) {
            if (!loop.waitForReadyRead(10000))
                return false;
            *said += loop.readAllStandardOutput();
        }
        return true;
    }

    // Waits for the loop's "ready"; false when it ended or stayed silent.
    static bool waitUntilReady(QProcess& loop)
    {
        QByteArray said;
        return waitForLines(loop, &said, "ready\n", 1);
    }

    // Lets the loop run after "ready" until kill i lands: spread over two
    // stores and a half, in an order that mixes short and long ones. The
    // time of a store is measured on the first call, which lets the loop
    // store three times; false when the loop ended or stayed silent.
    bool runUntilKill(QProcess& loop, int kill)
    {
        QByteArray said;
        if (!waitForLines(loop, &said, "ready\n", 1))
            return false;
        if (storeTime_.count() == 0) {
            const auto begin = std::chrono::steady_clock::now();
            if (!waitForLines(loop, &said, "stored\n", 3))
                return false;
            storeTime_ = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - begin) / 3;
            return true;
        }
        std::this_thread::sleep_for(storeTime_ * (kill * 37 % 100) / 40);
        return true;
    }

    // Kills the loop while it rewrites the model file to the shorter
    // version: its bytes at offset are already the shorter version's, the
    // file still has the longer one's size. A write is not cut off by a kill,
    // but a kill sent during it ends the loop before the file is cut to size;
    // that window lasts a fraction of a millisecond against many of a whole
    // store, so kills spread over stores would seldom land in it. Kills at
    // once when no such write comes within a few stores.
    void killWhileShortening(QProcess& loop, const QByteArray& shorter, qint64 offset)
    {
        using Clock = std::chrono::steady_clock;
        const int file = ::open(QFile::encodeName(modelPath()).constData(), O_RDONLY);
        const QByteArray wanted = shorter.mid(offset, 64);
        QByteArray now(wanted.size(), '\0');
        const auto deadline = Clock::now() + 4 * storeTime_ + std::chrono::seconds(1);
        struct stat state {};
        while (Clock::now() < deadline) {
            if (::pread(file, now.data(), size_t(now.size()), offset) == now.size() && now == wanted
                && ::fstat(file, &state) == 0 && state.st_size > shorter.size())
                break;
        }
        loop.kill();
        ::close(file);
    }

    std::chrono::microseconds storeTime_{0};
};

}  // namespace

// The store loop is killed 200 times at varied moments: before it stores,
// while its temporary file is written or renamed, between two stores. After
// every kill the model file is one of the versions, whole; the next start
// removes what the cut-off store left, shows the file's values and rewrites
// nothing. Some kills come without waiting for the loop to read the file.
TEST_F(StoreCrashTest, AStoreKilledAnywhereLeavesTheOldOrTheNewFileWholeAndTheNextStartShowsIt)
{
    const QByteArray original = embeddedModel();
    ASSERT_FALSE(original.isEmpty());
    PutFile(modelPath(), original);
    const QMap<QByteArray, QString> versions = {
        {original, workersIn(LineList::fromBytes(original))},
        {storedWith(original, kFirstValue), kFirstValue},
        {storedWith(original, kSecondValue), kSecondValue},
    };
    ASSERT_EQ(versions.size(), 3);
    expectCompleteWithoutMessages(*start());
    const QStringList ownFiles = entriesOf(modelDir);
    ASSERT_EQ(ownFiles.size(), 4);

    int changes = 0;
    int leftovers = 0;
    QByteArray before = original;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        QProcess loop;
        ASSERT_TRUE(startLoop(loop)) << qPrintable(loop.errorString());
        if (kill % 8 != 0) {
            ASSERT_TRUE(waitUntilReady(loop)) << loop.readAllStandardError().constData();
            std::this_thread::sleep_for(delayOf(kill));
        }
        loop.kill();
        ASSERT_TRUE(loop.waitForFinished(10000));
        ASSERT_EQ(loop.exitStatus(), QProcess::CrashExit)
            << "the loop ended by itself: " << loop.readAllStandardError().constData();

        const std::optional<QByteArray> after = model("EmperorBuildingModels.txt");
        ASSERT_TRUE(after.has_value()) << "the model file is gone";
        ASSERT_TRUE(versions.contains(*after))
            << "the model file is neither the old nor a new one, whole: " << after->size() << " bytes";
        changes += *after != before;
        before = *after;
        leftovers += entriesOf(modelDir) != ownFiles;

        const auto run = start();
        expectCompleteWithoutMessages(*run);
        EXPECT_EQ(entriesOf(modelDir), ownFiles) << "a temporary file stayed in the game's folder";
        EXPECT_EQ(model("EmperorBuildingModels.txt"), after) << "the start-up changed the model file";
        EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(*after));
        EXPECT_EQ(workersIn(run->state.Model.CurrentModel), versions.value(*after));
    }
    // Without these the kills did not land where they should.
    EXPECT_GT(changes, 0) << "no kill came after a finished store";
    EXPECT_GT(leftovers, 0) << "no kill came while a temporary file existed";
    std::printf("%d kills: the model file changed %d times, %d kills left a temporary file\n", kKills, changes,
                leftovers);
}

// The model folder takes no new file (a shared installation), so every store
// rewrites the model file in place. The loop is killed 200 times, every
// second time while it shortens the file; the next start-up's repair leaves
// the file one of the versions, whole, and the journal is gone. Run with
// MAV_TEST_DISABLE_JOURNAL=1 (the loop then writes in place without a
// journal), this test fails with torn files within its first kills.
TEST_F(StoreCrashTest, AnInPlaceStoreKilledAnywhereIsRepairedToAWholeVersionAtTheNextStart)
{
    const QByteArray original = paddedModel();
    ASSERT_FALSE(embeddedModel().isEmpty());
    PutFile(modelPath(), original);
    // Values of different lengths: every byte after the row moves, so a
    // write cut off anywhere there leaves a file of no version.
    const QString first = QStringLiteral("7");
    const QString second = QStringLiteral("12345");
    // Where the bytes move when the row changes: just after it.
    const qint64 rowsAfter = original.indexOf('\n', original.indexOf("," + kCaption.toLatin1() + ",")) + 1;
    const QMap<QByteArray, QString> versions = {
        {original, workersIn(LineList::fromBytes(original))},
        {storedWith(original, first), first},
        {storedWith(original, second), second},
    };
    expectCompleteWithoutMessages(*start());
    const QStringList ownFiles = entriesOf(modelDir);

    // The player's own state folder, outside the game's; the loop and the
    // repair below find the journal there.
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const ScopedEnv stateHome("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const QString journals = state.path() + "/mav-edit/journal";
    const uid_t user = ::geteuid() == 0 ? UnusedUserId() : 0;
    if (user != 0) {
        ASSERT_TRUE(ChownTree(dir.path(), user, gid_t(user)));
        ASSERT_TRUE(ChownTree(state.path(), user, gid_t(user)));
    }
    const QByteArray nativeModelDir = QFile::encodeName(modelDir);
    ASSERT_EQ(::chmod(nativeModelDir.constData(), 0555), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(modelPath()).constData(), &before), 0);

    int changes = 0;
    int journalsLeft = 0;
    int torn = 0;
    QByteArray previous = original;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        QProcess loop;
        ASSERT_TRUE(startLoop(loop, user, first, second)) << qPrintable(loop.errorString());
        if (kill % 2 == 1 && storeTime_.count() != 0) {
            ASSERT_TRUE(waitUntilReady(loop)) << loop.readAllStandardError().constData();
            killWhileShortening(loop, versions.key(first), rowsAfter);
        } else if (kill % 8 != 0) {
            ASSERT_TRUE(runUntilKill(loop, kill)) << loop.readAllStandardError().constData();
        }
        loop.kill();
        ASSERT_TRUE(loop.waitForFinished(10000));
        ASSERT_EQ(loop.exitStatus(), QProcess::CrashExit)
            << "the loop ended by itself: " << loop.readAllStandardError().constData();

        const bool cut = !versions.contains(*model("EmperorBuildingModels.txt"));
        torn += cut;
        journalsLeft += !entriesOf(journals).isEmpty();
        // As the start-up does before it reads the file.
        DiskFiles files;
        const QStringList notices = files.repairTornWrites(modelPath());
        EXPECT_EQ(notices.size(), cut ? 1 : 0) << qPrintable(notices.join(u'\n'));

        const std::optional<QByteArray> after = model("EmperorBuildingModels.txt");
        ASSERT_TRUE(after.has_value()) << "the model file is gone";
        ASSERT_TRUE(versions.contains(*after))
            << "the model file is neither the old nor a new one, whole: " << after->size() << " bytes";
        EXPECT_EQ(entriesOf(journals), QStringList()) << "the repair left a journal";
        struct stat now {};
        ASSERT_EQ(::stat(QFile::encodeName(modelPath()).constData(), &now), 0);
        ASSERT_EQ(now.st_ino, before.st_ino) << "the store did not write in place";
        changes += *after != previous;
        previous = *after;

        const auto run = start();
        expectCompleteWithoutMessages(*run);
        EXPECT_EQ(entriesOf(modelDir), ownFiles) << "a file was added to the game's folder";
        EXPECT_EQ(model("EmperorBuildingModels.txt"), after) << "the start-up changed the model file";
        EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(*after));
    }
    ::chmod(nativeModelDir.constData(), 0755);
    EXPECT_GT(changes, 0) << "no kill came after a finished store";
    EXPECT_GT(journalsLeft, 0) << "no kill came while a store was under way";
    EXPECT_GT(torn, 0) << "no kill came inside a write";
    std::printf("%d kills (a store takes %lld us): the model file changed %d times, %d kills left a journal, %d a "
                "torn file\n",
                kKills, static_cast<long long>(storeTime_.count()), changes, journalsLeft, torn);
}

// Another program changes the model file while the loop stores: after every
// start of the loop, at varied moments of its stores, the row "Brunnen" is
// given a new value and the file saved whole. The loop stores as the window
// does: it follows the file, writes only over the file as read and follows
// again when it changed meanwhile. After each of 200 kills and the repair the
// start-up makes first, the file is whole,
// holds one of the loop's values and the other program's latest change; the
// next start-up changes nothing. Run with MAV_TEST_NO_MERGE=1 (the loop then
// writes the model as read at its start), this test fails on a lost change.
TEST_F(StoreCrashTest, AStoreThatMergesKeepsAnotherProgramsChangeWhereverItIsKilled)
{
    const QByteArray original = embeddedModel();
    ASSERT_FALSE(original.isEmpty());
    PutFile(modelPath(), original);
    const QString other = QStringLiteral("Brunnen");
    const QStringList loopValues = {workersIn(LineList::fromBytes(original)), kFirstValue, kSecondValue};
    expectCompleteWithoutMessages(*start());
    const QStringList ownFiles = entriesOf(modelDir);

    int storedOver = 0;
    int swapsUndone = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        QProcess loop;
        ASSERT_TRUE(startLoop(loop)) << qPrintable(loop.errorString());
        if (kill % 8 != 0) {
            ASSERT_TRUE(runUntilKill(loop, kill)) << loop.readAllStandardError().constData();
        }
        // The other program reads the file, changes its row and saves.
        const QString otherValue = QString::number(1000 + kill);
        const std::optional<QByteArray> read = model("EmperorBuildingModels.txt");
        ASSERT_TRUE(read.has_value());
        QSaveFile save(modelPath());
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        save.write(withSlot(*read, other, otherValue));
        ASSERT_TRUE(save.commit());
        std::this_thread::sleep_for(storeTime_ * (kill * 53 % 100) / 40);
        loop.kill();
        ASSERT_TRUE(loop.waitForFinished(10000));
        ASSERT_EQ(loop.exitStatus(), QProcess::CrashExit)
            << "the loop ended by itself: " << loop.readAllStandardError().constData();

        // As the start-up does before it reads the file: a kill between a
        // swap of names and its undoing left the other program's file under
        // the temporary name, and the journal's record puts it back.
        const QStringList notices = DiskFiles().repairTornWrites(modelPath());
        swapsUndone += !notices.isEmpty();
        const std::optional<QByteArray> after = model("EmperorBuildingModels.txt");
        ASSERT_TRUE(after.has_value()) << "the model file is gone";
        const LineList rows = LineList::fromBytes(*after);
        const QString otherFound = slotOf(rows, other);
        const QString value = workersIn(rows);
        const bool whole =
            loopValues.contains(value) && *after == withSlot(withSlot(original, other, otherFound), kCaption, value);
        ASSERT_TRUE(whole)
            << "the model file is not whole: " << after->size() << " bytes";
        ASSERT_EQ(otherFound, otherValue) << "the other program's change was lost";
        storedOver += value != workersIn(LineList::fromBytes(*read));

        const auto run = start();
        expectCompleteWithoutMessages(*run);
        EXPECT_EQ(entriesOf(modelDir), ownFiles) << "a temporary file stayed in the game's folder";
        EXPECT_EQ(model("EmperorBuildingModels.txt"), after) << "the start-up changed the model file";
        EXPECT_EQ(run->state.Model.CurrentModel, rows);
    }
    // How often a store merged over the other program's change depends on
    // the machine's speed (under the sanitizers it may be none in a run); the
    // checks above hold for every kill either way.
    std::printf("%d kills (a store takes %lld us): %d came after a store over the other program's change, %d "
                "between a swap and its undoing\n",
                kKills, static_cast<long long>(storeTime_.count()), storedOver, swapsUndone);
}

// Only this program's temporary files of the four files it writes are
// removed; a leftover is never taken for a missing model file.
TEST_F(StoreCrashTest, LeftoversBesideTheModelAreRemovedAtStartAndNeverTakenForTheModel)
{
    start();
    const QByteArray backup = *model("EmperorBuildingModels.bak");
    QFile::remove(modelPath());
    struct Entry {
        const char* name;
        bool ours;
    };
    const Entry entries[] = {
        {".EmperorBuildingModels.txt.mav-edit.q7Rz0A", true},
        {".emperorbuildingmodels.TXT.mav-edit.000000", true},
        {".EmperorBuildingModels.bak.mav-edit.Zz9aB1", true},
        {".TreeImage.Index.mav-edit.abcdef", true},
        {".ResetTreeImage.Index.mav-edit.ABCDEF", true},
        {".EmperorBuildingModels.txt.q7Rz0A", false},  // rsync's pattern
        {"EmperorBuildingModels.txt.mav-edit.q7Rz0A", false},
        {".EmperorBuildingModels.txt.mav-edit.q7Rz0", false},
        {".EmperorBuildingModels.txt.mav-edit.q7Rz0AB", false},
        {".EmperorBuildingModels.txt.mav-edit.q7-z0A", false},
        {".Other.txt.mav-edit.q7Rz0A", false},
    };
    QStringList foreign = entriesOf(modelDir);
    for (const Entry& entry : entries) {
        PutFile(modelDir + entry.name, modelWith("Abgebrochen"));
        if (!entry.ours)
            foreign.append(entry.name);
    }
    foreign.append("EmperorBuildingModels.txt");
    foreign.sort();

    const auto run = start();
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), backup);
    EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(backup));
    EXPECT_EQ(entriesOf(modelDir), foreign);
}
