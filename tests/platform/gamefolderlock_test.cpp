// The game folder's lock on this system's host: one editor per folder,
// whatever the folder's spelling, with the lock outside the game's folder; a
// lock whose process is gone is taken over; an unusable lock folder leaves
// the editor unguarded rather than locked out.
#include "programhost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A game folder "Kaiser" with a file in it, and a lock folder of the test's own.
class GameFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        game = dir.filePath("Spiele/Kaiser");
        ASSERT_TRUE(QDir().mkpath(game + "/Model"));
        QFile exe(game + "/Emperor.exe");
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        locks = dir.filePath("laufzeit/mav-edit");
    }

    std::unique_ptr<ProgramHost> host(const QString& lockFolder) const
    {
        GameLookup lookup;
        lookup.lockFolder = lockFolder;
        return std::make_unique<ProgramHost>(lookup);
    }
    std::unique_ptr<ProgramHost> host() const { return host(locks); }

    QStringList lockFiles() const { return QDir(locks).entryList(QDir::Files | QDir::Hidden); }

    // The other editor, started and left holding folder (or refused).
    std::unique_ptr<QProcess> startHolder(const QString& folder, const char* expected) const
    {
        auto holder = std::make_unique<QProcess>();
        holder->setProgram(QCoreApplication::applicationDirPath() + "/mav_gamefolderlock_holder");
        holder->setArguments({locks, folder});
        holder->start();
        EXPECT_TRUE(holder->waitForStarted(30000)) << qPrintable(holder->errorString());
        while (!holder->canReadLine() && holder->waitForReadyRead(30000)) {
        }
        EXPECT_EQ(holder->readLine().trimmed(), QByteArray(expected));
        return holder;
    }

    QTemporaryDir dir;
    QString game;
    QString locks;
};

TEST_F(GameFolderLockTest, ASecondClaimOnTheFolderIsRefusedUntilTheFirstHostEnds)
{
    const QStringList gameEntries = QDir(game).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    auto first = host();
    const GameFolderClaim claim = first->ClaimGameFolder(game + "/");
    ASSERT_EQ(claim.outcome, Outcome::Claimed) << qPrintable(claim.error);
    ASSERT_EQ(lockFiles().size(), 1);
    EXPECT_EQ(claim.lockFile, QDir::toNativeSeparators(QDir(locks).filePath(lockFiles()[0])));
    EXPECT_EQ(QDir(game).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), gameEntries);

    auto second = host();
    const GameFolderClaim refused = second->ClaimGameFolder(game + "/");
    EXPECT_EQ(refused.outcome, Outcome::HeldElsewhere) << nameOf(refused.outcome);
    EXPECT_EQ(refused.lockFile, claim.lockFile);

    first.reset();
    EXPECT_EQ(lockFiles(), QStringList()) << "released when the host ends";
    EXPECT_EQ(second->ClaimGameFolder(game + "/").outcome, Outcome::Claimed);
}

TEST_F(GameFolderLockTest, EverySpellingOfTheFolderMeetsTheSameLockAndOtherFoldersDoNot)
{
    const QString other = dir.filePath("Spiele/Kaiser2");
    ASSERT_TRUE(QDir().mkpath(other));
    struct Spelling {
        QString folder;
        Outcome expected;
    };
    std::vector<Spelling> spellings = {
        {game, Outcome::HeldElsewhere},
        {game + "/", Outcome::HeldElsewhere},
        {game + "/../Kaiser/", Outcome::HeldElsewhere},
        {game + "/Model/..", Outcome::HeldElsewhere},
        {QDir::toNativeSeparators(game) + QDir::separator(), Outcome::HeldElsewhere},
        {other + "/", Outcome::Claimed},
        {dir.filePath("Spiele/Kaiser3/"), Outcome::Claimed},  // not there (yet)
    };
    // A link to the folder, where the system makes real ones (Windows makes shortcuts).
    const QString link = dir.filePath("Verknüpfung");
    if (QFile::link(game, link) && QFileInfo(link).isSymbolicLink())
        spellings.push_back({link + "/", Outcome::HeldElsewhere});
    // Another letter case: the same folder where the file system ignores case.
    const QString upper = dir.filePath("Spiele/KAISER/");
    const bool caseIgnored = QFileInfo::exists(upper + "Emperor.exe");
    spellings.push_back({upper, caseIgnored ? Outcome::HeldElsewhere : Outcome::Claimed});

    auto first = host();
    ASSERT_EQ(first->ClaimGameFolder(game + "/").outcome, Outcome::Claimed);
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(qPrintable(spelling.folder));
        auto second = host();
        EXPECT_EQ(nameOf(second->ClaimGameFolder(spelling.folder).outcome), nameOf(spelling.expected));
    }
}

