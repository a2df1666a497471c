// The game folder's lock on this system's host: one editor per folder,
// whatever the folder's spelling, nothing written into the game's folder; a
// lock ends with its holder however it ends, so one left behind never blocks;
// a lock the system cannot give leaves the editor unguarded, never locked out.
#include "programhost.h"

#include <QCoreApplication>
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

// Generous: under Wine with both cores busy a process may take seconds to start.
constexpr int ProcessTimeoutMs = 120000;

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
        locks = dir.filePath("sperren/mav-edit");
    }

    std::unique_ptr<ProgramHost> host(const QString& lockFolder) const
    {
        GameLookup lookup;
        lookup.lockFolder = lockFolder;
        return std::make_unique<ProgramHost>(lookup);
    }
    std::unique_ptr<ProgramHost> host() const { return host(locks); }

    QStringList lockFiles() const { return QDir(locks).entryList(QDir::Files | QDir::Hidden); }
    QStringList gameEntries() const
    {
        return QDir(game).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Where the system locks the folder itself rather than a file for it.
    bool locksTheFolder(const GameFolderClaim& claim) const { return claim.lockFile == QDir::toNativeSeparators(game); }

    // The other editor, started and left holding folder (or refused).
    std::unique_ptr<QProcess> startHolder(const QString& folder, const char* expected) const
    {
        auto holder = std::make_unique<QProcess>();
        holder->setProgram(QCoreApplication::applicationDirPath() + "/mav_gamefolderlock_holder");
        holder->setArguments({locks, folder});
        holder->start();
        EXPECT_TRUE(holder->waitForStarted(ProcessTimeoutMs)) << qPrintable(holder->errorString());
        while (!holder->canReadLine() && holder->waitForReadyRead(ProcessTimeoutMs)) {
        }
        EXPECT_EQ(holder->readLine().trimmed(), QByteArray(expected))
            << holder->readAllStandardError().constData();
        return holder;
    }

    // Ends a holder the way an editor ends, and waits for it. waitForFinished()
    // answers false for a process whose end was already seen while its output
    // was awaited, which happens when a refused holder ends at once.
    static void endHolder(QProcess& holder)
    {
        holder.closeWriteChannel();
        if (holder.state() != QProcess::NotRunning) {
            ASSERT_TRUE(holder.waitForFinished(ProcessTimeoutMs)) << qPrintable(holder.errorString());
        }
        EXPECT_EQ(holder.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardError().constData();
    }

    QTemporaryDir dir;
    QString game;
    QString locks;
};

TEST_F(GameFolderLockTest, ASecondClaimOnTheFolderIsRefusedUntilTheFirstHostEnds)
{
    const QStringList before = gameEntries();
    auto first = host();
    const GameFolderClaim claim = first->ClaimGameFolder(game + "/");
    ASSERT_EQ(claim.outcome, Outcome::Claimed) << qPrintable(claim.error);
    if (locksTheFolder(claim)) {
        EXPECT_FALSE(QFileInfo::exists(locks)) << "nothing written for the lock";
    } else {
        ASSERT_EQ(lockFiles().size(), 1);
        EXPECT_EQ(claim.lockFile, QDir::toNativeSeparators(QDir(locks).filePath(lockFiles()[0])));
    }
    EXPECT_EQ(gameEntries(), before);

    auto second = host();
    const GameFolderClaim refused = second->ClaimGameFolder(game + "/");
    EXPECT_EQ(nameOf(refused.outcome), nameOf(Outcome::HeldElsewhere));
    EXPECT_EQ(refused.lockFile, claim.lockFile);

    first.reset();
    EXPECT_EQ(lockFiles(), QStringList()) << "released when the host ends";
    EXPECT_EQ(nameOf(second->ClaimGameFolder(game + "/").outcome), nameOf(Outcome::Claimed));
    EXPECT_EQ(gameEntries(), before);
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
        // A folder that is not there cannot be locked; the editor is warned, not kept out.
        {dir.filePath("Spiele/Kaiser3/"), Outcome::Unguarded},
    };
    // A link to the folder, where the system makes real ones (Windows makes shortcuts).
    const QString link = dir.filePath("Verknüpfung");
    if (QFile::link(game, link) && QFileInfo(link).isSymbolicLink())
        spellings.push_back({link + "/", Outcome::HeldElsewhere});
    // Another letter case: the same folder where the file system ignores
    // case, otherwise a folder of its own.
    const QString upper = dir.filePath("Spiele/KAISER/");
    const bool caseIgnored = QFileInfo::exists(upper + "Emperor.exe");
    ASSERT_TRUE(caseIgnored || QDir().mkpath(upper));
    spellings.push_back({upper, caseIgnored ? Outcome::HeldElsewhere : Outcome::Claimed});

    auto first = host();
    ASSERT_EQ(first->ClaimGameFolder(game + "/").outcome, Outcome::Claimed);
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(qPrintable(spelling.folder));
        auto second = host();
        const GameFolderClaim claim = second->ClaimGameFolder(spelling.folder);
        EXPECT_EQ(nameOf(claim.outcome), nameOf(spelling.expected)) << qPrintable(claim.error);
        EXPECT_EQ(claim.error.isEmpty(), claim.outcome != Outcome::Unguarded) << qPrintable(claim.error);
    }
}

