// The player's own model file is the original: the backup is a byte-for-byte
// copy of it, the "original" values and every reset come from it, and nothing
// invented is written into the game's folder. Driven through the real window.
#include "elementrecord.h"
#include "userswitch.h"
#include "windowfixture.h"

#include <QLabel>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The player's file differs from the embedded model in two elements.
QByteArray playerModel(QByteArray model)
{
    model.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,27,");
    model.replace("Unterstand,{,-99,-10,", "Unterstand,{,-80,-10,");
    return model;
}

QStringList modelLines(const QString& path)
{
    LineList list;
    DiskFiles disk;
    list.readFile(disk, path, nullptr);
    return list.lines();
}

}  // namespace

class OriginalsTest : public WindowFixture {
protected:
    QString backupPath() const { return gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")); }
    QString resetStatusPath() const { return gamePath(QStringLiteral("Model/ResetTreeImage.Index")); }

    // Starts with exactly the files the test wrote, none added by the fixture.
    void startAsItIs()
    {
        playerFileWritten = true;
        start();
    }

    void expectWritingDisabled()
    {
        for (const char* name : {"Speichern", "SingleElementReset", "CompleteReset"}) {
            EXPECT_FALSE(control(QString::fromLatin1(name))->isEnabled()) << name;
            EXPECT_FALSE(control(QString::fromLatin1(name))->toolTip().isEmpty()) << name;
        }
    }
};

TEST_F(OriginalsTest, FirstStartKeepsThePlayersFileAndResetsBringItsValuesBack)
{
    // Line feeds only, as another tool may have left it: only a byte copy keeps that.
    QByteArray player = playerModel(embeddedModel());
    player.replace("\r\n", "\n");
    touch(modelPath(), player);
    startAsItIs();
    EXPECT_EQ(bytesOf(modelPath()), player) << "the game's file is left as it is";
    EXPECT_EQ(bytesOf(backupPath()), player);

    const QString hint = QStringLiteral("Originalwerte aus EmperorBuildingModels.bak vom %1")
                             .arg(QFileInfo(backupPath()).lastModified().date().toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_EQ(window->controls().OriginalHeadings.size(), 2);
    for (QLabel* heading : window->controls().OriginalHeadings)
        EXPECT_EQ(heading->toolTip(), hint);

    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("27"));
    EXPECT_EQ(caption("ArbeiterBtn"), QStringLiteral("27")) << "the original is the player's value";
    EXPECT_FALSE(markerShown("ArbeiterPng"));
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 0);

    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    EXPECT_TRUE(modelLines(modelPath()).at(200).contains(QStringLiteral(",3,30,")));
    click(QStringLiteral("SingleElementReset"));
    EXPECT_EQ(SplitRow(modelLines(modelPath()).at(200)), SplitRow(modelLines(backupPath()).at(200)));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("27"));

    clickNode(QStringLiteral("Unterstand"));
    EXPECT_EQ(caption("RückentwicklungBtn"), QStringLiteral("-80"));
    typeInto(QStringLiteral("RückentwicklungEdit"), QStringLiteral("5"));
    click(QStringLiteral("Speichern"));
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    EXPECT_EQ(bytesOf(modelPath()), player) << "the complete reset writes the player's file byte for byte";
    EXPECT_EQ(bytesOf(backupPath()), player);
}

TEST_F(OriginalsTest, ADeletedModelFileComesBackFromTheBackup)
{
    const QByteArray player = playerModel(embeddedModel());
    touch(backupPath(), player);
    startAsItIs();
    EXPECT_EQ(bytesOf(modelPath()), player);
    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("27"));
    EXPECT_TRUE(control("Speichern")->isEnabled());
}

