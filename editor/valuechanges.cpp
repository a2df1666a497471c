/*
 * Compares an element's current slot values with its originals, row by row, listing what differs
 * the way the panels mark it. ChangedValuesOf first cuts an element out of the current list into
 * the store's records, which the status code runs on a list-only store.
 */
#include "valuechanges.h"

#include "linelist.h"
#include "messages.h"

const ElementRecord& RecordOf(const ModelStore& model, SlotSource::Record record, bool pristine)
{
    if (record == SlotSource::House)
        return pristine ? model.PristineHouseFields : model.HouseFields;
    return pristine ? model.PristineBuildingFields : model.BuildingFields;
}

bool AccessSlotIsSet(const QString& slotText)
{
    // " 0" is unset, while "", "00" or "2" count as set.
    return TrimText(slotText) != QStringLiteral("0");
}

QString AccessCaption(const QString& slotText)
{
    return AccessSlotIsSet(slotText) ? Messages::AccessSet : Messages::AccessUnset;
}

SlotSource ShownSlotOf(const ValueRow& row, ElementKind kind)
{
    if (kind == ElementKind::Neither)
        return {};
    // Buildings skip Panel2 rows, just as FillValuePanels leaves that panel hidden for them.
    if (kind == ElementKind::Building)
        return row.panel == RowPanel::Panel2 ? SlotSource{} : row.forBuilding;
    return row.forHouse;
}

QList<ValueChange> ChangedValues(const ModelStore& model, ElementKind kind)
{
    QList<ValueChange> changes;
    for (const ValueRow& row : valueRows()) {
        const SlotSource source = ShownSlotOf(row, kind);
        if (source.record == SlotSource::None)
            continue;
        const QString& current = RecordOf(model, source.record, false).slot[source.slot];
        const QString& pristine = RecordOf(model, source.record, true).slot[source.slot];
        // Only set versus unset matters, so "1" against "2" is no change.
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
    // Without the element there are no records to cut, so the list is empty.
    if (!model.ElementExists(caption))
        return {};
    // LoadElementRecords fills model's records and returns the kind, which picks the slots
    // compared.
    return ChangedValues(model, model.LoadElementRecords(caption, code));
}

ModelStore ListsOf(const LineList& current, const LineList& pristine)
{
    ModelStore lists;
    lists.CurrentModel = current;
    lists.PristineModel = pristine;
    return lists;
}
