/*
 * Tests ParseCommandLine against a temporary layout: a Wine prefix whose system.reg registers the
 * game under C: and whose dosdevices/c: link leads to drive_c, a second folder with only an empty
 * drive_c, and a settings file holding a remembered folder. Each test parses an argument list with
 * the fixture's GameLookup. It then checks run, exitStatus, output, errors, the chosen task and
 * the lookup handed on. Good cases show that options may come in any order and that relative paths
 * are taken from the current folder. Each bad case is one parameter and must end with status 2 and
 * a German message, with the remembered folder left as it was.
 */
#include "commandline.h"
#include "testfiles.h"

#include "gamefoldermemory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Lets gtest print a QString that fails a comparison as quoted text rather than as raw bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A temporary folder with a prefix that holds the game, the game's folder in
// it, a prefix without the game and a settings file with a remembered folder.
class CommandLineTest : public ::testing::Test {
public:
    // Any failing ASSERT stops SetUp, and gtest then skips the test body, so no test runs on a
    // half-built layout.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefix = dir.filePath("prefix");
        game = prefix + "/drive_c/Spiele/Kaiser";
        // The game's files are spelled MODEL and emperor.EXE, while the registry names
        // Emperor.exe. The good cases therefore pass only if the lookup accepts these spellings.
        ASSERT_TRUE(QDir().mkpath(game + "/MODEL"));
        PutFile(game + "/emperor.EXE", {});
        ASSERT_TRUE(QDir().mkpath(prefix + "/dosdevices"));
        // The link target is relative, so dosdevices/c: resolves to prefix/drive_c. The registry's
        // C:\Spiele\Kaiser then lands on game.
        ASSERT_TRUE(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
        // Each four-backslash run in the C++ literal puts two backslashes into the file, the
        // escaped form that Wine's registry files use.
        PutFile(prefix + "/system.reg",
                  "WINE REGISTRY Version 2\n\n"
                  "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n"
                  "\"Path\"=\"C:\\\\Spiele\\\\Kaiser\"\n");
        // empty has a drive_c but no registry and no game. The bad cases use it for a prefix or a
        // game folder that lacks the game.
        empty = dir.filePath("empty");
        ASSERT_TRUE(QDir().mkpath(empty + "/drive_c"));
        // These three paths are never created. The default lookup only passes them through, which
        // the first test compares field by field.
        environment.home = dir.filePath("home");
        environment.winePrefix = dir.filePath("env-prefix");
        environment.settingsFile = dir.filePath("config/mav-edit/mav-edit.conf");
        // Each test starts with a remembered folder, so it can tell whether parsing cleared it
        // (--forget) or left it alone.
        ASSERT_TRUE(GameFolderMemory(environment.settingsFile).remember("/remembered/"));
    }

    // Every parse uses the same environment, so the lookup in each result can be compared against
    // it.
    CommandLine parse(const QStringList& arguments) { return ParseCommandLine(arguments, environment); }

    QTemporaryDir dir;
    QString prefix;
    QString game;
    QString empty;
    GameLookup environment;
};

// Qt's own options such as -platform offscreen and -reverse are not reported as unknown. They give
// the same plain window run as no arguments, with the environment passed on unchanged and no
// prefix or game folder set. Parsing without --forget keeps the remembered folder.
TEST_F(CommandLineTest, WithoutOptionsTheEnvironmentsLookupRuns)
{
    for (const QStringList& arguments : {QStringList(), QStringList({"-platform", "offscreen", "-reverse"})}) {
        const CommandLine line = parse(arguments);
        EXPECT_TRUE(line.run);
        EXPECT_EQ(line.errors, QString());
        EXPECT_EQ(line.output, QString());
        EXPECT_EQ(line.lookup.home, environment.home);
        EXPECT_EQ(line.lookup.winePrefix, environment.winePrefix);
        EXPECT_EQ(line.lookup.settingsFile, environment.settingsFile);
        EXPECT_EQ(line.lookup.prefix, QString());
        EXPECT_EQ(line.lookup.gameDir, QString());
    }
    EXPECT_EQ(GameFolderMemory(environment.settingsFile).folder(), u"/remembered/"_qs);
}