TEST_F(GameFolderLockTest, AnotherProcessHoldingTheFolderIsRefusedAndItsLockTakenOverOnceItIsGone)
{
    // This process holds the folder: the other editor is refused.
    {
        auto mine = host();
        ASSERT_EQ(mine->ClaimGameFolder(game).outcome, Outcome::Claimed);
        auto refused = startHolder(game, "held");
        EXPECT_TRUE(refused->waitForFinished(30000));
        EXPECT_EQ(refused->exitCode(), 0);
    }

    // The other editor holds it: this one is refused.
    auto holder = startHolder(game + "/", "claimed");
    auto mine = host();
    const GameFolderClaim refused = mine->ClaimGameFolder(game);
    EXPECT_EQ(refused.outcome, Outcome::HeldElsewhere) << nameOf(refused.outcome);
    // An editor that has been open for hours still holds it: age is no sign of
    // a crash. (Windows lets no one else write to a held lock file, so there
    // its age cannot be changed from outside.)
    ASSERT_EQ(lockFiles().size(), 1);
    QFile lockFile(QDir(locks).filePath(lockFiles()[0]));
    if (lockFile.open(QIODevice::ReadWrite)) {
        ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600),
                                         QFileDevice::FileModificationTime));
        lockFile.close();
        EXPECT_EQ(nameOf(mine->ClaimGameFolder(game).outcome), nameOf(Outcome::HeldElsewhere));
    }

    // It crashes, leaving its lock file behind with a process id that is gone.
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(30000));
    ASSERT_EQ(lockFiles().size(), 1) << "a killed editor leaves its lock";
    const GameFolderClaim takenOver = mine->ClaimGameFolder(game);
    EXPECT_EQ(takenOver.outcome, Outcome::Claimed) << nameOf(takenOver.outcome) << qPrintable(takenOver.error);
    EXPECT_EQ(takenOver.lockFile, refused.lockFile);

    // The stale lock was replaced by a live one: a further editor is refused.
    auto later = startHolder(game, "held");
    EXPECT_TRUE(later->waitForFinished(30000));
}

TEST_F(GameFolderLockTest, AnUnusableLockFolderLeavesTheEditorUnguardedWithTheReason)
{
    QFile blocker(dir.filePath("datei"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString underAFile = dir.filePath("datei/mav-edit");
    struct Case {
        QString lockFolder;
        QString error;
    };
    const Case cases[] = {
        {QString(), u"Für die Sperre des Spielordners ist kein Ordner bekannt."_qs},
        {underAFile, "Der Ordner \"" + QDir::toNativeSeparators(underAFile)
                         + "\" für die Sperre des Spielordners konnte nicht angelegt werden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.lockFolder));
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto unguarded = host(c.lockFolder);
            const GameFolderClaim claim = unguarded->ClaimGameFolder(game);
            EXPECT_EQ(claim.outcome, Outcome::Unguarded) << nameOf(claim.outcome);
            EXPECT_EQ(claim.error, c.error);
        }
    }
}

}  // namespace
