#pragma once

#include "modelstore.h"
#include "valuerows.h"

class LineList;
class ModelTree;

// The record a value row reads for one kind of element: the current or the
// original building or house record.
const ElementRecord& RecordOf(const ModelStore& model, SlotSource::Record record, bool pristine);

// An access slot holding exactly "0" is not set; any other text is.
bool AccessSlotIsSet(const QString& slotText);

// True when a value the panels would show for the element loaded in model's
// records differs from its original, compared as the change markers compare
// them: the numbers as text, the access slots as "ja"/"nein".
bool RecordsShowAChange(const ModelStore& model, ElementKind kind);

// Gives every node of the tree the status its rows call for: an element node
// 1 when its stored rows differ from the original ones, a category by the scan
// of its range, level-1 categories before the top-level ones. The records of
// model are left empty. NodeIndexList holds the element codes by position.
void WorkOutTreeStatus(ModelTree& tree, ModelStore& model, const LineList& NodeIndexList);
