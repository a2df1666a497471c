// How start-up finds the game's folder: named, remembered, found, picked
// among several, or chosen by the player from the not-found box; and how it
// claims the folder found against a second editor.
#include "startup.h"
#include "testfiles.h"

#include "editorstate.h"
#include "fakehost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Lets a failed comparison of two QStrings print the text in quotes. It is declared inline, so the
// same definition in other test files does not clash when they are linked together.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// This is the whole text of the not-found box. One test compares it as it stands; another expects
// it followed by a blank line and the places that were searched.
const QString kNotInstalled = QStringLiteral(
    "Es konnte keine Installation des Spiels <Der erste Kaiser> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist der MAV Editor nicht lauffähig. Der Programmstart wird abgebrochen.");

// The game's own model file: the one the program carries.
QByteArray gameFile()
{
    // The model file is read from the program's own resources, so every game folder holds the same
    // bytes. If the resource cannot be opened, the folders get an empty model file rather than the
    // test stopping here.
    QFile seed(QStringLiteral(":/RT_RCDATA/DE_Modell"));
    return seed.open(QIODevice::ReadOnly) ? seed.readAll() : QByteArray();
}

// Holds the host, the editor state and the result of one FormCreate call, so a test can check all
// three afterwards.
struct LookupRun {
    FakeHost host;
    EditorState state;
    StartupResult result;
};

// Two game folders, "Steam" and "Bottles", each with Emperor.exe and Model,
// and a folder without the game.
class GameLookupTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary tree, so no run sees files that another test left behind.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The same loop fills both game paths. Comparing the pointer picks the subfolder, so both
        // folders are built in exactly the same way.
        for (QString* game : {&steamGame, &bottlesGame}) {
            *game = dir.filePath(game == &steamGame ? "steam/Kaiser/" : "bottles/Kaiser/");
            ASSERT_TRUE(QDir().mkpath(*game + "Model"));
            // An empty Emperor.exe is enough, because only its presence is looked for. Removing it
            // is how a folder stops holding the game.
            PutFile(*game + "Emperor.exe", {});
            PutFile(*game + "Model/EmperorBuildingModels.txt", gameFile());
        }
        // noGame has a Model folder but neither Emperor.exe nor a model file. The not-found test
        // expects it to be turned down for the missing Emperor.exe.
        noGame = dir.filePath("leer/");
        ASSERT_TRUE(QDir().mkpath(noGame + "Model"));
        // Both installations are built from a label, a folder beside the game and the game folder.
        // Each path ends in "/", so appending "Model" or a file name needs no separator.
        steam = {"Steam", dir.filePath("steam/pfx"), steamGame};
        bottles = {"Bottles", dir.filePath("bottles/pfx"), bottlesGame};
    }

    // The script runs on a new host before FormCreate, so every scripted answer is in place before
    // start-up asks for it. Runs share nothing but the files on disk. That is why a second run
    // must copy the remembered folder over by hand.
    std::unique_ptr<LookupRun> start(const std::function<void(FakeHost&)>& script)
    {
        auto run = std::make_unique<LookupRun>();
        script(run->host);
        run->result = FormCreate(run->host, run->state);
        return run;
    }

    // The game folder ends in one "/" and the model folder is the game folder plus "Model/". The
    // model file must still be there when the run ends.
    static void expectComplete(const LookupRun& run, const QString& gameDir)
    {
        EXPECT_TRUE(run.result.complete) << qPrintable(run.result.error);
        EXPECT_FALSE(run.result.endProcess);
        EXPECT_EQ(run.state.GameDir, gameDir);
        EXPECT_EQ(run.state.ModelDir, gameDir + "Model/");
        EXPECT_TRUE(QFile::exists(gameDir + "Model/EmperorBuildingModels.txt"));
    }

    // Ending means endProcess was called exactly once, no original values were loaded and the
    // recording files saw no write.
    static void expectEndedUntouched(const LookupRun& run)
    {
        EXPECT_TRUE(run.result.endProcess);
        EXPECT_FALSE(run.result.complete);
        EXPECT_EQ(run.host.calls.endProcess, 1);
        EXPECT_FALSE(run.state.PristineLoaded);
        EXPECT_EQ(run.host.recordingFiles().pathsOf(RecordingFiles::Operation::Write), QStringList());
    }

    QTemporaryDir dir;
    QString steamGame;
    QString bottlesGame;
    QString noGame;
    GameInstallation steam;
    GameInstallation bottles;
};

