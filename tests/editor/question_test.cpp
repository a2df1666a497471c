// The question "Sicherheitsabfrage" when the player leaves an edited element:
// by a click on another node or by collapsing the branch that holds it.
#include "windowfixture.h"

#include <QLabel>

namespace {

// Captions of one branch: Landwirtschaft holds Farmen, which holds Bauernhaus. The collapse cases
// rely on this when they collapse the parent or the grandparent of the shown element.
const QString kBauernhaus = QStringLiteral("Bauernhaus");
const QString kFarmen = QStringLiteral("Farmen");
const QString kLandwirtschaft = QStringLiteral("Landwirtschaft");
// This is a zero-based index into linesOf(modelPath()) for the Bauernhaus row. It is read with
// value(), so a shorter file gives an empty string rather than an out-of-range access.
constexpr int kBauernhausModelLine = 200;
// Status lines of "Landwirtschaft", "Farmen" and "Bauernhaus".
constexpr int kStatusLines[] = {19, 20, 21};

}  // namespace

// Each test calls start() itself. host.answers is always set before the click that raises the
// question.
class QuestionTest : public WindowFixture {
protected:
    // Shows "Bauernhaus" and types 30 workers over its 22.
    void editBauernhaus(const QString& workers = QStringLiteral("30"))
    {
        clickNode(kBauernhaus);
        typeInto(QStringLiteral("ArbeiterEdit"), workers);
        // In a void helper, ASSERT_TRUE returns only from the helper, so the caller goes on and
        // its own expectations report what went wrong.
        ASSERT_TRUE(state().IsDirty);
    }
    // Picks the three lines in the order Landwirtschaft, Farmen, Bauernhaus. value() gives an
    // empty string for a missing line, so a short status file fails the comparison without
    // crashing.
    QStringList statusesOnDisk() const
    {
        const QStringList lines = linesOf(statusPath());
        QStringList statuses;
        for (int line : kStatusLines)
            statuses.append(lines.value(line));
        return statuses;
    }
    // Gives the same three statuses as the tree holds them, as integers in the order of
    // kStatusLines. The tests compare them with 0 or 1 taken from the text statuses.
    QList<int> statusesInTree() const
    {
        return {tree()->statusOf(node(kLandwirtschaft)), tree()->statusOf(node(kFarmen)),
                tree()->statusOf(node(kBauernhaus))};
    }
    // Ends the window and removes the files it made, for the next case of a table.
    void restartFresh()
    {
        // The window goes first, then the model file and the two .Index files written by the
        // previous case. The next start() in the loop therefore begins from the same files as the
        // first case.
        window.reset();
        for (const char* name : {"Model/EmperorBuildingModels.txt", "Model/TreeImage.Index",
                                 "Model/ResetTreeImage.Index"})
            QFile::remove(gamePath(QString::fromLatin1(name)));
    }
    // Clicks the expand button of the node, as a player collapses a branch.
    void clickButtonOf(const QString& caption)
    {
        QTreeWidgetItem* item = node(caption);
        ASSERT_NE(item, nullptr);
        // The click lands half an indentation left of the item's rect, at its vertical centre. For
        // example, with indentation 20 and rect.left() 40, it clicks at x 30.
        const QRect rect = tree()->visualItemRect(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() - tree()->indentation() / 2, rect.center().y()));
    }
};

// Cancel must leave everything as it was before the click: the selection, the current item, the
// label, element code 15, the panel, the typed 30, its marker and the dirty flag.
TEST_F(QuestionTest, EscapeOnTheQuestionKeepsTheElementItsEditsAndALaterSaveStoresThem)
{
    start();
    const QStringList before = linesOf(modelPath());
    editBauernhaus();
    host.answers = {MessageAnswer::Cancel};  // Escape or the box's close button
    clickNode(kFarmen);

    // One box shows that the question was asked once, and not again while the old selection was
    // kept.
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].title, QStringLiteral("Sicherheitsabfrage"));
    EXPECT_EQ(tree()->selectedNode(), node(kBauernhaus));
    EXPECT_EQ(tree()->currentItem(), node(kBauernhaus));
    EXPECT_EQ(window->controls().ObjektnameLabel->text(), kBauernhaus);
    EXPECT_EQ(state().CurrentElementCode, 15);
    EXPECT_TRUE(shown("Panel1"));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
    EXPECT_TRUE(markerShown("ArbeiterPng"));
    EXPECT_TRUE(state().IsDirty);
    // The file still equals the lines read before editing, because Cancel neither stores nor drops
    // the edit.
    EXPECT_EQ(linesOf(modelPath()), before) << "nothing stored yet";

    // The kept edit is stored now: the Bauernhaus row carries 30 in place of its 22, and the dirty
    // flag clears.
    click(QStringLiteral("Speichern"));
    EXPECT_EQ(linesOf(modelPath()).value(kBauernhausModelLine),
              QStringLiteral("193,Bauernhaus,{,50,-3,1,1,3,30,0,0,0,0,0,250,3,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"));
    EXPECT_FALSE(state().IsDirty);
    // Leaving now asks nothing.
    clickNode(kFarmen);
    // The count still includes the earlier question, so 1 means no new box appeared.
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_EQ(tree()->selectedNode(), node(kFarmen));
}

