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

// While the question is open another program saves the file again: the store
// that follows the answer merges into the file as it is then.
TEST_F(OtherProgramsTest, AnOverwriteAnswerStoresIntoTheFileAsItIsAfterTheQuestion)
{
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    changeOnDisk("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,40,");
    host.whileMessageShown = [this] {
        host.whileMessageShown = nullptr;
        changeOnDisk("72,Brunnen,{,25,", "72,Brunnen,{,77,");
    };
    host.answers = {MessageAnswer::Yes};
    click(QStringLiteral("Speichern"));

    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(SplitRow(line(kBauernhausLine)).slot[8], QStringLiteral("30"));
    EXPECT_TRUE(line(brunnenLine()).startsWith(QStringLiteral("72,Brunnen,{,77,")));
    EXPECT_FALSE(state().IsDirty);
}

// The element's own rows changed once more while the question was open: the
// player is asked about the new values too, and the safe answer keeps them.
TEST_F(OtherProgramsTest, OwnRowsChangedAgainDuringTheQuestionAreAskedAboutAgain)
{
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    changeOnDisk("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,40,");
    host.whileMessageShown = [this] {
        host.whileMessageShown = nullptr;
        changeOnDisk("193,Bauernhaus,{,50,-3,1,1,3,40,", "193,Bauernhaus,{,50,-3,1,1,3,41,");
    };
    host.answers = {MessageAnswer::Yes, MessageAnswer::No};
    click(QStringLiteral("Speichern"));

    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages.last().kind, MessageKind::OverwriteQuestion);
    EXPECT_EQ(SplitRow(line(kBauernhausLine)).slot[8], QStringLiteral("41"));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("41"));
}

namespace {

// Disk files through which another program saves the Brunnen row between the
// store's read and its write, once.
class RacingFiles : public DiskFiles {
public:
    explicit RacingFiles(QString model) : model_(std::move(model)) {}
    WriteOutcome replaceIfUnchanged(const QString& path, const QByteArray& expected, const QByteArray& bytes,
                                    QString* error) override
    {
        if (!raced_) {
            raced_ = true;
            QByteArray now;
            read(model_, &now, nullptr);
            write(model_, now.replace("72,Brunnen,{,25,", "72,Brunnen,{,77,"), nullptr);
        }
        return DiskFiles::replaceIfUnchanged(path, expected, bytes, error);
    }

private:
    QString model_;
    bool raced_ = false;
};

}  // namespace

TEST_F(OtherProgramsTest, AChangeBetweenTheStoresReadAndItsWriteIsMergedNotOverwritten)
{
    RacingFiles racing(modelPath());
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    host.otherFiles = &racing;
    click(QStringLiteral("Speichern"));
    host.otherFiles = nullptr;

    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(SplitRow(line(kBauernhausLine)).slot[8], QStringLiteral("30"));
    EXPECT_TRUE(line(brunnenLine()).startsWith(QStringLiteral("72,Brunnen,{,77,")));
    EXPECT_EQ(state().Model.CurrentModel.toBytes(), bytesOf(modelPath()));
}

// Another program that truncates the file and writes it anew leaves it short
// for a moment; a store never merges into such a file.
TEST_F(OtherProgramsTest, AFileThatLooksCutShortIsNotStoredInto)
{
    const QByteArray whole = bytesOf(modelPath());
    const qsizetype lastRows = whole.lastIndexOf("Beeindruckendes Anwesen");
    ASSERT_GT(lastRows, 0);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"the last two rows missing", whole.first(whole.lastIndexOf("\r\n", lastRows) + 2)},
        {"cut in the middle of a row", whole.first(lastRows + 10)},
        {"a section header missing", QByteArray(whole).replace("HOUSE MODS", "")},
    };
    state().Model.PartialReadPatienceMs = 50;
    for (const auto& partial : cases) {
        SCOPED_TRACE(partial.what);
        touch(modelPath(), whole);
        clickNode(QStringLiteral("Bauernhaus"));
        typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
        touch(modelPath(), partial.bytes);
        host.messages.clear();
        click(QStringLiteral("Speichern"));
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.last().kind, MessageKind::Error);
        EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("unvollständig")));
        EXPECT_EQ(bytesOf(modelPath()), partial.bytes);
        EXPECT_TRUE(state().IsDirty);
        // Once the other program is done, the store goes through.
        touch(modelPath(), whole);
        host.messages.clear();
        click(QStringLiteral("Speichern"));
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_EQ(SplitRow(line(kBauernhausLine)).slot[8], QStringLiteral("30"));
        touch(modelPath(), whole);
        clickNode(QStringLiteral("Brunnen"));
    }
}