TEST_F(GameLookupTest, OneInstallationIsTakenWithoutQuestion)
{
    // A single installation found is taken as it is.
    const auto run = start([&](FakeHost& host) { host.installations = QList<GameInstallation>{bottles}; });
    expectComplete(*run, bottlesGame);
    EXPECT_EQ(run->host.messages.size(), 0) << qPrintable(run->host.messages.value(0).text);
    EXPECT_EQ(run->host.offeredInstallations.size(), 0);
    // Nothing is remembered here. In these tests only a pick among several installations, or a
    // folder chosen at the not-found box, is stored.
    EXPECT_EQ(run->host.rememberedFolders, QStringList());
}

TEST_F(GameLookupTest, OfSeveralInstallationsThePlayerPicksOneWhichIsRemembered)
{
    const auto run = start([&](FakeHost& host) {
        host.installations = QList<GameInstallation>{steam, bottles};
        // The choice is an index into the offered list, so 1 picks the second one, Bottles.
        host.installationChoices = {1};
    });
    expectComplete(*run, bottlesGame);
    ASSERT_EQ(run->host.offeredInstallations.size(), 1);
    // The installations are offered in the order the host found them.
    EXPECT_EQ(run->host.offeredInstallations[0], QList<GameInstallation>({steam, bottles}));
    EXPECT_EQ(run->host.rememberedFolders, QStringList({bottlesGame}));
    EXPECT_EQ(run->host.messages.size(), 0);

    // The next start takes the pick without asking again.
    const auto next = start([&](FakeHost& host) {
        host.installations = QList<GameInstallation>{steam, bottles};
        // Copying the stored folder into the new host stands for the settings that survive between
        // two starts.
        host.rememberedFolder = run->host.rememberedFolder;
    });
    expectComplete(*next, bottlesGame);
    EXPECT_EQ(next->host.offeredInstallations.size(), 0);
    // A remembered folder that still holds the game makes start-up skip the search altogether.
    EXPECT_EQ(next->host.calls.findInstallations, 0);
}

TEST_F(GameLookupTest, EndingThePickEndsTheProgramWithoutTouchingFiles)
{
    // No choice is scripted, and the test expects an empty pick to end the program.
    const auto run = start([&](FakeHost& host) { host.installations = QList<GameInstallation>{steam, bottles}; });
    expectEndedUntouched(*run);
    EXPECT_EQ(run->host.offeredInstallations.size(), 1);
    EXPECT_EQ(run->host.messages.size(), 0);
    EXPECT_EQ(run->host.rememberedFolders, QStringList());
}

TEST_F(GameLookupTest, NamedFolderSkipsTheLookupAndIsNotRemembered)
{
    const auto run = start([&](FakeHost& host) {
        // The folder is named without its trailing "/", yet the expected game folder ends in "/".
        // The remembered folder and the Steam installation are ignored.
        host.givenGameFolder = bottlesGame.chopped(1);
        host.rememberedFolder = steamGame;
        host.installations = QList<GameInstallation>{steam};
    });
    expectComplete(*run, bottlesGame);
    EXPECT_EQ(run->host.calls.findInstallations, 0);
    EXPECT_EQ(run->host.rememberedFolders, QStringList());
}

// A settings file that cannot be read costs only the remembered folder: the
// player is told why, and the lookup goes on.
TEST_F(GameLookupTest, UnreadableSettingsFileIsReportedAndTheLookupGoesOn)
{
    // The host's text is shown unchanged as a warning, and start-up then goes on to search.
    const QString problem = u"Die Datei \"mav-edit.conf\" wurde nicht gelesen: Sie ist größer als 256 KB."_qs;
    const auto run = start([&](FakeHost& host) {
        host.rememberedFolder = bottlesGame;
        host.rememberedFolderProblem = problem;
        host.installations = QList<GameInstallation>{steam};
    });
    // With the remembered folder unusable, the one installation found is taken.
    expectComplete(*run, steamGame);
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].text, problem);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Warning);
}

TEST_F(GameLookupTest, RememberedFolderThatNoLongerHoldsTheGameIsPassedOver)
{
    // Without Emperor.exe the remembered Bottles folder no longer counts as the game.
    QFile::remove(bottlesGame + "Emperor.exe");
    const auto run = start([&](FakeHost& host) {
        host.rememberedFolder = bottlesGame;
        host.installations = QList<GameInstallation>{steam};
    });
    expectComplete(*run, steamGame);
    // A search runs exactly once after the remembered folder is passed over.
    EXPECT_EQ(run->host.calls.findInstallations, 1);
    // Nothing was backed up in the folder that was passed over.
    EXPECT_FALSE(QFile::exists(bottlesGame + "Model/EmperorBuildingModels.bak"));
}

