#include "startupfixture.h"

#include "userswitch.h"

#include <sys/stat.h>
#include <unistd.h>

// Start-up where the file system refuses: folders locked for the player.

namespace {

// A model folder that takes no new file, a document folder that does.
void lockFolder(const QString& folder)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
}

void unlockFolder(const QString& folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// Its own suite name: the fixture of each test file is a type of its own.
class StartupPermissionsTest : public StartupTest {};

}  // namespace

// Nothing is stored without a backup; the next start-up tries again.
TEST_F(StartupPermissionsTest, WhenTheBackupCannotBeMadeNothingIsWrittenAndTheNextStartTriesAgain)
{
    const uid_t player = UnusedUserId();
    if (::geteuid() == 0) {
        ASSERT_TRUE(ChownTree(dir.path(), player, gid_t(player)));
    }
    RunAsOrdinaryUser(player, [&] {
        lockFolder(modelDir);
        const auto run = start();
        unlockFolder(modelDir);
        ASSERT_EQ(run->host.messages.size(), 1);
        const QString text = run->host.messages[0].text;
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Die Datei \"%1EmperorBuildingModels.bak\" konnte nicht geschrieben werden: Keine "
                           "Berechtigung.\nOhne Sicherung der Modelldatei wird nichts gespeichert")
                .arg(modelDir)))
            << qPrintable(text);
        EXPECT_TRUE(run->result.complete);
        EXPECT_FALSE(run->state.WriteBlocked.isEmpty());
        EXPECT_EQ(run->writes(), QStringList({modelDir + "EmperorBuildingModels.bak", documents + "/" + kManual}));
        EXPECT_EQ(entriesOf(modelDir), QStringList({"EmperorBuildingModels.txt"}));
        EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
        EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kGameFile));
        EXPECT_EQ(run->state.TreeStatus.lines(), QStringList(161, "0"));

        const auto next = start();
        expectCompleteWithoutMessages(*next);
        EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
        EXPECT_EQ(next->state.WriteBlocked, QString());
    });
}

