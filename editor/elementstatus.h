#pragma once

#include "valuechanges.h"

#include <QList>
#include <QString>

class LineList;
class ModelTree;

// Gives every node of the tree the status its rows call for: an element node
// 1 when its stored rows differ from the original ones, a category by the scan
// of its range, level-1 categories before the top-level ones. model stays as
// it is. NodeIndexList holds the element codes by position.
void WorkOutTreeStatus(ModelTree& tree, const ModelStore& model, const LineList& NodeIndexList);
