#pragma once

// Running a piece of a test as an ordinary user: the game's folders belong to
// the player, and root may write where the player may not. CI runs as root,
// so such tests switch to an unprivileged account instead of skipping.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// A user id that no account on this machine has, for files "of another user".
inline uid_t UnusedUserId()
{
    for (uid_t id = 61000; id < 65000; ++id) {
        if (!::getpwuid(id) && !::getgrgid(gid_t(id)))
            return id;
    }
    return 64999;
}

// Gives folder and everything below it to user and group (root only).
inline bool ChownTree(const QString& folder, uid_t user, gid_t group)
{
    bool ok = ::lchown(QFile::encodeName(folder).constData(), user, group) == 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = ::lchown(QFile::encodeName(it.next()).constData(), user, group) == 0 && ok;
    return ok;
}

// Gives user a state folder of its own ($XDG_STATE_HOME, where writes keep
// their journal), as a player has in their home: root's is not theirs.
inline bool GiveStateFolderTo(uid_t user)
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/mav-test-state-" + QByteArray::number(user);
    ::mkdir(folder.constData(), 0700);
    struct stat status {};
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode)
        || ::lchown(folder.constData(), user, gid_t(user)) != 0)
        return false;
    return ::setenv("XDG_STATE_HOME", folder.constData(), 1) == 0;
}

// Gives up root for user, whose group is the same number; true when done.
inline bool DropRootFor(uid_t user)
{
    return GiveStateFolderTo(user) && ::setgroups(0, nullptr) == 0 && ::setgid(gid_t(user)) == 0
           && ::setuid(user) == 0 && ::geteuid() == user;
}

// Runs body as an ordinary user: as root in a child process that has given up
// root for user (whose group is the same number), otherwise directly. The
// child's failed expectations are printed by it and make this call fail.
inline void RunAsOrdinaryUser(uid_t user, const std::function<void()>& body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        if (!DropRootFor(user))
            ::_exit(3);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    ASSERT_NE(WEXITSTATUS(status), 3) << "the child could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "expectations failed in the child (see its output above)";
}

// Runs body as an ordinary user in a new run of this test program, for tests
// that start the window: a forked copy of a process with Qt's threads cannot
// start threads of its own. folder and all below it is handed to that user
// first. Not as root, body runs directly.
inline void RunAsOrdinaryUserInANewProcess(const QString& folder, const std::function<void()>& body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const uid_t user = UnusedUserId();
            if (!ChownTree(folder, user, gid_t(user)) || !DropRootFor(user))
                std::_Exit(3);
            body();
            std::fflush(nullptr);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
