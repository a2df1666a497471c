// The Linux game folder lock is an flock on the folder itself: it meets every
// path to the folder (bind mounts too) and every user, root included; it is
// not handed on to programs the editor starts.
#include "gamefolderlock.h"

#include "userswitch.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Outcome = GameFolderClaim::Outcome;

const char* nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Claimed: return "claimed";
    case Outcome::HeldElsewhere: return "held";
    case Outcome::Unguarded: return "unguarded";
    }
    return "?";
}

// The outcome of a claim as a child's exit code, and back.
int codeOf(Outcome outcome)
{
    return 10 + int(outcome);
}

constexpr int NotPermitted = 77;

// Runs body in a forked child and answers its exit code (-1: it did not exit).
// The child does nothing but system calls and the claim: no Qt threads there.
int inChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

Outcome claim(const QString& folder, std::unique_ptr<GameFolderLock>* lock)
{
    return GameFolderLock::Take(folder, QString(), lock).outcome;
}

class GameFolderLockLinuxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        game = dir.filePath("Spiele/Kaiser");
        ASSERT_TRUE(QDir().mkpath(game + "/Model"));
    }

    QTemporaryDir dir;
    QString game;
};

TEST_F(GameFolderLockLinuxTest, TheFolderThroughABindMountMeetsTheSameLock)
{
    const QString mountPoint = dir.filePath("Eingehängt");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    std::unique_ptr<GameFolderLock> mine;
    ASSERT_EQ(claim(game, &mine), Outcome::Claimed);
    // In a mount namespace of the child's own, so no mount outlives the test;
    // without root, in a user namespace of its own.
    const int code = inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return NotPermitted;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(QFile::encodeName(game).constData(), QFile::encodeName(mountPoint).constData(), nullptr,
                       MS_BIND, nullptr)
                   != 0)
            return NotPermitted;
        std::unique_ptr<GameFolderLock> lock;
        return codeOf(claim(mountPoint + "/Model/..", &lock));
    });
    if (code == NotPermitted)
        GTEST_SKIP() << "mounting is not permitted here";
    EXPECT_EQ(code, codeOf(Outcome::HeldElsewhere));
}

TEST_F(GameFolderLockLinuxTest, RootAndAnOrdinaryUserMeetOneLockEitherWayRound)
{
    const uid_t user = ::geteuid() == 0 ? UnusedUserId() : ::geteuid();
    ASSERT_TRUE(::geteuid() != 0 || ChownTree(dir.path(), user, gid_t(user)));
    {
        std::unique_ptr<GameFolderLock> mine;
        ASSERT_EQ(claim(game, &mine), Outcome::Claimed);
        RunAsOrdinaryUser(user, [&] {
            std::unique_ptr<GameFolderLock> theirs;
            EXPECT_STREQ(nameOf(claim(game, &theirs)), nameOf(Outcome::HeldElsewhere));
        });
    }

    // The user's editor holds it until its end, told through a pipe.
    int claimed[2];
    int release[2];
    ASSERT_EQ(::pipe(claimed), 0);
    ASSERT_EQ(::pipe(release), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(claimed[0]);
        ::close(release[1]);
        if (::geteuid() == 0 && !DropRootFor(user))
            ::_exit(3);
        std::unique_ptr<GameFolderLock> theirs;
        const char outcome = char(codeOf(claim(game, &theirs)));
        if (::write(claimed[1], &outcome, 1) != 1)
            ::_exit(4);
        char end;
        while (::read(release[0], &end, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(claimed[1]);
    ::close(release[0]);
    char outcome = 0;
    EXPECT_EQ(::read(claimed[0], &outcome, 1), 1);
    EXPECT_EQ(int(outcome), codeOf(Outcome::Claimed));
    std::unique_ptr<GameFolderLock> mine;
    EXPECT_STREQ(nameOf(claim(game, &mine)), nameOf(Outcome::HeldElsewhere));
    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ::close(claimed[0]);
    EXPECT_STREQ(nameOf(claim(game, &mine)), nameOf(Outcome::Claimed));
}

TEST_F(GameFolderLockLinuxTest, AFolderTheUserMayNotReadLeavesThemUnguardedWithTheReason)
{
    const uid_t user = ::geteuid() == 0 ? UnusedUserId() : ::geteuid();
    ASSERT_TRUE(::geteuid() != 0 || ChownTree(dir.path(), user, gid_t(user)));
    ASSERT_EQ(::chmod(QFile::encodeName(game).constData(), 0311), 0);
    RunAsOrdinaryUser(user, [&] {
        std::unique_ptr<GameFolderLock> lock;
        const GameFolderClaim claim = GameFolderLock::Take(game + "/", QString(), &lock);
        EXPECT_STREQ(nameOf(claim.outcome), nameOf(Outcome::Unguarded));
        EXPECT_EQ(claim.lockFile, game);
        EXPECT_EQ(claim.error, "Der Spielordner \"" + game + "\" konnte nicht gesperrt werden: Keine Berechtigung.");
        EXPECT_FALSE(lock);
    });
    ::chmod(QFile::encodeName(game).constData(), 0755);
}

TEST_F(GameFolderLockLinuxTest, AProgramStartedWhileTheFolderIsHeldDoesNotKeepItLockedAfterwards)
{
    auto mine = std::make_unique<std::unique_ptr<GameFolderLock>>();
    ASSERT_EQ(claim(game, mine.get()), Outcome::Claimed);
    QProcess viewer;
    viewer.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(viewer.waitForStarted(60000)) << qPrintable(viewer.errorString());
    mine.reset();
    std::unique_ptr<GameFolderLock> next;
    EXPECT_STREQ(nameOf(claim(game, &next)), nameOf(Outcome::Claimed));
    viewer.kill();
    viewer.waitForFinished(60000);
}

}  // namespace
