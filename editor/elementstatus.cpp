#include "elementstatus.h"

#include "changestatus.h"
#include "linelist.h"
#include "messages.h"
#include "modeltree.h"

#include <QTreeWidgetItem>

const ElementRecord& RecordOf(const ModelStore& model, SlotSource::Record record, bool pristine)
{
    if (record == SlotSource::House)
        return pristine ? model.PristineHouseFields : model.HouseFields;
    return pristine ? model.PristineBuildingFields : model.BuildingFields;
}

bool AccessSlotIsSet(const QString& slotText)
{
    return TrimText(slotText) != QStringLiteral("0");
}

QString AccessCaption(const QString& slotText)
{
    return AccessSlotIsSet(slotText) ? Messages::AccessSet : Messages::AccessUnset;
}

QList<ValueChange> ChangedValues(const ModelStore& model, ElementKind kind)
{
    QList<ValueChange> changes;
    if (kind == ElementKind::Neither)
        return changes;
    const bool building = kind == ElementKind::Building;
    for (const ValueRow& row : valueRows()) {
        if (building && row.panel == RowPanel::Panel2)
            continue;
        const SlotSource source = building ? row.forBuilding : row.forHouse;
        if (source.record == SlotSource::None)
            continue;
        const QString& current = RecordOf(model, source.record, false).slot[source.slot];
        const QString& pristine = RecordOf(model, source.record, true).slot[source.slot];
        if (row.kind == RowKind::Access) {
            if (AccessSlotIsSet(current) != AccessSlotIsSet(pristine))
                changes.append({nameOf(row.caption), AccessCaption(pristine), AccessCaption(current)});
        } else if (current != pristine) {
            changes.append({nameOf(row.caption), pristine, current});
        }
    }
    return changes;
}

QList<ValueChange> ChangedValuesOf(ModelStore& model, const QString& caption, int code)
{
    if (!model.ElementExists(caption))
        return {};
    return ChangedValues(model, model.LoadElementRecords(caption, code));
}

ModelStore ListsOf(const LineList& current, const LineList& pristine)
{
    ModelStore lists;
    lists.CurrentModel = current;
    lists.PristineModel = pristine;
    return lists;
}

void WorkOutTreeStatus(ModelTree& tree, const ModelStore& model, const LineList& NodeIndexList)
{
    ModelStore lists = ListsOf(model.CurrentModel, model.PristineModel);
    const QList<QTreeWidgetItem*> nodes = tree.nodesInOrder();
    QList<QTreeWidgetItem*> categories[2];
    for (int position = 0; position < nodes.size(); ++position) {
        QTreeWidgetItem* node = nodes.at(position);
        const int code = NodeIndexList.value(position).trimmed().toInt();
        if (code == 0) {
            const int level = tree.levelOf(node);
            if (level == 0 || level == 1)
                categories[level].append(node);
            continue;
        }
        const bool changed = !ChangedValuesOf(lists, node->text(0), code).isEmpty();
        tree.setStatus(node, changed ? StatusChanged : StatusUnchanged);
    }
    // A top-level scan reads the statuses of the level-1 categories in its range.
    for (QTreeWidgetItem* category : categories[1])
        RescanAncestorStatus(tree, category);
    for (QTreeWidgetItem* category : categories[0])
        RescanAncestorStatus(tree, category);
}
