#include "changeslist.h"

#include "modelstore.h"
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
    ModelStore lists = ListsOf(current, pristine);
    QList<ElementChanges> changes;
    for (const TreeElement& element : TreeElementsOf(tree, NodeIndexList)) {
        const QList<ValueChange> values = ChangedValuesOf(lists, element.caption(), element.code);
        if (!values.isEmpty())
            changes.append({element.category, element.caption(), element.position, values, element.path,
                            element.code, element.codeNeeded});
    }
    return changes;
}