TEST_F(GameFolderLockTest, AnotherProcessHoldingTheFolderIsRefusedAndItsLockFreeTheMomentItIsGone)
{
    // This process holds the folder: the other editor is refused.
    {
        auto mine = host();
        ASSERT_EQ(mine->ClaimGameFolder(game).outcome, Outcome::Claimed);
        auto refused = startHolder(game, "held");
        endHolder(*refused);
    }

    // The other editor holds it: this one is refused until it ends.
    auto holder = startHolder(game + "/", "claimed");
    auto mine = host();
    const GameFolderClaim refused = mine->ClaimGameFolder(game);
    EXPECT_EQ(nameOf(refused.outcome), nameOf(Outcome::HeldElsewhere));
    endHolder(*holder);
    EXPECT_EQ(nameOf(mine->ClaimGameFolder(game).outcome), nameOf(Outcome::Claimed));
    mine.reset();

    // An editor that crashes (killed: no clean-up of its own) leaves no lock
    // that blocks: the next claim succeeds at once.
    auto crashing = startHolder(game, "claimed");
    EXPECT_EQ(nameOf(host()->ClaimGameFolder(game).outcome), nameOf(Outcome::HeldElsewhere));
    crashing->kill();
    ASSERT_TRUE(crashing->state() == QProcess::NotRunning || crashing->waitForFinished(ProcessTimeoutMs));
    auto next = host();
    const GameFolderClaim takenOver = next->ClaimGameFolder(game);
    EXPECT_EQ(nameOf(takenOver.outcome), nameOf(Outcome::Claimed)) << qPrintable(takenOver.error);
    EXPECT_EQ(takenOver.lockFile, refused.lockFile);

    // And the lock taken over is a live one: a further editor is refused.
    auto later = startHolder(game, "held");
    endHolder(*later);
}

TEST_F(GameFolderLockTest, ALockFileLeftBehindEmptyOrWithAnyContentNeverBlocks)
{
    QString lockFile;
    {
        auto first = host();
        const GameFolderClaim claim = first->ClaimGameFolder(game);
        ASSERT_EQ(claim.outcome, Outcome::Claimed) << qPrintable(claim.error);
        if (locksTheFolder(claim))
            GTEST_SKIP() << "the system locks the folder itself: there is no lock file to leave";
        lockFile = QDir::fromNativeSeparators(claim.lockFile);
    }
    // As a power cut may leave it: empty, half written, or from another program.
    for (const QByteArray& content : {QByteArray(), QByteArray("12345\nmav"), QByteArray(4096, '\xff')}) {
        SCOPED_TRACE(content.left(10).toHex().constData());
        QFile leftover(lockFile);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly)) << qPrintable(leftover.errorString());
        leftover.write(content);
        leftover.close();
        auto editor = host();
        const GameFolderClaim claim = editor->ClaimGameFolder(game);
        EXPECT_EQ(nameOf(claim.outcome), nameOf(Outcome::Claimed)) << qPrintable(claim.error);
        EXPECT_EQ(nameOf(host()->ClaimGameFolder(game).outcome), nameOf(Outcome::HeldElsewhere));
    }
}

TEST_F(GameFolderLockTest, AnUnusableLockFolderLeavesTheEditorUnguardedWithTheReason)
{
    {
        auto probe = host();
        if (locksTheFolder(probe->ClaimGameFolder(game)))
            GTEST_SKIP() << "the system locks the folder itself and needs no lock folder";
    }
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
            EXPECT_EQ(nameOf(claim.outcome), nameOf(Outcome::Unguarded));
            EXPECT_EQ(claim.error, c.error);
        }
    }
}

}  // namespace
