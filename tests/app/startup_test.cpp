/*
 * These tests run the window's start-up, FormCreate, on a fake host over a game folder in a
 * temporary tree. They check how start-up backs up the model file, restores it, seeds the status
 * files, and falls back to browsing when it must not write. They also cover damaged model files
 * and backups, letter case in names, when the game counts as not installed, the font, the manual,
 * and the put-back of a file torn by a killed store. Each test scripts the host before a start,
 * then checks the messages shown, the run's result and state, and the files on disk. Many tests
 * start twice, to show what the second start reuses or repairs.
 */
#include "startupfixture.h"

#include "diskfiles.h"
#include "filewriter.h"
#include "modelstore.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

TEST_F(StartupTest, FirstStartUpCopiesTheGameFileToTheBackupAndLeavesItInPlace)
{
    const auto run = start();
    expectCompleteWithoutMessages(*run);

    // The backup is a copy. The game's own file stays in place with the same bytes.
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile) << "the game's file is never replaced";
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
    // Both status files get the same seeded content on a first start.
    EXPECT_EQ(model("TreeImage.Index"), kSeededStatus);
    EXPECT_EQ(model("ResetTreeImage.Index"), kSeededStatus);
    EXPECT_EQ(entriesOf(modelDir), QStringList({"EmperorBuildingModels.bak", "EmperorBuildingModels.txt",
                                                "ResetTreeImage.Index", "TreeImage.Index"}));
    EXPECT_EQ(contentOf(documents + "/" + kManual), kPdf);
    EXPECT_EQ(run->moves(), QStringList());

    EXPECT_EQ(run->state.GameDir, game + "/");
    EXPECT_EQ(run->state.ModelDir, modelDir);
    EXPECT_EQ(run->state.Model.ModelFilePath, modelDir + "EmperorBuildingModels.txt");
    // The original values are the player's own.
    EXPECT_EQ(run->state.Pristine, PristineSource::Backup);
    // The date shown for the original values is the backup file's modification date.
    EXPECT_EQ(run->state.PristineDate, QFileInfo(modelDir + "EmperorBuildingModels.bak").lastModified().date());
    EXPECT_EQ(run->state.Model.PristineModel, LineList::fromBytes(kGameFile));
    EXPECT_EQ(run->state.Model.PristineBytes, kGameFile);
    EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kGameFile));
    EXPECT_EQ(run->state.WriteBlocked, QString());
    EXPECT_TRUE(run->state.StatusSeeded);
    EXPECT_EQ(run->state.TreeStatus.lines(), QStringList(161, "0"));
    // Each host query is made once: one check for a running Emperor.exe and one registry read of
    // the game's Path.
    EXPECT_EQ(run->host.processQueries, QStringList({"Emperor.exe"}));
    EXPECT_EQ(run->host.registryQueries, QStringList({kKey + "|Path"}));
}

TEST_F(StartupTest, SecondStartUpCreatesMovesAndRewritesNothing)
{
    // The first start makes the backup and status files. The user then stores a change to the
    // model file.
    start();
    PutFile(modelDir + "EmperorBuildingModels.txt", "stored by the user\r\n");
    const auto second = start();
    expectCompleteWithoutMessages(*second);
    // With backup, status files and manual in place, the second start writes and moves nothing.
    EXPECT_EQ(second->writes(), QStringList());
    EXPECT_EQ(second->moves(), QStringList());
    EXPECT_EQ(second->host.calls.extractManual, 0);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
    // The original values still come from the backup, while the current ones are the user's stored
    // file.
    EXPECT_EQ(second->state.Model.PristineModel, LineList::fromBytes(kGameFile));
    EXPECT_EQ(second->state.Model.CurrentModel, LineList::fromBytes("stored by the user\r\n"));
    EXPECT_FALSE(second->state.StatusSeeded);
    EXPECT_EQ(second->state.TreeStatus.lines(), QStringList(161, "0"));
}

TEST_F(StartupTest, DeletedModelIsRestoredFromTheBackupByteForByte)
{
    start();
    // A backup without a final line end, which no rewrite would produce.
    const QByteArray backup = kGameFile.chopped(2);
    PutFile(modelDir + "EmperorBuildingModels.bak", backup);
    QFile::remove(modelDir + "EmperorBuildingModels.txt");
    const auto run = start();
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), backup);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), backup);
    // Only the model file is written; the backup is the source of the copy and is left alone.
    EXPECT_EQ(run->writes(), QStringList({modelDir + "EmperorBuildingModels.txt"}));
    EXPECT_EQ(run->state.Model.PristineBytes, backup);
}

TEST_F(StartupTest, WithoutModelAndBackupAnEditionBuildSeedsBothFromItsOwnFile)
{
    QFile::remove(modelDir + "EmperorBuildingModels.txt");
    // Setting ModelSource is what makes this an edition build. The test expects both files to get
    // kSeed, not the bytes of that item.
    const auto run = start([](FakeHost& host) { host.setEmbedded("RT_RCDATA", "ModelSource", "edition\n"); });
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kSeed);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kSeed);
    EXPECT_EQ(run->state.Pristine, PristineSource::Backup);
    EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kSeed));
}

// Estimates never land in the game's folder: without the game's file and its
// backup the player can browse, and nothing at all is written.
struct BrowseCase {
    const char* name;
    // Gets the model folder and removes or blocks the model file before start-up runs.
    std::function<void(const QString& modelDir)> prepare;
};

// Makes gtest print the case by its name instead of its bytes.
void PrintTo(const BrowseCase& c, std::ostream* out) { *out << c.name; }