// The edit is dropped, and the branch statuses are worked out again from the rows on disk. They
// return to 0 only when those rows equal the originals.
TEST_F(QuestionTest, TheAnswerNoWorksTheStatusOutFromTheStoredRows)
{
    struct Case {
        const char* what;
        bool storedBefore;  // 30 workers stored before the dropped edit
        QStringList statuses;
    };
    const Case cases[] = {
        {"unchanged rows turn green again", false, {"0", "0", "0"}},
        {"stored change stays red", true, {"1", "1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        // The host outlives restartFresh(), so boxes from the previous case are cleared here.
        host.messages.clear();
        const QStringList before = linesOf(modelPath());
        // In the second case 30 is stored first, so the stored rows already differ from the
        // originals before the edit to 31 is dropped.
        if (c.storedBefore) {
            editBauernhaus();
            click(QStringLiteral("Speichern"));
        }
        // These are the lines that No must leave on disk.
        const QStringList stored = linesOf(modelPath());
        editBauernhaus(QStringLiteral("31"));
        // While 31 is only typed, the status file already shows 1 for all three nodes.
        EXPECT_EQ(statusesOnDisk(), QStringList({"1", "1", "1"}));
        host.answers = {MessageAnswer::No};
        clickNode(kFarmen);

        EXPECT_EQ(host.messages.size(), 1);
        EXPECT_EQ(tree()->selectedNode(), node(kFarmen));
        EXPECT_FALSE(state().IsDirty);
        EXPECT_EQ(linesOf(modelPath()), stored) << "No stores nothing";
        EXPECT_EQ(statusesOnDisk(), c.statuses);
        // The first text status gives the expected integer for all three nodes. For example, "1"
        // in the stored case expects {1, 1, 1}.
        const int changed = c.statuses[0] == QStringLiteral("1") ? 1 : 0;
        EXPECT_EQ(statusesInTree(), QList<int>({changed, changed, changed}));
        // Only when nothing was stored must the file also equal the lines read before any edit.
        if (!c.storedBefore) {
            EXPECT_EQ(linesOf(modelPath()), before);
        }
        restartFresh();
    }
}

// Collapsing an ancestor hides the shown element, so the window has to leave it. Unedited, it
// moves without a box. Edited, it asks first, and only Cancel keeps Bauernhaus selected and the
// branch open.
TEST_F(QuestionTest, CollapsingTheBranchOfTheShownElementSelectsTheBranchAfterTheQuestion)
{
    struct Case {
        const char* what;
        bool edited;
        MessageAnswer answer;
        const char16_t* collapsed;
        bool moves;   // the selection goes to the collapsed node
        bool stored;  // 30 workers reach the model file
    };
    const Case cases[] = {
        {"unedited, parent", false, MessageAnswer::Yes, u"Farmen", true, false},
        {"unedited, grandparent", false, MessageAnswer::Yes, u"Landwirtschaft", true, false},
        {"edited, Yes", true, MessageAnswer::Yes, u"Farmen", true, true},
        {"edited, No", true, MessageAnswer::No, u"Farmen", true, false},
        {"edited, Escape", true, MessageAnswer::Cancel, u"Farmen", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const QString collapsed = QString::fromUtf16(c.collapsed);
        clickNode(kBauernhaus);
        if (c.edited)
            typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
        // Boxes from start-up and from the node click are cleared, so the count below covers only
        // the collapse.
        host.messages.clear();
        host.answers = {c.answer};
        clickButtonOf(collapsed);

        // The unedited cases show no box, so their Yes answer is never used.
        EXPECT_EQ(host.messages.size(), c.edited ? 1 : 0);
        // The expected node is the collapsed one when the selection moves, otherwise Bauernhaus.
        // Its text is what the label must show.
        QTreeWidgetItem* expected = c.moves ? node(collapsed) : node(kBauernhaus);
        EXPECT_EQ(tree()->selectedNode(), expected);
        EXPECT_EQ(window->controls().ObjektnameLabel->text(), expected->text(0));
        EXPECT_EQ(node(collapsed)->isExpanded(), !c.moves) << "a veto keeps the branch open";
        EXPECT_EQ(shown("Panel1"), !c.moves) << "a category shows no panels";
        // The element stays dirty only when it was edited and kept by Cancel: Yes stores the edit
        // and No drops it.
        EXPECT_EQ(state().IsDirty, c.edited && !c.moves);
        // ",30," in the Bauernhaus row separates Yes from No and Cancel. The unedited row holds 22
        // there.
        EXPECT_EQ(linesOf(modelPath()).value(kBauernhausModelLine).contains(QStringLiteral(",30,")), c.stored);
        if (!c.moves) {
            EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
        }
        restartFresh();
    }
}
