#include "startup.h"

#include "editorstate.h"
#include "fakehost.h"
#include "userswitch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Operation = RecordingFiles::Operation;

const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe");
const QString kNoRights = QStringLiteral("Dieses Programm muss mit Administratorrechten gestartet werden.");
const QString kGameRunning = QStringLiteral(
    "Das Spiel <Der erste Kaiser> wird ausgeführt. Bearbeitungen der Modelldateien werden erst nach einem "
    "Neustart des Spiels wirksam.");
const QString kNotInstalled = QStringLiteral(
    "Es konnte keine Installation des Spiels <Der erste Kaiser> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist der MAV Editor nicht lauffähig. Der Programmstart wird abgebrochen.");
const QString kManual = QStringLiteral("Sierra Modell Dateien.pdf");

// A model file of the right layout (the four section headers in their lines)
// whose rows carry marker, so that each copy can be told apart on disk.
QByteArray modelWith(const char* marker)
{
    QByteArray bytes;
    for (int line = 0; line < 298; ++line) {
        switch (line) {
        case 0: bytes += "BUILDING MODS"; break;
        case 6: bytes += "ALL BUILDINGS"; break;
        case 276: bytes += "HOUSE MODS"; break;
        case 282: bytes += "ALL HOUSES"; break;
        default: bytes += QByteArray::number(line) + ',' + marker + ",{,1,},";
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Small stand-ins for the embedded items and the player's file.
const QByteArray kPristine = modelWith("Eingebettet");
const QByteArray kSeed = modelWith("Mitgeliefert");
const QByteArray kGameFile = modelWith("Spieler");
const QByteArray kPdf = "%PDF-1.5 Handbuch";
const QByteArray kFont = "TrueType font bytes";

QByteArray repeatedLines(const char* line, int count, bool lastLineEnd)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += line;
        if (lastLineEnd || i + 1 < count)
            bytes += "\r\n";
    }
    return bytes;
}

// The embedded status block ends without a line end; written files end with one.
const QByteArray kEmbeddedStatus = repeatedLines("0", 161, false);
const QByteArray kSeededStatus = repeatedLines("0", 161, true);
const QByteArray kUserStatus = repeatedLines("1", 161, true);

std::optional<QByteArray> contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// One start-up with its own host and state, as one run of the program.
struct StartupRun {
    FakeHost host;
    EditorState state;
    StartupResult result;

    QStringList writes() const { return host.recordingFiles().pathsOf(Operation::Write); }
    QStringList moves() const { return host.recordingFiles().pathsOf(Operation::Move); }
};

// A game folder "Der erste Kaiser" with Emperor.exe and the game's own model
// file, registered under App Paths, and a documents folder.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        game = dir.filePath("Der erste Kaiser");
        modelDir = game + "/Model/";
        documents = dir.filePath("Dokumente");
        ASSERT_TRUE(QDir().mkpath(modelDir));
        ASSERT_TRUE(QDir().mkpath(documents));
        put(game + "/Emperor.exe", {});
        put(modelDir + "EmperorBuildingModels.txt", kGameFile);
    }

    std::unique_ptr<StartupRun> start(const std::function<void(FakeHost&)>& script = {})
    {
        auto run = std::make_unique<StartupRun>();
        FakeHost& host = run->host;
        host.setRegistryString(kKey, "Path", game);
        host.documentsFolder = documents;
        host.setEmbedded("RT_RCDATA", "NewModell", kPristine);
        host.setEmbedded("RT_RCDATA", "DE_Modell", kSeed);
        host.setEmbedded("RT_RCDATA", "TreeImageIndex", kEmbeddedStatus);
        host.setEmbedded("RT_RCDATA", "PDF", kPdf);
        host.setEmbedded("China", "TTF", kFont);
        if (script)
            script(host);
        run->result = FormCreate(host, run->state);
        return run;
    }

    std::optional<QByteArray> model(const char* name) const { return contentOf(modelDir + name); }

    // A model folder that takes no new file, a document folder that does.
    void lockModelFolder() const { ASSERT_EQ(::chmod(QFile::encodeName(modelDir).constData(), 0555), 0); }
    void unlockModelFolder() const { ::chmod(QFile::encodeName(modelDir).constData(), 0755); }

    static void expectCompleteWithoutMessages(const StartupRun& run)
    {
        EXPECT_TRUE(run.result.complete) << qPrintable(run.result.error);
        EXPECT_FALSE(run.result.endProcess);
        EXPECT_EQ(run.result.error, QString());
        EXPECT_EQ(run.state.StartupProblem, QString());
        EXPECT_EQ(run.host.messages.size(), 0);
        EXPECT_EQ(run.host.calls.endProcess, 0);
        EXPECT_TRUE(run.state.PristineLoaded && run.state.ModelLoaded && run.state.TreeStatusLoaded);
    }

    QTemporaryDir dir;
    QString game;
    QString modelDir;
    QString documents;
};