class StartupBrowseOnlyTest : public StartupTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(StartupBrowseOnlyTest, WithoutTheGamesModelFileNothingIsWritten)
{
    // The file is prepared before the entries are listed, so the snapshot holds what start-up
    // found.
    GetParam().prepare(modelDir);
    const QStringList gameEntries = entriesOf(game);
    const QStringList modelEntries = entriesOf(modelDir);
    const auto run = start();

    ASSERT_EQ(run->host.messages.size(), 1);
    const QString text = run->host.messages[0].text;
    // The message names the missing model file in native separators.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Modelldatei des Spiels fehlt: \"%1\".")
                                    .arg(QDir::toNativeSeparators(modelDir + "EmperorBuildingModels.txt"))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Installieren Sie das Spiel <Der erste Kaiser> erneut"))) << qPrintable(text);
    EXPECT_EQ(run->host.messages[0].title, u"MAV Edit"_qs);
    EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
    EXPECT_FALSE(run->state.WriteBlocked.isEmpty());
    // The only write is the manual in the documents folder, outside the game folder.
    EXPECT_EQ(run->writes(), QStringList({documents + "/" + kManual})) << "only the manual, outside the game";
    EXPECT_EQ(entriesOf(game), gameEntries);
    EXPECT_EQ(entriesOf(modelDir), modelEntries);
    // Browsing shows the embedded model beside itself.
    EXPECT_TRUE(run->state.ModelLoaded && run->state.PristineLoaded && run->state.TreeStatusLoaded);
    EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kPristine));
    EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
    EXPECT_EQ(run->state.TreeStatus.count(), 161);
}

// The case names become the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    MissingFiles, StartupBrowseOnlyTest,
    ::testing::Values(
        BrowseCase{"NeitherFile", [](const QString& dir) { QFile::remove(dir + "EmperorBuildingModels.txt"); }},
        BrowseCase{"ModelNameTakenByAFolder",
                   [](const QString& dir) {
                       QFile::remove(dir + "EmperorBuildingModels.txt");
                       // A folder under the model file's name means a path exists that is not a
                       // file, and the test expects this to be treated like a missing file.
                       QDir().mkpath(dir + "EmperorBuildingModels.txt");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Disk files whose backup copy goes wrong after it was written.
class FaultyBackupFiles : public DiskFiles {
public:
    // A trailing space is added to the backup's bytes, so the read-back no longer matches the
    // model file.
    bool differs = false;     // the backup is written with another byte at its end
    // Only reads of the backup fail; every other path is read from disk.
    bool unreadable = false;  // reading the backup fails
    // When false, removing any path fails, not just the backup.
    bool removable = true;    // deleting the backup fails when false

    bool read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = NoSizeLimit) const override
    {
        if (unreadable && isBackup(path)) {
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: Ein-/Ausgabefehler.").arg(path);
            return false;
        }
        return DiskFiles::read(path, bytes, error, maxBytes);
    }
    bool write(const QString& path, const QByteArray& bytes, QString* error) override
    {
        // The change goes only into the bytes of the backup write, so the model file and the
        // status files stay true.
        return DiskFiles::write(path, differs && isBackup(path) ? bytes + ' ' : bytes, error);
    }
    bool remove(const QString& path, QString* error) override
    {
        if (!removable) {
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht gelöscht werden: Keine Berechtigung.").arg(path);
            return false;
        }
        return DiskFiles::remove(path, error);
    }

private:
    // The match is on the end of the path, so "EmperorBuildingModels-unbrauchbar.bak" does not
    // count as the backup.
    static bool isBackup(const QString& path) { return path.endsWith(u"EmperorBuildingModels.bak"); }
};

// A backup that cannot be verified is never taken for the original: it is
// removed, or the player is told why it could not be; nothing is stored.
TEST_F(StartupTest, ABackupThatDoesNotReadBackAsWrittenIsReportedAndNeverTheOriginal)
{
    const QString backup = modelDir + "EmperorBuildingModels.bak";
    // The differs messages give the path in native separators, while the read and delete messages
    // below give it as passed in.
    const QString differsRemoved = QStringLiteral(
        "Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein und wurde wieder "
        "entfernt.").arg(QDir::toNativeSeparators(backup));
    const QString differsLeft =
        QStringLiteral("Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein.")
            .arg(QDir::toNativeSeparators(backup));
    const QString unreadable =
        QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: Ein-/Ausgabefehler.").arg(backup);
    const QString notRemoved =
        QStringLiteral("Die Datei \"%1\" konnte nicht gelöscht werden: Keine Berechtigung.").arg(backup);
    const QString tryAgain = QStringLiteral("Beim nächsten Start wird die Sicherung erneut versucht.");
    const QString deleteIt = QStringLiteral("Löschen Sie sie, bevor Sie den Editor erneut starten");
    struct Case {
        bool differs;
        bool removable;
        QStringList messageParts;  // in this order
    };
    // Exactly one fault is set per case, because unreadable is the opposite of differs. The cases
    // are the four pairs of {wrong bytes, unreadable} × {removable, not removable}.
    const Case cases[] = {
        {true, true, {differsRemoved, tryAgain}},
        {false, true, {unreadable, tryAgain}},
        {true, false, {differsLeft, notRemoved, deleteIt}},
        {false, false, {unreadable, notRemoved, deleteIt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageParts.join(u' ').toStdString());
        // Removing the backup first makes each start-up try to create it again.
        QFile::remove(backup);
        FaultyBackupFiles files;
        files.differs = c.differs;
        files.unreadable = !c.differs;
        files.removable = c.removable;
        // The faulty files object lives for the rest of this loop pass, which covers the whole
        // run.
        const auto run = start([&](FakeHost& host) { host.otherFiles = &files; });

        ASSERT_EQ(run->host.messages.size(), 1);
        const QString text = run->host.messages[0].text;
        // Each search starts where the previous part was found, so the parts must appear in the
        // listed order.
        qsizetype at = 0;
        for (const QString& part : c.messageParts) {
            at = text.indexOf(part, at);
            EXPECT_GE(at, 0) << qPrintable(part) << "\nin: " << qPrintable(text);
        }
        EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
        EXPECT_FALSE(run->state.WriteBlocked.isEmpty());
        // The bad backup stays on disk only when deleting it failed.
        EXPECT_EQ(QFileInfo::exists(backup), !c.removable);
        EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
        // A backup that could not be confirmed never supplies the original values; the estimated
        // model does.
        EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
        EXPECT_EQ(run->state.Model.PristineModel, LineList::fromBytes(kPristine));
        EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kGameFile));
    }
}

// The files that cannot stand for the game's model file: empty, cut short
// after the last header, and another file altogether.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
    // Only the start of the reason is compared, since the rest of the message may name paths.
    const char* problem;  // the start of the reason given
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// CutShort ends just before the first "290,", so it keeps its headers but lacks entries; the test
// expects "286 der 294 Einträge" for it.
const DamagedCase kDamagedFiles[] = {
    {"Empty", QByteArray(), "hat nicht den erwarteten Aufbau: Sie hat nur 0 Zeilen"},
    {"CutShort", kGameFile.first(kGameFile.indexOf("290,")), "ist unvollständig: Sie hat nur 286 der 294 Einträge"},
    {"AnotherFile", "[Settings]\r\nvolume=7\r\n", "hat nicht den erwarteten Aufbau"},
};

class StartupDamagedTest : public StartupTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StartupDamagedTest, ADamagedModelFileIsNeverBackedUpAndTheRepairedOneIs)
{
    const DamagedCase& c = GetParam();
    PutFile(modelDir + "EmperorBuildingModels.txt", c.bytes);
    const auto run = start();
    EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
    EXPECT_FALSE(QFile::exists(modelDir + "EmperorBuildingModels.bak"));
    EXPECT_FALSE(run->state.WriteBlocked.isEmpty()) << "nothing is stored without a backup";
    EXPECT_EQ(model("EmperorBuildingModels.txt"), c.bytes);
    // A file without the layout is reported by the window; one cut short
    // after its headers is reported here.
    const bool layoutSound = ModelLayoutProblem(LineList::fromBytes(c.bytes), "x").isEmpty();
    ASSERT_EQ(run->host.messages.size(), layoutSound ? 1 : 0);
    if (layoutSound) {
        EXPECT_TRUE(run->host.messages[0].text.contains(c.problem)) << qPrintable(run->host.messages[0].text);
        EXPECT_TRUE(run->host.messages[0].text.contains("Von dieser Modelldatei wird keine Sicherung angelegt"));
    }

