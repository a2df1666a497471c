/*
 * Adapts a ModelTree to the list-based overloads by flattening its nodes into level and
 * first-column caption pairs, in tree order.
 */
#include "changeslist.h"

#include "modeltree.h"

#include <QTreeWidgetItem>

QList<TreeElement> TreeElementsOf(const ModelTree& tree, const LineList& NodeIndexList)
{
    QList<TreeNodeText> nodes;
    for (const QTreeWidgetItem* node : tree.nodesInOrder())
        nodes.append({tree.levelOf(node), node->text(0)});
    return TreeElementsOf(nodes, NodeIndexList);
}

QList<ElementChanges> ListChanges(const ModelTree& tree, const LineList& NodeIndexList, const LineList& current,
                                  const LineList& pristine)
{
    // The tree is flattened anew on each call.
    return ListChanges(TreeElementsOf(tree, NodeIndexList), current, pristine);
}
