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
    return slotText != QStringLiteral("0");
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

bool RecordsShowAChange(const ModelStore& model, ElementKind kind)
{
    return !ChangedValues(model, kind).isEmpty();
}

void WorkOutTreeStatus(ModelTree& tree, ModelStore& model, const LineList& NodeIndexList)
{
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
        const QString caption = node->text(0);
        bool changed = false;
        if (model.ElementExists(caption))
            changed = RecordsShowAChange(model, model.LoadElementRecords(caption, code));
        tree.setStatus(node, changed ? StatusChanged : StatusUnchanged);
    }
    // A top-level scan reads the statuses of the level-1 categories in its range.
    for (QTreeWidgetItem* category : categories[1])
        RescanAncestorStatus(tree, category);
    for (QTreeWidgetItem* category : categories[0])
        RescanAncestorStatus(tree, category);
    model.BuildingFields = model.HouseFields = model.PristineBuildingFields = model.PristineHouseFields = {};
}