    // The player reinstalls the game: the next start backs up the whole file.
    PutFile(modelDir + "EmperorBuildingModels.txt", kGameFile);
    const auto repaired = start();
    expectCompleteWithoutMessages(*repaired);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
    EXPECT_EQ(repaired->state.Pristine, PristineSource::Backup);
    EXPECT_EQ(repaired->state.WriteBlocked, QString());
}

TEST_P(StartupDamagedTest, ADamagedBackupBesideAWholeModelFileIsReplacedAtThePlayersWord)
{
    const DamagedCase& c = GetParam();
    const QString kept = modelDir + "EmperorBuildingModels-unbrauchbar.bak";
    // No comes before Yes, so the Yes round finds the first kept name still free.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Ja" : "Nein");
        // The damaged backup is put back before each round, because a Yes replaces it.
        PutFile(modelDir + "EmperorBuildingModels.bak", c.bytes);
        const auto run = start([&](FakeHost& host) { host.answers = {answer}; });
        EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
        ASSERT_EQ(run->host.messages.size(), 1);
        const QString question = run->host.messages[0].text;
        EXPECT_EQ(run->host.messages[0].kind, MessageKind::YesNoQuestion);
        EXPECT_TRUE(question.contains(c.problem)) << qPrintable(question);
        EXPECT_TRUE(question.contains(
            QStringLiteral("die Modelldatei \"%1\" dagegen ist vollständig")
                .arg(QDir::toNativeSeparators(modelDir + "EmperorBuildingModels.txt"))))
            << qPrintable(question);
        EXPECT_TRUE(question.contains("bleibt als \"EmperorBuildingModels-unbrauchbar.bak\" erhalten"))
            << qPrintable(question);
        // Either answer leaves the whole model file untouched; only the backup can change.
        EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile) << "the model file is only read";
        if (answer == MessageAnswer::No) {
            // After No the damaged backup stays, nothing is kept aside, and the original values
            // come from the estimated model.
            EXPECT_EQ(model("EmperorBuildingModels.bak"), c.bytes);
            EXPECT_FALSE(QFile::exists(kept));
            EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
            EXPECT_EQ(run->state.Model.PristineModel, LineList::fromBytes(kPristine));
        } else {
            EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
            // After Yes the damaged backup is moved to the kept name and the model file becomes
            // the new backup.
            EXPECT_EQ(contentOf(kept), c.bytes) << "the damaged backup is kept beside it";
            EXPECT_EQ(run->state.Pristine, PristineSource::Backup);
            EXPECT_EQ(run->state.Model.PristineBytes, kGameFile);
            EXPECT_EQ(run->state.WriteBlocked, QString());
        }
    }
    // A later damaged backup is kept under the next free name.
    PutFile(modelDir + "EmperorBuildingModels.bak", c.bytes);
    start([](FakeHost& host) { host.answers = {MessageAnswer::Yes}; });
    EXPECT_EQ(contentOf(kept), c.bytes);
    EXPECT_EQ(contentOf(modelDir + "EmperorBuildingModels-unbrauchbar-2.bak"), c.bytes);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
}

