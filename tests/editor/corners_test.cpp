// Corners where a store, a reset or a start could change more than the
// player meant: rows another program moved, originals without the element,
// access values nobody touched, characters the file's code page lacks, and
// statuses left from an earlier run.
#include "elementrecord.h"
#include "windowfixture.h"
#include "windows1252.h"

#include <QStringDecoder>

namespace {

constexpr int kBauernhausLine = 200;
constexpr int kUnterstandLine = 283;

QByteArray utf8WithMark(const QByteArray& windows1252)
{
    return QByteArray("\xEF\xBB\xBF") + decodeWindows1252(windows1252).toUtf8();
}

}  // namespace

class CornersTest : public WindowFixture {
protected:
    QString backupPath() const { return gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")); }

    // The player's files: the backup holds the originals, the model file the current values.
    void startWith(const QByteArray& backup, const QByteArray& model)
    {
        touch(backupPath(), backup);
        touch(modelPath(), model);
        playerFileWritten = true;
        start();
    }

    QString line(int index) const { return linesOf(modelPath()).value(index); }
    QPushButton* toggle(const char* name) const { return control<QPushButton>(QString::fromUtf8(name)); }
};

// Rows another program put into another order compare with their own
// originals, found by name, not with the row that now stands at their line.
TEST_F(CornersTest, RowsInAnotherOrderCompareWithTheirOwnOriginals)
{
    QList<QByteArray> lines = embeddedModel().split('\n');
    ASSERT_TRUE(lines[kBauernhausLine].startsWith("193,Bauernhaus,"));
    lines.swapItemsAt(kBauernhausLine, kBauernhausLine + 1);  // Hanffeld's row comes first
    const QByteArray swapped = lines.join('\n');
    startWith(embeddedModel(), swapped);

    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 0);
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Landwirtschaft"))), 0);
    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("22"));
    EXPECT_EQ(caption("ArbeiterBtn"), QStringLiteral("22"));
    EXPECT_FALSE(markerShown("ArbeiterPng"));

    click(QStringLiteral("SingleElementReset"));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(bytesOf(modelPath()), swapped);
}

// The dots follow the model file at every start, also after another program
// changed it, or put a value back, while the editor was closed; an up-to-date
// status file is not written again.
TEST_F(CornersTest, TheDotsFollowTheFileAtALaterStart)
{
    startWith(embeddedModel(), embeddedModel());
    window.reset();
    const QByteArray statusBefore = bytesOf(statusPath());

    QByteArray changed = embeddedModel();
    changed.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,30,");
    touch(modelPath(), changed);
    start();
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 1);
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Farmen"))), 1);
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Landwirtschaft"))), 1);
    EXPECT_NE(bytesOf(statusPath()), statusBefore);
    window.reset();

    // Put back by another program: green again.
    touch(modelPath(), embeddedModel());
    start();
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), 0);
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Landwirtschaft"))), 0);
    EXPECT_EQ(bytesOf(statusPath()), statusBefore);
    window.reset();

    // Nothing changed: the status file is left alone.
    host.recordingFiles().clear();
    start();
    EXPECT_FALSE(host.recordingFiles().pathsOf(RecordingFiles::Operation::Write).contains(statusPath()));
}

// Originals that lack the element's row (an older or modded backup) cannot
// reset it: the reset would store empty panels over the row.
TEST_F(CornersTest, AnElementTheOriginalsLackIsNotReset)
{
    QByteArray backup = embeddedModel();
    backup.replace("193,Bauernhaus,", "193,Bauernhof,");
    QByteArray model = embeddedModel();
    model.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,30,");
    startWith(backup, model);

    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_FALSE(control("SingleElementReset")->isEnabled());
    EXPECT_TRUE(control("SingleElementReset")->toolTip().contains(QStringLiteral("Bauernhaus")));
    // Also the handler itself refuses, whoever calls it.
    window->editor().commands().SingleElementResetClick();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().kind, MessageKind::Error);
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("nicht zurückgesetzt")));
    EXPECT_EQ(bytesOf(modelPath()), model);

    // Elements the originals hold still reset.
    clickNode(QStringLiteral("Hanffeld"));
    EXPECT_TRUE(control("SingleElementReset")->isEnabled());
}