TEST_F(StartupTest, FirstStartUpCopiesTheGameFileToTheBackupAndLeavesItInPlace)
{
    const auto run = start();
    expectCompleteWithoutMessages(*run);

    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile) << "the game's file is never replaced";
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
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
    EXPECT_EQ(run->state.PristineDate, QFileInfo(modelDir + "EmperorBuildingModels.bak").lastModified().date());
    EXPECT_EQ(run->state.Model.PristineModel, LineList::fromBytes(kGameFile));
    EXPECT_EQ(run->state.Model.PristineBytes, kGameFile);
    EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kGameFile));
    EXPECT_EQ(run->state.WriteBlocked, QString());
    EXPECT_TRUE(run->state.StatusSeeded);
    EXPECT_EQ(run->state.TreeStatus.lines(), QStringList(161, "0"));
    EXPECT_EQ(run->host.processQueries, QStringList({"Emperor.exe"}));
    EXPECT_EQ(run->host.registryQueries, QStringList({kKey + "|Path"}));
}

TEST_F(StartupTest, SecondStartUpCreatesMovesAndRewritesNothing)
{
    start();
    put(modelDir + "EmperorBuildingModels.txt", "stored by the user\r\n");
    const auto second = start();
    expectCompleteWithoutMessages(*second);
    EXPECT_EQ(second->writes(), QStringList());
    EXPECT_EQ(second->moves(), QStringList());
    EXPECT_EQ(second->host.calls.extractManual, 0);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), kGameFile);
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
    put(modelDir + "EmperorBuildingModels.bak", backup);
    QFile::remove(modelDir + "EmperorBuildingModels.txt");
    const auto run = start();
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), backup);
    EXPECT_EQ(model("EmperorBuildingModels.bak"), backup);
    EXPECT_EQ(run->writes(), QStringList({modelDir + "EmperorBuildingModels.txt"}));
    EXPECT_EQ(run->state.Model.PristineBytes, backup);
}

TEST_F(StartupTest, WithoutModelAndBackupAnEditionBuildSeedsBothFromItsOwnFile)
{
    QFile::remove(modelDir + "EmperorBuildingModels.txt");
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
    std::function<void(const QString& modelDir)> prepare;
};

void PrintTo(const BrowseCase& c, std::ostream* out) { *out << c.name; }

class StartupBrowseOnlyTest : public StartupTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(StartupBrowseOnlyTest, WithoutTheGamesModelFileNothingIsWritten)
{
    GetParam().prepare(modelDir);
    const QStringList gameEntries = entriesOf(game);
    const QStringList modelEntries = entriesOf(modelDir);
    const auto run = start();

    ASSERT_EQ(run->host.messages.size(), 1);
    const QString text = run->host.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Modelldatei des Spiels fehlt: \"%1EmperorBuildingModels.txt\".")
                                    .arg(modelDir)))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Installieren Sie das Spiel <Der erste Kaiser> erneut"))) << qPrintable(text);
    EXPECT_EQ(run->host.messages[0].title, u"MAV Edit"_qs);
    EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
    EXPECT_FALSE(run->state.WriteBlocked.isEmpty());
    EXPECT_EQ(run->writes(), QStringList({documents + "/" + kManual})) << "only the manual, outside the game";
    EXPECT_EQ(entriesOf(game), gameEntries);
    EXPECT_EQ(entriesOf(modelDir), modelEntries);
    // Browsing shows the embedded model beside itself.
    EXPECT_TRUE(run->state.ModelLoaded && run->state.PristineLoaded && run->state.TreeStatusLoaded);
    EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kPristine));
    EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
    EXPECT_EQ(run->state.TreeStatus.count(), 161);
}