TEST_P(StartupDamagedTest, ADamagedBackupNeverRestoresAMissingModelFile)
{
    const DamagedCase& c = GetParam();
    // A damaged backup and no model file: a restore would copy damaged bytes in as the model.
    PutFile(modelDir + "EmperorBuildingModels.bak", c.bytes);
    QFile::remove(modelDir + "EmperorBuildingModels.txt");
    const auto run = start();
    EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
    EXPECT_FALSE(QFile::exists(modelDir + "EmperorBuildingModels.txt"));
    EXPECT_EQ(model("EmperorBuildingModels.bak"), c.bytes);
    EXPECT_FALSE(run->state.WriteBlocked.isEmpty());
    ASSERT_FALSE(run->host.messages.isEmpty());
    // The test expects the missing-model message first, the same one browse-only starts show.
    EXPECT_TRUE(run->host.messages[0].text.startsWith("Die Modelldatei des Spiels fehlt"))
        << qPrintable(run->host.messages[0].text);
    EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
}

INSTANTIATE_TEST_SUITE_P(Files, StartupDamagedTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ABackupThatCannotBeReplacedStaysAsItWas)
{
    PutFile(modelDir + "EmperorBuildingModels.bak", "kaputt\r\n");
    // The name for the damaged backup's copy is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(modelDir + "EmperorBuildingModels-unbrauchbar.bak"));
    const auto run = start([](FakeHost& host) { host.answers = {MessageAnswer::Yes}; });
    EXPECT_TRUE(run->result.complete);
    // Two messages: the question, then the notice that the backup was not replaced.
    ASSERT_EQ(run->host.messages.size(), 2);
    EXPECT_TRUE(run->host.messages[1].text.contains("wurde nicht ersetzt")) << qPrintable(run->host.messages[1].text);
    // The unreplaced backup still does not supply the original values.
    EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), "kaputt\r\n");
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
}