// Help is answered even though an unknown option follows it: --bogus neither reaches errors nor
// turns the exit status into 2. The usage text must name every option and its argument word.
TEST_F(CommandLineTest, HelpAndVersionPrintAndEndWithZero)
{
    for (const char* option : {"--help", "-h"}) {
        const CommandLine line = parse({option, "--bogus"});
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.exitStatus, 0);
        EXPECT_TRUE(line.output.startsWith("Aufruf: mav-edit [OPTION …]\n")) << qPrintable(line.output);
        for (const char* named : {"--help", "--version", "--prefix ORDNER", "--game-dir ORDNER", "--forget",
                                  "--list-changes", "--apply DATEI", "--dry-run"})
            EXPECT_TRUE(line.output.contains(named)) << named;
        EXPECT_EQ(line.errors, QString());
    }
    const CommandLine version = parse({"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitStatus, 0);
    // MAV_VERSION is joined to the literal at compile time, so it must expand to a string literal.
    EXPECT_EQ(version.output, u"mav-edit " MAV_VERSION "\n"_qs);
}

// A folder that holds the game is handed on unchanged in lookup.prefix or lookup.gameDir. Both the
// separate-argument form and the --name=value form are accepted.
TEST_F(CommandLineTest, PrefixAndGameDirHoldingTheGameAreTaken)
{
    const CommandLine byPrefix = parse({"--prefix", prefix});
    EXPECT_TRUE(byPrefix.run) << qPrintable(byPrefix.errors);
    EXPECT_EQ(byPrefix.lookup.prefix, prefix);

    const CommandLine byGameDir = parse({"--game-dir=" + game});
    EXPECT_TRUE(byGameDir.run) << qPrintable(byGameDir.errors);
    EXPECT_EQ(byGameDir.lookup.gameDir, game);

    // A relative folder is taken from the current folder.
    const QString current = QDir::currentPath();
    // The current folder is restored right after the parse and before any check. A failing
    // expectation therefore cannot leave later tests running in dir.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const CommandLine relative = parse({"--game-dir", "prefix/drive_c/Spiele/Kaiser"});
    QDir::setCurrent(current);
    EXPECT_TRUE(relative.run) << qPrintable(relative.errors);
    // Resolved from dir.path(), the relative argument becomes dir/prefix/drive_c/Spiele/Kaiser.
    // That is exactly game: absolute and with no trailing slash added.
    EXPECT_EQ(relative.lookup.gameDir, game);
}

// The runs without a window, with the lookup's options in any order.
TEST_F(CommandLineTest, ListChangesAndApplyChooseARunWithoutAWindow)
{
    EXPECT_EQ(parse({}).task, CommandLine::Task::Window);
    const CommandLine listed = parse({"--list-changes", "--game-dir", game});
    EXPECT_TRUE(listed.run) << qPrintable(listed.errors);
    EXPECT_EQ(listed.task, CommandLine::Task::ListChanges);
    EXPECT_EQ(listed.lookup.gameDir, game);

    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // --dry-run comes before --apply and is still accepted. liste.txt does not have to exist;
    // changeList becomes its absolute path from the current folder.
    const CommandLine applied = parse({"--dry-run", "--apply", "liste.txt", "--prefix", prefix});
    // The joined form also chooses Apply. dryRun stays false when it is not given.
    const CommandLine joined = parse({"--apply=liste.txt"});
    QDir::setCurrent(current);
    EXPECT_TRUE(applied.run) << qPrintable(applied.errors);
    EXPECT_EQ(applied.task, CommandLine::Task::Apply);
    EXPECT_EQ(applied.changeList, dir.filePath("liste.txt"));
    EXPECT_TRUE(applied.dryRun);
    EXPECT_EQ(applied.lookup.prefix, prefix);
    EXPECT_EQ(joined.task, CommandLine::Task::Apply);
    EXPECT_EQ(joined.changeList, dir.filePath("liste.txt"));
    EXPECT_FALSE(joined.dryRun);
}

TEST_F(CommandLineTest, ForgetDropsTheRememberedFolderAndRuns)
{
    // --forget clears the remembered folder during parsing itself, and the editor still runs.
    const CommandLine line = parse({"--forget"});
    EXPECT_TRUE(line.run);
    EXPECT_EQ(GameFolderMemory(environment.settingsFile).folder(), QString());
}

// arguments is a function of the fixture because paths such as t.empty and t.prefix exist only
// after SetUp has run.
struct BadCase {
    const char* name;
    std::function<QStringList(const CommandLineTest&)> arguments;
    const char* message;  // part of the German message
};

// Prints a case by its name, so a failure report names the case instead of dumping the struct.
void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each parameter gets a fresh fixture, with its own SetUp and its own remembered folder.
class CommandLineBadTest : public CommandLineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(CommandLineBadTest, EndsWithStatusTwoAndAGermanMessage)
{
    const BadCase& c = GetParam();
    const CommandLine line = parse(c.arguments(*this));
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.exitStatus, 2);
    EXPECT_EQ(line.output, QString());
    EXPECT_TRUE(line.errors.startsWith("mav-edit: ")) << qPrintable(line.errors);
    EXPECT_TRUE(line.errors.endsWith('\n'));
    EXPECT_TRUE(line.errors.contains(QString::fromUtf8(c.message))) << qPrintable(line.errors);
    // A bad command line changes nothing, not even with --forget in it.
    EXPECT_EQ(GameFolderMemory(environment.settingsFile).folder(), u"/remembered/"_qs);
}

