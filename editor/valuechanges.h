#pragma once

#include "modelstore.h"
#include "valuerows.h"

#include <QList>
#include <QString>

class LineList;

// The record a value row reads for one kind of element: the current or the
// original building or house record.
const ElementRecord& RecordOf(const ModelStore& model, SlotSource::Record record, bool pristine);

// An access slot holding "0" (spaces around it aside) is not set; any other text is.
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

// The slot a row reads for kind, or a source of record None when the panels
// do not show the row for that kind (Panel2 rows of a building, rows without
// a slot for it).
SlotSource ShownSlotOf(const ValueRow& row, ElementKind kind);

// The values the panels would show for the element loaded in model's records
// that differ from their originals, in the order of the row table, compared
// as the change markers compare them.
QList<ValueChange> ChangedValues(const ModelStore& model, ElementKind kind);

// ChangedValues of the element (caption, code) as model's CurrentModel holds
// it: the element is cut into model's records first. None when the model
// lacks the element.
QList<ValueChange> ChangedValuesOf(ModelStore& model, const QString& caption, int code);

// A store holding the lists of model but none of its records: elements cut
// into it leave model, and the element it shows, as they are.
ModelStore ListsOf(const LineList& current, const LineList& pristine);
