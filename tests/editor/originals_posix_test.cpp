// The player's files under POSIX rules: owners, modes, a folder locked for
// the player and a file size limit.
#include "originalsfixture.h"
#include "userswitch.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// Its own suite name: the fixture of each test file is a type of its own.
class OriginalsPosixTest : public OriginalsTest {};

// Like a full disk: no file may grow past a few bytes while the window starts.
TEST_F(OriginalsPosixTest, WithoutABackupNothingIsStoredAndTheReasonIsShown)
{
    touch(modelPath(), embeddedModel());
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    startAsItIs();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.first().text,
              QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: Die Datei ist zu groß.\n"
                             "Ohne Sicherung der Modelldatei wird nichts gespeichert; die Einträge können nur angesehen "
                             "werden. Beim nächsten Start wird die Sicherung erneut versucht.")
                  .arg(backupPath()));
    expectWritingDisabled();
    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    EXPECT_FALSE(QFileInfo::exists(statusPath()));
    EXPECT_EQ(bytesOf(modelPath()), embeddedModel());

    window.reset();
    host.messages.clear();
    start();
    EXPECT_EQ(bytesOf(backupPath()), embeddedModel()) << "the next start-up makes the backup";
    EXPECT_TRUE(control("CompleteReset")->isEnabled());
}

TEST_F(OriginalsPosixTest, AsRootFilesOfThePlayerKeepOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand files to another user";
    touch(modelPath(), embeddedModel());
    ASSERT_EQ(::chmod(QFile::encodeName(modelPath()).constData(), 0664), 0);
    const uid_t player = UnusedUserId();
    ASSERT_TRUE(ChownTree(game.path(), player, gid_t(player)));
    startAsItIs();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    ASSERT_TRUE(modelLines(modelPath()).at(200).contains(QStringLiteral(",3,30,")));
    for (const QString& path : {modelPath(), backupPath(), statusPath(), resetStatusPath(),
                                gamePath(QStringLiteral("Dokumente/Sierra Modell Dateien.pdf"))}) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << qPrintable(path);
        EXPECT_EQ(status.st_uid, player) << qPrintable(path);
        EXPECT_EQ(status.st_gid, gid_t(player)) << qPrintable(path);
    }
    struct stat model {};
    ::stat(QFile::encodeName(modelPath()).constData(), &model);
    EXPECT_EQ(model.st_mode & 07777, 0664u);
}

// The folder refuses new files (a shared installation), the files themselves
// are the player's: stores go into the files in place.
TEST_F(OriginalsPosixTest, AReadOnlyFolderWithWritableFilesStillStores)
{
    touch(modelPath(), embeddedModel());
    touch(backupPath(), embeddedModel());
    touch(statusPath(), QByteArray("0\r\n").repeated(161));
    touch(resetStatusPath(), QByteArray("0\r\n").repeated(161));
    RunAsOrdinaryUserInANewProcess(game.path(), [&] {
        ASSERT_NE(::geteuid(), 0u);
        ASSERT_EQ(::chmod(QFile::encodeName(gamePath(QStringLiteral("Model"))).constData(), 0555), 0);
        startAsItIs();
        clickNode(QStringLiteral("Bauernhaus"));
        typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
        click(QStringLiteral("Speichern"));
        EXPECT_TRUE(modelLines(modelPath()).at(200).contains(QStringLiteral(",3,30,")));
        EXPECT_EQ(QString::fromLatin1(bytesOf(statusPath())).split(QStringLiteral("\r\n")).at(21), u"1"_qs);
        EXPECT_EQ(bytesOf(backupPath()), embeddedModel());
    });
}