struct StatusCase {
    const char* name;
    // Name under which the status file exists before the start, in the letter case given, or
    // nullptr for no status file.
    const char* statusName;  // the status file present beforehand, or nullptr
    bool resetPresent;
    bool seeded;  // both files rewritten with the embedded block
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StartupStatusFilesTest : public StartupTest, public ::testing::WithParamInterface<StatusCase> {};

// Seeding depends only on the status file. A reset file alone does not stop it, and an existing
// status file in any letter case does.
TEST_P(StartupStatusFilesTest, SeedsBothOnlyWhenTheStatusFileIsMissing)
{
    const StatusCase& c = GetParam();
    if (c.statusName)
        PutFile(modelDir + c.statusName, kUserStatus);
    if (c.resetPresent)
        PutFile(modelDir + "ResetTreeImage.Index", kUserStatus);
    const auto run = start();
    expectCompleteWithoutMessages(*run);

    const QString statusName = c.statusName ? QString::fromLatin1(c.statusName) : QStringLiteral("TreeImage.Index");
    // The case-insensitive filter counts every status file whatever its case. Exactly one must
    // exist, under the name it already had or TreeImage.Index.
    const QRegularExpression anyCase("^TreeImage\\.Index$", QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(entriesOf(modelDir).filter(anyCase), QStringList({statusName}))
        << "one status file, under its own name";
    EXPECT_EQ(run->state.StatusSeeded, c.seeded);
    if (c.seeded) {
        EXPECT_EQ(contentOf(modelDir + statusName), kSeededStatus);
        EXPECT_EQ(model("ResetTreeImage.Index"), kSeededStatus);
        EXPECT_EQ(run->state.TreeStatus.lines(), QStringList(161, "0"));
    } else {
        // When not seeded, no path containing "TreeImage." in any case is written, and the
        // existing files stay as they were.
        EXPECT_EQ(run->writes().filter("TreeImage.", Qt::CaseInsensitive), QStringList());
        EXPECT_EQ(contentOf(modelDir + statusName), kUserStatus);
        // model() yields nothing for an absent file, so a missing reset file is not created when
        // the status file exists.
        EXPECT_EQ(model("ResetTreeImage.Index"), c.resetPresent ? std::optional(kUserStatus) : std::nullopt);
        EXPECT_EQ(run->state.TreeStatus.lines(), QStringList(161, "1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Combinations, StartupStatusFilesTest,
                         ::testing::Values(StatusCase{"NeitherPresent", nullptr, false, true},
                                           StatusCase{"OnlyResetPresent", nullptr, true, true},
                                           StatusCase{"OnlyStatusPresent", "TreeImage.Index", false, false},
                                           StatusCase{"BothPresent", "TreeImage.Index", true, false},
                                           StatusCase{"LowerCaseStatusName", "TreeImage.index", false, false},
                                           StatusCase{"UpperCaseStatusName", "TREEIMAGE.INDEX", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, GameFolderEndsInOneSeparatorWhateverWasRegistered)
{
    const QString windowsPath = QStringLiteral("C:\\Games\\Der erste Kaiser");
    // The four cases are the game path and a mapped Windows path, each with and without a trailing
    // separator. setHostPath maps both Windows forms to the temporary game folder.
    for (const QString& registered : {game, game + "/", windowsPath, windowsPath + "\\"}) {
        const auto run = start([&](FakeHost& host) {
            host.setRegistryString(kKey, "Path", registered);
            host.setHostPath(windowsPath, game);
            host.setHostPath(windowsPath + "\\", game + "/");
        });
        SCOPED_TRACE(qPrintable(registered));
        expectCompleteWithoutMessages(*run);
        // Whatever was registered, the game folder ends in exactly one "/".
        EXPECT_EQ(run->state.GameDir, game + "/");
        EXPECT_EQ(run->state.ModelDir, game + "/Model/");
    }
}

TEST_F(StartupTest, GameFilesAndFoldersMatchWithoutRegardToCase)
{
    // Through another name: where letter case does not tell names apart, a
    // rename to the same name in other letters is refused.
    ASSERT_TRUE(QFile::rename(game + "/Emperor.exe", game + "/Spiel.tmp"));
    // Each rename goes through a temporary name, because a rename that changes only the case is
    // refused on a file system that ignores case.
    ASSERT_TRUE(QFile::rename(game + "/Spiel.tmp", game + "/EMPEROR.EXE"));
    ASSERT_TRUE(QDir(game).rename("Model", "Modell.tmp"));
    ASSERT_TRUE(QDir(game).rename("Modell.tmp", "model"));
    const auto run = start();
    expectCompleteWithoutMessages(*run);
    // Start-up works with the names it finds, so no second "Model" folder or "Emperor.exe" appears
    // beside them.
    EXPECT_EQ(entriesOf(game), QStringList({"EMPEROR.EXE", "model"}));
    EXPECT_EQ(contentOf(game + "/model/EmperorBuildingModels.bak"), kGameFile);
    EXPECT_EQ(contentOf(game + "/model/EmperorBuildingModels.txt"), kGameFile);
    EXPECT_EQ(contentOf(game + "/model/TreeImage.Index"), kSeededStatus);
}

struct NotInstalledCase {
    const char* name;
    std::function<void(FakeHost&, const QString& game)> script;
    // Whether the original values were loaded before start-up ended.
    bool pristineLoaded;  // the check after step 7 found no Emperor.exe
};

void PrintTo(const NotInstalledCase& c, std::ostream* out) { *out << c.name; }

class StartupNotInstalledTest : public StartupTest, public ::testing::WithParamInterface<NotInstalledCase> {};

// Every case ends with the not-found box alone, and nothing in the model folder changes.
TEST_P(StartupNotInstalledTest, ShowsTheNotFoundMessageAndEndsWithoutTouchingFiles)
{
    const NotInstalledCase& c = GetParam();
    const QStringList before = entriesOf(modelDir);
    const auto run = start([&](FakeHost& host) { c.script(host, game); });

    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].text, kNotInstalled);
    EXPECT_EQ(run->host.messages[0].title, u"Fehler"_qs);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(run->result.endProcess);
    EXPECT_FALSE(run->result.complete);
    EXPECT_EQ(run->host.calls.endProcess, 1);
    EXPECT_EQ(run->writes(), QStringList());
    EXPECT_EQ(run->moves(), QStringList());
    EXPECT_EQ(entriesOf(modelDir), before);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
    EXPECT_EQ(run->state.PristineLoaded, c.pristineLoaded);
    EXPECT_FALSE(run->state.ModelLoaded);
    // The font is not registered, so start-up ends before its font step.
    EXPECT_EQ(run->host.calls.addFontMemResource, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, StartupNotInstalledTest,
    ::testing::Values(
        NotInstalledCase{"NoKey",
                         [](FakeHost& host, const QString& game) {
                             // The Path value is under a key with an extra "x", so the game's key
                             // is missing.
                             host.clearRegistry();
                             host.setRegistryString(kKey + "x", "Path", game);
                         },
                         false},
        NotInstalledCase{"NoPathValue",
                         [](FakeHost& host, const QString& game) {
                             host.clearRegistry();
                             // The key exists, but its value is stored under an empty name instead
                             // of Path.
                             host.setRegistryString(kKey, "", game);
                         },
                         false},
        NotInstalledCase{"EmptyPathValue",
                         [](FakeHost& host, const QString&) { host.setRegistryString(kKey, "Path", {}); }, false},
        NotInstalledCase{"UnmappablePath",
                         [](FakeHost& host, const QString&) {
                             host.setRegistryString(kKey, "Path", "Q:\\Games");
                             // The registered path maps to an empty host path, so no folder is
                             // found.
                             host.setHostPath("Q:\\Games", {});
                         },
                         false},
        NotInstalledCase{"RegisteredFolderPassedOver",
                         [](FakeHost& host, const QString&) { host.installations = QList<GameInstallation>{}; },
                         false}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that was found but lacks part of the game is named in the box,
// in the system's own separators, with what is missing there; the same
// words whether the lookup passed it over (Windows) or took it (Wine).
struct LackingCase {
    const char* name;
    std::function<void(FakeHost&, const QString& game)> prepare;
    // Path below the game folder. It is joined after "/", so "" names the game folder itself with
    // its trailing separator.
    const char* folder;  // below the game folder; "" for the game folder itself
    const char* lacks;
};

void PrintTo(const LackingCase& c, std::ostream* out) { *out << c.name; }

class StartupLackingGameTest : public StartupTest, public ::testing::WithParamInterface<LackingCase> {};

const char* const kLacksExe = "fehlt die Datei \"Emperor.exe\"";
const char* const kLacksModel = "fehlt der Ordner \"Model\" mit der Modelldatei \"EmperorBuildingModels.txt\"";

TEST_P(StartupLackingGameTest, TheNotFoundBoxNamesTheFolderFoundAndWhatIsMissingThere)
{
    const LackingCase& c = GetParam();
    const auto run = start([&](FakeHost& host) { c.prepare(host, game); });

    // The expected folder is joined with "/" and then put in native separators, the same form the
    // box uses.
    const QString folder = QDir::toNativeSeparators(game + "/" + c.folder);
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].text,
              kNotInstalled + "\n\nGefunden wurde der Spielordner \"" + folder + "\", doch darin " + c.lacks
                  + ". Installieren Sie das Spiel erneut oder wählen Sie den Ordner, in dem es vollständig liegt.");
    EXPECT_TRUE(run->result.endProcess);
    EXPECT_EQ(run->writes(), QStringList());
    EXPECT_EQ(run->moves(), QStringList());
}

// The cases lack Emperor.exe, the Model folder, or both. Model as a plain file counts as a missing
// folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, StartupLackingGameTest,
    ::testing::Values(
        LackingCase{"NoEmperorExe", [](FakeHost&, const QString& game) { QFile::remove(game + "/Emperor.exe"); }, "",
                    kLacksExe},
        LackingCase{"NoModelFolder",
                    [](FakeHost&, const QString& game) { QDir(game + "/Model").removeRecursively(); }, "",
                    kLacksModel},
        LackingCase{"ModelIsAFile",
                    [](FakeHost&, const QString& game) {
                        QDir(game + "/Model").removeRecursively();
                        PutFile(game + "/Model", "not a folder");
                    },
                    "", kLacksModel},
        LackingCase{"NeitherInTheRegisteredFolder",
                    [](FakeHost& host, const QString& game) { host.setRegistryString(kKey, "Path", game + "/Model"); },
                    "Model/",
                    "fehlen die Datei \"Emperor.exe\" und der Ordner \"Model\" mit der Modelldatei "
                    "\"EmperorBuildingModels.txt\""},
        // The lookup passed the folder over and says so, as the Windows host does.
        LackingCase{"PassedOverByTheLookup",
                    [](FakeHost& host, const QString& game) {
                        QDir(game + "/Model").removeRecursively();
                        host.installations = QList<GameInstallation>{};
                        // The host reports the folder as incomplete instead of returning it. The
                        // message must still name it and what is missing.
                        host.incompleteFolders = {game + "/"};
                    },
                    "", kLacksModel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, RunningGameIsReportedAndStartUpGoesOn)
{
    // The process is given with a full Windows path in capital letters, and the test expects it to
    // count as the running game all the same.
    const auto run = start([](FakeHost& host) { host.runningProcesses = {"C:\\Games\\Der erste Kaiser\\EMPEROR.EXE"}; });
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].text, kGameRunning);
    EXPECT_EQ(run->host.messages[0].title, u"Fehler"_qs);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Error);
    // The warning does not stop start-up, and the model file is left alone.
    EXPECT_TRUE(run->result.complete);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
}

TEST_F(StartupTest, AVirtualStoreCopyOfTheModelFileIsNamedBesideTheFileEdited)
{
    const QString copy = dir.filePath("VirtualStore/Der erste Kaiser/Model/EmperorBuildingModels.txt");
    const auto run = start([&](FakeHost& host) {
        // The host reports a VirtualStore copy for the model file. The notice must name both that
        // copy and the file being edited.
        host.virtualStoreCopies.insert(modelDir + "EmperorBuildingModels.txt", copy);
    });
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(run->host.messages[0].title, u"Hinweis"_qs);
    EXPECT_TRUE(run->host.messages[0].text.contains(QDir::toNativeSeparators(copy)));
    EXPECT_TRUE(run->host.messages[0].text.contains(QDir::toNativeSeparators(modelDir + "EmperorBuildingModels.txt")));
    EXPECT_TRUE(run->result.complete);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile) << "the notice changes nothing";
}

TEST_F(StartupTest, WithoutRightsTheFirstMessageComesBeforeAnyOtherAccess)
{
    const auto run = start([&](FakeHost& host) {
        host.admin = false;
        host.runningProcesses = {"Emperor.exe"};
        // Running game and missing Emperor.exe are both set up. The test expects neither to be
        // reported, since the rights check comes first.
        QFile::remove(game + "/Emperor.exe");
    });
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].text, kNoRights);
    EXPECT_EQ(run->host.messages[0].title, u"Fehler"_qs);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(run->result.endProcess);
    EXPECT_EQ(run->host.calls.endProcess, 1);
    // No host query of any kind and no file access happen before the rights message.
    EXPECT_EQ(run->host.calls.isProcessRunning, 0);
    EXPECT_EQ(run->host.calls.readRegistryString, 0);
    EXPECT_EQ(run->host.calls.hostPathOf, 0);
    EXPECT_EQ(run->host.calls.embeddedData, 0);
    EXPECT_EQ(run->host.calls.getSpecialFolderPath, 0);
    EXPECT_TRUE(run->host.recordingFiles().calls().isEmpty());
    EXPECT_FALSE(run->state.PristineLoaded);
}

TEST_F(StartupTest, ExistingManualIsNeverReplacedEvenWhenEmpty)
{
    // The manual exists but is empty.
    PutFile(documents + "/" + kManual, {});
    const auto run = start();
    expectCompleteWithoutMessages(*run);
    // An existing manual counts as placed, whatever its size, so it is never extracted again.
    EXPECT_EQ(run->host.calls.extractManual, 0);
    EXPECT_EQ(contentOf(documents + "/" + kManual), QByteArray());
}

TEST_F(StartupTest, WithoutDocumentsFolderTheManualIsSkipped)
{
    const auto run = start([](FakeHost& host) { host.documentsFolder.clear(); });
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(run->host.calls.extractManual, 0);
    // With no documents folder, every write lands in the model folder.
    for (const QString& path : run->writes())
        EXPECT_TRUE(path.startsWith(modelDir)) << qPrintable(path);
}

TEST_F(StartupTest, FontFollowsTheRegistrationHandle)
{
    struct Case {
        int handle;
        QString family;
        int pointSize;
    };
    // Only handle 0 falls back to Calibri 11; every other handle, negative ones included, gives
    // Formal436 BT at 10. The lowest int is written as -2147483647 - 1 because 2147483648 does not
    // fit in an int.
    const Case cases[] = {{7, "Formal436 BT", 10}, {1, "Formal436 BT", 10}, {0, "Calibri", 11},
                          {-1, "Formal436 BT", 10}, {-2147483647 - 1, "Formal436 BT", 10}};
    for (const Case& c : cases) {
        const auto run = start([&](FakeHost& host) { host.fontHandle = c.handle; });
        SCOPED_TRACE(c.handle);
        expectCompleteWithoutMessages(*run);
        // The font data is registered once in every case, whatever handle comes back.
        EXPECT_EQ(run->host.registeredFonts, QList<QByteArray>({kFont}));
        EXPECT_EQ(run->result.font.family, c.family);
        EXPECT_EQ(run->result.font.pointSize, c.pointSize);
    }
}

struct ErrorCase {
    const char* name;
    std::function<void(FakeHost&, const QString& game, const QString& documents)> script;
    // "%1" is replaced with the game folder and the result put in native separators before
    // searching the box.
    QString messagePart;  // a piece of the error's own message, "%1" = the game folder
    bool pristineLoaded;
    bool listsLoaded;  // CurrentModel and TreeStatus
    bool fontRegistered;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class StartupErrorTest : public StartupTest, public ::testing::WithParamInterface<ErrorCase> {};

// A failing step shows one error box and skips the steps after it. The window still opens with the
// error kept in both the result and the state, and the default font.
TEST_P(StartupErrorTest, ShowsOneBoxSkipsTheRestAndOpensTheWindow)
{
    const ErrorCase& c = GetParam();
    const auto run = start([&](FakeHost& host) { c.script(host, game, documents); });

    ASSERT_EQ(run->host.messages.size(), 1);
    const FakeHost::ShownMessage& box = run->host.messages[0];
    EXPECT_EQ(box.title, u"MAV Edit"_qs);
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(c.messagePart.arg(game)))) << qPrintable(box.text);
    EXPECT_EQ(run->result.error, box.text);
    EXPECT_EQ(run->state.StartupProblem, box.text);
    EXPECT_FALSE(run->result.complete);
    EXPECT_FALSE(run->result.endProcess);
    EXPECT_EQ(run->host.calls.endProcess, 0);
    EXPECT_EQ(run->state.PristineLoaded, c.pristineLoaded);
    EXPECT_EQ(run->state.ModelLoaded, c.listsLoaded);
    EXPECT_EQ(run->state.TreeStatusLoaded, c.listsLoaded);
    EXPECT_EQ(run->host.calls.addFontMemResource, c.fontRegistered ? 1 : 0);
    EXPECT_EQ(run->result.font.family, u"Formal436 BT"_qs);
    EXPECT_EQ(run->result.font.pointSize, 10);
}

