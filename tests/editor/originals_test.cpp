/*
 * Tests that the player's own model file becomes the original. The first start copies it byte for
 * byte into the backup, and both element and complete resets take their values from that backup.
 * Other tests cover a model restored from the backup, browsing with neither file while nothing is
 * written, a status file seeded from differences to the backup, a read-only model file, and a
 * complete reset that fails halfway. Each test writes its own files and starts through
 * startAsItIs, so the fixture adds none.
 */
#include "originalsfixture.h"

TEST_F(OriginalsTest, FirstStartKeepsThePlayersFileAndResetsBringItsValuesBack)
{
    // Line feeds only, as another tool may have left it: only a byte copy keeps that.
    QByteArray player = playerModel(embeddedModel());
    // With line feeds only, any rewrite that normalised line ends would show up in the byte
    // comparisons below, for the backup and for the complete reset.
    player.replace("\r\n", "\n");
    touch(modelPath(), player);
    startAsItIs();
    EXPECT_EQ(bytesOf(modelPath()), player) << "the game's file is left as it is";
    EXPECT_EQ(bytesOf(backupPath()), player);

    // The hint carries the backup's modification date in dd.MM.yyyy form, and both original
    // headings must show the same text.
    const QString hint = QStringLiteral("Originalwerte aus EmperorBuildingModels.bak vom %1")
                             .arg(QFileInfo(backupPath()).lastModified().date().toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_EQ(window->controls().OriginalHeadings.size(), 2);
    for (QLabel* heading : window->controls().OriginalHeadings)
        EXPECT_EQ(heading->toolTip(), hint);

    clickNode(QStringLiteral("Bauernhaus"));
    // playerModel turned 22 into 27, so 27 is both the current value and the original: no marker
    // is shown and the status stays 0.
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("27"));
    EXPECT_EQ(caption("ArbeiterBtn"), QStringLiteral("27")) << "the original is the player's value";
    EXPECT_FALSE(markerShown("ArbeiterPng"));
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 0);

    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    EXPECT_TRUE(modelLines(modelPath()).at(200).contains(QStringLiteral(",3,30,")));
    click(QStringLiteral("SingleElementReset"));
    // The reset row is checked field by field against the backup's row, through SplitRow.
    EXPECT_EQ(SplitRow(modelLines(modelPath()).at(200)), SplitRow(modelLines(backupPath()).at(200)));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("27"));

    clickNode(QStringLiteral("Unterstand"));
    // The original of -80 comes from playerModel's Unterstand change (-99 in the embedded model).
    EXPECT_EQ(caption("RückentwicklungBtn"), QStringLiteral("-80"));
    typeInto(QStringLiteral("RückentwicklungEdit"), QStringLiteral("5"));
    click(QStringLiteral("Speichern"));
    // Ok confirms the complete reset, which must leave both the model file and the backup as the
    // line-feed-only player bytes.
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    EXPECT_EQ(bytesOf(modelPath()), player) << "the complete reset writes the player's file byte for byte";
    EXPECT_EQ(bytesOf(backupPath()), player);
}

TEST_F(OriginalsTest, ADeletedModelFileComesBackFromTheBackup)
{
    const QByteArray player = playerModel(embeddedModel());
    // Only the backup exists, so the start has to write the model file from it; storing stays
    // enabled.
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
    // Without a backup the originals are only estimated, which each heading's tooltip says.
    for (QLabel* heading : window->controls().OriginalHeadings)
        EXPECT_TRUE(heading->toolTip().contains(QStringLiteral("geschätzt"))) << qPrintable(heading->toolTip());

    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_TRUE(shown("Panel1"));
    expectWritingDisabled();
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    EXPECT_TRUE(markerShown("ArbeiterPng"));
    // The status changes although nothing may reach the disk.
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 1) << "statuses are kept in memory";
    // Yes answers the question on leaving; afterwards the Model folder must still hold no entry at
    // all, hidden ones included.
    host.answers = {MessageAnswer::Yes};
    clickNode(QStringLiteral("Hanffarm"));
    EXPECT_EQ(QDir(gamePath(QStringLiteral("Model"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(OriginalsTest, SeededStatusShowsTheRowsThatDifferFromTheOriginal)
{
    touch(backupPath(), embeddedModel());
    touch(modelPath(), playerModel(embeddedModel()));
    startAsItIs();
    const QStringList status = QString::fromLatin1(bytesOf(statusPath())).split(QStringLiteral("\r\n"));
    // 161 lines, each ending in CRLF, split into 162 pieces, the last one empty.
    ASSERT_EQ(status.size(), 162);
    QStringList changed;
    for (QTreeWidgetItem* item : tree()->nodesInOrder()) {
        const int position = tree()->positionOf(item);
        if (status.at(position) == QStringLiteral("1"))
            changed.append(item->text(0));
        EXPECT_EQ(QString::number(tree()->statusOf(item)), status.at(position)) << qPrintable(item->text(0));
    }
    // The two elements playerModel changed, together with four other nodes, in tree order.
    EXPECT_EQ(changed, QStringList({"Bevölkerung", "Einfache Wohnungen", "Unterstand", "Landwirtschaft", "Farmen",
                                    "Bauernhaus"}));
    // The reset status file is seeded with all 161 entries at 0.
    EXPECT_EQ(bytesOf(resetStatusPath()), QByteArray("0\r\n").repeated(161));
}

TEST_F(OriginalsTest, AReadOnlyModelFileIsRefusedAlsoForRoot)
{
    touch(modelPath(), embeddedModel());
    setReadOnly(modelPath(), true);
    startAsItIs();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().text,
              QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und wurde nicht verändert.")
                  .arg(QDir::toNativeSeparators(modelPath())));
    EXPECT_EQ(bytesOf(modelPath()), embeddedModel());
    // A refused store keeps the typed 30 and the unsaved state.
    EXPECT_TRUE(state().IsDirty);
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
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
    setReadOnly(modelPath(), true);
    // A snapshot taken after the successful store, to prove the failed reset wrote nothing.
    const QByteArray stored = bytesOf(modelPath());
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("schreibgeschützt")));
    EXPECT_EQ(bytesOf(modelPath()), stored);
    EXPECT_EQ(tree()->selectedNode(), node(QStringLiteral("Bauernhaus")));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 1);
    setReadOnly(modelPath(), false);

    // The status file cannot be written: the model is restored, the tree and
    // the panels follow it, and the error is shown.
    setReadOnly(statusPath(), true);
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    // The error names the status file, yet the model is already restored, so selection, panels,
    // statuses and the dirty flag must all follow the restored model.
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