INSTANTIATE_TEST_SUITE_P(
    MissingFiles, StartupBrowseOnlyTest,
    ::testing::Values(
        BrowseCase{"NeitherFile", [](const QString& dir) { QFile::remove(dir + "EmperorBuildingModels.txt"); }},
        BrowseCase{"ModelNameTakenByAFolder",
                   [](const QString& dir) {
                       QFile::remove(dir + "EmperorBuildingModels.txt");
                       QDir().mkpath(dir + "EmperorBuildingModels.txt");
                   }},
        BrowseCase{"ModelFolderMissing", [](const QString& dir) { QDir(dir).removeRecursively(); }},
        BrowseCase{"ModelFolderIsAFile",
                   [](const QString& dir) {
                       QDir(dir).removeRecursively();
                       put(dir.chopped(1), "not a folder");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is stored without a backup; the next start-up tries again.
TEST_F(StartupTest, WhenTheBackupCannotBeMadeNothingIsWrittenAndTheNextStartTriesAgain)
{
    const uid_t player = UnusedUserId();
    if (::geteuid() == 0) {
        ASSERT_TRUE(ChownTree(dir.path(), player, gid_t(player)));
    }
    RunAsOrdinaryUser(player, [&] {
        lockModelFolder();
        const auto run = start();
        unlockModelFolder();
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

// Disk files whose backup copy goes wrong after it was written.
class FaultyBackupFiles : public DiskFiles {
public:
    bool differs = false;     // the backup is written with another byte at its end
    bool unreadable = false;  // reading the backup fails
    bool removable = true;    // deleting the backup fails when false

    bool read(const QString& path, QByteArray* bytes, QString* error) const override
    {
        if (unreadable && isBackup(path)) {
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: Ein-/Ausgabefehler.").arg(path);
            return false;
        }
        return DiskFiles::read(path, bytes, error);
    }
    bool write(const QString& path, const QByteArray& bytes, QString* error) override
    {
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
    static bool isBackup(const QString& path) { return path.endsWith(u"EmperorBuildingModels.bak"); }
};

// A backup that cannot be verified is never taken for the original: it is
// removed, or the player is told why it could not be; nothing is stored.
TEST_F(StartupTest, ABackupThatDoesNotReadBackAsWrittenIsReportedAndNeverTheOriginal)
{
    const QString backup = modelDir + "EmperorBuildingModels.bak";
    const QString differsRemoved = QStringLiteral(
        "Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein und wurde wieder "
        "entfernt.").arg(backup);
    const QString differsLeft =
        QStringLiteral("Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein.")
            .arg(backup);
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
    const Case cases[] = {
        {true, true, {differsRemoved, tryAgain}},
        {false, true, {unreadable, tryAgain}},
        {true, false, {differsLeft, notRemoved, deleteIt}},
        {false, false, {unreadable, notRemoved, deleteIt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageParts.join(u' ').toStdString());
        QFile::remove(backup);
        FaultyBackupFiles files;
        files.differs = c.differs;
        files.unreadable = !c.differs;
        files.removable = c.removable;
        const auto run = start([&](FakeHost& host) { host.otherFiles = &files; });

        ASSERT_EQ(run->host.messages.size(), 1);
        const QString text = run->host.messages[0].text;
        qsizetype at = 0;
        for (const QString& part : c.messageParts) {
            at = text.indexOf(part, at);
            EXPECT_GE(at, 0) << qPrintable(part) << "\nin: " << qPrintable(text);
        }
        EXPECT_TRUE(run->result.complete) << qPrintable(run->result.error);
        EXPECT_FALSE(run->state.WriteBlocked.isEmpty());
        EXPECT_EQ(QFileInfo::exists(backup), !c.removable);
        EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
        EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
        EXPECT_EQ(run->state.Model.PristineModel, LineList::fromBytes(kPristine));
        EXPECT_EQ(run->state.Model.CurrentModel, LineList::fromBytes(kGameFile));
    }
}

TEST_F(StartupTest, ABackupOfAnotherLayoutIsNoOriginal)
{
    put(modelDir + "EmperorBuildingModels.bak", "kaputt\r\n");
    const auto run = start();
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_TRUE(run->host.messages[0].text.contains(QStringLiteral("kann nicht als Original dienen")))
        << qPrintable(run->host.messages[0].text);
    EXPECT_TRUE(run->result.complete);
    EXPECT_EQ(run->state.Pristine, PristineSource::EstimatedModel);
    EXPECT_EQ(run->state.Model.PristineModel, LineList::fromBytes(kPristine));
    EXPECT_EQ(run->state.Model.PristineBytes, QByteArray());
    EXPECT_EQ(model("EmperorBuildingModels.bak"), "kaputt\r\n") << "the backup is never rewritten";
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
}

struct StatusCase {
    const char* name;
    const char* statusName;  // the status file present beforehand, or nullptr
    bool resetPresent;
    bool seeded;  // both files rewritten with the embedded block
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class StartupStatusFilesTest : public StartupTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StartupStatusFilesTest, SeedsBothOnlyWhenTheStatusFileIsMissing)
{
    const StatusCase& c = GetParam();
    if (c.statusName)
        put(modelDir + c.statusName, kUserStatus);
    if (c.resetPresent)
        put(modelDir + "ResetTreeImage.Index", kUserStatus);
    const auto run = start();
    expectCompleteWithoutMessages(*run);

    const QString statusName = c.statusName ? QString::fromLatin1(c.statusName) : QStringLiteral("TreeImage.Index");
    const QRegularExpression anyCase("^TreeImage\\.Index$", QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(entriesOf(modelDir).filter(anyCase), QStringList({statusName}))
        << "one status file, under its own name";
    EXPECT_EQ(run->state.StatusSeeded, c.seeded);
    if (c.seeded) {
        EXPECT_EQ(contentOf(modelDir + statusName), kSeededStatus);
        EXPECT_EQ(model("ResetTreeImage.Index"), kSeededStatus);
        EXPECT_EQ(run->state.TreeStatus.lines(), QStringList(161, "0"));
    } else {
        EXPECT_EQ(run->writes().filter("TreeImage.", Qt::CaseInsensitive), QStringList());
        EXPECT_EQ(contentOf(modelDir + statusName), kUserStatus);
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
    for (const QString& registered : {game, game + "/", windowsPath, windowsPath + "\\"}) {
        const auto run = start([&](FakeHost& host) {
            host.setRegistryString(kKey, "Path", registered);
            host.setHostPath(windowsPath, game);
            host.setHostPath(windowsPath + "\\", game + "/");
        });
        SCOPED_TRACE(qPrintable(registered));
        expectCompleteWithoutMessages(*run);
        EXPECT_EQ(run->state.GameDir, game + "/");
        EXPECT_EQ(run->state.ModelDir, game + "/Model/");
    }
}

TEST_F(StartupTest, GameFilesAndFoldersMatchWithoutRegardToCase)
{
    QFile::rename(game + "/Emperor.exe", game + "/EMPEROR.EXE");
    QDir(game).rename("Model", "model");
    const auto run = start();
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(entriesOf(game), QStringList({"EMPEROR.EXE", "model"}));
    EXPECT_EQ(contentOf(game + "/model/EmperorBuildingModels.bak"), kGameFile);
    EXPECT_EQ(contentOf(game + "/model/EmperorBuildingModels.txt"), kGameFile);
    EXPECT_EQ(contentOf(game + "/model/TreeImage.Index"), kSeededStatus);
}

struct NotInstalledCase {
    const char* name;
    std::function<void(FakeHost&, const QString& game)> script;
    bool pristineLoaded;  // the check after step 7 found no Emperor.exe
};

void PrintTo(const NotInstalledCase& c, std::ostream* out) { *out << c.name; }

class StartupNotInstalledTest : public StartupTest, public ::testing::WithParamInterface<NotInstalledCase> {};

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
    EXPECT_EQ(run->host.calls.addFontMemResource, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, StartupNotInstalledTest,
    ::testing::Values(
        NotInstalledCase{"NoKey",
                         [](FakeHost& host, const QString& game) {
                             host.clearRegistry();
                             host.setRegistryString(kKey + "x", "Path", game);
                         },
                         false},
        NotInstalledCase{"NoPathValue",
                         [](FakeHost& host, const QString& game) {
                             host.clearRegistry();
                             host.setRegistryString(kKey, "", game);
                         },
                         false},
        NotInstalledCase{"EmptyPathValue",
                         [](FakeHost& host, const QString&) { host.setRegistryString(kKey, "Path", {}); }, false},
        NotInstalledCase{"UnmappablePath",
                         [](FakeHost& host, const QString&) {
                             host.setRegistryString(kKey, "Path", "Q:\\Games");
                             host.setHostPath("Q:\\Games", {});
                         },
                         false},
        NotInstalledCase{"NoEmperorExe",
                         [](FakeHost&, const QString& game) { QFile::remove(game + "/Emperor.exe"); }, true},
        NotInstalledCase{"FolderWithoutTheGame",
                         [](FakeHost& host, const QString& game) {
                             host.setRegistryString(kKey, "Path", game + "/Model");
                         },
                         true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, RunningGameIsReportedAndStartUpGoesOn)
{
    const auto run = start([](FakeHost& host) { host.runningProcesses = {"C:\\Games\\Der erste Kaiser\\EMPEROR.EXE"}; });
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].text, kGameRunning);
    EXPECT_EQ(run->host.messages[0].title, u"Fehler"_qs);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(run->result.complete);
    EXPECT_EQ(model("EmperorBuildingModels.txt"), kGameFile);
}

TEST_F(StartupTest, WithoutRightsTheFirstMessageComesBeforeAnyOtherAccess)
{
    const auto run = start([&](FakeHost& host) {
        host.admin = false;
        host.runningProcesses = {"Emperor.exe"};
        QFile::remove(game + "/Emperor.exe");
    });
    ASSERT_EQ(run->host.messages.size(), 1);
    EXPECT_EQ(run->host.messages[0].text, kNoRights);
    EXPECT_EQ(run->host.messages[0].title, u"Fehler"_qs);
    EXPECT_EQ(run->host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(run->result.endProcess);
    EXPECT_EQ(run->host.calls.endProcess, 1);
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
    put(documents + "/" + kManual, {});
    const auto run = start();
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(run->host.calls.extractManual, 0);
    EXPECT_EQ(contentOf(documents + "/" + kManual), QByteArray());
}

TEST_F(StartupTest, WithoutDocumentsFolderTheManualIsSkipped)
{
    const auto run = start([](FakeHost& host) { host.documentsFolder.clear(); });
    expectCompleteWithoutMessages(*run);
    EXPECT_EQ(run->host.calls.extractManual, 0);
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
    const Case cases[] = {{7, "Formal436 BT", 10}, {1, "Formal436 BT", 10}, {0, "Calibri", 11},
                          {-1, "Formal436 BT", 10}, {-2147483647 - 1, "Formal436 BT", 10}};
    for (const Case& c : cases) {
        const auto run = start([&](FakeHost& host) { host.fontHandle = c.handle; });
        SCOPED_TRACE(c.handle);
        expectCompleteWithoutMessages(*run);
        EXPECT_EQ(run->host.registeredFonts, QList<QByteArray>({kFont}));
        EXPECT_EQ(run->result.font.family, c.family);
        EXPECT_EQ(run->result.font.pointSize, c.pointSize);
    }
}

struct ErrorCase {
    const char* name;
    std::function<void(FakeHost&, const QString& game, const QString& documents)> script;
    QString messagePart;  // a piece of the error's own message, "%1" = the game folder
    bool pristineLoaded;
    bool listsLoaded;  // CurrentModel and TreeStatus
    bool fontRegistered;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class StartupErrorTest : public StartupTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(StartupErrorTest, ShowsOneBoxSkipsTheRestAndOpensTheWindow)
{
    const ErrorCase& c = GetParam();
    const auto run = start([&](FakeHost& host) { c.script(host, game, documents); });

    ASSERT_EQ(run->host.messages.size(), 1);
    const FakeHost::ShownMessage& box = run->host.messages[0];
    EXPECT_EQ(box.title, u"MAV Edit"_qs);
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_TRUE(box.text.contains(c.messagePart.arg(game))) << qPrintable(box.text);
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

const auto kMissing = [](const char* group, const char* item) {
    return [=](FakeHost& host, const QString&, const QString&) { host.markEmbeddedMissing(group, item); };
};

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
                      host.markEmbeddedMissing("RT_RCDATA", "DE_Modell");
                  },
                  "DE_Modell", true, false, false},
        ErrorCase{"StatusBlockMissing", kMissing("RT_RCDATA", "TreeImageIndex"), "TreeImageIndex", true, false, false},
        ErrorCase{"StatusNameTakenByAFolder",
                  [](FakeHost&, const QString& game, const QString&) {
                      QDir().mkpath(game + "/Model/TreeImage.Index");
                  },
                  "%1/Model/TreeImage.Index", true, false, false},
        ErrorCase{"FontMissing", kMissing("China", "TTF"), "TTF", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A manual that cannot be placed is reported; the editor starts all the same.
TEST_F(StartupTest, AManualThatCannotBePlacedIsReportedAndStartUpGoesOn)
{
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
        if (!QFile::exists(item))
            GTEST_SKIP() << item << " is not embedded in this build";
    }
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

}  // namespace