// Returns a script that marks one embedded item missing. The two names are captured by copy, so
// the script stays valid after this call returns.
const auto kMissing = [](const char* group, const char* item) {
    return [=](FakeHost& host, const QString&, const QString&) { host.markEmbeddedMissing(group, item); };
};

// The flags show how far start-up got. A Path of the wrong type and a missing original model stop
// before anything is loaded. A missing seed, status block or status path, or an oversized model
// file, stop after the original values. A missing font stops after the lists, so only the font is
// not registered.
INSTANTIATE_TEST_SUITE_P(
    Steps, StartupErrorTest,
    ::testing::Values(
        ErrorCase{"PathIsNotAString",
                  [](FakeHost& host, const QString&, const QString&) {
                      host.setRegistryOtherType(kKey, "Path", "dword");
                  },
                  "dword", false, false, false},
        ErrorCase{"PristineModelMissing", kMissing("RT_RCDATA", "NewModell"), "NewModell", false, false, false},
        ErrorCase{"SeedModelMissing",
                  [](FakeHost& host, const QString& game, const QString&) {
                      QFile::remove(game + "/Model/EmperorBuildingModels.txt");
                      host.setEmbedded("RT_RCDATA", "ModelSource", "edition");
                      // With no model file in an edition build, the seed is needed, and it is made
                      // missing here.
                      host.markEmbeddedMissing("RT_RCDATA", "DE_Modell");
                  },
                  "DE_Modell", true, false, false},
        ErrorCase{"StatusBlockMissing", kMissing("RT_RCDATA", "TreeImageIndex"), "TreeImageIndex", true, false, false},
        ErrorCase{"StatusNameTakenByAFolder",
                  [](FakeHost&, const QString& game, const QString&) {
                      QDir().mkpath(game + "/Model/TreeImage.Index");
                  },
                  "%1/Model/TreeImage.Index", true, false, false},
        // Far beyond any model file: damaged, or another file; it is not read whole.
        ErrorCase{"ModelFileTooLarge",
                  [](FakeHost&, const QString& game, const QString&) {
                      // One byte more than 8 MiB, so the file is just over the limit. resize fills
                      // the new length with zero bytes.
                      QFile::resize(game + "/Model/EmperorBuildingModels.txt", (qint64(8) << 20) + 1);
                  },
                  "Die Datei \"%1/Model/EmperorBuildingModels.txt\" wurde nicht gelesen: Sie ist größer als 8 MB",
                  true, false, false},
        ErrorCase{"FontMissing", kMissing("China", "TTF"), "TTF", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A manual that cannot be placed is reported; the editor starts all the same.
TEST_F(StartupTest, AManualThatCannotBePlacedIsReportedAndStartUpGoesOn)
{
    // The two ways to fail are a documents folder that does not exist and a missing manual in the
    // program.
    const std::function<void(FakeHost&)> scripts[] = {
        [&](FakeHost& host) { host.documentsFolder = documents + "/gone"; },
        [](FakeHost& host) { host.markEmbeddedMissing("RT_RCDATA", "PDF"); },
    };
    for (const auto& script : scripts) {
        const auto run = start(script);
        ASSERT_EQ(run->host.messages.size(), 1);
        EXPECT_TRUE(run->host.messages[0].text.endsWith(
            QStringLiteral("\nDas Handbuch wurde nicht abgelegt; der Editor startet trotzdem.")))
            << qPrintable(run->host.messages[0].text);
        EXPECT_TRUE(run->result.complete);
        // The failed manual does not stop the font or the lists from loading.
        EXPECT_EQ(run->host.calls.addFontMemResource, 1);
        EXPECT_TRUE(run->state.ModelLoaded && run->state.TreeStatusLoaded);
    }
}

// The items FormCreate asks for are the ones the program embeds.
TEST_F(StartupTest, EmbeddedItemsOfTheProgramSeedTheWorkspace)
{
    const char* items[] = {":/RT_RCDATA/NewModell", ":/RT_RCDATA/DE_Modell", ":/RT_RCDATA/ModelSource",
                           ":/RT_RCDATA/TreeImageIndex",
                           ":/RT_RCDATA/PDF", ":/China/TTF"};
    for (const char* item : items) {
        // GTEST_SKIP ends the test at the first item this build does not carry.
        if (!QFile::exists(item))
            GTEST_SKIP() << item << " is not embedded in this build";
    }
    // This run uses the program's real embedded items rather than the fixture's script.
    auto run = std::make_unique<StartupRun>();
    run->host.setRegistryString(kKey, "Path", game);
    run->host.documentsFolder = documents;
    run->result = FormCreate(run->host, run->state);
    expectCompleteWithoutMessages(*run);

    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
    EXPECT_EQ(run->state.Pristine, PristineSource::Backup);
    EXPECT_EQ(model("TreeImage.Index"), kSeededStatus);
    EXPECT_EQ(model("ResetTreeImage.Index"), kSeededStatus);
    QFile manual(":/RT_RCDATA/PDF");
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    EXPECT_EQ(contentOf(documents + "/" + kManual), manual.readAll());
    EXPECT_EQ(run->state.TreeStatus.lines(), QStringList(161, "0"));
}


namespace {

// Gives the file a second name on the same volume and returns whether that worked. CreateHardLinkW
// takes the new name first, while link takes the existing one first.
bool hardLink(const QString& existing, const QString& name)
{
#ifdef Q_OS_WIN
    return CreateHardLinkW(QDir::toNativeSeparators(name).toStdWString().c_str(),
                           QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
#endif
}

// The system's own steps, but the in-place rewrite stops before it writes a
// byte, as a killed editor would: the journal stays behind.
class CutRewrite : public SystemWritePrimitives {
public:
    // Every other step is the system's own; only the rewrite fails, and it writes nothing.
    bool rewrite(Handle, const QByteArray&) override { return false; }
};

}  // namespace

// A store killed while it rewrote the model file in place left it torn; the
// next start puts the previous bytes back before it reads the file, and says so.
TEST_F(StartupTest, AModelFileTornByAKilledStoreIsPutBackAtTheNextStart)
{
    // The first start creates the backup and status files, so the later start has only the torn
    // file to deal with.
    start();
    const QString modelPath = modelDir + "EmperorBuildingModels.txt";
    const QString journalFolder = DiskFiles::DefaultJournalFolder();
    ASSERT_FALSE(journalFolder.isEmpty());
    // A second name makes the write go in place, under a journal.
    ASSERT_TRUE(hardLink(modelPath, dir.filePath("Zweitname.txt")));
    CutRewrite cut;
    FileWriter writer(cut, journalFolder);
    const QString journal = writer.journalPathOf(modelPath);
    QString error;
    // FileWriter writes the same path as both target and source, and the cut rewrite makes it
    // fail.
    ASSERT_EQ(writer.write(modelPath, modelPath, "neu\r\n", nullptr, &error), WriteOutcome::Failed);
    // The failed write put the bytes back at once; the kill would not have.
    const QByteArray journalBytes = contentOf(journal).value_or(QByteArray());
    ASSERT_FALSE(journalBytes.isEmpty());
    // The journal's bytes are written back and the model cut to a third, which is what a killed
    // store would leave on disk.
    PutFile(journal, journalBytes);
    PutFile(modelPath, kGameFile.first(kGameFile.size() / 3));

    const auto run = start();
    EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
    // Start-up puts back the bytes from before the store and reads them as the current model.
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
    EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kGameFile));
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages.first().kind, MessageKind::Warning);
    EXPECT_TRUE(run->host.messages.first().text.contains(QStringLiteral("wiederhergestellt")));
    // The journal is removed once its bytes are back in the model file.
    EXPECT_FALSE(QFileInfo::exists(journal));
}
