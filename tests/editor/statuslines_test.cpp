// The status file's lines worked out without a tree match what the window
// works out on its tree.
#include "changestatus.h"
#include "elementstatus.h"
#include "modeltree.h"
#include "treebuilder.h"
#include "treestatuslines.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// EXPECT_TRUE is used because ASSERT cannot return a LineList. A missing resource yields an empty
// list, and the later checks fail.
LineList embeddedLines(const char* item)
{
    QFile resource(QStringLiteral(":/RT_RCDATA/") + QLatin1String(item));
    EXPECT_TRUE(resource.open(QIODevice::ReadOnly)) << item;
    return LineList::fromBytes(resource.readAll());
}

}  // namespace

// Changed houses, partner rows and buildings, from statuses of every kind a
// file may hold (other numbers, signs, blanks, text, too few lines).
TEST(StatusLines, MatchTheStatusesTheWindowWorksOut)
{
    const LineList nodeTree = embeddedLines("NodeTree");
    const LineList codes = embeddedLines("NodeIndex");
    const LineList pictures = embeddedLines("NodeStatusIndex");
    const LineList pristine = embeddedLines("NewModell");
    // Each replace alters one field of one row against the pristine copy: 22 to 30, 17 to 18 and
    // 25 to 31.
    QByteArray changed = pristine.toBytes();
    changed.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,30,");
    changed.replace("4,H101,{,0,0,0,0,0,0,17,", "4,H101,{,0,0,0,0,0,0,18,");
    changed.replace("72,Brunnen,{,25,", "72,Brunnen,{,31,");

    LineList odd = embeddedLines("TreeImageIndex");
    const QStringList kinds{u"1"_qs, u"2"_qs, u" +1"_qs, u"01"_qs, u"x"_qs, u"0"_qs, u"-3"_qs};
    for (int i = 0; i < odd.count(); ++i)
        odd.replace(i, kinds.at(i % kinds.size()));
    LineList few;
    // Only the first 40 lines are kept, giving a status file shorter than the tree.
    few.setLines(odd.lines().mid(0, 40));

    struct Case {
        const char* name;
        LineList current;
        LineList statuses;
    };
    const Case cases[] = {
        {"unchanged rows, seeded statuses", pristine, embeddedLines("TreeImageIndex")},
        {"changed rows, seeded statuses", LineList::fromBytes(changed), embeddedLines("TreeImageIndex")},
        {"changed rows, odd statuses", LineList::fromBytes(changed), odd},
        {"unchanged rows, too few statuses", pristine, few},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelStore model;
        model.CurrentModel = c.current;
        model.PristineModel = pristine;
        ModelTree tree;
        QString error;
        ASSERT_TRUE(BuildModelTree(tree, nodeTree, c.statuses, codes, pictures, &error));
        // The expected lines come from the tree: build it from the statuses, work out each node
        // against the model, then copy the tree's statuses over a copy of the input.
        WorkOutTreeStatus(tree, model, codes);
        LineList expected = c.statuses;
        CopyTreeStatus(tree, expected);

        LineList worked;
        // The result must equal those lines for the same inputs, without any tree being built.
        ASSERT_TRUE(WorkOutStatusLines(nodeTree, codes, model, c.statuses, &worked));
        EXPECT_EQ(worked.lines(), expected.lines());

    }
    LineList untouched;
    // A line indented two tabs under a first-level line cannot be built into a tree, so the call
    // fails and leaves its output empty.
    EXPECT_FALSE(WorkOutStatusLines(LineList::fromBytes("Oben\n\t\tZu tief\n"), codes, ModelStore(), odd, &untouched));
    EXPECT_TRUE(untouched.isEmpty());
}
