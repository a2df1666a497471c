// Another program (a text editor, a mod installer) changes the model file
// while the window is open: its changes survive the window's stores.
#include "windowfixture.h"

namespace {

constexpr int kBauernhausLine = 200;

}  // namespace

class OtherProgramsTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        touch(gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")), embeddedModel());
        touch(modelPath(), embeddedModel());
        start();
    }

    // Rewrites the model file as another program would.
    void changeOnDisk(const QByteArray& from, const QByteArray& to)
    {
        QByteArray bytes = bytesOf(modelPath());
        ASSERT_TRUE(bytes.contains(from));
        touch(modelPath(), bytes.replace(from, to));
    }

    QString line(int index) const { return linesOf(modelPath()).value(index); }
    int brunnenLine() const { return FindElementRow(state().Model.CurrentModel, QStringLiteral("Brunnen")); }
};

TEST_F(OtherProgramsTest, AStoreKeepsTheRowsAnotherProgramChanged)
{
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    changeOnDisk("72,Brunnen,{,25,", "72,Brunnen,{,31,");

    click(QStringLiteral("Speichern"));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(line(brunnenLine()).startsWith(QStringLiteral("72,Brunnen,{,31,")));
    EXPECT_EQ(SplitRow(line(kBauernhausLine)).slot[8], QStringLiteral("30"));
    EXPECT_EQ(state().Model.CurrentModel.toBytes(), bytesOf(modelPath()));
    // The tree knows the other program's change, too.
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Brunnen"))), 1);

    // A second store of the same element still keeps it.
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("31"));
    click(QStringLiteral("Speichern"));
    EXPECT_TRUE(line(brunnenLine()).startsWith(QStringLiteral("72,Brunnen,{,31,")));

    clickNode(QStringLiteral("Brunnen"));
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("31"));
    EXPECT_TRUE(markerShown("BaukostenPng"));
}

TEST_F(OtherProgramsTest, ChangedOwnRowsAskFirstAndKeepTheFileByDefault)
{
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    changeOnDisk("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,40,");
    changeOnDisk("72,Brunnen,{,25,", "72,Brunnen,{,31,");
    const QByteArray onDisk = bytesOf(modelPath());

    click(QStringLiteral("Speichern"));  // the fake host leaves the question with its default
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().kind, MessageKind::OverwriteQuestion);
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("Bauernhaus")));
    EXPECT_EQ(bytesOf(modelPath()), onDisk);
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("40"));
    EXPECT_FALSE(state().IsDirty);
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 1);
}

TEST_F(OtherProgramsTest, ChangedOwnRowsAreOverwrittenOnlyWhenThePlayerSaysSo)
{
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    changeOnDisk("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,40,");
    changeOnDisk("72,Brunnen,{,25,", "72,Brunnen,{,31,");

    host.answers = {MessageAnswer::Yes};
    click(QStringLiteral("Speichern"));
    EXPECT_EQ(SplitRow(line(kBauernhausLine)).slot[8], QStringLiteral("30"));
    EXPECT_TRUE(line(brunnenLine()).startsWith(QStringLiteral("72,Brunnen,{,31,")));
    EXPECT_FALSE(state().IsDirty);
}

// A reset puts back every slot of the element's row, also one no panel shows,
// while the row another program changed meanwhile stays as it wrote it.
TEST_F(OtherProgramsTest, AnElementResetRestoresTheWholeRowAndKeepsOtherChanges)
{
    changeOnDisk("193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,", "193,Bauernhaus,{,50,-3,1,1,3,30,0,0,0,0,0,300,");
    clickNode(QStringLiteral("Bauernhaus"));
    changeOnDisk("72,Brunnen,{,25,", "72,Brunnen,{,31,");

    click(QStringLiteral("SingleElementReset"));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(line(kBauernhausLine).startsWith(QStringLiteral("193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,}")));
    EXPECT_TRUE(line(brunnenLine()).startsWith(QStringLiteral("72,Brunnen,{,31,")));
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 0);
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Brunnen"))), 1);
}

// The question at a change of selection stores through the same check.
TEST_F(OtherProgramsTest, SavingAtTheSelectionQuestionKeepsOtherChangesToo)
{
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    changeOnDisk("72,Brunnen,{,25,", "72,Brunnen,{,31,");
    host.answers = {MessageAnswer::Yes};
    clickNode(QStringLiteral("Brunnen"));
    EXPECT_EQ(tree()->selectedNode(), node(QStringLiteral("Brunnen")));
    EXPECT_EQ(SplitRow(line(kBauernhausLine)).slot[8], QStringLiteral("30"));
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("31"));
}

TEST_F(OtherProgramsTest, AModelFileGoneMissingIsReportedAndNotRecreated)
{
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    ASSERT_TRUE(QFile::remove(modelPath()));
    click(QStringLiteral("Speichern"));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().kind, MessageKind::Error);
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("EmperorBuildingModels.txt")));
    EXPECT_FALSE(QFileInfo::exists(modelPath()));
    EXPECT_TRUE(state().IsDirty);
}

// Values are typed up to a length every row can take; longer values read
// from the file are shown whole and may be shortened.
TEST_F(OtherProgramsTest, TypedValuesStopAtTheLengthLimit)
{
    clickNode(QStringLiteral("Steinhauerlager"));
    typeInto(QStringLiteral("BaukostenEdit"), QString(120, u'9'));
    EXPECT_EQ(editText("BaukostenEdit"), QString(NumericEdit::MaxTypedLength, u'9'));
    click(QStringLiteral("Speichern"));
    EXPECT_TRUE(RowFitsRecord(line(43)));
    EXPECT_EQ(SplitRow(line(43)).slot[8], QStringLiteral("15"));

    changeOnDisk("36,Steinhauerlager,{,999999,", "36,Steinhauerlager,{,12345678,");
    clickNode(QStringLiteral("Bauernhaus"));
    clickNode(QStringLiteral("Steinhauerlager"));
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("12345678"));
    auto* edit = control<NumericEdit>(QStringLiteral("BaukostenEdit"));
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_9);
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("12345678"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("1234567"));
}
