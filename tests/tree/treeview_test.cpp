// What the player sees of the tree: hot tracking, whole captions, and where
// the selection goes when a branch is collapsed.
#include "modelltreecustomdrawitem.h"
#include "treetestsupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidgetItem>

namespace {

class OpenDrawItem : public ModellTreeCustomDrawItem {
public:
    using ModellTreeCustomDrawItem::ModellTreeCustomDrawItem;
    using ModellTreeCustomDrawItem::initStyleOption;
};

// A shown tree of the window's size, with the layout and the column fit done.
struct ShownTree : BuiltTree {
    ShownTree()
    {
        tree.resize(275, 374);
        tree.show();
        settle();
    }
    // Lets the queued column fit and the view's zero timers run.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QTreeWidgetItem* at(int position) { return tree.itemAtPosition(position); }
    // Opens every ancestor of node and scrolls it into view.
    void reveal(QTreeWidgetItem* node)
    {
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        settle();
        tree.scrollToItem(node);
        settle();
    }
    // The tooltip the view shows when the mouse rests on node.
    QString tooltipAt(QTreeWidgetItem* node)
    {
        // A tip fades out after a delay; the next one must start from none.
        QToolTip::hideText();
        for (int waited = 0; QToolTip::isVisible() && waited < 2000; waited += 20)
            QTest::qWait(20);
        const QPoint pos = tree.visualItemRect(node).center();
        QHelpEvent help(QEvent::ToolTip, pos, tree.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(tree.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

QImage drawNode(ModelTree& tree, QTreeWidgetItem* node, QStyle::State state)
{
    OpenDrawItem drawItem(&tree);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.widget = &tree;
    option.rect = QRect(0, 0, 200, 20);
    option.state = state | QStyle::State_Enabled;
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawItem.paint(&painter, option, tree.indexFromItem(node));
    return image;
}

}  // namespace

TEST(TreeView, TheNodeUnderTheMouseIsUnderlinedOnATintInItsLevelsColour)
{
    BuiltTree built;
    ModelTree& tree = built.tree;
    OpenDrawItem drawItem(&tree);
    for (int position : {0, 1, 2}) {
        QTreeWidgetItem* node = tree.itemAtPosition(position);
        QStyleOptionViewItem plain;
        plain.initFrom(&tree);
        plain.widget = &tree;
        QStyleOptionViewItem hot = plain;
        hot.state |= QStyle::State_MouseOver;
        drawItem.initStyleOption(&plain, tree.indexFromItem(node));
        drawItem.initStyleOption(&hot, tree.indexFromItem(node));
        EXPECT_FALSE(plain.font.underline()) << position;
        EXPECT_TRUE(hot.font.underline()) << position;
        EXPECT_EQ(hot.font.pointSize(), plain.font.pointSize()) << position;
        EXPECT_EQ(hot.palette.color(QPalette::Active, QPalette::Text),
                  plain.palette.color(QPalette::Active, QPalette::Text))
            << "the level's colour stays, position " << position;
        EXPECT_NE(hot.backgroundBrush.style(), Qt::NoBrush) << position;
    }
    // The drawn node differs, the selected node under the mouse does not.
    QTreeWidgetItem* node = tree.itemAtPosition(1);
    EXPECT_NE(drawNode(tree, node, QStyle::State_MouseOver), drawNode(tree, node, {}));
    EXPECT_EQ(drawNode(tree, node, QStyle::State_MouseOver | QStyle::State_Selected),
              drawNode(tree, node, QStyle::State_Selected));
}

// Whether this window system shows tooltips at all (the test platform of the
// Windows build does not).
bool tooltipsShow()
{
    QWidget probe;
    probe.resize(100, 100);
    probe.show();
    QToolTip::showText(probe.mapToGlobal(QPoint(50, 50)), QStringLiteral("Probe"), &probe);
    const bool shown = QToolTip::isVisible();
    QToolTip::hideText();
    return shown;
}

TEST(TreeView, ALongCaptionWidensTheColumnWithAScrollBarAndShowsWhollyAsATooltip)
{
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    if (!tooltipsShow())
        GTEST_SKIP() << "this window system shows no tooltips";
    ShownTree shown;
    ModelTree& tree = shown.tree;
    const QRect designed = tree.geometry();
    QTreeWidgetItem* shortNode = shown.at(0);
    // A caption far wider than the tree under any font.
    QTreeWidgetItem* longNode = shown.at(2);
    const QString longCaption = QStringLiteral("Sehr lange Beschriftung ").repeated(6).trimmed();
    longNode->setText(0, longCaption);
    shown.reveal(longNode);
    tree.horizontalScrollBar()->setValue(0);
    shown.settle();

    EXPECT_EQ(tree.geometry(), designed);
    EXPECT_GT(tree.columnWidth(0), tree.viewport()->width());
    EXPECT_TRUE(tree.horizontalScrollBar()->isVisible());
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(shown.tooltipAt(longNode), longCaption);
    EXPECT_EQ(shown.tooltipAt(shortNode), QString()) << "a caption shown whole has no tooltip";

    // Scrolled to the end, the short caption is cut at its start; the long one,
    // wider than the view, is never seen whole.
    tree.horizontalScrollBar()->setValue(tree.horizontalScrollBar()->maximum());
    shown.settle();
    EXPECT_EQ(shown.tooltipAt(shortNode), shortNode->text(0));
    EXPECT_EQ(shown.tooltipAt(longNode), longCaption);

    // With the long caption gone the column shrinks back and the bar goes.
    longNode->setText(0, QStringLiteral("kurz"));
    shown.settle();
    EXPECT_EQ(tree.columnWidth(0), tree.viewport()->width());
    EXPECT_EQ(tree.horizontalScrollBar()->maximum(), 0);
}

TEST(TreeView, TheColumnFillsTheViewSoTheSelectionSpansTheRow)
{
    ShownTree shown;
    EXPECT_GE(shown.tree.columnWidth(0), shown.tree.viewport()->width());
}

TEST(TreeView, CollapsingABranchMovesTheSelectionOutOfItUnlessRefused)
{
    struct Case {
        const char* what;
        int branchPosition;  // the collapsed node, an ancestor of the selection
        bool allow;
    };
    const Case cases[] = {
        {"parent, allowed", 20, true},
        {"grandparent, allowed", 19, true},
        {"parent, refused", 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownTree shown;
        ModelTree& tree = shown.tree;
        QTreeWidgetItem* element = shown.at(21);
        QTreeWidgetItem* branch = shown.at(c.branchPosition);
        shown.reveal(element);
        tree.selectPosition(21);
        ASSERT_EQ(tree.selectedNode(), element);
        QList<QPair<QTreeWidgetItem*, QTreeWidgetItem*>> asked;
        tree.changing = [&](QTreeWidgetItem* from, QTreeWidgetItem* to) {
            asked.append(qMakePair(from, to));
            return c.allow;
        };
        branch->setExpanded(false);
        shown.settle();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].first, element);
        EXPECT_EQ(asked[0].second, branch);
        EXPECT_EQ(tree.selectedNode(), c.allow ? branch : element);
        EXPECT_EQ(tree.currentItem(), c.allow ? branch : element);
        EXPECT_EQ(branch->isExpanded(), !c.allow) << "a refusal keeps the branch open";
    }
}

TEST(TreeView, CollapsingABranchWithoutTheSelectionAsksNothing)
{
    ShownTree shown;
    ModelTree& tree = shown.tree;
    tree.selectPosition(0);
    shown.reveal(shown.at(21));
    int asked = 0;
    tree.changing = [&](QTreeWidgetItem*, QTreeWidgetItem*) {
        ++asked;
        return true;
    };
    shown.at(20)->setExpanded(false);
    shown.at(0)->setExpanded(false);  // the selected node itself
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(tree.selectedNode(), shown.at(0));
}

TEST(TreeView, AClickOnTheButtonOfTheSelectionsBranchSelectsTheBranch)
{
    ShownTree shown;
    ModelTree& tree = shown.tree;
    QTreeWidgetItem* element = shown.at(21);
    QTreeWidgetItem* branch = shown.at(20);
    shown.reveal(element);
    tree.selectPosition(21);
    int asked = 0;
    tree.changing = [&](QTreeWidgetItem*, QTreeWidgetItem*) {
        ++asked;
        return true;
    };
    const QRect rect = tree.visualItemRect(branch);
    const QPoint button(rect.left() - tree.indentation() / 2, rect.center().y());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, button);
    shown.settle();
    EXPECT_FALSE(branch->isExpanded());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tree.selectedNode(), branch);
}
