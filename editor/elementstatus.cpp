#include "elementstatus.h"

#include "changestatus.h"
#include "linelist.h"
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

bool RecordsShowAChange(const ModelStore& model, ElementKind kind)
{
    if (kind == ElementKind::Neither)
        return false;
    const bool building = kind == ElementKind::Building;
    for (const ValueRow& row : valueRows()) {
        if (building && row.panel == RowPanel::Panel2)
            continue;
        const SlotSource source = building ? row.forBuilding : row.forHouse;
        if (source.record == SlotSource::None)
            continue;
        const QString& current = RecordOf(model, source.record, false).slot[source.slot];
        const QString& pristine = RecordOf(model, source.record, true).slot[source.slot];
        const bool differs = row.kind == RowKind::Access ? AccessSlotIsSet(current) != AccessSlotIsSet(pristine)
                                                         : current != pristine;
        if (differs)
            return true;
    }
    return false;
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
