/*
 * Sets each element node's dot by comparing its current rows with the original ones, then rescans
 * the categories so each takes its status from the nodes in its range.
 */
#include "elementstatus.h"

#include "changestatus.h"
#include "linelist.h"
#include "modeltree.h"

#include <QTreeWidgetItem>

void WorkOutTreeStatus(ModelTree& tree, const ModelStore& model, const LineList& NodeIndexList)
{
    ModelStore lists = ListsOf(model.CurrentModel, model.PristineModel);
    const QList<QTreeWidgetItem*> nodes = tree.nodesInOrder();
    QList<QTreeWidgetItem*> categories[2];
    for (int position = 0; position < nodes.size(); ++position) {
        QTreeWidgetItem* node = nodes.at(position);
        const int code = NodeIndexList.value(position).trimmed().toInt();
        // Code 0 marks a category, whose status comes only from the rescans below, and only tree
        // levels 0 and 1 are collected for them.
        if (code == 0) {
            const int level = tree.levelOf(node);
            if (level == 0 || level == 1)
                categories[level].append(node);
            continue;
        }
        // Any differing value counts as a change; an element missing from the model yields no
        // changes and so is marked unchanged.
        const bool changed = !ChangedValuesOf(lists, node->text(0), code).isEmpty();
        tree.setStatus(node, changed ? StatusChanged : StatusUnchanged);
    }
    // A top-level scan reads the statuses of the level-1 categories in its range.
    for (QTreeWidgetItem* category : categories[1])
        RescanAncestorStatus(tree, category);
    for (QTreeWidgetItem* category : categories[0])
        RescanAncestorStatus(tree, category);
}