TEST_F(GameLookupTest, NotFoundBoxSaysWhereItLookedAndTakesAChosenFolderThatHoldsTheGame)
{
    const auto run = start([&](FakeHost& host) {
        host.installations = QList<GameInstallation>{};
        // The box lists each searched place on a line of its own, after "Gesucht wurde in:".
        host.searchedPlaces = {"~/.wine", "~/Games/*, ~/Games/*/*"};
        // The chosen folders are used in order. An empty string is a cancelled choice that brings
        // the box back, noGame is turned down with a message, and bottlesGame is accepted.
        host.chosenFolders = {QString(), noGame, bottlesGame};  // cancelled, no game, the game
    });
    expectComplete(*run, bottlesGame);
    const QString notFound = kNotInstalled + "\n\nGesucht wurde in:\n~/.wine\n~/Games/*, ~/Games/*/*";
    QStringList texts;
    for (const FakeHost::ShownMessage& message : run->host.messages) {
        texts.append(message.text);
        EXPECT_EQ(message.title, u"Fehler"_qs);
        EXPECT_EQ(message.kind, MessageKind::Error);
    }
    // Four messages follow from the three choices: the box, the box again after the cancel, the
    // refusal of noGame, and the box once more.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], notFound);
    EXPECT_EQ(texts[1], notFound);
    // The chosen folder in the system's own separators, and what it lacks.
    EXPECT_EQ(texts[2], "Der Ordner \"" + QDir::toNativeSeparators(noGame)
                            + "\" enthält das Spiel <Der erste Kaiser> nicht: Darin fehlt die Datei \"Emperor.exe\".");
    EXPECT_EQ(texts[3], notFound);
    EXPECT_EQ(run->host.calls.chooseGameFolder, 3);
    // A folder chosen at the box is remembered for the next start.
    EXPECT_EQ(run->host.rememberedFolders, QStringList({bottlesGame}));
}

TEST_F(GameLookupTest, EndingAtTheNotFoundBoxEndsTheProgram)
{
    const auto run = start([&](FakeHost& host) {
        host.installations = QList<GameInstallation>{};
        // After its one choice the script has none left, and the test expects that to end the
        // program.
        host.chosenFolders = {noGame};
    });
    expectEndedUntouched(*run);
    ASSERT_EQ(run->host.messages.size(), 3);  // the box, the folder without the game, the box again
    // No searched places are scripted, so the box holds the bare text with no list added.
    EXPECT_EQ(run->host.messages[0].text, kNotInstalled);
    // The box is offered twice: once at first, and once more after noGame is turned down.
    EXPECT_EQ(run->host.calls.offerGameFolderChoice, 2);
    EXPECT_EQ(run->host.rememberedFolders, QStringList());
}

// How each source of the folder is scripted.
struct FolderSource {
    // The name is passed to SCOPED_TRACE, so a failure shows which way of finding the folder was
    // tried.
    const char* name;
    std::function<void(FakeHost&)> script;
};

class GameFolderClaimTest : public GameLookupTest {
protected:
    // Each way the folder can be found, ending in the Bottles game.
    std::vector<FolderSource> sources() const
    {
        // Every source ends at bottlesGame, so one set of checks holds for all five. "chosen" goes
        // through the not-found box first.
        return {
            {"named", [this](FakeHost& host) { host.givenGameFolder = bottlesGame; }},
            {"remembered", [this](FakeHost& host) { host.rememberedFolder = bottlesGame; }},
            {"found", [this](FakeHost& host) {
                 host.installations = QList<GameInstallation>{bottles};
             }},
            {"picked", [this](FakeHost& host) {
                 host.installations = QList<GameInstallation>{steam, bottles};
                 host.installationChoices = {1};
             }},
            {"chosen", [this](FakeHost& host) {
                 host.installations = QList<GameInstallation>{};
                 host.chosenFolders = {bottlesGame};
             }},
        };
    }
};