// Several cases put --forget before the faulty part, so the final check shows that the whole line
// is judged before anything is forgotten. GameDirIsThePrefix shows that a folder holding the game
// only deeper down is not a game folder. ApplyFollowedByAnOption shows that a following option is
// not taken as the file. PrefixAndGameDir fails even though both folders are valid. The last
// lambda makes each case's name the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineBadTest,
    ::testing::Values(
        BadCase{"UnknownOption", [](const CommandLineTest&) { return QStringList({"--bogus"}); }, "Unbekannte Option \"--bogus\""},
        BadCase{"UnknownShortOption", [](const CommandLineTest&) { return QStringList({"-x", "--forget"}); },
                "Unbekannte Option \"-x\""},
        BadCase{"Argument", [](const CommandLineTest&) { return QStringList({"Emperor.exe"}); },
                "Unerwartetes Argument \"Emperor.exe\""},
        BadCase{"PrefixWithoutFolder", [](const CommandLineTest&) { return QStringList({"--forget", "--prefix"}); },
                "\"--prefix\" braucht einen Ordner"},
        BadCase{"GameDirEmpty", [](const CommandLineTest&) { return QStringList({"--game-dir="}); },
                "\"--game-dir\" braucht einen Ordner"},
        BadCase{"ValueForAFlag", [](const CommandLineTest&) { return QStringList({"--forget=yes"}); },
                "\"--forget\" nimmt keinen Wert"},
        BadCase{"PrefixWithoutTheGame",
                [](const CommandLineTest& t) { return QStringList({"--forget", "--prefix", t.empty}); },
                "ist das Spiel <Der erste Kaiser> nicht installiert"},
        BadCase{"PrefixThatIsNoFolder", [](const CommandLineTest& t) { return QStringList({"--prefix", t.empty + "/x"}); },
                "ist das Spiel <Der erste Kaiser> nicht installiert"},
        BadCase{"GameDirWithoutTheGame",
                [](const CommandLineTest& t) { return QStringList({"--forget", "--game-dir", t.empty}); },
                "enthält das Spiel <Der erste Kaiser> nicht"},
        BadCase{"GameDirIsThePrefix", [](const CommandLineTest& t) { return QStringList({"--game-dir", t.prefix}); },
                "enthält das Spiel <Der erste Kaiser> nicht"},
        BadCase{"DryRunWithoutApply", [](const CommandLineTest&) { return QStringList({"--dry-run"}); },
                "\"--dry-run\" gilt nur mit \"--apply DATEI\""},
        BadCase{"DryRunWithListChanges", [](const CommandLineTest&) { return QStringList({"--list-changes", "--dry-run"}); },
                "\"--dry-run\" gilt nur mit \"--apply DATEI\""},
        BadCase{"ApplyWithoutFile", [](const CommandLineTest&) { return QStringList({"--apply"}); },
                "\"--apply\" braucht eine Datei"},
        BadCase{"ApplyFollowedByAnOption", [](const CommandLineTest&) { return QStringList({"--apply", "--dry-run"}); },
                "\"--apply\" braucht eine Datei"},
        BadCase{"ApplyWithEmptyFile", [](const CommandLineTest&) { return QStringList({"--apply="}); },
                "\"--apply\" braucht eine Datei"},
        BadCase{"ApplyAndListChanges",
                [](const CommandLineTest&) { return QStringList({"--apply", "liste.txt", "--list-changes"}); },
                "\"--apply\" und \"--list-changes\" schließen einander aus"},
        BadCase{"ListChangesTakesNoValue", [](const CommandLineTest&) { return QStringList({"--list-changes=ja"}); },
                "\"--list-changes\" nimmt keinen Wert"},
        BadCase{"PrefixAndGameDir",
                [](const CommandLineTest& t) { return QStringList({"--prefix", t.prefix, "--game-dir", t.game}); },
                "schließen einander aus"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
