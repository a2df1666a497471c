#include "changeslist.h"

#include "messages.h"
#include "modelstore.h"
#include "modeltree.h"
#include "programconstants.h"

#include <QTreeWidgetItem>

namespace {

QString topLevelCaption(const QTreeWidgetItem* node)
{
    while (node->parent())
        node = node->parent();
    return node->text(0);
}

}  // namespace

QList<ElementChanges> ListChanges(const ModelTree& tree, const LineList& NodeIndexList, const LineList& current,
                                  const LineList& pristine)
{
    ModelStore lists = ListsOf(current, pristine);
    QList<ElementChanges> changes;
    const QList<QTreeWidgetItem*> nodes = tree.nodesInOrder();
    for (int position = 0; position < nodes.size(); ++position) {
        const int code = NodeIndexList.value(position).trimmed().toInt();
        if (!ElementCode::isShown(code))
            continue;
        const QTreeWidgetItem* node = nodes.at(position);
        const QList<ValueChange> values = ChangedValuesOf(lists, node->text(0), code);
        if (!values.isEmpty())
            changes.append({topLevelCaption(node), node->text(0), position, values});
    }
    return changes;
}

QString ValueChangeText(const ValueChange& change)
{
    return QStringLiteral("%1: %2 → %3").arg(change.rowCaption, change.original, change.current);
}

QString ChangesText(const QList<ElementChanges>& changes, const QStringList& header)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = header.join(lineEnd) + lineEnd + lineEnd;
    if (changes.isEmpty())
        return text + Messages::NoChanges + lineEnd;
    QString category;
    for (const ElementChanges& element : changes) {
        if (element.category != category || &element == &changes.first()) {
            category = element.category;
            text += category + lineEnd;
        }
        text += QStringLiteral("  ") + element.caption + lineEnd;
        for (const ValueChange& value : element.values)
            text += QStringLiteral("    ") + ValueChangeText(value) + lineEnd;
    }
    return text;
}
