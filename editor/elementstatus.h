#pragma once

#include "modelstore.h"
#include "valuerows.h"

#include <QList>
#include <QString>

class LineList;
class ModelTree;

// The record a value row reads for one kind of element: the current or the
// original building or house record.
const ElementRecord& RecordOf(const ModelStore& model, SlotSource::Record record, bool pristine);

// An access slot holding exactly "0" is not set; any other text is.
bool AccessSlotIsSet(const QString& slotText);
// "ja" for a set access slot, "nein" otherwise: the caption of its toggle.
QString AccessCaption(const QString& slotText);

// One value of an element that differs from its original, as the panels show
// both: the number as text, an access slot as "ja"/"nein".
struct ValueChange {
    QString rowCaption;
    QString original;
    QString current;
    friend bool operator==(const ValueChange&, const ValueChange&) = default;
};

// The values the panels would show for the element loaded in model's records
// that differ from their originals, in the order of the row table, compared
// as the change markers compare them.
QList<ValueChange> ChangedValues(const ModelStore& model, ElementKind kind);

// True when ChangedValues finds a value.
bool RecordsShowAChange(const ModelStore& model, ElementKind kind);

// Gives every node of the tree the status its rows call for: an element node
// 1 when its stored rows differ from the original ones, a category by the scan
// of its range, level-1 categories before the top-level ones. The records of
// model are left empty. NodeIndexList holds the element codes by position.
void WorkOutTreeStatus(ModelTree& tree, ModelStore& model, const LineList& NodeIndexList);
