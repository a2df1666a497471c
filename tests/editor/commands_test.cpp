// The command buttons and what the window does when files are damaged or
// cannot be written, driven through the real window.
#include "windowfixture.h"

#include <QLabel>

class CommandsTest : public WindowFixture {
protected:
    // Starts on a model file the player changed after the backup was made
    // from the embedded model.
    void startWithModel(const QByteArray& model)
    {
        // The backup is written first and holds the embedded model, so each value in the model
        // file that differs from it is shown with a marker.
        touch(gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")), embeddedModel());
        touch(modelPath(), model);
        start();
    }
};

TEST_F(CommandsTest, ElementResetRestoresBothRowsOfAHouseLevel)
{
    QByteArray model = embeddedModel();
    // Two rows are changed: Rückentwicklung in the Unterstand row (-99 to -50) and a value in the
    // partner row H100 (18 to 25), which the panel marks under Feuergefahr, so one element reset
    // has to restore both rows.
    model.replace("Unterstand,{,-99,-10,", "Unterstand,{,-50,-10,");
    model.replace("3,H100,{,0,0,0,0,0,0,18,", "3,H100,{,0,0,0,0,0,0,25,");
    startWithModel(model);
    clickNode(QStringLiteral("Unterstand"));
    EXPECT_EQ(editText("RückentwicklungEdit"), QStringLiteral("-50"));
    EXPECT_TRUE(markerShown("RückentwicklungPng"));
    EXPECT_TRUE(markerShown("FeuergefahrPnG"));

    // The zero-based indices 283 and 10 are the Unterstand row and its partner row; both must
    // start with the embedded values again, and Unterstand's tree status must fall back to 0.
    click(QStringLiteral("SingleElementReset"));
    const QStringList lines = linesOf(modelPath());
    EXPECT_TRUE(lines[283].startsWith(QStringLiteral("Unterstand,{,-99,-10,")));
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("3,H100,{,0,0,0,0,0,0,18,")));
    EXPECT_FALSE(markerShown("RückentwicklungPng"));
    EXPECT_FALSE(markerShown("FeuergefahrPnG"));
    EXPECT_FALSE(state().IsDirty);
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Unterstand"))), 0);
}

TEST_F(CommandsTest, CompleteResetCancelledChangesNothing)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    // Storing first leaves a changed model file and a status file, so the byte comparisons after
    // the cancelled reset would catch a reset that ran anyway.
    click(QStringLiteral("Speichern"));
    const QByteArray model = bytesOf(modelPath());
    const QByteArray status = bytesOf(statusPath());

    // Cancel answers the OK/Cancel question; both files must stay byte for byte, and the panel and
    // the selection must remain.
    host.answers = {MessageAnswer::Cancel};
    click(QStringLiteral("CompleteReset"));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().text, QStringLiteral("Die komplette Modelldatei zurücksetzen?"));
    EXPECT_EQ(host.messages.last().kind, MessageKind::OkCancelQuestion);
    EXPECT_EQ(bytesOf(modelPath()), model);
    EXPECT_EQ(bytesOf(statusPath()), status);
    EXPECT_TRUE(shown("Panel1"));
    EXPECT_EQ(tree()->selectedNode(), node(QStringLiteral("Bauernhaus")));
}

TEST_F(CommandsTest, CompleteResetRestoresFilesAndLeavesNoSelection)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("40"));  // an unstored edit

    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    // The model returns to the embedded model and the status file becomes a copy of
    // ResetTreeImage.Index, replacing what the earlier store wrote.
    EXPECT_EQ(bytesOf(modelPath()), embeddedModel());
    EXPECT_EQ(bytesOf(statusPath()), bytesOf(gamePath(QStringLiteral("Model/ResetTreeImage.Index"))));
    EXPECT_EQ(tree()->selectedNode(), nullptr);
    // All 161 nodes must show status 0 after the reset, not only Bauernhaus.
    EXPECT_EQ(tree()->nodeCount(), 161);
    for (QTreeWidgetItem* item : tree()->nodesInOrder())
        EXPECT_EQ(tree()->statusOf(item), 0);
    EXPECT_FALSE(shown("Panel1"));
    EXPECT_TRUE(shown("NoSelectImage"));
    EXPECT_TRUE(window->controls().ObjektnameLabel->text().isEmpty());
    EXPECT_FALSE(control("Speichern")->isEnabled());
    EXPECT_FALSE(shown("SingleElementReset"));
    // The edit before the reset is gone with the old model: nothing is asked.
    const qsizetype shownBoxes = host.messages.size();
    clickNode(QStringLiteral("Hanffarm"));
    EXPECT_EQ(host.messages.size(), shownBoxes);
    EXPECT_TRUE(control("Speichern")->isEnabled());
}