// An access value the player did not touch keeps its text, spaces, empty
// slots and values other than 0 and 1 included; " 0" counts as "nein".
TEST_F(CornersTest, AccessValuesThePlayerDidNotTouchKeepTheirText)
{
    const QByteArray shipped = "Unterstand,{,-99,-10,0,0,0,0,0,0,0,0,0,0,0,0,17,10,0,7,0,0,20,0,0,0,";
    const QByteArray odd = "Unterstand,{,-99,-10, 0,,2,0,0,0,0,0,0,0,0,0,17,10,0,7,0,0,20,0,0,0,";
    QByteArray model = embeddedModel();
    ASSERT_TRUE(model.contains(shipped));
    model.replace(shipped, odd);
    startWith(embeddedModel(), model);

    clickNode(QStringLiteral("Unterstand"));
    EXPECT_FALSE(toggle("KräuterzugangEdit")->isChecked());  // " 0"
    EXPECT_FALSE(markerShown("KräuterzugangPng"));
    typeInto(QStringLiteral("SteuernEdit"), QStringLiteral("5"));
    click(QStringLiteral("Speichern"));
    ASSERT_TRUE(host.messages.isEmpty());
    const ElementRecord stored = SplitRow(line(kUnterstandLine));
    EXPECT_EQ(stored.slot[4], QStringLiteral(" 0"));
    EXPECT_EQ(stored.slot[5], QString());
    EXPECT_EQ(stored.slot[6], QStringLiteral("2"));
    EXPECT_EQ(stored.slot[20], QStringLiteral("5"));
    // Only the typed field changed, byte for byte.
    EXPECT_EQ(line(kUnterstandLine), QString::fromLatin1(model.split('\n').value(kUnterstandLine).trimmed())
                                         .replace(QStringLiteral(",7,0,0,20,"), QStringLiteral(",7,5,0,20,")));

    // A reset brings the backup's own texts back, "2" included.
    window.reset();
    startWith(model, embeddedModel());
    clickNode(QStringLiteral("Unterstand"));
    click(QStringLiteral("SingleElementReset"));
    ASSERT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(SplitRow(line(kUnterstandLine)).slot[6], QStringLiteral("2"));
}

// A value the model file's code page cannot hold is refused, never written as "?".
TEST_F(CornersTest, ACharacterTheFilesCodePageLacksIsRefusedNotWrittenAsAQuestionMark)
{
    QByteArray backup = utf8WithMark(embeddedModel());
    backup.replace("193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,},",
                   "193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,},\xC4\x80-Notiz,");
    QByteArray model = embeddedModel();
    model.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,30,");
    startWith(backup, model);

    clickNode(QStringLiteral("Bauernhaus"));
    click(QStringLiteral("SingleElementReset"));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().kind, MessageKind::Error);
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("Bauernhaus")));
    EXPECT_TRUE(host.messages.last().text.contains(QString(QChar(0x0100))));
    EXPECT_EQ(bytesOf(modelPath()), model);
    EXPECT_FALSE(bytesOf(modelPath()).contains("?-Notiz"));
}

// An element reset leaves no trace: its rows are the originals' rows, byte for
// byte in the model file's encoding, also where the backup is in another one.
TEST_F(CornersTest, AnElementResetPutsBackTheOriginalRowsByteForByte)
{
    QList<QByteArray> lines = embeddedModel().split('\n');
    ASSERT_TRUE(lines[287].startsWith("Ger\xE4umiges Haus, {,10,22,"));
    lines[287] = "Ger\xE4umiges Haus,{,10,23,1,1,0,1,0,0,30,1,0,0,0,0,13,0,0,41,1,0,10,1,0,0,\r";
    lines[14] = "7,H104,{,0,0,0,0,0,0,14,16,0,0,0,200,4,},\r";
    const QByteArray edited = lines.join('\n');
    for (const QByteArray& backup : {embeddedModel(), utf8WithMark(embeddedModel())}) {
        SCOPED_TRACE(backup.startsWith("\xEF\xBB\xBF") ? "UTF-8 backup" : "Windows-1252 backup");
        window.reset();
        startWith(backup, edited);
        clickNode(QStringLiteral("Geräumiges Haus"));
        click(QStringLiteral("SingleElementReset"));
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_EQ(bytesOf(modelPath()), embeddedModel());
        EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Geräumiges Haus"))), 0);
    }
}
