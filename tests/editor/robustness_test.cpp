// Damaged and hostile model and status files thrown at the real window: for
// each, start up, select every element, store it, reset it, and reset the
// whole model. Nothing may crash or hang, every error is shown in a box with a
// message, and a store changes only the element's own lines.
#include "windowfixture.h"

#include "linelist.h"
#include "modelstore.h"

#include <QRandomGenerator>

#include <functional>

namespace {

// Returns an empty array if the resource cannot be opened, which also empties every case derived
// from it.
QByteArray embeddedModel()
{
    QFile file(QStringLiteral(":/RT_RCDATA/DE_Modell"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 161 lines of "0", each ended by CR LF. This matches the 161 nodes the test expects in the tree.
QByteArray zeroStatus()
{
    QByteArray status;
    for (int i = 0; i < 161; ++i)
        status += "0\r\n";
    return status;
}

// Holds generators rather than bytes, so damagedFiles() can be built repeatedly and each case
// creates its large content only when it runs.
struct DamagedFiles {
    const char* name;
    std::function<QByteArray()> model;
    std::function<QByteArray()> status;
};

// Splits at LF only, so each kept line keeps its CR. The last kept line loses its LF: a count of
// 200 gives 200 lines without a final line end.
QByteArray firstLines(const QByteArray& text, int count)
{
    QList<QByteArray> lines = text.split('\n');
    return lines.mid(0, count).join('\n');
}

// A fixed seed makes the generator repeat itself, so each seed yields the same damaged file on
// every run and a failure can be replayed.
QByteArray mutated(quint32 seed, int changes)
{
    QRandomGenerator random(seed);
    QByteArray bytes = embeddedModel();
    for (int i = 0; i < changes; ++i) {
        // The position is drawn from the current size, because earlier inserts and removals have
        // changed it.
        const int at = int(random.bounded(quint32(bytes.size())));
        // Four edits with equal chance: a random byte, a stray comma, removing 0 to 39 bytes, or a
        // lone CR.
        switch (random.bounded(4)) {
        case 0: bytes[at] = char(random.bounded(256)); break;
        case 1: bytes.insert(at, ","); break;
        case 2: bytes.remove(at, int(random.bounded(40u))); break;
        default: bytes.insert(at, "\r"); break;
        }
    }
    return bytes;
}

// The instantiation, its naming lambda and the test each call this again and index by parameter.
// The cases must therefore come out in the same order every time.
QList<DamagedFiles> damagedFiles()
{
    const auto model = [] { return embeddedModel(); };
    const auto status = [] { return zeroStatus(); };
    QList<DamagedFiles> cases = {
        {"EmptyModel", [] { return QByteArray(); }, status},
        {"OnlyHeaders", [] { return QByteArray("BUILDING MODS\r\nALL BUILDINGS\r\nHOUSE MODS\r\nALL HOUSES\r\n"); },
         status},
        {"NoHouseSections", [] { return firstLines(embeddedModel(), 276); }, status},
        {"FewerLines", [] { return firstLines(embeddedModel(), 200); }, status},
        {"MoreLines", [] { return embeddedModel() + QByteArray("Zusatz,1,2,\r\n").repeated(30); }, status},
        {"TenThousandLines",
         [] { return embeddedModel() + QByteArray("999,Bauernhaus Kopie,{,1,2,3,},\r\n").repeated(9702); }, status},
        {"HundredThousandCharacterLine",
         [] {
             QByteArray bytes = embeddedModel();
             // Inserts a field of 100000 digits right after the opening brace of the Bauernhaus
             // row.
             return bytes.replace("193,Bauernhaus,{,", "193,Bauernhaus,{," + QByteArray(100000, '7') + ",");
         },
         status},
        {"NoCommas", [] { return embeddedModel().replace(',', ';'); }, status},
        {"StrayByteOrderMarks", [] { return embeddedModel().replace("\r\n2", "\r\n\xEF\xBB\xBF" "2"); }, status},
        {"NulAndControlBytes",
         [] {
             QByteArray bytes = embeddedModel();
             // From offset 17, every 97th byte becomes its offset modulo 32. Byte 17 gets 17, byte
             // 114 gets 18, and the first NUL falls at offset 1472.
             for (int at = 17; at < bytes.size(); at += 97)
                 bytes[at] = char(at % 32);
             return bytes;
         },
         status},
        {"CarriageReturnsOnly", [] { return embeddedModel().replace("\r\n", "\r"); }, status},
        {"MixedLineEnds",
         [] {
             QByteArray bytes = embeddedModel();
             // n counts the CR LF pairs found. Of every three pairs, the first loses its CR, the
             // second its LF, and the third stays whole.
             int n = 0;
             // The search resumes one byte on. After a removal, that byte is the kept LF or CR, so
             // no pair is counted twice.
             for (qsizetype at = bytes.indexOf("\r\n"); at >= 0; at = bytes.indexOf("\r\n", at + 1)) {
                 if (++n % 3 == 1)
                     bytes.remove(at, 1);  // LF alone
                 else if (n % 3 == 2)
                     bytes.remove(at + 1, 1);  // CR alone
             }
             return bytes;
         },
         status},
        {"Utf16WithOddByteCount",
         [] {
             // The model's lines are joined with CR LF and written as raw UTF-16 code units in the
             // machine's byte order, after an FF FE mark.
             const QString text = LineList::fromBytes(embeddedModel()).lines().join(QStringLiteral("\r\n"));
             QByteArray bytes("\xFF\xFE", 2);
             bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
             // One extra byte leaves an odd byte count, so the file ends in half a code unit.
             return bytes + "\x41";
         },
         status},
        {"Utf16BigEndianGarbage", [] { return QByteArray("\xFE\xFF\xD8\x00\x00\x41\xDC", 7); }, status},
        {"Utf8WithMark", [] { return "\xEF\xBB\xBF" + embeddedModel(); }, status},
        {"StatusWithLetters", model, [] { return QByteArray("x\r\n1a\r\nja\r\n").repeated(60); }},
        {"StatusNegativeAndHuge", model,
         [] { return QByteArray("-1\r\n99999999999999999999\r\n2147483648\r\n3\r\n").repeated(45); }},
        {"StatusTooShort", model, [] { return QByteArray("1\r\n1\r\n1"); }},
        {"StatusEmpty", model, [] { return QByteArray(); }},
    };
    // Six seeded cases of 40 edits each join the fixed cases. Each lambda captures its seed by
    // value.
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        cases.append({"RandomMutation", [seed] { return mutated(seed, 40); }, status});
    }
    return cases;
}

}  // namespace

// The parameter is an index into damagedFiles(), and each case runs in a fresh fixture.
class RobustnessTest : public WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    // Checks that the store changed only the element's lines.
    void expectOnlyElementLinesChanged(const LineList& before, const QString& caption, int code)
    {
        // The file is reread after the store. If it cannot be read, or its line count changed, the
        // check ends at once.
        LineList after;
        DiskFiles disk;
        ASSERT_TRUE(after.readFile(disk, modelPath(), nullptr));
        ASSERT_EQ(after.count(), before.count()) << caption.toStdString();
        // Only the element's own row may differ, plus the partner row found from the code when the
        // code is 100 or more. Every other line must match.
        const int row = FindElementRow(before, caption);
        const int partner = code >= 100 ? FindPartnerRow(before, code) : -1;
        for (int i = 0; i < after.count(); ++i) {
            if (i != row && i != partner) {
                ASSERT_EQ(after.at(i), before.at(i)) << caption.toStdString() << " changed line " << i;
            }
        }
    }
};

TEST_P(RobustnessTest, WindowSurvivesTheFilesAndStoresOnlyElementRows)
{
    const DamagedFiles damaged = damagedFiles().at(GetParam());
    SCOPED_TRACE(damaged.name);
    // The backup holds the player's original file; the model file was damaged since.
    touch(gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")), embeddedModel());
    touch(modelPath(), damaged.model());
    touch(statusPath(), damaged.status());
    // The reset file is written with zeros in every case, whatever damaged status the case uses.
    touch(gamePath(QStringLiteral("Model/ResetTreeImage.Index")), zeroStatus());
    start();
    // The tree must hold 161 nodes whatever the files contain, so the walk below covers the same
    // positions in each case.
    ASSERT_EQ(tree()->nodeCount(), 161);

    QPushButton* speichern = control<QPushButton>(QStringLiteral("Speichern"));
    QPushButton* elementReset = control<QPushButton>(QStringLiteral("SingleElementReset"));
    for (int position = 0; position < tree()->nodeCount(); ++position) {
        // Edits a refused store left behind are dropped when moving on.
        if (state().IsDirty)
            host.answers = {MessageAnswer::No};
        // After selecting, the check that follows confirms that no question kept the previous node
        // selected.
        tree()->selectPosition(position);
        ASSERT_EQ(tree()->selectedNode(), tree()->itemAtPosition(position));
        const int code = state().CurrentElementCode;
        // A code of 0 has no element to store, so the node is skipped.
        if (code == 0)
            continue;
        const QString caption = tree()->itemAtPosition(position)->text(0);
        LineList before;
        DiskFiles disk;
        // An unreadable model file gives no lines to compare, so for it only the boxes are
        // checked.
        const bool readable = before.readFile(disk, modelPath(), nullptr);
        // A store either succeeds or says why in a box; it never fails silently.
        const auto expectStoredOrExplained = [&](QPushButton* command) {
            // A disabled command is not clicked, so there is nothing to check.
            if (!command->isEnabled())
                return;
            // boxes counts the messages before the click, so any new box after it counts as an
            // explanation.
            const qsizetype boxes = host.messages.size();
            command->click();
            EXPECT_TRUE(!state().IsDirty || host.messages.size() > boxes) << caption.toStdString();
        };
        expectStoredOrExplained(speichern);
        if (readable)
            expectOnlyElementLinesChanged(before, caption, code);
        // The element reset runs after the line check, so its changes are not judged by
        // expectOnlyElementLinesChanged.
        expectStoredOrExplained(elementReset);
    }
    // Ok answers the complete reset's question. Afterwards the model file must match the embedded
    // model byte for byte, whatever the damage was.
    host.answers = {MessageAnswer::Ok};
    click(QStringLiteral("CompleteReset"));
    EXPECT_EQ(bytesOf(modelPath()), embeddedModel());
    EXPECT_EQ(tree()->nodeCount(), 161);
    // Every box of the run, including those from the walk, needs a title and a text that is not
    // just whitespace.
    for (const FakeHost::ShownMessage& message : host.messages) {
        EXPECT_FALSE(message.text.trimmed().isEmpty());
        EXPECT_FALSE(message.title.isEmpty());
    }
}

// Each name joins the case name with its index, because the six RandomMutation cases share one
// name and test names must be unique.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, RobustnessTest, ::testing::Range(0, int(damagedFiles().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(damagedFiles().at(info.param).name) + "_" +
                                    std::to_string(info.param);
                         });