TEST_F(CommandsTest, FailedStoreKeepsFileEditsAndSelection)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    // A folder in the model file's place: no file can be renamed over it.
    ASSERT_TRUE(QFile::remove(modelPath()));
    ASSERT_TRUE(QDir().mkpath(modelPath()));

    // With a folder in the file's place the store fails: an error naming the file is shown, the
    // folder stays, IsDirty stays set, the typed 30 stays in the edit, and the current model's row
    // at index 200 does not take ",30,".
    click(QStringLiteral("Speichern"));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().kind, MessageKind::Error);
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("EmperorBuildingModels.txt")));
    EXPECT_TRUE(QFileInfo(modelPath()).isDir());
    EXPECT_TRUE(state().IsDirty);
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
    EXPECT_FALSE(state().Model.CurrentModel.at(200).contains(QStringLiteral(",30,")));

    // Yes at the question fails the same way: the selection stays.
    host.answers = {MessageAnswer::Yes};
    // Leaving an element with an unsaved edit asks first; Yes tries to store, that store fails
    // too, and so the tree keeps Bauernhaus selected with the edit intact.
    clickNode(QStringLiteral("Hanffarm"));
    EXPECT_EQ(tree()->selectedNode(), node(QStringLiteral("Bauernhaus")));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
}

TEST_F(CommandsTest, ElementMissingFromTheModelFileIsReportedNotStored)
{
    QByteArray model = embeddedModel();
    // Renaming the Hanffarm row leaves no row for the tree's Hanffarm node, so both panels stay
    // hidden, only the name and a message are shown, and neither command can touch the file.
    model.replace("192,Hanffarm,", "192,Hanfacker,");
    startWithModel(model);
    const QByteArray before = bytesOf(modelPath());
    clickNode(QStringLiteral("Hanffarm"));
    EXPECT_FALSE(shown("Panel1"));
    EXPECT_FALSE(shown("Panel2"));
    EXPECT_EQ(window->controls().ObjektnameLabel->text(), QStringLiteral("Hanffarm"));
    EXPECT_TRUE(window->controls().ElementMessage->text().contains(QStringLiteral("keinen Eintrag")));
    EXPECT_FALSE(control("Speichern")->isEnabled());
    EXPECT_FALSE(control("SingleElementReset")->isEnabled());
    EXPECT_EQ(bytesOf(modelPath()), before);
}

TEST_F(CommandsTest, ModelOfAnotherLayoutCanBeBrowsedButNotStored)
{
    // An extra first line shifts every row; start reports an error, yet the values still show in
    // the panel while storing and element reset stay disabled.
    startWithModel("EXTRA LINE\r\n" + embeddedModel());
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.first().kind, MessageKind::Error);
    const QByteArray before = bytesOf(modelPath());
    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_TRUE(shown("Panel1"));
    EXPECT_FALSE(control("Speichern")->isEnabled());
    EXPECT_FALSE(control("SingleElementReset")->isEnabled());
    EXPECT_EQ(bytesOf(modelPath()), before);
}

TEST_F(CommandsTest, IncompleteStartUpLeavesCommandsHarmless)
{
    ASSERT_TRUE(QDir().mkpath(statusPath()));  // a folder where the status file belongs
    start();
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_FALSE(state().TreeStatusLoaded);
    EXPECT_FALSE(shown("Panel1"));
    EXPECT_TRUE(shown("ElementMessage"));
    const QByteArray model = bytesOf(modelPath());
    EXPECT_FALSE(control("CompleteReset")->isEnabled());
    EXPECT_FALSE(control("CompleteReset")->toolTip().isEmpty());
    // Ok is ready for the reset's question, so the unchanged model and the folder that is still
    // there show that the disabled buttons did nothing, not that a question stopped them.
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    click(QStringLiteral("Speichern"));
    EXPECT_EQ(bytesOf(modelPath()), model);
    EXPECT_TRUE(QFileInfo(statusPath()).isDir());
    EXPECT_FALSE(control("Speichern")->isEnabled());
}

TEST_F(CommandsTest, BeendenClosesWithoutAQuestion)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    // Beenden closes the window despite the unsaved edit, and the message count must not grow: no
    // question is shown.
    const qsizetype boxes = host.messages.size();
    click(QStringLiteral("Beenden"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(host.messages.size(), boxes);
}