TEST_F(GameFolderClaimTest, AFolderAnotherEditorHoldsIsRefusedWithAMessageAndNothingWritten)
{
    for (const FolderSource& source : sources()) {
        SCOPED_TRACE(source.name);
        // Each source runs in a new host with the same two folders held elsewhere.
        const auto run = start([&](FakeHost& host) {
            source.script(host);
            // The folder held elsewhere lacks its trailing "/", and the refusal is still expected,
            // so the claim does not depend on that separator.
            host.foldersHeldElsewhere = {steamGame, bottlesGame.chopped(1)};
        });
        EXPECT_TRUE(run->result.endProcess);
        EXPECT_FALSE(run->result.complete);
        EXPECT_EQ(run->host.calls.endProcess, 1);
        // Only the folder taken in the end is claimed, never the Steam folder that is also held.
        EXPECT_EQ(run->host.claimedFolders, QStringList({bottlesGame}));
        // Earlier messages, such as the not-found box for "chosen", may come first. The refusal
        // must be the last one.
        ASSERT_FALSE(run->host.messages.isEmpty());
        const FakeHost::ShownMessage& last = run->host.messages.constLast();
        EXPECT_EQ(last.title, u"Spielordner bereits geöffnet"_qs);
        EXPECT_EQ(last.kind, MessageKind::Warning);
        EXPECT_TRUE(last.text.contains("\"" + QDir::toNativeSeparators(bottlesGame) + "\" ist bereits in einem "
                                       "anderen Fenster des MAV Editors geöffnet"))
            << qPrintable(last.text);
        // The refusal names the lock file the host reports, so the player can find it.
        EXPECT_TRUE(last.text.contains(run->host.claimLockFile)) << qPrintable(last.text);
        EXPECT_EQ(run->host.recordingFiles().pathsOf(RecordingFiles::Operation::Write), QStringList());
        EXPECT_EQ(run->host.recordingFiles().pathsOf(RecordingFiles::Operation::Move), QStringList());
        // No backup and no status file appear, so the refusal comes before any file in the game
        // folder is made.
        EXPECT_FALSE(QFile::exists(bottlesGame + "Model/EmperorBuildingModels.bak"));
        EXPECT_FALSE(QFile::exists(bottlesGame + "Model/TreeImage.Index"));
    }
}

TEST_F(GameFolderClaimTest, EveryEditorOnAFolderOfItsOwnStartsAsBefore)
{
    for (const FolderSource& source : sources()) {
        SCOPED_TRACE(source.name);
        const auto run = start([&](FakeHost& host) {
            source.script(host);
            // Another editor holding a different folder does not stop this one.
            host.foldersHeldElsewhere = {steamGame};
        });
        expectComplete(*run, bottlesGame);
        EXPECT_EQ(run->host.claimedFolders, QStringList({bottlesGame}));
        for (const FakeHost::ShownMessage& message : run->host.messages)
            EXPECT_NE(message.title, u"Spielordner bereits geöffnet"_qs);
    }
}

TEST_F(GameFolderClaimTest, TheClaimIsForTheFolderTakenInTheEndNotOneGivenUpOnTheWay)
{
    // A named folder without Emperor.exe leads to the not-found box.
    const auto run = start([&](FakeHost& host) {
        // The named folder lacks Emperor.exe. That leads to the not-found box, where bottlesGame
        // is chosen.
        host.givenGameFolder = noGame;
        host.chosenFolders = {bottlesGame};
        // Only the folder given up on is held elsewhere, so a claim made too early would refuse a
        // start that should succeed.
        host.foldersHeldElsewhere = {noGame};
    });
    expectComplete(*run, bottlesGame);
    EXPECT_EQ(run->host.claimedFolders, QStringList({bottlesGame}));
}

TEST_F(GameFolderClaimTest, AnUnusableLockOnlyWarnsAndTheEditorWorksAsBefore)
{
    const QString problem = u"Der Ordner \"/run/user/1000/mav-edit\" für die Sperre des Spielordners konnte nicht "
                            u"angelegt werden."_qs;
    // The host reports that the lock cannot be set up, while the named folder is sound.
    const auto run = start([&](FakeHost& host) {
        host.givenGameFolder = bottlesGame;
        host.lockProblem = problem;
    });
    expectComplete(*run, bottlesGame);
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].title, u"Hinweis"_qs);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Warning);
    // The shown text is the host's problem, followed by a sentence asking the player to open this
    // folder only once.
    EXPECT_EQ(run->host.messages[0].text,
              problem + u"\nEin zweites Fenster des Editors für denselben Spielordner wird deshalb nicht "
                        u"verhindert; öffnen Sie den Editor für diesen Spielordner bitte nur einmal."_qs);
    EXPECT_EQ(run->host.calls.endProcess, 0);
    // The backup exists, so start-up went past the claim and on to its file work.
    EXPECT_TRUE(QFile::exists(bottlesGame + "Model/EmperorBuildingModels.bak"));
}

}  // namespace
