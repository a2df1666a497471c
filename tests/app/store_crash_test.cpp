#include "startupfixture.h"

#include "elementrecord.h"
#include "modelstore.h"

#include <QProcess>

#include <chrono>
#include <cstdio>
#include <thread>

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

QString workersIn(const LineList& model)
{
    return SplitRow(model.value(FindElementRow(model, kCaption))).slot[kSlot];
}

// The model file as a finished store of value leaves it.
QByteArray storedWith(const QByteArray& original, const QString& value)
{
    LineList model = LineList::fromBytes(original);
    const int row = FindElementRow(model, kCaption);
    ElementRecord record = SplitRow(model.value(row));
    record.slot[kSlot] = value;
    ReplaceRow(model, row, JoinRowInto(model.value(row), record));
    return model.toBytes();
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

    // Starts the store loop on the model file; false when it did not start.
    bool startLoop(QProcess& loop)
    {
        loop.start(QStringLiteral(MAV_STORE_LOOP),
                   {modelPath(), kCaption, QString::number(kCode), QString::number(kSlot), kFirstValue, kSecondValue});
        return loop.waitForStarted(10000);
    }

    // Waits for the loop's "ready"; false when it ended or stayed silent.
    static bool waitUntilReady(QProcess& loop)
    {
        QByteArray said;
        while (!said.contains("ready\n")) {
            if (!loop.waitForReadyRead(10000))
                return false;
            said += loop.readAllStandardOutput();
        }
        return true;
    }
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
    put(modelPath(), original);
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
        put(modelDir + entry.name, modelWith("Abgebrochen"));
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