TEST_F(OriginalsTest, WithNeitherFileThePlayerBrowsesAndNothingIsWritten)
{
    startAsItIs();
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_TRUE(host.messages.first().text.startsWith(QStringLiteral("Die Modelldatei des Spiels fehlt")));
    expectWritingDisabled();
    for (QLabel* heading : window->controls().OriginalHeadings)
        EXPECT_TRUE(heading->toolTip().contains(QStringLiteral("geschätzt"))) << qPrintable(heading->toolTip());

    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_TRUE(shown("Panel1"));
    expectWritingDisabled();
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    EXPECT_TRUE(markerShown("ArbeiterPng"));
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 1) << "statuses are kept in memory";
    host.answers = {MessageAnswer::Yes};
    clickNode(QStringLiteral("Hanffarm"));
    EXPECT_EQ(QDir(gamePath(QStringLiteral("Model"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// Like a full disk: no file may grow past a few bytes while the window starts.
TEST_F(OriginalsTest, WithoutABackupNothingIsStoredAndTheReasonIsShown)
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

TEST_F(OriginalsTest, SeededStatusShowsTheRowsThatDifferFromTheOriginal)
{
    touch(backupPath(), embeddedModel());
    touch(modelPath(), playerModel(embeddedModel()));
    startAsItIs();
    const QStringList status = QString::fromLatin1(bytesOf(statusPath())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(status.size(), 162);
    QStringList changed;
    for (QTreeWidgetItem* item : tree()->nodesInOrder()) {
        const int position = tree()->positionOf(item);
        if (status.at(position) == QStringLiteral("1"))
            changed.append(item->text(0));
        EXPECT_EQ(QString::number(tree()->statusOf(item)), status.at(position)) << qPrintable(item->text(0));
    }
    EXPECT_EQ(changed, QStringList({"Bevölkerung", "Einfache Wohnungen", "Unterstand", "Landwirtschaft", "Farmen",
                                    "Bauernhaus"}));
    EXPECT_EQ(bytesOf(resetStatusPath()), QByteArray("0\r\n").repeated(161));
}

TEST_F(OriginalsTest, AsRootFilesOfThePlayerKeepOwnerGroupAndMode)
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

TEST_F(OriginalsTest, AReadOnlyModelFileIsRefusedAlsoForRoot)
{
    touch(modelPath(), embeddedModel());
    ASSERT_EQ(::chmod(QFile::encodeName(modelPath()).constData(), 0444), 0);
    startAsItIs();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().text,
              QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und wurde nicht verändert.").arg(modelPath()));
    EXPECT_EQ(bytesOf(modelPath()), embeddedModel());
    EXPECT_TRUE(state().IsDirty);
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
}

// The folder refuses new files (a shared installation), the files themselves
// are the player's: stores go into the files in place.
TEST_F(OriginalsTest, AReadOnlyFolderWithWritableFilesStillStores)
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

// A complete reset whose status file cannot be written still leaves tree,
// statuses, file and panels in step.
TEST_F(OriginalsTest, AFailedCompleteResetLeavesNothingOutOfStep)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    ASSERT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 1);

    // The model file cannot be written: nothing changes.
    ASSERT_EQ(::chmod(QFile::encodeName(modelPath()).constData(), 0444), 0);
    const QByteArray stored = bytesOf(modelPath());
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("schreibgeschützt")));
    EXPECT_EQ(bytesOf(modelPath()), stored);
    EXPECT_EQ(tree()->selectedNode(), node(QStringLiteral("Bauernhaus")));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 1);
    ASSERT_EQ(::chmod(QFile::encodeName(modelPath()).constData(), 0644), 0);

    // The status file cannot be written: the model is restored, the tree and
    // the panels follow it, and the error is shown.
    ASSERT_EQ(::chmod(QFile::encodeName(statusPath()).constData(), 0444), 0);
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("TreeImage.Index"))) << qPrintable(host.messages.last().text);
    EXPECT_EQ(bytesOf(modelPath()), embeddedModel());
    EXPECT_EQ(state().Model.CurrentModel.lines(), LineList::fromBytes(embeddedModel()).lines());
    EXPECT_EQ(tree()->selectedNode(), nullptr);
    EXPECT_FALSE(shown("Panel1"));
    for (QTreeWidgetItem* item : tree()->nodesInOrder())
        EXPECT_EQ(tree()->statusOf(item), 0) << qPrintable(item->text(0));
    EXPECT_EQ(state().TreeStatus.lines(), QStringList(161, "0"));
    EXPECT_FALSE(state().IsDirty);
}
